// Bitmap records of metafile playback: block transfers and stretched DIBs,
// drawn by mapping each destination pixel back into the source bitmap, so
// that scaling, flips and world transforms need no intermediate image; JPEG
// and PNG files standing in for a bitmap's bits are decoded first. The
// bitmap, the selected brush and the picture combine by the record's raster
// operation, any of the 256.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "player/draw/raster_op.h"
#include "player/present/metafile_pixels.h"
#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

constexpr uint32_t kDibRgbColours = 0;
constexpr uint8_t kSourceAlpha = 1;  // the blend uses the bitmap's own (premultiplied) alpha
constexpr uint8_t kKeepDestination = 0xAA;  // the ternary operation whose result is the destination

uint8_t Channel(uint32_t value, int shift) { return uint8_t(value >> shift); }

// The index of a raster operation code: its table of results.
uint8_t TernaryIndex(uint32_t rop) { return uint8_t(rop >> 16); }

}  // namespace

struct CMetafilePlayer::Blit {
  const CDibView* dib = nullptr;  // none: the operation reads no source
  // A monochrome source: its bits take the text colour (0) and the background colour (1).
  bool mono = false;
  double srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // bitmap pixels, rows from the top
  double x = 0, y = 0, w = 0, h = 0;              // logical destination
  enum class Mode { kRop, kAlpha, kTransparent } mode = Mode::kRop;
  uint32_t rop = kRopSrcCopy;
  uint8_t constantAlpha = 255;
  bool sourceAlpha = false;
  ColorRef transparent = 0;
};

bool CMetafilePlayer::DrawBitmap(const Blit& b) {
  const uint8_t op = TernaryIndex(b.rop);
  const bool ternary = b.mode == Blit::Mode::kRop;
  if (ternary && op == kKeepDestination) return true;
  const bool readsSource = !ternary || Rop3Uses(op, kRop3Source);
  const bool readsPattern = ternary && Rop3Uses(op, kRop3Pattern);
  if (readsSource && !b.dib) return false;
  // A hollow brush paints nothing, in a block transfer as anywhere.
  if (readsPattern && state_.brush.style == CEmfBrush::Style::kNull) return true;
  const CPointD origin = ToDevice({b.x, b.y});
  const CPointD across = ToDevice({b.x + b.w, b.y}), down = ToDevice({b.x, b.y + b.h});
  const CParallelogramPixels area(origin, {across.x - origin.x, across.y - origin.y}, {down.x - origin.x, down.y - origin.y},
                                  baseBox_);
  const CRect& box = area.Box();
  if (box.Width() == 0) return true;
  if (!Spend(int64_t(box.Width()) * box.Height())) return false;
  // Colours are worked on as the surface holds them.
  const uint32_t text = PixelFromColour(state_.textColour), background = PixelFromColour(state_.bkColour);
  const uint32_t transparent = PixelFromColour(b.transparent);
  const CPoint surfaceOrigin = dc_.GetViewportOrg();
  const CRop3 mix(op);
  ForEachClippedPixel(dc_, box, [&](uint32_t& pixel, int32_t px, int32_t py) {
    double s, t;
    if (!area.At(px, py, s, t)) return;
    uint32_t source = 0;
    if (readsSource) {
      const CDibView& dib = *b.dib;
      const double fx = std::floor(b.srcX + s * b.srcW), fy = std::floor(b.srcY + t * b.srcH);
      if (!(fx >= 0 && fx < dib.Width() && fy >= 0 && fy < dib.Height())) return;
      source = dib.Pixel(int32_t(fx), int32_t(fy));
    }
    const uint32_t colour = source & 0xFFFFFF;
    switch (b.mode) {
      case Blit::Mode::kTransparent:
        if (colour != transparent) pixel = colour;
        return;
      case Blit::Mode::kAlpha: {
        const uint32_t ca = b.constantAlpha;
        const uint32_t sa = b.sourceAlpha ? Channel(source, 24) * ca / 255 : ca;
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
          // Premultiplied sources are scaled by the constant alpha alone.
          const uint32_t src = b.sourceAlpha ? Channel(colour, shift) * ca / 255 : Channel(colour, shift) * sa / 255;
          out |= std::min<uint32_t>(255, src + Channel(pixel, shift) * (255 - sa) / 255) << shift;
        }
        pixel = out;
        return;
      }
      case Blit::Mode::kRop: break;
    }
    // Black is a monochrome bitmap's 0 and white its 1.
    const uint32_t painted = b.mono ? (colour != 0 ? background : text) : colour;
    if (b.rop == kRopSrcCopy) {
      pixel = painted;
      return;
    }
    const uint32_t pattern =
        readsPattern ? PixelFromColour(BrushColour(state_.brush, px + surfaceOrigin.x, py + surfaceOrigin.y).value_or(state_.bkColour))
                     : 0;
    pixel = mix(pattern, painted, pixel & 0xFFFFFF);
  });
  return true;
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
  // Without a bitmap only the brush and the destination can take part.
  if (cbBmi == 0) return b.mode == Blit::Mode::kRop && r.Type() != kEmrStretchDiBits && DrawBitmap(b);
  if (usage != kDibRgbColours) return false;
  std::optional<CDecodedPicture> picture;  // the decoded pixels of a JPEG or PNG file, which the view reads
  std::optional<CDibView> dib;
  if (r.Type() == kEmrStretchDiBits && IsEmbeddedPicture(r, offBmi, cbBmi)) {
    // Decoding costs what the header announces, counted before it starts.
    const int64_t width = r.I32(size_t(offBmi) + 4), height = std::abs(int64_t(r.I32(size_t(offBmi) + 8)));
    if (width <= 0 || width * height > budget_ || !Spend(width * height)) return false;
    picture = DecodeEmbeddedPicture(r, offBmi, offBits, cbBits);
    if (!picture) return false;
    dib = CDibView::OfPicture(*picture, r.I32(size_t(offBmi) + 8) > 0);
  } else {
    dib = CDibView::Read(r, offBmi, cbBmi, offBits, cbBits);
  }
  if (!dib) return false;
  if (r.Type() == kEmrStretchDiBits && dib->BottomUp()) b.srcY = dib->Height() - b.srcY - b.srcH;
  if (!std::isfinite(b.srcX) || !std::isfinite(b.srcY) || !std::isfinite(b.srcW) || !std::isfinite(b.srcH)) return false;
  // A mirrored layout may keep bitmaps the right way round: mirrored once more.
  if ((state_.layout & kLayoutRightToLeft) != 0 && (state_.layout & kLayoutBitmapOrientationPreserved) != 0) {
    b.srcX += b.srcW;
    b.srcW = -b.srcW;
  }
  b.dib = &*dib;
  // A source context holding a monochrome bitmap paints it in the destination's text and background colours.
  b.mono = r.Type() != kEmrStretchDiBits && dib->BlackAndWhite();
  return DrawBitmap(b);
}

}  // namespace pictorun
