// Clipping and region records of metafile playback. The clip is kept in
// device pixels and always lies within the destination rectangle.
#include <algorithm>
#include <cmath>

#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

enum RegionMode : uint32_t { kRgnAnd = 1, kRgnOr = 2, kRgnXor = 3, kRgnDiff = 4, kRgnCopy = 5 };

// The rectangle count is at byte 8 of this header, and the rectangles follow it at 16 bytes each.
constexpr size_t kRegionHeaderSize = 32;

// The union of many regions, merged in pairs so that the cost stays near
// linear in their number.
CRegion UnionAll(std::vector<CRegion> regions) {
  if (regions.empty()) return CRegion();
  // Five regions become three, then two, then one; an odd one out moves on to the next round
  // unmerged.
  while (regions.size() > 1) {
    std::vector<CRegion> merged;
    for (size_t i = 0; i + 1 < regions.size(); i += 2) merged.push_back(regions[i].Union(regions[i + 1]));
    if (regions.size() % 2 != 0) merged.push_back(std::move(regions.back()));
    regions = std::move(merged);
  }
  return std::move(regions[0]);
}

// What lies in exactly one of the two regions.
CRegion Xor(const CRegion& a, const CRegion& b) { return a.Difference(b).Union(b.Difference(a)); }

}  // namespace

// Maps a logical rectangle to device pixels. Under a rotation or shear it is no longer a rectangle
// there, so its four corners are filled as a polygon instead.
CRegion CMetafilePlayer::LogicalRectRegion(const CRectL& rect) const {
  const CPointD corners[] = {ToDevice({double(rect.left), double(rect.top)}), ToDevice({double(rect.right), double(rect.top)}),
                             ToDevice({double(rect.right), double(rect.bottom)}), ToDevice({double(rect.left), double(rect.bottom)})};
  if (toDevice_.AxisAligned()) {
    // Two opposite corners are enough here, but a flip can swap them, so the smaller and larger
    // coordinates are sorted out below.
    const CPoint a = ToPixel(corners[0]), b = ToPixel(corners[2]);
    return CRegion(CRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)})
        .Intersect(Whole());
  }
  std::vector<CPoint> pixels;
  for (const CPointD& c : corners) pixels.push_back(ToPixel(c));
  return CRegion::FromPolygon(pixels, baseBox_);
}

// For a square drawn inside a larger one, the alternate rule leaves a hole and the winding rule a
// full square. The path itself is left as it is; the caller clears it.
CRegion CMetafilePlayer::PathRegion() const {
  // Figures overlap by the alternate rule, or add up by the winding rule.
  CRegion region;
  for (const CEmfFigure& figure : path_) {
    std::vector<CPoint> pixels;
    for (const CPointD& p : figure.points) pixels.push_back(ToPixel(p));
    const CRegion part = CRegion::FromPolygon(pixels, baseBox_);
    region = state_.winding ? region.Union(part) : Xor(region, part);
  }
  return region;
}

// An unset clip counts as the whole destination. Or, xor and copy could bring in pixels from
// outside it and are cut back, while and and diff can only shrink what is there. An unknown mode
// fails with the clip unchanged.
bool CMetafilePlayer::CombineClip(const CRegion& region, uint32_t mode) {
  const CRegion current = state_.clip ? *state_.clip : Whole();
  switch (mode) {
    case kRgnAnd: state_.clip = current.Intersect(region); break;
    case kRgnOr: state_.clip = current.Union(region).Intersect(Whole()); break;
    case kRgnXor: state_.clip = Xor(current, region).Intersect(Whole()); break;
    case kRgnDiff: state_.clip = current.Difference(region); break;
    case kRgnCopy: state_.clip = region.Intersect(Whole()); break;
    default: return false;
  }
  ApplyClip();
  return true;
}

// The device context can only narrow its clip, so a wider one needs the saved state back first.
// Restoring uses that saved level up, so it is saved again before the new clip goes in, ready for
// the next call.
void CMetafilePlayer::ApplyClip() {
  // Back to the destination's clip, then narrowed by the picture's own.
  dc_.RestoreDC(baseLevel_);
  baseLevel_ = dc_.SaveDC();
  if (state_.clip) dc_.IntersectClipRgn(*state_.clip);
}

