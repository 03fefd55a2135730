/*
 * Draws the built-in cursors as ARGB images and hands out one shared copy of each. Most start as
 * text art that FromArt turns into pixels, and three of the large arrows are the up arrow passed
 * through Turned. The cross, the barred circle and the magnifier are computed on a CShape, where
 * strokes and rings come first and Finish adds the outline last. GetBuiltinCursor holds a lock
 * while it looks up the cache, calls Draw when the slot is still empty and returns the same image
 * from then on.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string_view>
#include <vector>

#include "player/platform/cursor.h"

namespace pictorun {
namespace {

constexpr uint32_t kClear = 0x00000000, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// The rows are views of string literals, which live as long as the program, so nothing is copied.
// They may differ in length.
struct Art {
  int32_t hotX, hotY;
  std::vector<std::string_view> rows;  // 'X' black, '.' white, anything else clear
};

CCursor FromArt(const Art& art) {
  CCursor c;
  c.hotspot = CPoint{art.hotX, art.hotY};
  c.height = int32_t(art.rows.size());
  // The longest row sets the width: kArrow has 21 rows, the longest of 12 characters, and becomes
  // 12 x 21.
  for (std::string_view row : art.rows) c.width = std::max(c.width, int32_t(row.size()));
  // Everything starts clear because the loop below stops at the end of each row, leaving the rest
  // of a short row untouched.
  c.pixels.assign(size_t(c.width) * size_t(c.height), kClear);
  for (int32_t y = 0; y < c.height; ++y)
    for (size_t x = 0; x < art.rows[size_t(y)].size(); ++x) {
      const char ch = art.rows[size_t(y)][x];
      if (ch == 'X' || ch == '.') c.pixels[size_t(y) * size_t(c.width) + x] = ch == 'X' ? kBlack : kWhite;
    }
  return c;
}

// The picture turned a quarter (clockwise when `clockwise`) or flipped upside down.
CCursor Turned(const CCursor& in, bool quarter, bool clockwise) {
  CCursor out;
  // A quarter turn swaps the sides, so the 15 x 14 up arrow becomes 14 x 15; a flip keeps them.
  out.width = quarter ? in.height : in.width;
  out.height = quarter ? in.width : in.height;
  out.pixels.resize(in.pixels.size());
  for (int32_t y = 0; y < in.height; ++y)
    for (int32_t x = 0; x < in.width; ++x) {
      int32_t nx = x, ny = in.height - 1 - y;                          // flipped
      // The tip of kArrowUp is at (7, 0) in a 15 x 14 picture. Clockwise it moves to (13, 7), the
      // right edge; counterclockwise to (0, 7), the left edge; flipped, by the line above, to (7,
      // 13), the bottom.
      if (quarter) nx = clockwise ? in.height - 1 - y : y, ny = clockwise ? x : in.width - 1 - x;
      out.pixels[size_t(ny) * size_t(out.width) + size_t(nx)] = in.pixels[size_t(y) * size_t(in.width) + size_t(x)];
    }
  // The hotspot of the source is not turned with the picture; the result takes its own centre, (7,
  // 7) for each of the three turned arrows.
  out.hotspot = CPoint{out.width / 2, out.height / 2};
  return out;
}

// Shapes drawn in black on a square, then ringed with white so they show on
// any background.
class CShape {
 public:
  explicit CShape(int32_t size) : size_(size), pixels_(size_t(size) * size_t(size), kClear) {}

  void Set(int32_t x, int32_t y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < size_ && y < size_) pixels_[size_t(y) * size_t(size_) + size_t(x)] = colour;
  }
  // Every pixel whose centre lies within [inner, outer] of (cx, cy).
  void Ring(double cx, double cy, double inner, double outer, uint32_t colour) {
    for (int32_t y = 0; y < size_; ++y)
      for (int32_t x = 0; x < size_; ++x) {
        // Whole coordinates are pixel centres. An inner radius of 0 includes the centre itself and
        // so gives a filled disc.
        const double d = std::hypot(x - cx, y - cy);
        if (d >= inner && d <= outer) Set(x, y, colour);
      }
  }
  // A straight stroke of the given half width between two points.
  void Stroke(double x0, double y0, double x1, double y1, double halfWidth) {
    // The two end points must differ, since the squared length is the divisor below.
    const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    for (int32_t y = 0; y < size_; ++y)
      for (int32_t x = 0; x < size_; ++x) {
        // t is the place on the stroke nearest to the pixel, 0 at the start and 1 at the end; the
        // clamp gives round ends instead of an endless line. For the stroke (10, 1) to (10, 19)
        // with half width 0.5, pixel (10, 5) is at distance 0 and turns black, while (11, 5) and
        // (10, 0) are at distance 1 and stay clear.
        const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0);
        if (std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= halfWidth) Set(x, y, kBlack);
      }
  }
  CCursor Finish(CPoint hotspot) {
    // The outline goes into a copy, so pixels_ keeps the shape as drawn.
    std::vector<uint32_t> out = pixels_;
    for (int32_t y = 0; y < size_; ++y)
      for (int32_t x = 0; x < size_; ++x) {
        // Only clear pixels can become outline, which keeps black and white areas already drawn. A
        // clear pixel turns white when one of its eight neighbours is black: beside a one-pixel
        // stroke at x = 10, column 11 turns white and column 12 stays clear.
        if (At(x, y) != kClear) continue;
        for (int32_t ny = y - 1; ny <= y + 1; ++ny)
          for (int32_t nx = x - 1; nx <= x + 1; ++nx)
            if (At(nx, ny) == kBlack) out[size_t(y) * size_t(size_) + size_t(x)] = kWhite;
      }
    return CCursor{size_, size_, hotspot, std::move(out)};
  }

 private:
  // Positions outside the square read as clear, so Finish can look at the neighbours of border
  // pixels without checks of its own.
  uint32_t At(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < size_ && y < size_ ? pixels_[size_t(y) * size_t(size_) + size_t(x)] : kClear;
  }
  int32_t size_;
  std::vector<uint32_t> pixels_;
};

const Art kArrow{0, 0, {
    "X",          "XX",         "X.X",        "X..X",       "X...X",     "X....X",     "X.....X",
    "X......X",   "X.......X",  "X........X", "X.........X", "X......XXXXX", "X...X..X", "X..XX..X",
    "X.X  X..X",  "XX   X..X",  "X     X..X", "      X..X", "       X..X", "       X..X", "        XX",
}};

// The hotspot is the top of the raised finger, not the middle of the hand.
const Art kHand{5, 0, {
    "     XX",           "    X..X",          "    X..X",          "    X..X",
    "    X..X",          "    X..XXX",        "    X..X..XXX",     "    X..X..X..XX",
    "    X..X..X..X.X",  "XXX X..X..X..X..X", "X..XX.........X.X", "X...X...........X",
    " X..X...........X", "  X.............X", "  X............X",  "   X...........X",
    "   X..........X",   "    X.........X",   "    X........X",    "     X.......X",
    "     X.......X",    "     XXXXXXXXX",
}};

const Art kOpenHand{8, 8, {
    "       XX",          "   XX X..XXX",      "  X..XX..X..X",    "  X..XX..X..X X",
    "   X..X..X..XX.X",   "   X..X..X..X..X",  " XX X........X..X", "X..XX..........X",
    "X...X..........X",   " X.............X",  "  X............X",  "  X...........X",
    "   X..........X",    "    X........X",    "     X.......X",    "     X.......X",
    "     XXXXXXXXX",
}};

// The hotspot equals that of kOpenHand, so changing between the two hands does not move the spot
// being pointed at.
const Art kClosedHand{8, 8, {
    "",                  "",                  "",                  "    XX XX XX",
    "   X..X..X..XX",    "   X........X.X",   "    X..........X",  "   XX..........X",
    "  X............X",  "  X............X",  "  X...........X",   "   X..........X",
    "    X........X",    "     X.......X",    "     X.......X",    "     XXXXXXXXX",
}};

// The hotspot is the neck of the hourglass, the middle of its 13 x 21 picture.
const Art kWait{6, 10, {
    "XXXXXXXXXXXXX", "X...........X", "XXXXXXXXXXXXX", " X.........X",  " X.........X",
    " X..X.X.X..X",  " X...X.X...X",  "  X...X...X",   "   X..X..X",    "    X...X",
    "     X.X",      "    X...X",     "   X.....X",    "  X...X...X",   " X.........X",
    " X...X.X...X",  " X..X.X.X..X",  " X.X.X.X.X.X",  "XXXXXXXXXXXXX", "X...........X",
    "XXXXXXXXXXXXX",
}};

const Art kIBeam{3, 8, {
    "XXX XXX", "X..X..X", "XXX.XXX", "  X.X", "  X.X", "  X.X", "  X.X", "  X.X", "  X.X",
    "  X.X",   "  X.X",   "  X.X",   "  X.X", "  X.X", "XXX.XXX", "X..X..X", "XXX XXX",
}};

const Art kHelp{0, 0, {
    "X",                     "XX",                    "X.X",                   "X..X",
    "X...X",                 "X....X",                "X.....X",               "X......X      XXXXX",
    "X.......X    X.....X",  "X........X  X..XXX..X", "X.........X X..X X..X", "X......XXXXX XXX X..X",
    "X...X..X        X..X",  "X..XX..X       X..X",   "X.X  X..X     X..X",    "XX   X..X     X..X",
    "X     X..X    XXXX",    "      X..X    X..X",    "       X..X   X..X",    "       X..X   XXXX",
    "        XX",
}};

// Column 0 is blank in every row, so the arrows span columns 1 to 17 and their centre is x = 9.
const Art kMove{9, 8, {
    "         X",         "        X.X",        "       X...X",       "      X.....X",
    "      XXX.XXX",      "    X   X.X   X",    "   XX   X.X   XX",   "  X.XXXXX.XXXXX.X",
    " X...............X", "  X.XXXXX.XXXXX.X",  "   XX   X.X   XX",   "    X   X.X   X",
    "      XXX.XXX",      "      X.....X",      "       X...X",       "        X.X",
    "         X",
}};

// Also the source of the down, left and right arrows, so a change here changes all four.
const Art kArrowUp{7, 7, {
    "       X",        "      X.X",      "     X...X",     "    X.....X",     "   X.......X",
    "  X.........X",   " X...........X", "XXXXX.....XXXXX", "    X.....X",     "    X.....X",
    "    X.....X",     "    X.....X",    "    X.....X",     "    XXXXXXX",
}};

CCursor Draw(BuiltinCursor which) {
  switch (which) {
    case BuiltinCursor::kArrow: return FromArt(kArrow);
    case BuiltinCursor::kHand: return FromArt(kHand);
    case BuiltinCursor::kOpenHand: return FromArt(kOpenHand);
    case BuiltinCursor::kClosedHand: return FromArt(kClosedHand);
    case BuiltinCursor::kWait: return FromArt(kWait);
    case BuiltinCursor::kIBeam: return FromArt(kIBeam);
    case BuiltinCursor::kHelp: return FromArt(kHelp);
    case BuiltinCursor::kMove: return FromArt(kMove);
    case BuiltinCursor::kArrowUp: return FromArt(kArrowUp);
    case BuiltinCursor::kArrowDown: return Turned(FromArt(kArrowUp), false, false);
    case BuiltinCursor::kArrowLeft: return Turned(FromArt(kArrowUp), true, false);
    case BuiltinCursor::kArrowRight: return Turned(FromArt(kArrowUp), true, true);
    case BuiltinCursor::kCross: {
      // An odd side gives a true middle pixel: 10 has ten pixels on either side.
      CShape s(21);
      s.Stroke(10, 1, 10, 19, 0.5);
      s.Stroke(1, 10, 19, 10, 0.5);
      return s.Finish(CPoint{10, 10});
    }
    case BuiltinCursor::kNo: {
      CShape s(21);
      // The ring's outermost black pixels are at 1 and 19, which leaves room in the 21-pixel
      // square for the white outline at 0 and 20.
      s.Ring(10, 10, 7, 9.2, kBlack);
      // The bar ends about 7.07 from the centre, just inside the ring's band of 7 to 9.2, so the
      // two join.
      s.Stroke(5, 5, 15, 15, 1.2);
      return s.Finish(CPoint{10, 10});
    }
    case BuiltinCursor::kMagnifier: {
      CShape s(22);
      // Without this disc the middle of the glass would stay see-through, as Finish whitens only
      // pixels that touch black.
      s.Ring(8, 8, 0, 5.5, kWhite);
      s.Ring(8, 8, 5.5, 7.3, kBlack);
      // The handle starts about 7.07 from the centre of the glass, within the rim's band, so no
      // gap shows. The hotspot is the centre of the glass, not of the picture.
      s.Stroke(13, 13, 19.5, 19.5, 1.6);
      return s.Finish(CPoint{8, 8});
    }
  }
  return FromArt(kArrow);
}

}  // namespace

std::shared_ptr<const CCursor> GetBuiltinCursor(BuiltinCursor which) {
  static std::array<std::shared_ptr<const CCursor>, kBuiltinCursorCount> cache;
  static std::mutex lock;
  // Held while drawing too, so two threads asking for the same new cursor cannot both fill its
  // slot.
  const std::lock_guard guard(lock);
  // at() throws for a value past the last cursor, before Draw is reached. kBuiltinCursorCount must
  // therefore grow with the enum.
  std::shared_ptr<const CCursor>& slot = cache.at(size_t(which));
  if (!slot) slot = std::make_shared<const CCursor>(Draw(which));
  return slot;
}

}  // namespace pictorun
