#pragma once
// The maker's mark, a navy "Q" ring with an amber tail, described once: the window's logo draws it
// (Artwork.cpp) and the program's icon is rendered from it when the program is built
// (buildtools/MakeIcon.cpp), so a change here changes both. Coordinates are the logo's, in pixels at
// 96 DPI.
// Plain data, with no Windows header: the icon's renderer is a program of the building machine.
#include <array>
#include <cstdint>

namespace vora::mark {

struct Colour {
  std::uint8_t red, green, blue;
};
struct Point {
  int x, y;
};
// An ellipse by its bounding box, as GDI's Ellipse takes it.
struct Box {
  int left, top, right, bottom;
};

inline constexpr Colour kNavy{0, 0, 128};      // the ring, and the window's web address
inline constexpr Colour kAmber{232, 140, 24};  // the tail
inline constexpr Colour kWhite{255, 255, 255};

// The ring: the navy disc less the inner one, through which the ground shows.
inline constexpr Box kRingOuter{3, 5, 41, 43};
inline constexpr Box kRingInner{11, 13, 33, 35};
// The tail: a bar from inside the ring out past its lower right edge, at 45 degrees.
inline constexpr std::array<Point, 4> kTail{{{25, 30}, {31, 25}, {43, 38}, {37, 43}}};

}  // namespace vora::mark
