/*
 * Plays an enhanced metafile by walking its records in order and turning each into a change of
 * drawing state or into drawing on the device context. Play scales the picture's frame onto the
 * destination, sizes a work budget from the area that shows, then hands records to Record, which
 * handles simple settings itself and passes the rest to the mapping, shape, path, clip, bitmap and
 * text handlers. Logical points reach the device through toDevice_, a cached product of world
 * transform, page mapping and frame scaling, so code that changes one of these must call
 * UpdateTransform afterwards. A handler returns false for a record it did not draw, and Play
 * counts that record as skipped.
 */
#include "player/present/metafile_player.h"

#include <algorithm>
#include <cmath>

namespace pictorun {
namespace {

// Work allowed per pixel of the destination, and for any picture; a
// metafile that would draw more than that is cut short.
constexpr int64_t kWorkPerPixel = 64;
constexpr int64_t kBaseWork = int64_t(1) << 20;
// Nesting of saved states that is kept; deeper saves are refused.
constexpr size_t kMaxSavedStates = 128;
// Windows' screen resolution, for metafiles that give no reference device.
constexpr double kDefaultPixelsPerMm = 96 / 25.4;

// A size of zero or less on either side selects the default, which also keeps the division away
// from zero. A device of 1024 pixels over 320 mm gives 3.2 pixels per millimetre.
double PixelsPerMm(int32_t pixels, int32_t millimetres) {
  return pixels > 0 && millimetres > 0 ? double(pixels) / millimetres : kDefaultPixelsPerMm;
}

// Millimetres per logical unit of the fixed mapping modes.
double MillimetresPerUnit(uint32_t mode) {
  switch (mode) {
    case kMmLoMetric: return 0.1;
    case kMmHiMetric: return 0.01;
    case kMmLoEnglish: return 0.254;
    case kMmHiEnglish: return 0.0254;
    case kMmTwips: return 25.4 / 1440;
    // Zero marks a mode without a fixed physical unit; callers test for it instead of scaling by
    // it.
    default: return 0;
  }
}

// One NaN or infinity in a matrix would spread to the points it maps, so all six terms are
// checked.
bool Finite(const CXform& x) {
  return std::isfinite(x.m11) && std::isfinite(x.m12) && std::isfinite(x.m21) && std::isfinite(x.m22) &&
         std::isfinite(x.dx) && std::isfinite(x.dy);
}

}  // namespace

// The fixed part lets tiny pictures with many records play in full: 100 by 100 pixels get 64 *
// 10000 + 1048576 = 1688576 units.
int64_t MetafileWorkBudget(int64_t pixels) { return kWorkPerPixel * pixels + kBaseWork; }

CMetafileResult PlayEnhMetaFile(CDC& dc, std::span<const uint8_t> bits, const CRect& rect) {
  return CMetafilePlayer(dc, rect).Play(bits);
}

// The rectangle is kept with its edges as given, because swapped edges are what flips the picture
// in SetUpFrame.
CMetafilePlayer::CMetafilePlayer(CDC& dc, const CRect& rect) : dc_(dc), dest_(rect) {}

// The result says played as soon as header and frame are usable, even if the destination is empty
// or clipped away and no record is walked.
CMetafileResult CMetafilePlayer::Play(std::span<const uint8_t> bits) {
  const std::optional<CEmfHeader> header = ReadEmfHeader(bits);
  if (!header || !SetUpFrame(*header)) return {};
  CMetafileResult result{true, {}};
  const CRect box = dest_.Normalized();
  if (box.Width() == 0 || box.Height() == 0) return result;
  // The final RestoreDC goes back to this level, so a return added after this point must go
  // through it too. The clip box is read before any record can narrow the clip.
  startLevel_ = dc_.SaveDC();
  baseBox_ = dc_.GetClipBox();
  baseLevel_ = dc_.SaveDC();
  // The work allowed follows the area the picture draws on that shows: its
  // rectangle, and its bounds where they reach beyond it.
  const CRectL& b = header->bounds;
  const CPoint from = ToPixel(refToDest_.Apply({double(b.left), double(b.top)}));
  // Bounds include their last pixel, so 0 to 99 covers 100 pixels and the far edge lies at 100.
  const CPoint to = ToPixel(refToDest_.Apply({double(b.right) + 1, double(b.bottom) + 1}));
  // A flipped destination has a negative scale, which puts the corners in reverse order.
  const CRect bounds = CRect{from.x, from.y, to.x, to.y}.Normalized();
  // Cutting to the clip box keeps hidden area from adding to the budget; if nothing is left, the
  // records are not walked at all.
  const CRect drawn = IntersectRect(UnionRect(box, bounds), baseBox_);
  if (!drawn.IsEmpty()) {
    // One side is widened first, since the product of two 32-bit sides can exceed 32 bits.
    budget_ = MetafileWorkBudget(int64_t(drawn.Width()) * drawn.Height());
    // Sets up toDevice_ from the default state, for records that draw before any mapping record
    // arrives.
    UpdateTransform();
    if (DrawsEmfPlus(bits)) {
      // The callbacks let both players draw on one budget. They capture this player, so the EMF+
      // player must not outlive it.
      plus_ = std::make_unique<CEmfPlusPlayer>(CEmfPlusPlayer::CHost{
          dc_, baseBox_, refToDest_, bits.size(), [this](int64_t cost) { return Spend(cost); },
          [this] { return budget_; }});
    }
    CEmfRecordWalker walker(bits);
    CEmfRecord record;
    while (walker.Next(record)) {
      // EMF+ comments are tested first, so they reach their player whatever ClassicRecordsDraw
      // says. Classic records passed over below are not counted as skipped.
      if (plus_ && IsEmfPlusComment(record)) {
        plus_->Play(record, result.skipped);
      } else if (plus_ && !plus_->ClassicRecordsDraw()) {
        // Classic records there stand in for the EMF+ ones for other readers.
      } else if (exhausted_ ? record.Type() != kEmrEof : !Record(record)) {
        // Once the budget is spent, Record is no longer called, so later settings have no effect
        // either, and every classic record that gets this far except the end marker is counted
        // here.
        result.skipped.Add(record.Type());
      }
    }
    if (walker.Broken()) result.skipped.AddDamaged();
  }
  dc_.RestoreDC(startLevel_);
  return result;
}

// Finds the scale and shift that put the picture's extent on the destination. A frame from 0 to
// 10000 at 3.2 pixels per millimetre is 320 pixels wide; on a destination from 100 to 740 that
// gives a scale of 2 and a shift of 100.
bool CMetafilePlayer::SetUpFrame(const CEmfHeader& h) {
  pixelsPerMmX_ = PixelsPerMm(h.deviceWidth, h.deviceMmWidth);
  pixelsPerMmY_ = PixelsPerMm(h.deviceHeight, h.deviceMmHeight);
  // The frame, in hundredths of a millimetre, gives the picture's extent on
  // the reference device; without one the bounds (inclusive pixels) do.
  double left = h.frame.left * pixelsPerMmX_ / 100, right = h.frame.right * pixelsPerMmX_ / 100;
  double top = h.frame.top * pixelsPerMmY_ / 100, bottom = h.frame.bottom * pixelsPerMmY_ / 100;
  // Only a flat extent is replaced, and then on both axes; a reversed one stays and gives a
  // negative scale.
  if (right == left || bottom == top) {
    left = h.bounds.left;
    right = double(h.bounds.right) + 1;
    top = h.bounds.top;
    bottom = double(h.bounds.bottom) + 1;
  }
  // Bounds whose far edge is one less than the near edge are flat as well, and dividing by them
  // must be avoided.
  if (right == left || bottom == top) return false;
  // Converted before subtracting, so that far apart edges cannot overflow. Swapped edges make the
  // scale negative.
  const double sx = (double(dest_.right) - dest_.left) / (right - left);
  const double sy = (double(dest_.bottom) - dest_.top) / (bottom - top);
  refToDest_ = CXform{sx, 0, 0, sy, dest_.left - left * sx, dest_.top - top * sy};
  return Finite(refToDest_);
}

// Rebuilds the cached transforms from state_: world first, then page mapping, then frame to
// destination. With right-to-left layout x finally becomes left + right - x. Text mode keeps the
// scale of 1 set at the start.
void CMetafilePlayer::UpdateTransform() {
  double sx = 1, sy = 1;
  const CEmfDcState& s = state_;
  if (const double mm = MillimetresPerUnit(s.mapMode); mm != 0) {
    // Low metric at 3.2 pixels per millimetre gives 0.32 pixels per unit.
    sx = pixelsPerMmX_ * mm;
    sy = -pixelsPerMmY_ * mm;  // these modes count y upwards
  } else if (s.mapMode == kMmIsotropic || s.mapMode == kMmAnisotropic) {
    // The window extents are divisors here, which is why MappingRecord refuses zeros.
    sx = s.viewportExt.x / s.windowExt.x;
    sy = s.viewportExt.y / s.windowExt.y;
    if (s.mapMode == kMmIsotropic) {
      // Both axes take the smaller scale but keep their own direction: 2 and -3 become 2 and -2.
      const double m = std::min(std::abs(sx), std::abs(sy));
      sx = std::copysign(m, sx);
      sy = std::copysign(m, sy);
    }
  }
  // Sends the window origin to the viewport origin. With scale 2, window origin 10 and viewport
  // origin 5 the shift is -15, so x = 10 lands on 5.
  const CXform page{sx, 0, 0, sy, s.viewportOrg.x - s.windowOrg.x * sx, s.viewportOrg.y - s.windowOrg.y * sy};
  pageToDevice_ = page.Then(refToDest_);
  // Right-to-left layout mirrors the picture within its rectangle.
  if ((s.layout & kLayoutRightToLeft) != 0)
    pageToDevice_ = pageToDevice_.Then(CXform{-1, 0, 0, 1, double(dest_.left) + dest_.right, 0});
  toDevice_ = s.world.Then(pageToDevice_);
}

std::vector<CPointD> CMetafilePlayer::ToDevice(const std::vector<CPointD>& logical) const {
  std::vector<CPointD> device;
  device.reserve(logical.size());
  for (const CPointD& p : logical) device.push_back(ToDevice(p));
  return device;
}

// Charges at least one unit, so that no step is free or gives work back. Spending down to exactly
// zero is still allowed; once below, exhausted_ stays set and every later call fails.
bool CMetafilePlayer::Spend(int64_t cost) {
  budget_ -= std::max<int64_t>(cost, 1);
  if (budget_ < 0) exhausted_ = true;
  return !exhausted_;
}

// Each refusal returns before state_ is touched, so a bad record leaves the mapping as it was.
bool CMetafilePlayer::MappingRecord(const CEmfRecord& r) {
  CEmfDcState& s = state_;
  const bool scalable = s.mapMode == kMmIsotropic || s.mapMode == kMmAnisotropic;
  switch (r.Type()) {
    case kEmrSetMapMode: {
      if (r.Size() < 12) return false;
      const uint32_t mode = r.U32(8);
      if (mode < kMmText || mode > kMmAnisotropic) return false;
      // Moving between the two scalable modes keeps the extents already set.
      if ((mode == kMmIsotropic || mode == kMmAnisotropic) && !scalable) {
        // The extents start out as the scale the previous mode had.
        const double mm = MillimetresPerUnit(s.mapMode);
        s.windowExt = {1, 1};
        s.viewportExt = mm != 0 ? CPointD{pixelsPerMmX_ * mm, -pixelsPerMmY_ * mm} : CPointD{1, 1};
      }
      s.mapMode = mode;
      break;
    }
    case kEmrSetWindowOrgEx:
    case kEmrSetViewportOrgEx:
      if (r.Size() < 16) return false;
      (r.Type() == kEmrSetWindowOrgEx ? s.windowOrg : s.viewportOrg) = {double(r.I32(8)), double(r.I32(12))};
      break;
    case kEmrSetWindowExtEx:
    case kEmrSetViewportExtEx: {
      if (r.Size() < 16) return false;
      const int32_t cx = r.I32(8), cy = r.I32(12);
      // Refused even in a fixed mode, where valid extents are accepted but ignored.
      if (cx == 0 || cy == 0) return false;
      // Fixed mapping modes keep their own extents.
      if (scalable) (r.Type() == kEmrSetWindowExtEx ? s.windowExt : s.viewportExt) = {double(cx), double(cy)};
      break;
    }
    case kEmrScaleWindowExtEx:
    case kEmrScaleViewportExtEx: {
      if (r.Size() < 24) return false;
      const int32_t xNum = r.I32(8), xDenom = r.I32(12), yNum = r.I32(16), yDenom = r.I32(20);
      // A zero numerator is as bad as a zero denominator, since it would leave a zero extent
      // behind.
      if (xNum == 0 || xDenom == 0 || yNum == 0 || yDenom == 0) return false;
      CPointD& ext = r.Type() == kEmrScaleWindowExtEx ? s.windowExt : s.viewportExt;
      if (scalable) ext = {ext.x * xNum / xDenom, ext.y * yNum / yDenom};
      break;
    }
    default: return false;
  }
  UpdateTransform();
  return true;
}

// The matrix fills bytes 8 to 31 and only the modify record has a mode after it, hence the two
// minimum sizes. A plain set is handled as mode 4, which replaces the transform.
bool CMetafilePlayer::WorldTransform(const CEmfRecord& r) {
  const bool modify = r.Type() == kEmrModifyWorldTransform;
  if (r.Size() < (modify ? 36u : 32u)) return false;
  const CXform x{r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28)};
  const uint32_t mode = modify ? r.U32(32) : 4;
  switch (mode) {
    // The reset ignores the matrix in the record, so its values are not checked.
    case 1: state_.world = CXform{}; break;
    case 2: case 3: case 4:
      if (!Finite(x)) return false;
      // Mode 2 applies the new matrix before the current one, mode 3 after it. With a current
      // shift of 10 and a new scale of 2, x = 1 becomes 12 in mode 2 and 22 in mode 3.
      state_.world = mode == 2 ? x.Then(state_.world) : mode == 3 ? state_.world.Then(x) : x;
      break;
    default: return false;
  }
  UpdateTransform();
  return true;
}

