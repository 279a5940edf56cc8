#include "app/Artwork.h"

#include <array>
#include <cstdint>
#include <vector>

#include "app/MakerMark.h"
#include "platform/win32/Dpi.h"

namespace vora {
namespace {

// Pictures are drawn this many times larger and averaged down, which smooths their edges.
constexpr int kSupersample = 2;

using Painter = void (*)(HDC dc);

BITMAPINFO DibInfo(int width, int height, WORD bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// Runs `paint` in the picture's 96-DPI coordinates on white and returns a 24-bit bitmap of the
// picture's size at `dpi`.
BitmapHandle Render(int width, int height, UINT dpi, Painter paint) {
  const int out_width = ScaleToDpi(width, dpi);
  const int out_height = ScaleToDpi(height, dpi);
  const int big_width = out_width * kSupersample;
  const int big_height = out_height * kSupersample;

  BITMAPINFO big_info = DibInfo(big_width, big_height, 32);
  void* big_bits = nullptr;
  const BitmapHandle big(CreateDIBSection(nullptr, &big_info, DIB_RGB_COLORS, &big_bits, nullptr, 0));
  if (!big) return {};
  {
    const MemoryDcHandle dc(CreateCompatibleDC(nullptr));
    const Selection selected(dc.get(), big.get());
    const RECT all{0, 0, big_width, big_height};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetGraphicsMode(dc.get(), GM_ADVANCED);
    const auto scale = static_cast<float>(big_width) / static_cast<float>(width);
    const XFORM transform{scale, 0.0F, 0.0F, scale, 0.0F, 0.0F};
    SetWorldTransform(dc.get(), &transform);
    paint(dc.get());
    GdiFlush();
  }

  BITMAPINFO out_info = DibInfo(out_width, out_height, 24);
  void* out_bits = nullptr;
  BitmapHandle out(CreateDIBSection(nullptr, &out_info, DIB_RGB_COLORS, &out_bits, nullptr, 0));
  if (!out) return {};
  const auto* source = static_cast<const std::uint8_t*>(big_bits);
  auto* target = static_cast<std::uint8_t*>(out_bits);
  const int out_stride = (out_width * 3 + 3) & ~3;
  constexpr int kSamples = kSupersample * kSupersample;
  for (int y = 0; y < out_height; ++y) {
    for (int x = 0; x < out_width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int sy = 0; sy < kSupersample; ++sy) {
        const std::uint8_t* row = source + (static_cast<std::size_t>(y * kSupersample + sy) * big_width +
                                            static_cast<std::size_t>(x * kSupersample)) *
                                               4;
        for (int sx = 0; sx < kSupersample; ++sx) {
          for (int c = 0; c < 3; ++c) sum[c] += row[sx * 4 + c];
        }
      }
      std::uint8_t* pixel =
          target + static_cast<std::size_t>(y) * out_stride + static_cast<std::size_t>(x) * 3;
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>((sum[c] + kSamples / 2) / kSamples);
    }
  }
  return out;
}

// A solid pen or brush of one colour, for SelectedObject: selected for the length of one drawing step.
PenHandle SolidPen(COLORREF colour, int width) {
  return PenHandle(CreatePen(PS_SOLID, width, colour));
}
BrushHandle SolidBrush(COLORREF colour) {
  return BrushHandle(CreateSolidBrush(colour));
}

void Text(HDC dc, int x, int y, int height, int weight, COLORREF colour, const wchar_t* text) {
  const SelectedObject font(
      dc, FontHandle(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                 VARIABLE_PITCH | FF_SWISS, L"Tahoma")));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  TextOutW(dc, x, y, text, lstrlenW(text));
}

constexpr COLORREF Gdi(mark::Colour colour) {
  return RGB(colour.red, colour.green, colour.blue);
}
constexpr COLORREF kSlate = RGB(84, 98, 128);

void FilledEllipse(HDC dc, const mark::Box& box, mark::Colour colour) {
  const SelectedObject outline(dc, SolidPen(Gdi(colour), 1));
  const SelectedObject fill(dc, SolidBrush(Gdi(colour)));
  Ellipse(dc, box.left, box.top, box.right, box.bottom);
}

void PaintLogo(HDC dc) {
  // The maker's mark (MakerMark.h), on the logo's white ground.
  FilledEllipse(dc, mark::kRingOuter, mark::kNavy);
  FilledEllipse(dc, mark::kRingInner, mark::kWhite);
  {
    const SelectedObject outline(dc, SolidPen(Gdi(mark::kAmber), 1));
    const SelectedObject fill(dc, SolidBrush(Gdi(mark::kAmber)));
    std::array<POINT, mark::kTail.size()> tail{};
    for (std::size_t i = 0; i < tail.size(); ++i) tail[i] = {mark::kTail[i].x, mark::kTail[i].y};
    Polygon(dc, tail.data(), static_cast<int>(tail.size()));
  }
  Text(dc, 45, 6, 18, FW_NORMAL, Gdi(mark::kNavy), L"Quenaro");
  Text(dc, 46, 26, 10, FW_NORMAL, kSlate, L"S I S T E M A S");
}

constexpr COLORREF kPaleLine = RGB(214, 224, 236);
constexpr COLORREF kPaleFill = RGB(232, 238, 246);
constexpr COLORREF kPaleShade = RGB(221, 230, 241);

void FillBezierShape(HDC dc, const POINT* points, int count) {
  BeginPath(dc);
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  PolyBezierTo(dc, points + 1, static_cast<DWORD>(count - 1));
  CloseFigure(dc);
  EndPath(dc);
  StrokeAndFillPath(dc);
}

void PaintEmblem(HDC dc) {
  {
    // A ring behind the bird; its lowest part falls below the picture's box.
    const SelectedObject outline(dc, SolidPen(kPaleLine, 1));
    {
      const SelectedObject ring(dc, SolidBrush(kPaleLine));
      Ellipse(dc, 7, 3, 185, 181);
    }
    const SelectedObject inside(dc, SolidBrush(RGB(255, 255, 255)));
    Ellipse(dc, 13, 9, 179, 175);
  }
  const SelectedObject outline(dc, SolidPen(kPaleLine, 2));
  {
    // Far wing, raised behind the body.
    const SelectedObject fill(dc, SolidBrush(kPaleShade));
    const POINT wing[] = {{104, 92}, {112, 60}, {138, 30}, {170, 22}, {156, 44}, {146, 70}, {126, 100}};
    FillBezierShape(dc, wing, 7);
  }
  {
    // Body and tail, from the beak round the back to the tail's fork and up the breast.
    const SelectedObject fill(dc, SolidBrush(kPaleFill));
    const POINT body[] = {{150, 66},                           // beak tip
                          {140, 64},  {134, 60},  {128, 56},   // top of the head
                          {112, 52},  {104, 68},  {100, 86},   // nape and back
                          {92, 112},  {70, 136},  {40, 168},   // back down to the upper tail
                          {58, 160},  {70, 156},  {78, 160},   // tail fork
                          {88, 140},  {104, 128}, {120, 116},  // belly
                          {136, 104}, {140, 84},  {136, 74},   // breast up to the throat
                          {140, 72},  {146, 70},  {150, 66}};  // under the beak
    FillBezierShape(dc, body, 22);
  }
  {
    // Near wing, swept up and back over the body.
    const SelectedObject fill(dc, SolidBrush(kPaleShade));
    const POINT wing[] = {{116, 98}, {96, 70}, {64, 40},  {22, 30},   {44, 52},
                          {58, 78},  {70, 92}, {82, 104}, {100, 108}, {116, 98}};
    FillBezierShape(dc, wing, 10);
  }
  {
    const SelectedObject eye(dc, SolidBrush(kPaleLine));
    Ellipse(dc, 126, 62, 132, 68);
  }
}

}  // namespace

BitmapHandle DrawMakerLogo(UINT dpi) {
  return Render(kLogoWidth, kLogoHeight, dpi, &PaintLogo);
}

BitmapHandle DrawBirdEmblem(UINT dpi) {
  return Render(kEmblemWidth, kEmblemHeight, dpi, &PaintEmblem);
}

}  // namespace vora
