// Renders the program's icon from the maker's mark (app/MakerMark.h, which the window's logo draws too)
// and writes it as an .ico file: 16, 24, 32 and 48 pixels. A program of the building machine, run by the
// gate's build; the executable carries what it writes.
//
//   make_icon OUT.ico
//
// The mark fills the square on a transparent ground, with a white edge one pixel wide that keeps the
// navy ring visible on a dark taskbar. Each pixel is the average of 16 x 16 samples of the shapes, so
// edges are smooth at every size. The caption's and the taskbar's sizes (16, 24) are 32-bit with an
// alpha channel, which Windows shows from XP on; 32 and 48 are 256 colours with a transparency mask, a
// quarter of the bytes in an executable that has a size limit. The bytes depend on nothing but the
// mark and this file.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "app/MakerMark.h"

namespace {

using vora::mark::Colour;
using Bytes = std::vector<std::uint8_t>;

constexpr std::array<int, 4> kSizes{16, 24, 32, 48};
constexpr int kSamples = 16;
constexpr std::size_t kPaletteColours = 64;

bool UsesPalette(int size) {
  return size >= 32;
}

struct Pixel {
  std::uint8_t blue = 0, green = 0, red = 0, alpha = 0;
};
using Image = std::vector<std::vector<Pixel>>;  // rows, top first

struct Ellipse {
  double cx, cy, rx, ry;
};
Ellipse EllipseOf(const vora::mark::Box& box) {
  return {(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0, (box.right - box.left) / 2.0,
          (box.bottom - box.top) / 2.0};
}
// Inside the ellipse grown (or, for a negative `by`, shrunk) by `by` in both radii.
bool Inside(const Ellipse& e, double x, double y, double by) {
  const double dx = (x - e.cx) / (e.rx + by);
  const double dy = (y - e.cy) / (e.ry + by);
  return e.rx + by > 0 && e.ry + by > 0 && dx * dx + dy * dy <= 1.0;
}

bool InsideTail(double x, double y) {
  const auto& tail = vora::mark::kTail;
  bool inside = false;
  for (std::size_t i = 0, j = tail.size() - 1; i < tail.size(); j = i++) {
    const double x1 = tail[i].x, y1 = tail[i].y, x2 = tail[j].x, y2 = tail[j].y;
    if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1)) inside = !inside;
  }
  return inside;
}

double DistanceToTail(double x, double y) {
  const auto& tail = vora::mark::kTail;
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0, j = tail.size() - 1; i < tail.size(); j = i++) {
    const double x1 = tail[i].x, y1 = tail[i].y, dx = tail[j].x - x1, dy = tail[j].y - y1;
    const double t = std::clamp(((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(x - x1 - t * dx, y - y1 - t * dy));
  }
  return best;
}

// The mark's colour at a point of its own coordinates, or none where the ground shows; `halo` is the
// width of the white edge in those coordinates.
const Colour* ColourAt(double x, double y, double halo) {
  static const Ellipse outer = EllipseOf(vora::mark::kRingOuter);
  static const Ellipse inner = EllipseOf(vora::mark::kRingInner);
  if (InsideTail(x, y)) return &vora::mark::kAmber;
  if (Inside(outer, x, y, 0) && !Inside(inner, x, y, 0)) return &vora::mark::kNavy;
  if ((Inside(outer, x, y, halo) && !Inside(inner, x, y, -halo)) || DistanceToTail(x, y) <= halo) {
    return &vora::mark::kWhite;
  }
  return nullptr;
}

Image Render(int size) {
  // The mark's bounding box, centred in the square with one pixel left for the white edge all round.
  const auto& outer = vora::mark::kRingOuter;
  int left = outer.left, top = outer.top, right = outer.right, bottom = outer.bottom;
  for (const auto& point : vora::mark::kTail) {
    left = std::min(left, point.x), top = std::min(top, point.y);
    right = std::max(right, point.x), bottom = std::max(bottom, point.y);
  }
  const double unit = static_cast<double>(std::max(right - left, bottom - top)) / (size - 2);  // per pixel
  const double origin_x = (left + right) / 2.0 - unit * size / 2.0;
  const double origin_y = (top + bottom) / 2.0 - unit * size / 2.0;

  Image image(static_cast<std::size_t>(size), std::vector<Pixel>(static_cast<std::size_t>(size)));
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int covered = 0;
      std::array<int, 3> total{};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour* colour = ColourAt(origin_x + (px + (sx + 0.5) / kSamples) * unit,
                                          origin_y + (py + (sy + 0.5) / kSamples) * unit, unit);
          if (colour == nullptr) continue;
          ++covered;
          total[0] += colour->blue, total[1] += colour->green, total[2] += colour->red;
        }
      }
      if (covered == 0) continue;
      const auto average = [covered](int sum) {
        return static_cast<std::uint8_t>((2 * sum + covered) / (2 * covered));
      };
      image[py][px] = {
          average(total[0]), average(total[1]), average(total[2]),
          static_cast<std::uint8_t>((2 * 255 * covered + kSamples * kSamples) / (2 * kSamples * kSamples))};
    }
  }
  return image;
}