bool CMetafilePlayer::RegionRecord(const CEmfRecord& r) {
  // Region data lies in the reference device's pixels, which the frame
  // mapping alone places; `at` is where it starts, `size` its length.
  auto readRegion = [&](size_t at, uint32_t size) -> std::optional<CRegion> {
    if (!r.Fits(at, size, 1) || size < kRegionHeaderSize) return std::nullopt;
    const uint32_t count = r.U32(at + 8);
    // The count must fit both the record and the announced size. The product is taken in 64 bits
    // because a count of 0x10000000 times 16 would wrap to 0 in 32.
    if (!r.Fits(at + kRegionHeaderSize, count, 16) || uint64_t(count) * 16 > size - kRegionHeaderSize) return std::nullopt;
    std::vector<CRegion> parts;
    for (uint32_t i = 0; i < count; ++i) {
      const CRectL rect = r.Rect(at + kRegionHeaderSize + 16 * size_t(i));
      const CPoint a = ToPixel(refToDest_.Apply({double(rect.left), double(rect.top)}));
      const CPoint b = ToPixel(refToDest_.Apply({double(rect.right), double(rect.bottom)}));
      const CRegion part(CRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
      parts.push_back(part.Intersect(Whole()));
    }
    return UnionAll(std::move(parts));
  };
  switch (r.Type()) {
    case kEmrIntersectClipRect:
    case kEmrExcludeClipRect:
      if (r.Size() < 24) return false;
      return CombineClip(LogicalRectRegion(r.Rect(8)), r.Type() == kEmrIntersectClipRect ? kRgnAnd : kRgnDiff);
    case kEmrOffsetClipRgn: {
      if (r.Size() < 16) return false;
      // An unset clip is the whole destination, which does not move.
      if (!state_.clip) return true;
      // An offset is a distance, so it is mapped as a vector, without the translation of the
      // transform.
      const CPoint offset = ToPixel(toDevice_.ApplyVector({double(r.I32(8)), double(r.I32(12))}));
      state_.clip->Offset(offset.x, offset.y);
      state_.clip = state_.clip->Intersect(Whole());
      ApplyClip();
      return true;
    }
    case kEmrExtSelectClipRgn: {
      if (r.Size() < 16) return false;
      const uint32_t size = r.U32(8), mode = r.U32(12);
      // Copy without region data removes the picture's clip. Other modes with no data fail in
      // readRegion, which wants at least a header.
      if (mode == kRgnCopy && size == 0) {
        state_.clip.reset();
        ApplyClip();
        return true;
      }
      const std::optional<CRegion> region = readRegion(16, size);
      return region && CombineClip(*region, mode);
    }
    case kEmrSelectClipPath: {
      if (r.Size() < 12) return false;
      // The region has to be taken before the path is cleared. The path is used up even when the
      // mode then proves unknown.
      const CRegion region = PathRegion();
      path_.clear();
      pathPoints_ = 0;
      inPath_ = figureOpen_ = false;
      return CombineClip(region, r.U32(8));
    }
    case kEmrFillRgn:
    case kEmrPaintRgn: {
      const bool fill = r.Type() == kEmrFillRgn;
      // A fill record names its brush at byte 28, which moves the region data from 28 to 32; the
      // data size is at 24 in both.
      if (r.Size() < (fill ? 32u : 28u)) return false;
      CEmfBrush brush = state_.brush;
      if (fill) {
        const std::optional<CEmfObject> object = Object(r.U32(28));
        const CEmfBrush* chosen = object ? std::get_if<CEmfBrush>(&*object) : nullptr;
        // The handle must name an existing object that is a brush; otherwise nothing is painted.
        if (!chosen) return false;
        brush = *chosen;
      }
      const std::optional<CRegion> region = readRegion(fill ? 32 : 28, r.U32(24));
      if (!region) return false;
      // The region is already in device pixels, so its rectangles go to Fill as closed rings
      // without another mapping.
      std::vector<std::vector<CPointD>> rings;
      for (const CRect& rect : region->Rects())
        rings.push_back({{double(rect.left), double(rect.top)}, {double(rect.right), double(rect.top)},
                         {double(rect.right), double(rect.bottom)}, {double(rect.left), double(rect.bottom)}});
      Fill(rings, true, brush);
      return true;
    }
    default: return false;
  }
}

}  // namespace pictorun