// With three saves, level -1 picks index 2 and level 1 picks index 0, while -4 and 4 are refused.
// The chosen save and those above it are dropped. An open path and the object table are not part
// of state_ and stay as they are.
bool CMetafilePlayer::RestoreDc(int32_t level) {
  // Negative levels count back from the latest save, positive ones from the first.
  const int64_t index = level < 0 ? int64_t(saved_.size()) + level : int64_t(level) - 1;
  if (level == 0 || index < 0 || index >= int64_t(saved_.size())) return false;
  state_ = std::move(saved_[size_t(index)]);
  saved_.resize(size_t(index));
  // The transform and the context's clip both follow from state_, so both are renewed.
  UpdateTransform();
  ApplyClip();
  return true;
}

// Offsets count from the start of the record, where type and size take 8 bytes; a record must be
// long enough for the last field before any is read.
bool CMetafilePlayer::Record(const CEmfRecord& r) {
  switch (r.Type()) {
    // Settings that change nothing this player draws.
    case kEmrHeader: case kEmrEof: case kEmrSetBrushOrgEx: case kEmrSetMapperFlags: case kEmrSetStretchBltMode:
    case kEmrSetColorAdjustment: case kEmrSetMetaRgn: case kEmrSelectPalette: case kEmrCreatePalette:
    case kEmrRealizePalette: case kEmrGdiComment: case kEmrSetIcmMode: case kEmrFlattenPath:
      return true;
    // The whole number 10 is below 0x10000 and taken as it is, while the float 10.0 has the bits
    // 0x41200000 and is read as a float. Floats with bits below 0x10000 are far smaller than 1, so
    // no valid limit is mistaken.
    case kEmrSetMiterLimit: {
      if (r.Size() < 12) return false;
      // Written as a whole number by most programs, as a float by some.
      const double limit = r.U32(8) < 0x10000 ? double(r.U32(8)) : double(r.F32(8));
      // Written as a negated comparison so that NaN is refused too.
      if (!(limit >= 1) || !std::isfinite(limit)) return false;
      state_.miterLimit = limit;
      return true;
    }
    case kEmrSetRop2:
      if (r.Size() < 12 || !ValidRop2(r.U32(8))) return false;
      state_.rop2 = uint8_t(r.U32(8));
      return true;
    case kEmrSetBkMode:
      if (r.Size() < 12 || (r.U32(8) != 1 && r.U32(8) != 2)) return false;
      state_.opaque = r.U32(8) == 2;
      return true;
    case kEmrSetPolyFillMode:
      if (r.Size() < 12 || (r.U32(8) != 1 && r.U32(8) != 2)) return false;
      state_.winding = r.U32(8) == 2;
      return true;
    case kEmrSetArcDirection:
      if (r.Size() < 12 || (r.U32(8) != 1 && r.U32(8) != 2)) return false;
      state_.clockwise = r.U32(8) == 2;
      return true;
    case kEmrSetTextAlign:
      if (r.Size() < 12) return false;
      state_.textAlign = r.U32(8);
      return true;
    case kEmrSetTextColor:
    case kEmrSetBkColor:
      if (r.Size() < 12) return false;
      (r.Type() == kEmrSetTextColor ? state_.textColour : state_.bkColour) = r.U32(8) & 0xFFFFFF;
      return true;
    case kEmrSetMapMode: case kEmrSetWindowOrgEx: case kEmrSetViewportOrgEx: case kEmrSetWindowExtEx:
    case kEmrSetViewportExtEx: case kEmrScaleWindowExtEx: case kEmrScaleViewportExtEx:
      return MappingRecord(r);
    case kEmrSetWorldTransform:
    case kEmrModifyWorldTransform:
      return WorldTransform(r);
    case kEmrSaveDc:
      if (saved_.size() >= kMaxSavedStates) return false;
      saved_.push_back(state_);
      return true;
    case kEmrRestoreDc: return r.Size() >= 12 && RestoreDc(r.I32(8));
    case kEmrCreatePen: case kEmrExtCreatePen: case kEmrCreateBrushIndirect: case kEmrCreateDibPatternBrushPt:
    case kEmrCreateMonoBrush: case kEmrExtCreateFontIndirectW:
      return CreateObject(r);
    case kEmrSelectObject: return r.Size() >= 12 && SelectObject(r.U32(8));
    case kEmrDeleteObject:
      if (r.Size() < 12) return false;
      objects_.erase(r.U32(8));
      return true;
    case kEmrMoveToEx:
      if (r.Size() < 16) return false;
      state_.position = {double(r.I32(8)), double(r.I32(12))};
      // Path points are stored in device pixels, so later mapping changes do not move them; the
      // current position stays logical.
      if (inPath_) PathMove(ToDevice(state_.position));
      return true;
    case kEmrLineTo:
      if (r.Size() < 16) return false;
      LineToPoint({double(r.I32(8)), double(r.I32(12))});
      return true;
    // The flags stand for 16-bit points, a closed shape, Bezier curves and a start at the current
    // position.
    case kEmrPolygon: return Poly(r, false, true, false, false);
    case kEmrPolygon16: return Poly(r, true, true, false, false);
    case kEmrPolyline: return Poly(r, false, false, false, false);
    case kEmrPolyline16: return Poly(r, true, false, false, false);
    case kEmrPolylineTo: return Poly(r, false, false, false, true);
    case kEmrPolylineTo16: return Poly(r, true, false, false, true);
    case kEmrPolyBezier: return Poly(r, false, false, true, false);
    case kEmrPolyBezier16: return Poly(r, true, false, true, false);
    case kEmrPolyBezierTo: return Poly(r, false, false, true, true);
    case kEmrPolyBezierTo16: return Poly(r, true, false, true, true);
    case kEmrPolyPolygon: return PolyPoly(r, false, true);
    case kEmrPolyPolygon16: return PolyPoly(r, true, true);
    case kEmrPolyPolyline: return PolyPoly(r, false, false);
    case kEmrPolyPolyline16: return PolyPoly(r, true, false);
    case kEmrRectangle: return r.Size() >= 24 && RectangleShape(r.Rect(8));
    case kEmrEllipse: return r.Size() >= 24 && EllipseShape(r.Rect(8));
    case kEmrRoundRect: case kEmrArc: case kEmrChord: case kEmrPie: case kEmrArcTo:
      return ArcShape(r);
    case kEmrSetPixelV: {
      if (r.Size() < 20) return false;
      const CPoint p = ToPixel(ToDevice({double(r.I32(8)), double(r.I32(12))}));
      // Sets a single device pixel, however much the picture is enlarged.
      dc_.SetPixel(p.x, p.y, r.U32(16) & 0xFFFFFF);
      return true;
    }
    case kEmrBeginPath: case kEmrEndPath: case kEmrCloseFigure: case kEmrFillPath: case kEmrStrokeAndFillPath:
    case kEmrStrokePath: case kEmrAbortPath:
      return PathRecord(r);
    case kEmrSelectClipPath: case kEmrOffsetClipRgn: case kEmrExcludeClipRect: case kEmrIntersectClipRect:
    case kEmrExtSelectClipRgn: case kEmrFillRgn: case kEmrPaintRgn:
      return RegionRecord(r);
    case kEmrBitBlt: case kEmrStretchBlt: case kEmrStretchDiBits: case kEmrAlphaBlend: case kEmrTransparentBlt:
      return BitmapRecord(r);
    case kEmrGradientFill: return GradientFill(r);
    case kEmrSetLayout:
      // One unknown bit refuses the whole record and keeps the old layout.
      if (r.Size() < 12 || (r.U32(8) & ~(kLayoutRightToLeft | kLayoutBitmapOrientationPreserved)) != 0) return false;
      state_.layout = r.U32(8);
      UpdateTransform();
      return true;
    case kEmrExtTextOutW: return ExtTextOut(r, true);
    case kEmrExtTextOutA: return ExtTextOut(r, false);
    case kEmrSmallTextOut: return SmallTextOut(r);
    default: return false;
  }
}

}  // namespace pictorun
