/*
 * Turns brushes and bitmaps into pixel colours and blends them into a device surface one row at a
 * time. A CPlusPaint is built from a brush or, through Image, from a bitmap; gradients and
 * textures also need the inverse of their mapping to the device. PaintRow asks At for the colour
 * of each pixel that has coverage, and At looks it up in the hatch table or carries the pixel's
 * centre back into brush space. A mapping without a usable inverse makes the paint invalid, and
 * PaintRow then paints nothing. A paint made from a brush keeps a pointer to it, so the brush must
 * outlive the paint.
 */
#include "player/present/metafile_plus_paint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pictorun {
namespace {

// Eight rows of eight pixels per hatch style, the leftmost pixel in the top bit.
constexpr std::array<std::array<uint8_t, 8>, 53> kHatches = {{
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
    // 5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80 and 90 percent, ordered dither
    {0x88, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},
    {0x88, 0x00, 0x20, 0x00, 0x88, 0x00, 0x02, 0x00},
    {0xAA, 0x00, 0xA2, 0x00, 0xAA, 0x00, 0x22, 0x00},
    {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00},
    {0xAA, 0x44, 0xAA, 0x00, 0xAA, 0x04, 0xAA, 0x00},
    {0xAA, 0x54, 0xAA, 0x11, 0xAA, 0x45, 0xAA, 0x11},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xEE, 0x55, 0xBA, 0x55, 0xEE, 0x55, 0xAB, 0x55},
    {0xFF, 0x55, 0xFB, 0x55, 0xFF, 0x55, 0xBB, 0x55},
    {0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55},
    {0xFF, 0xDD, 0xFF, 0x55, 0xFF, 0x5D, 0xFF, 0x55},
    {0xFF, 0xFD, 0xFF, 0x77, 0xFF, 0xDF, 0xFF, 0x77},
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},  // light downward diagonal
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},  // light upward diagonal
    {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99},  // dark downward diagonal
    {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99},  // dark upward diagonal
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // wide downward diagonal
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // wide upward diagonal
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},  // light vertical
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // light horizontal
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},  // narrow vertical
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},  // narrow horizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},  // dark vertical
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // dark horizontal
    {0x80, 0x40, 0x20, 0x10, 0x00, 0x00, 0x00, 0x00},  // dashed downward diagonal
    {0x10, 0x20, 0x40, 0x80, 0x00, 0x00, 0x00, 0x00},  // dashed upward diagonal
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00},  // dashed horizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08},  // dashed vertical
    {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04},  // small confetti
    {0xB0, 0x30, 0x0C, 0xCD, 0xCD, 0x0C, 0x30, 0xB0},  // large confetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18},  // zigzag
    {0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03},  // wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81},  // diagonal brick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},  // horizontal brick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51},  // weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0},  // plaid
    {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01},  // divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00},  // dotted grid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00},  // dotted diamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01},  // shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99},  // trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8},  // sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // small grid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99},  // small checker board
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},  // large checker board
    {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01},  // outlined diamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00},  // solid diamond
}};

enum WrapMode : uint32_t { kTile = 0, kFlipX = 1, kFlipY = 2, kFlipXY = 3, kClamp = 4 };
// Path gradients take their colours from a fan of this many boundary points at most.
constexpr size_t kMaxFanPoints = 256;

// Blends all four channels, alpha included. NaN counts as 0, since clamp would pass it on to
// lround. Black to white at 0.5 gives 127.5 per colour channel, rounded to 0x80.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  t = std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// A position along a repeating pattern of length 1: tiled, or every other one mirrored.
double Wrapped(double t, bool mirror) {
  // floor keeps the fraction in step below zero: -0.25 has whole -1 and fraction 0.75, mirrored to
  // 0.25. abs is needed because fmod(-1, 2) is -1, which would miss the odd tiles on that side.
  const double whole = std::floor(t);
  const double frac = t - whole;
  return mirror && std::fmod(std::abs(whole), 2.0) == 1.0 ? 1 - frac : frac;
}

// The value of a piecewise linear list of (position, value) at t.
template <typename V, typename MixFn>
V Piecewise(const std::vector<std::pair<double, V>>& points, double t, MixFn mix) {
  // The list must not be empty, and its positions are taken to ascend. Ends hold their value. With
  // positions 0, 0.5 and 1, t = 0.75 mixes the second and third values half and half.
  if (t <= points.front().first) return points.front().second;
  for (size_t i = 1; i < points.size(); ++i) {
    if (t <= points[i].first) {
      const double span = points[i].first - points[i - 1].first;
      return mix(points[i - 1].second, points[i].second, span > 0 ? (t - points[i - 1].first) / span : 1.0);
    }
  }
  return points.back().second;
}