void Put(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// BITMAPINFOHEADER of an icon image: twice the height (colour rows, then the mask).
void PutHeader(Bytes& out, int size, int bits, std::uint32_t colours) {
  Put(out, 40, 4), Put(out, size, 4), Put(out, 2 * size, 4), Put(out, 1, 2), Put(out, bits, 2);
  Put(out, 0, 4), Put(out, 0, 4), Put(out, 0, 4), Put(out, 0, 4), Put(out, colours, 4), Put(out, 0, 4);
}

// The transparency mask: rows bottom up, 1 where the ground shows, each row padded to four bytes.
template <typename ShowsGround>
void PutMask(Bytes& out, const Image& image, ShowsGround shows_ground) {
  const std::size_t stride = (image.size() + 31) / 32 * 4;
  for (auto row = image.rbegin(); row != image.rend(); ++row) {
    Bytes bits(stride, 0);
    for (std::size_t x = 0; x < row->size(); ++x) {
      if (shows_ground((*row)[x])) bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), bits.begin(), bits.end());
  }
}

Bytes TrueColourImage(const Image& image) {
  Bytes out;
  PutHeader(out, static_cast<int>(image.size()), 32, 0);
  for (auto row = image.rbegin(); row != image.rend(); ++row) {
    for (const Pixel& p : *row) out.insert(out.end(), {p.blue, p.green, p.red, p.alpha});
  }
  PutMask(out, image, [](const Pixel& p) { return p.alpha == 0; });
  return out;
}

// A palette has no partial transparency: a pixel shows when the mark covers half of it or more. Its
// colours are the shown pixels' with the channels rounded to ever coarser steps until at most
// kPaletteColours remain (black, the ground's colour under the mask, always among them): 8 bits a
// pixel, but a palette of 4 bytes a colour no longer than the edges' blends need.
Bytes PaletteImage(const Image& image) {
  const auto shows = [](const Pixel& p) { return p.alpha >= 128; };
  using Key = std::array<int, 3>;  // blue, green, red
  int step = 1;
  const auto rounded = [&step](const Pixel& p) {
    const auto round = [&step](int c) { return std::min(255, step * ((2 * c + step) / (2 * step))); };
    return Key{round(p.blue), round(p.green), round(p.red)};
  };
  std::set<Key> colours;
  for (;; step *= 2) {
    colours = {Key{0, 0, 0}};
    for (const auto& row : image) {
      for (const Pixel& p : row) {
        if (shows(p)) colours.insert(rounded(p));
      }
    }
    if (colours.size() <= kPaletteColours) break;
  }
  std::map<Key, int> index;
  for (const Key& colour : colours) index.emplace(colour, static_cast<int>(index.size()));

  Bytes out;
  const int size = static_cast<int>(image.size());
  PutHeader(out, size, 8, static_cast<std::uint32_t>(colours.size()));
  for (const Key& c : colours)
    out.insert(out.end(), {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                           static_cast<std::uint8_t>(c[2]), 0});
  const std::size_t stride = (static_cast<std::size_t>(size) + 3) / 4 * 4;
  for (auto row = image.rbegin(); row != image.rend(); ++row) {
    Bytes line(stride, static_cast<std::uint8_t>(index.at(Key{0, 0, 0})));
    for (std::size_t x = 0; x < row->size(); ++x) {
      if (shows((*row)[x])) line[x] = static_cast<std::uint8_t>(index.at(rounded((*row)[x])));
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  PutMask(out, image, [&shows](const Pixel& p) { return !shows(p); });
  return out;
}

// ICONDIR, one ICONDIRENTRY per image, then the images.
Bytes IconFile() {
  std::vector<Bytes> images;
  for (const int size : kSizes)
    images.push_back(UsesPalette(size) ? PaletteImage(Render(size)) : TrueColourImage(Render(size)));
  Bytes out;
  Put(out, 0, 2), Put(out, 1, 2), Put(out, static_cast<std::uint32_t>(images.size()), 2);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = kSizes[i];
    Put(out, static_cast<std::uint32_t>(size % 256), 1), Put(out, static_cast<std::uint32_t>(size % 256), 1);
    Put(out, 0, 1), Put(out, 0, 1), Put(out, 1, 2), Put(out, UsesPalette(size) ? 8 : 32, 2);
    Put(out, static_cast<std::uint32_t>(images[i].size()), 4), Put(out, offset, 4);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_icon OUT.ico\n";
    return 2;
  }
  const Bytes icon = IconFile();
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
  file.close();
  if (!file) {
    std::cerr << "make_icon: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
