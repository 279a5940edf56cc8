#include "platform/ui/Fonts.h"

namespace vora {

FontHandle MakeFont(const wchar_t* face, int points, int weight, UINT dpi) {
  return FontHandle(CreateFontW(-MulDiv(points, static_cast<int>(dpi), 72), 0, 0, 0, weight, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
}

SIZE TextSize(HFONT font, std::wstring_view text) {
  // A screen-compatible DC of our own asks nothing of the window system.
  const MemoryDcHandle dc(CreateCompatibleDC(nullptr));
  const Selection selected(dc.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &size);
  return size;
}

}  // namespace vora