// The top byte of the result is zero on both paths. Adding 127 rounds the division: white at alpha
// 128 over black gives (255 * 128 + 127) / 255 = 128.
uint32_t Blend(uint32_t under, uint32_t colour, uint32_t alpha) {
  if (alpha >= 255) return colour & 0xFFFFFF;
  const uint32_t keep = 255 - alpha;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t c = (((colour >> shift) & 0xFF) * alpha + ((under >> shift) & 0xFF) * keep + 127) / 255;
    out |= c << shift;
  }
  return out;
}

}  // namespace

std::optional<CXform> Inverse(const CXform& x) {
  const double det = x.Determinant();
  if (!std::isfinite(det) || std::abs(det) < 1e-12) return std::nullopt;
  CXform inv{x.m22 / det, -x.m12 / det, -x.m21 / det, x.m11 / det, 0, 0};
  // The offset is chosen so that the old offset maps back to the origin. A scale of 2 with dx 10
  // inverts to 0.5 and -5: 14 goes to 2, and 2 * 2 + 10 is 14 again.
  inv.dx = -(x.dx * inv.m11 + x.dy * inv.m21);
  inv.dy = -(x.dx * inv.m12 + x.dy * inv.m22);
  if (!std::isfinite(inv.dx) || !std::isfinite(inv.dy)) return std::nullopt;
  return inv;
}

CPlusPaint::CPlusPaint(const CPlusBrush& brush, const CXform& worldToDevice)
    : kind_(brush.kind), colour_(brush.colour), brush_(&brush), image_(brush.image) {
  if (kind_ == CPlusBrush::Kind::kSolid || kind_ == CPlusBrush::Kind::kHatch) return;
  const std::optional<CXform> inverse = Inverse(brush.transform.Then(worldToDevice));
  valid_ = inverse.has_value() && (kind_ != CPlusBrush::Kind::kTexture || image_);
  if (inverse) fromDevice_ = *inverse;
  clamp_ = brush.wrap == kClamp;
}

// Paints a bitmap without a brush, so brush_ is not set here. Clamping holds the edge pixels
// instead of tiling, and `source` limits what is shown, in image pixels.
CPlusPaint CPlusPaint::Image(std::shared_ptr<const CPlusBitmap> bitmap, const CXform& imageToDevice,
                             const CRectD& source) {
  CPlusPaint paint;
  paint.kind_ = CPlusBrush::Kind::kTexture;
  paint.image_ = std::move(bitmap);
  paint.source_ = source;
  paint.clamp_ = true;
  const std::optional<CXform> inverse = Inverse(imageToDevice);
  paint.valid_ = inverse.has_value() && paint.image_;
  if (inverse) paint.fromDevice_ = *inverse;
  return paint;
}

int64_t CPlusPaint::CostPerPixel() const {
  // PathGradient may test every triangle of the fan for one pixel, so the cost follows their
  // number: 4 boundary points cost 5, and 1000 cost 257.
  if (kind_ == CPlusBrush::Kind::kPathGradient) return 1 + int64_t(std::min(brush_->boundary.size(), kMaxFanPoints));
  return kind_ == CPlusBrush::Kind::kSolid ? 0 : 2;
}

uint32_t CPlusPaint::At(int32_t x, int32_t y) const {
  switch (kind_) {
    case CPlusBrush::Kind::kSolid: return colour_;
    case CPlusBrush::Kind::kHatch: {
      // A style beyond the table takes its last pattern. Masking with 7 also works for negative
      // coordinates: -1 & 7 is 7, so the pattern runs on across zero.
      const uint8_t row = kHatches[std::min<size_t>(brush_->hatch, kHatches.size() - 1)][size_t(y & 7)];
      return ((row << (x & 7)) & 0x80) != 0 ? brush_->colour : brush_->second;
    }
    default: break;
  }
  const CPointD p = fromDevice_.Apply({x + 0.5, y + 0.5});
  switch (kind_) {
    case CPlusBrush::Kind::kLinear: return Gradient(p);
    case CPlusBrush::Kind::kPathGradient: return PathGradient(p);
    default: return Texture(p);
  }
}

uint32_t CPlusPaint::Gradient(CPointD p) const {
  const CPlusBrush& b = *brush_;
  if (!(b.rect.width != 0)) return b.colour;
  double t = (p.x - b.rect.x) / b.rect.width;
  if (!std::isfinite(t)) return b.colour;
  // The position along x alone decides the colour. With x 10 and width 20, a point at 35 has t =
  // 1.25, which becomes 1 clamped, 0.25 tiled or 0.75 mirrored.
  t = clamp_ ? std::clamp(t, 0.0, 1.0) : Wrapped(t, b.wrap == kFlipX || b.wrap == kFlipXY);
  // Presets replace both brush colours, whereas a blend list only reshapes t before the two
  // colours are mixed.
  if (!b.presets.empty()) return Piecewise(b.presets, t, Mix);
  if (!b.blend.empty()) t = Piecewise(b.blend, t, [](double u, double v, double s) { return u + (v - u) * s; });
  return Mix(b.colour, b.second, t);
}

