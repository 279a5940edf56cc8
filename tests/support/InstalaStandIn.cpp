// Stand-in for the installer: records that it ran, where it lives and what it was given, then ends.
// The record goes to the file named by VORA_INSTALA_RECORD (beside itself when unset), one item a
// line in UTF-8: "folder=<its own folder>", "arguments=<command line after its name>",
// "current=<current folder>", "decimal_separator=<the user's decimal separator>" (which shows the
// regional settings the process that started it was given). Every start appends its own lines, so
// the record also counts the starts.
#include <windows.h>

#include <string>
#include <string_view>

#include "tests/support/Utf8.h"

namespace {

using vora::test::Utf8;

std::wstring OwnPath() {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

std::wstring_view ArgumentsOf(std::wstring_view command_line) {
  std::size_t position = 0;
  if (!command_line.empty() && command_line[0] == L'"') {
    position = command_line.find(L'"', 1);
    position = position == std::wstring_view::npos ? command_line.size() : position + 1;
  } else {
    position = command_line.find_first_of(L" \t");
    if (position == std::wstring_view::npos) position = command_line.size();
  }
  command_line.remove_prefix(position);
  while (!command_line.empty() && (command_line.front() == L' ' || command_line.front() == L'\t')) {
    command_line.remove_prefix(1);
  }
  return command_line;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::wstring own_path = OwnPath();
  const std::wstring folder = own_path.substr(0, own_path.find_last_of(L'\\'));

  std::wstring record_path(32768, L'\0');
  record_path.resize(GetEnvironmentVariableW(L"VORA_INSTALA_RECORD", record_path.data(),
                                             static_cast<DWORD>(record_path.size())));
  if (record_path.empty()) record_path = folder + L"\\Instala.record";

  std::wstring current(32768, L'\0');
  current.resize(GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data()));

  wchar_t decimal[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);

  const std::string record = "folder=" + Utf8(folder) +
                             "\narguments=" + Utf8(ArgumentsOf(GetCommandLineW())) +
                             "\ncurrent=" + Utf8(current) + "\ndecimal_separator=" + Utf8(decimal) + "\n";
  // Two starts at once both get their lines in: each appends with a single write.
  const HANDLE file = CreateFileW(record_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(file);
  return ok ? 0 : 1;
}
