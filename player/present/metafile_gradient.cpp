// Gradient fills of metafile playback: rectangles shaded across or down
// between the colours of two corners, and triangles shaded between the
// colours of their three corners, from colours of 16 bits a channel. Like a
// block transfer, a gradient is written as it is, whatever the mixing mode.
#include <algorithm>
#include <array>

#include "player/present/metafile_pixels.h"
#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

enum GradientMode : uint32_t { kGradientAcross = 0, kGradientDown = 1, kGradientTriangle = 2 };
constexpr size_t kHeaderSize = 36, kVertexSize = 16;

struct Vertex {
  CPointD at;                   // logical
  std::array<double, 3> rgb{};  // 0 to 65535
};

// The surface word of a colour given in 16-bit channels.
uint32_t PixelOf(const std::array<double, 3>& rgb) {
  auto channel = [](double v) { return uint32_t(std::clamp(v, 0.0, 65535.0)) >> 8; };
  return (channel(rgb[0]) << 16) | (channel(rgb[1]) << 8) | channel(rgb[2]);
}

// a + (b - a) * s + (c - a) * t, channel by channel.
std::array<double, 3> Mix(const Vertex& a, const Vertex& b, double s, const Vertex& c, double t) {
  std::array<double, 3> out;
  for (size_t i = 0; i < 3; ++i) out[i] = a.rgb[i] + (b.rgb[i] - a.rgb[i]) * s + (c.rgb[i] - a.rgb[i]) * t;
  return out;
}

}  // namespace

bool CMetafilePlayer::GradientFill(const CEmfRecord& r) {
  if (r.Size() < kHeaderSize) return false;
  const uint32_t vertices = r.U32(24), shapes = r.U32(28), mode = r.U32(32);
  if (mode > kGradientTriangle || !r.Fits(kHeaderSize, vertices, kVertexSize)) return false;
  const size_t shapesAt = kHeaderSize + size_t(vertices) * kVertexSize, shapeSize = mode == kGradientTriangle ? 12 : 8;
  if (!r.Fits(shapesAt, shapes, shapeSize)) return false;
  std::vector<Vertex> v(vertices);
  for (uint32_t i = 0; i < vertices; ++i) {
    const size_t at = kHeaderSize + size_t(i) * kVertexSize;
    v[i] = Vertex{{double(r.I32(at)), double(r.I32(at + 4))}, {double(r.U16(at + 8)), double(r.U16(at + 10)), double(r.U16(at + 12))}};
  }
  bool drawn = true;
  for (uint32_t k = 0; k < shapes && !exhausted_; ++k) {
    const size_t at = shapesAt + size_t(k) * shapeSize;
    const uint32_t a = r.U32(at), b = r.U32(at + 4), c = mode == kGradientTriangle ? r.U32(at + 8) : a;
    if (a >= vertices || b >= vertices || c >= vertices) {
      drawn = false;
      continue;
    }
    // A rectangle runs from its first corner across to the second; a triangle
    // is the half of the parallelogram on its first two sides nearer their corner.
    const Vertex& first = v[a];
    const CPointD origin = ToDevice(first.at);
    const CPointD acrossEnd = mode == kGradientTriangle ? v[b].at : CPointD{v[b].at.x, first.at.y};
    const CPointD downEnd = mode == kGradientTriangle ? v[c].at : CPointD{first.at.x, v[b].at.y};
    const CPointD across = ToDevice(acrossEnd), down = ToDevice(downEnd);
    const CParallelogramPixels area(origin, {across.x - origin.x, across.y - origin.y}, {down.x - origin.x, down.y - origin.y},
                                    baseBox_);
    const CRect& box = area.Box();
    if (box.Width() == 0) continue;
    if (!Spend(int64_t(box.Width()) * box.Height())) break;
    ForEachClippedPixel(dc_, box, [&](uint32_t& pixel, int32_t x, int32_t y) {
      double s, t;
      if (!area.At(x, y, s, t)) return;
      switch (mode) {
        case kGradientAcross: pixel = PixelOf(Mix(first, v[b], s, first, 0)); break;
        case kGradientDown: pixel = PixelOf(Mix(first, v[b], t, first, 0)); break;
        default:
          if (s + t <= 1) pixel = PixelOf(Mix(first, v[b], s, v[c], t));
          break;
      }
    });
  }
  return drawn;
}

}  // namespace pictorun