uint32_t CPlusPaint::PathGradient(CPointD p) const {
  // A fan of triangles from the centre to each pair of neighbouring boundary
  // points, the colours blended across each triangle.
  const CPlusBrush& b = *brush_;
  const size_t n = std::min(b.boundary.size(), kMaxFanPoints);
  // When there are fewer colours than points, the last one serves the remaining points.
  auto surround = [&](size_t i) {
    return b.surround.empty() ? b.colour : b.surround[std::min(i, b.surround.size() - 1)];
  };
  const CPointD c = b.centre;
  for (size_t i = 0; i < n; ++i) {
    const CPointD v0 = b.boundary[i], v1 = b.boundary[(i + 1) % n];
    const double det = (v0.x - c.x) * (v1.y - c.y) - (v1.x - c.x) * (v0.y - c.y);
    // Skips triangles with no area; written as a negation so that a NaN determinant is skipped
    // too.
    if (!(std::abs(det) > 1e-12)) continue;
    // Solves p - c = s * (v0 - c) + t * (v1 - c). With c at (0,0), v0 (4,0), v1 (0,4) and p (1,1),
    // det is 16 and s and t are 0.25: halfway out, and halfway along the edge.
    const double s = ((p.x - c.x) * (v1.y - c.y) - (v1.x - c.x) * (p.y - c.y)) / det;
    const double t = ((v0.x - c.x) * (p.y - c.y) - (p.x - c.x) * (v0.y - c.y)) / det;
    if (s < 0 || t < 0 || s + t > 1) continue;
    // Along the ray from the centre, s + t says how far out the point is.
    const double out = s + t;
    // At the centre itself t / out would be 0 / 0, so the centre colour is used.
    const uint32_t edge = out > 0 ? Mix(surround(i), surround((i + 1) % n), t / out) : b.colour;
    return Mix(b.colour, edge, out);
  }
  return 0;
}

uint32_t CPlusPaint::Texture(CPointD p) const {
  const CPlusBitmap& image = *image_;
  double u = p.x, v = p.y;
  if (clamp_) {
    // A source of zero width and height means no limit. The range excludes its right and bottom
    // edges, and points outside get transparent 0, which PaintRow skips.
    if (source_.width != 0 || source_.height != 0) {
      if (!(u >= source_.x && u < source_.x + source_.width && v >= source_.y && v < source_.y + source_.height))
        return 0;
    }
    u = std::clamp(u, 0.0, image.width - 1.0);
    v = std::clamp(v, 0.0, image.height - 1.0);
  } else {
    const uint32_t wrap = brush_ ? brush_->wrap : kTile;
    u = Wrapped(u / image.width, wrap == kFlipX || wrap == kFlipXY) * image.width;
    v = Wrapped(v / image.height, wrap == kFlipY || wrap == kFlipXY) * image.height;
  }
  if (!std::isfinite(u) || !std::isfinite(v)) return 0;
  // A mirrored coordinate can come out as exactly the image's width, from 1 - 0 times the width,
  // which is one past the last column.
  const int32_t x = std::clamp(int32_t(u), 0, image.width - 1), y = std::clamp(int32_t(v), 0, image.height - 1);
  return image.Pixel(x, y);
}

// `y`, `left` and the paint's own mapping leave out the viewport origin. It is added to find clip
// spans and surface pixels, and taken off again for At. Returns the number of pixels blended.
int64_t PaintRow(CDC& dc, int32_t y, int32_t left, std::span<const float> cover, const CPlusPaint& paint) {
  if (!paint.Valid()) return 0;
  const CPoint origin = dc.GetViewportOrg();
  const int32_t deviceY = y + origin.y, deviceLeft = left + origin.x;
  uint32_t* row = nullptr;
  int64_t painted = 0;
  dc.ForEachDeviceClipSpan(deviceY, deviceLeft, deviceLeft + int32_t(cover.size()), [&](int32_t l, int32_t r) {
    // The row is fetched on the first clip span, so a fully clipped row does not touch the
    // surface.
    if (!row) row = dc.Surface().Row(deviceY);
    for (int32_t x = l; x < r; ++x) {
      const float c = cover[size_t(x - deviceLeft)];
      if (c <= 0) continue;
      const uint32_t colour = paint.At(x - origin.x, y);
      // Coverage scales the colour's own alpha: 128 at half coverage gives 64.
      const uint32_t alpha = uint32_t(std::lround(double(colour >> 24) * c));
      if (alpha == 0) continue;
      row[x] = Blend(row[x], colour, alpha);
      ++painted;
    }
  });
  return painted;
}

}  // namespace pictorun
