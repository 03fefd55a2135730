// Clipping of EMF+ playback. The clip is kept in device pixels and always
// lies within the box the picture is drawn in; none stands for the whole box.
#include <algorithm>
#include <cmath>

#include "player/present/metafile_plus_geometry.h"
#include "player/present/metafile_plus_player.h"

namespace pictorun {
namespace {

enum CombineMode : uint32_t { kReplace = 0, kIntersect = 1, kUnion = 2, kXor = 3, kExclude = 4, kComplement = 5 };
// Points of a clipping path that are kept.
constexpr size_t kMaxClipPoints = size_t(1) << 16;

CRegion Xor(const CRegion& a, const CRegion& b) { return a.Difference(b).Union(b.Difference(a)); }

}  // namespace

// Gives the first pixel whose centre is not before v. For 2.3 that is pixel 2 with centres at x +
// 0.5, and pixel 3 with centres at x. Used for near and far edges alike, it lets areas that share
// an edge meet without gap or overlap.
int32_t CEmfPlusPlayer::PixelEdge(double v) const {
  // Pixel x is in an area when its centre is: at x, or at x + 0.5.
  const double edge = std::ceil(v - (state_.centred ? 0 : 0.5));
  // NaN would pass through the clamp, and converting it or an outsized value to an integer is
  // undefined.
  return std::isnan(edge) ? 0 : int32_t(std::clamp(edge, -kMaxDeviceCoordinate, kMaxDeviceCoordinate));
}

// Combining by exclusive or makes a ring inside another a hole. Only the points of a figure are
// used, so open figures count as areas too.
CRegion CEmfPlusPlayer::FigureRegion(const std::vector<CEmfFigure>& figures) const {
  // Figures overlap by the alternate rule, as paths fill unless told otherwise.
  CRegion region;
  for (const CEmfFigure& figure : figures) {
    std::vector<CPoint> pixels;
    for (const CPointD& p : figure.points) pixels.push_back({PixelEdge(p.x), PixelEdge(p.y)});
    region = Xor(region, CRegion::FromPolygon(pixels, host_.box));
  }
  return region;
}

// A turned or skewed rectangle goes through the polygon path. Otherwise two opposite corners are
// enough, put in order because a flip swaps them: edges at 10.2 and 4.7, with centres at x + 0.5,
// cover pixels 5 to 9.
CRegion CEmfPlusPlayer::RectRegion(const CRectD& rect) const {
  const std::vector<CPointD> ring = RectRing(rect);
  if (!toDevice_.AxisAligned()) return FigureRegion({{ring, true}});
  const int32_t x0 = PixelEdge(ring[0].x), y0 = PixelEdge(ring[0].y), x1 = PixelEdge(ring[2].x),
                y1 = PixelEdge(ring[2].y);
  return CRegion(CRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)}).Intersect(Whole());
}

CRegion CEmfPlusPlayer::RegionOf(const CPlusRegion& region) const {
  // Children come after their parent, so the nodes are worked out from the last.
  std::vector<CRegion> done(region.nodes.size());
  // Needs every combining node to name children with higher indices that exist, as they are looked
  // up unchecked. With an intersection at 0 and its operands at 1 and 2, the order is 2, 1, 0.
  for (size_t i = region.nodes.size(); i-- > 0;) {
    const CPlusRegion::Node& node = region.nodes[i];
    switch (node.kind) {
      case CPlusRegion::kRect: done[i] = RectRegion(node.rect); break;
      case CPlusRegion::kPath: done[i] = FigureRegion(PlusPathFigures(node.path, toDevice_, kMaxClipPoints)); break;
      case CPlusRegion::kInfinite: done[i] = Whole(); break;
      case CPlusRegion::kAnd: done[i] = done[node.left].Intersect(done[node.right]); break;
      case CPlusRegion::kUnion: done[i] = done[node.left].Union(done[node.right]); break;
      case CPlusRegion::kXor: done[i] = Xor(done[node.left], done[node.right]); break;
      case CPlusRegion::kExclude: done[i] = done[node.left].Difference(done[node.right]); break;
      case CPlusRegion::kComplement: done[i] = done[node.right].Difference(done[node.left]); break;
      default: break;  // empty
    }
  }
  // The first node is the root; a region without nodes is empty.
  return done.empty() ? CRegion() : done[0];
}

// Modes that can reach outside the box are cut back to it. Intersect and exclude only shrink the
// current clip, which already lies within. An unknown mode leaves the clip unchanged.
bool CEmfPlusPlayer::CombineClip(const CRegion& region, uint32_t mode) {
  const CRegion current = state_.clip ? *state_.clip : Whole();
  switch (mode) {
    case kReplace: state_.clip = region.Intersect(Whole()); break;
    case kIntersect: state_.clip = current.Intersect(region); break;
    case kUnion: state_.clip = current.Union(region).Intersect(Whole()); break;
    case kXor: state_.clip = Xor(current, region).Intersect(Whole()); break;
    case kExclude: state_.clip = current.Difference(region); break;
    case kComplement: state_.clip = region.Difference(current).Intersect(Whole()); break;
    default: return false;
  }
  return true;
}

bool CEmfPlusPlayer::ClipRecord(const CEmfPlusRecord& r) {
  CPlusCursor c(r.data);
  // Bits 8 to 11 hold the mode, so flags of 0x0100 mean intersect.
  const uint32_t mode = (r.flags >> 8) & 0xF;
  switch (r.type) {
    case kPlusResetClip: state_.clip.reset(); return true;
    case kPlusSetClipRect: {
      // Braces fix the order of evaluation from left to right, so the reads follow the data;
      // function arguments would not promise that.
      const CRectD rect{c.F32(), c.F32(), c.F32(), c.F32()};
      return c.Ok() && CombineClip(RectRegion(rect), mode);
    }
    case kPlusSetClipPath: {
      const CPlusPath* path = objects_.Get<CPlusPath>(r.ObjectId());
      if (!path || !host_.spend(int64_t(path->points.size()))) return false;
      return CombineClip(FigureRegion(PlusPathFigures(*path, toDevice_, kMaxClipPoints)), mode);
    }
    case kPlusSetClipRegion: {
      const CPlusRegion* region = objects_.Get<CPlusRegion>(r.ObjectId());
      // Paid before the region is built, by nodes times rows: 20 nodes over a box 500 high cost
      // 10000.
      if (!region || !host_.spend(int64_t(region->nodes.size()) * host_.box.Height())) return false;
      return CombineClip(RegionOf(*region), mode);
    }
    case kPlusOffsetClip: {
      // An offset is a displacement, so the transform's own shift must stay out of it.
      const CPointD offset = toDevice_.ApplyVector({c.F32(), c.F32()});
      if (!c.Ok()) return false;
      // Without a clip the whole box is open, and moving it changes nothing.
      if (!state_.clip) return true;
      const CPoint pixels = ToPixel(offset);
      state_.clip->Offset(pixels.x, pixels.y);
      // The moved clip may stick out of the box, so the bound is restored.
      state_.clip = state_.clip->Intersect(Whole());
      return true;
    }
    default: return false;
  }
}

}  // namespace pictorun
