/*
 * Makes GDI fonts scaled to a DPI, measures text in a font and tests whether the font has its
 * letters. Both queries select the font into a temporary memory DC; the selection is declared
 * after the DC, so it is destroyed first.
 */
#include "platform/ui/Fonts.h"

#include <algorithm>
#include <vector>

namespace vora {

FontHandle MakeFont(const wchar_t* face, int points, int weight, UINT dpi) {
  // A negative height asks for character height without internal leading: 9 points at 120 DPI give
  // 9 * 120 / 72 = 15, passed as -15.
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

bool FontShowsText(HFONT font, std::wstring_view text) {
  // Without this, the bitmap branch would get a size of 0 and answer false.
  if (text.empty()) return true;
  const MemoryDcHandle dc(CreateCompatibleDC(nullptr));
  const Selection selected(dc.get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  if ((metrics.tmPitchAndFamily & TMPF_VECTOR) == 0) {
    // A bitmap font: its letters are those of its character set's code page.
    CHARSETINFO charset{};
    // With TCI_SRCCHARSET the first argument is the character set value itself, not an address,
    // hence the casts.
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<DWORD_PTR>(GetTextCharset(dc.get()))),
                              &charset, TCI_SRCCHARSET)) {
      return false;
    }
    BOOL lacking = FALSE;
    const int length = static_cast<int>(text.size());
    // With no output buffer this only counts bytes, while setting `lacking` if a letter has no
    // equivalent. WC_NO_BEST_FIT_CHARS keeps a mere lookalike from counting as a match.
    const int size = WideCharToMultiByte(charset.ciACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0,
                                         nullptr, &lacking);
    return size > 0 && lacking == FALSE;
  }
  std::vector<WORD> glyphs(text.size(), 0);
  if (GetGlyphIndicesW(dc.get(), text.data(), static_cast<int>(text.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
    return false;
  }
  return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

}  // namespace vora
