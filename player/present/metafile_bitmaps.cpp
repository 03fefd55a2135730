// Bitmap records of metafile playback: block transfers and stretched DIBs,
// drawn by mapping each destination pixel back into the source bitmap, so
// that scaling, flips and world transforms need no intermediate image.
#include <algorithm>
#include <cmath>

#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

constexpr uint32_t kDibRgbColours = 0;
constexpr uint8_t kSourceAlpha = 1;  // the blend uses the bitmap's own (premultiplied) alpha

bool SourceRop(uint32_t rop) {
  return rop == kRopSrcCopy || rop == kRopSrcPaint || rop == kRopSrcAnd || rop == kRopSrcInvert ||
         rop == kRopNotSrcCopy;
}

uint8_t Channel(uint32_t value, int shift) { return uint8_t(value >> shift); }

}  // namespace

struct CMetafilePlayer::Blit {
  const CDibView* dib = nullptr;
  double srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // bitmap pixels, rows from the top
  double x = 0, y = 0, w = 0, h = 0;              // logical destination
  enum class Mode { kRop, kAlpha, kTransparent } mode = Mode::kRop;
  uint32_t rop = kRopSrcCopy;
  uint8_t constantAlpha = 255;
  bool sourceAlpha = false;
  ColorRef transparent = 0;
};

bool CMetafilePlayer::DrawBitmap(const Blit& b) {
  if (b.mode == Blit::Mode::kRop && !SourceRop(b.rop)) return false;
  const CPointD origin = ToDevice({b.x, b.y});
  const CPointD across = ToDevice({b.x + b.w, b.y}), down = ToDevice({b.x, b.y + b.h});
  const CPointD u{across.x - origin.x, across.y - origin.y}, v{down.x - origin.x, down.y - origin.y};
  const double det = u.x * v.y - u.y * v.x;
  if (!std::isfinite(det) || std::abs(det) < 1e-9) return true;
  const CPointD corners[] = {origin, across, down, {across.x + v.x, across.y + v.y}};
  double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const CPointD& c : corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  // Held to the destination, so that far or endless corners cost nothing.
  auto within = [](double v, int32_t low, int32_t high) {
    return std::isnan(v) ? low : int32_t(std::clamp(v, double(low), double(high)));
  };
  const int32_t left = within(std::floor(minX), baseBox_.left, baseBox_.right);
  const int32_t right = within(std::ceil(maxX), baseBox_.left, baseBox_.right);
  const int32_t top = within(std::floor(minY), baseBox_.top, baseBox_.bottom);
  const int32_t bottom = within(std::ceil(maxY), baseBox_.top, baseBox_.bottom);
  if (left >= right || top >= bottom) return true;
  if (!Spend(int64_t(right - left) * (bottom - top))) return false;
  const CDibView& dib = *b.dib;
  for (int32_t py = top; py < bottom; ++py) {
    for (int32_t px = left; px < right; ++px) {
      // Where the pixel's centre lies in the destination, 0 to 1 each way.
      const double cx = px + 0.5 - origin.x, cy = py + 0.5 - origin.y;
      const double s = (cx * v.y - cy * v.x) / det, t = (u.x * cy - u.y * cx) / det;
      if (!(s >= 0 && s < 1 && t >= 0 && t < 1)) continue;
      const double fx = std::floor(b.srcX + s * b.srcW), fy = std::floor(b.srcY + t * b.srcH);
      if (!(fx >= 0 && fx < dib.Width() && fy >= 0 && fy < dib.Height())) continue;
      const uint32_t source = dib.Pixel(int32_t(fx), int32_t(fy));
      const ColorRef colour = ColourFromPixel(source & 0xFFFFFF);
      ColorRef out = colour;
      if (b.mode == Blit::Mode::kTransparent) {
        if (colour == b.transparent) continue;
      } else if (b.mode == Blit::Mode::kAlpha || b.rop != kRopSrcCopy) {
        const ColorRef under = dc_.GetPixel(px, py).value_or(0);
        if (b.mode == Blit::Mode::kAlpha) {
          const uint32_t ca = b.constantAlpha;
          const uint32_t sa = b.sourceAlpha ? Channel(source, 24) * ca / 255 : ca;
          out = 0;
          for (int shift = 0; shift <= 16; shift += 8) {
            // Premultiplied sources are scaled by the constant alpha alone.
            const uint32_t src = b.sourceAlpha ? Channel(colour, shift) * ca / 255 : Channel(colour, shift) * sa / 255;
            out |= std::min<uint32_t>(255, src + Channel(under, shift) * (255 - sa) / 255) << shift;
          }
        } else {
          switch (b.rop) {
            case kRopSrcPaint: out = colour | under; break;
            case kRopSrcAnd: out = colour & under; break;
            case kRopSrcInvert: out = colour ^ under; break;
            default: out = ~colour & 0xFFFFFF; break;  // the inverted source
          }
        }
      }
      dc_.SetPixel(px, py, out);
    }
  }
  return true;
}

