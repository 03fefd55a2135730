// Brushes of metafile playback: solid, hatched and pattern brushes painting
// runs of pixels. Hatches and patterns stay put on the surface, whatever is
// drawn with them, so neighbouring shapes join seamlessly.
#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

// Hatch styles past the six line patterns paint one colour everywhere.
enum EmfHatch : uint32_t {
  kHatchHorizontal = 0,
  kHatchVertical = 1,
  kHatchForwardDiagonal = 2,
  kHatchBackwardDiagonal = 3,
  kHatchCross = 4,
  kHatchDiagonalCross = 5,
  kHatchSolidColour = 6,
  kHatchDitheredColour = 7,
  kHatchSolidTextColour = 8,
  kHatchDitheredTextColour = 9,
  kHatchSolidBkColour = 10,
  kHatchDitheredBkColour = 11,
};

// Whether a hatch line covers the pixel. The lines repeat every 8 pixels, and masking with 7 keeps
// that spacing below zero too: -8 & 7 is 0, like 8 & 7.
bool HatchInk(uint32_t hatch, int32_t x, int32_t y) {
  const bool horizontal = (y & 7) == 0, vertical = (x & 7) == 0;
  const bool forward = ((x - y) & 7) == 0, backward = ((x + y) & 7) == 0;
  switch (hatch) {
    case kHatchHorizontal: return horizontal;
    case kHatchVertical: return vertical;
    case kHatchForwardDiagonal: return forward;
    case kHatchBackwardDiagonal: return backward;
    case kHatchCross: return horizontal || vertical;
    case kHatchDiagonalCross: return forward || backward;
    default: return true;
  }
}

// The remainder of a negative number is negative in C++: for -1 and size 8 it is -1, which the
// second step turns into 7. The size must be above zero.
int32_t Wrap(int32_t v, int32_t size) { return ((v % size) + size) % size; }

}  // namespace

// Takes surface coordinates, so callers add the viewport origin first. No value means the pixel
// keeps what it shows.
std::optional<ColorRef> CMetafilePlayer::BrushColour(const CEmfBrush& brush, int32_t x, int32_t y) const {
  switch (brush.style) {
    case CEmfBrush::Style::kNull: return std::nullopt;
    case CEmfBrush::Style::kSolid: return brush.colour;
    case CEmfBrush::Style::kPattern: {
      const CDibView& p = *brush.pattern;
      const int32_t px = Wrap(x, p.Width()), py = Wrap(y, p.Height());
      // A monochrome pattern takes the colours set at the time of painting, not those of its own
      // palette.
      if (brush.mono) return p.MonoBit(px, py) ? state_.bkColour : state_.textColour;
      return ColourFromPixel(p.Pixel(px, py));
    }
    case CEmfBrush::Style::kHatched: break;
  }
  switch (brush.hatch) {
    case kHatchSolidTextColour: case kHatchDitheredTextColour: return state_.textColour;
    case kHatchSolidBkColour: case kHatchDitheredBkColour: return state_.bkColour;
    default: break;
  }
  if (HatchInk(brush.hatch, x, y)) return brush.colour;
  // Gaps between hatch lines are filled only in opaque mode.
  if (state_.opaque) return state_.bkColour;
  return std::nullopt;
}

void CMetafilePlayer::PaintSpan(int32_t y, int32_t left, int32_t right, const CEmfBrush& brush) {
  if (brush.style == CEmfBrush::Style::kSolid) {
    dc_.FillSpan(y, left, right, brush.colour);
    return;
  }
  // Runs of one colour at a time.
  const CPoint origin = dc_.GetViewportOrg();
  // The brush is sampled at surface positions, while FillSpan below still takes the unshifted
  // ones.
  const int32_t sy = y + origin.y;
  std::optional<ColorRef> colour = BrushColour(brush, left + origin.x, sy);
  for (int32_t x = left; x < right;) {
    int32_t end = x + 1;
    std::optional<ColorRef> next;
    for (; end < right; ++end) {
      // The colour that ends a run starts the next, so no pixel is sampled twice. An opaque
      // vertical hatch over 0 to 8 gives the runs 0 to 1 and 1 to 8.
      next = BrushColour(brush, end + origin.x, sy);
      if (next != colour) break;
    }
    if (colour) dc_.FillSpan(y, x, end, *colour);
    colour = next;
    x = end;
  }
}

}  // namespace pictorun
