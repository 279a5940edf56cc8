#include "app/EditBoxText.h"

#include "platform/ui/WindowText.h"

namespace vora {
namespace {

// The text in the ANSI code page with these flags; empty when the conversion is refused.
std::string ToAnsi(const std::wstring& wide, DWORD flags, BOOL* used_default) {
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(CP_ACP, flags, wide.data(), length, nullptr, 0, nullptr, used_default);
  std::string ansi(static_cast<std::size_t>(size), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_ACP, flags, wide.data(), length, ansi.data(), size, nullptr, used_default);
  return ansi;
}

}  // namespace

AnsiText EditBoxText(HWND edit) {
  const std::wstring wide = WindowText(edit);
  if (wide.empty()) return {};
  if (GetACP() == CP_UTF8) {
    // UTF-8 holds every character; only a lone surrogate cannot be converted. This code page takes
    // neither the best-fit flag nor the default-character report.
    std::string exact = ToAnsi(wide, WC_ERR_INVALID_CHARS, nullptr);
    if (!exact.empty()) return {std::move(exact), true};
    return {ToAnsi(wide, 0, nullptr), false};
  }
  BOOL used_default = FALSE;
  std::string bytes = ToAnsi(wide, WC_NO_BEST_FIT_CHARS, &used_default);
  const bool exact = used_default == FALSE && !bytes.empty();
  return {std::move(bytes), exact};
}

}  // namespace vora