bool CMetafilePlayer::FillDestination(double x, double y, double w, double h, uint32_t rop) {
  const std::vector<std::vector<CPointD>> ring{ToDevice(std::vector<CPointD>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}})};
  switch (rop) {
    case kRopPatCopy: Fill(ring, false, state_.brush); return true;
    case kRopBlackness: Fill(ring, false, CEmfBrush{CEmfBrush::Style::kSolid, 0, 0, std::nullopt}); return true;
    case kRopWhiteness:
      Fill(ring, false, CEmfBrush{CEmfBrush::Style::kSolid, Rgb(255, 255, 255), 0, std::nullopt});
      return true;
    default: return false;
  }
}

bool CMetafilePlayer::BitmapRecord(const CEmfRecord& r) {
  Blit b;
  uint32_t usage, offBmi, cbBmi, offBits, cbBits;
  if (r.Type() == kEmrStretchDiBits) {
    if (r.Size() < 80) return false;
    b.x = r.I32(24), b.y = r.I32(28), b.w = r.I32(72), b.h = r.I32(76);
    b.srcX = r.I32(32), b.srcY = r.I32(36), b.srcW = r.I32(40), b.srcH = r.I32(44);
    offBmi = r.U32(48), cbBmi = r.U32(52), offBits = r.U32(56), cbBits = r.U32(60);
    usage = r.U32(64);
    b.rop = r.U32(68);
  } else {
    const bool stretch = r.Type() != kEmrBitBlt;
    if (r.Size() < (stretch ? 108u : 100u)) return false;
    b.x = r.I32(24), b.y = r.I32(28), b.w = r.I32(32), b.h = r.I32(36);
    // The source is a bitmap in a context of its own, with its own transform.
    const CXform source{r.F32(52), r.F32(56), r.F32(60), r.F32(64), r.F32(68), r.F32(72)};
    const CPointD at = source.Apply({double(r.I32(44)), double(r.I32(48))});
    const CPointD size = source.ApplyVector(stretch ? CPointD{double(r.I32(100)), double(r.I32(104))} : CPointD{b.w, b.h});
    b.srcX = at.x, b.srcY = at.y, b.srcW = size.x, b.srcH = size.y;
    usage = r.U32(80), offBmi = r.U32(84), cbBmi = r.U32(88), offBits = r.U32(92), cbBits = r.U32(96);
    if (r.Type() == kEmrAlphaBlend) {
      b.mode = Blit::Mode::kAlpha;
      b.constantAlpha = r.U8(42);
      b.sourceAlpha = (r.U8(43) & kSourceAlpha) != 0;
      if (r.U8(40) != 0) return false;  // the only blend there is: source over
    } else if (r.Type() == kEmrTransparentBlt) {
      b.mode = Blit::Mode::kTransparent;
      b.transparent = r.U32(40) & 0xFFFFFF;
    } else {
      b.rop = r.U32(40);
    }
  }
  if (cbBmi == 0) return b.mode == Blit::Mode::kRop && r.Type() != kEmrStretchDiBits && FillDestination(b.x, b.y, b.w, b.h, b.rop);
  if (usage != kDibRgbColours) return false;
  const std::optional<CDibView> dib = CDibView::Read(r, offBmi, cbBmi, offBits, cbBits);
  if (!dib) return false;
  if (r.Type() == kEmrStretchDiBits && dib->BottomUp()) b.srcY = dib->Height() - b.srcY - b.srcH;
  if (!std::isfinite(b.srcX) || !std::isfinite(b.srcY) || !std::isfinite(b.srcW) || !std::isfinite(b.srcH)) return false;
  b.dib = &*dib;
  return DrawBitmap(b);
}

}  // namespace pictorun
