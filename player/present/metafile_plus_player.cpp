/*
 * Carries out EMF+ records one by one against a running state: world transform, page unit and
 * scale, clip, and pixel sampling. Play walks a comment's records and Record hands each to the
 * handler for its type, whose false return makes Play count it as skipped. Points are mapped
 * through toDevice_, a product kept ready, so a change to the world, page or resolution must be
 * followed by UpdateTransform. State, saved states and objects last from one comment to the next,
 * so comments must be played in file order.
 */
#include "player/present/metafile_plus_player.h"

#include <cmath>
#include <numbers>

#include "player/present/metafile_plus_records.h"

namespace pictorun {
namespace {

// Nesting of saved states and containers that is kept; deeper saves are refused.
constexpr size_t kMaxSavedStates = 128;
constexpr double kDegrees = std::numbers::pi / 180;
constexpr uint32_t kVideoReference = 1;  // header flag: the reference device is a screen
constexpr uint32_t kHighQualityOffset = 2, kHalfOffset = 4;
// Resolutions a header may give; others are taken for the screen's.
constexpr double kMinDpi = 1, kMaxDpi = 100000, kScreenDpi = 96;

bool Finite(const CXform& x) {
  return std::isfinite(x.m11) && std::isfinite(x.m12) && std::isfinite(x.m21) && std::isfinite(x.m22) &&
         std::isfinite(x.dx) && std::isfinite(x.dy);
}

double Dpi(uint32_t value) {
  return value >= kMinDpi && value <= kMaxDpi ? double(value) : kScreenDpi;
}

}  // namespace

// host_ must stay declared before objects_: the byte count is read from the member, the parameter
// having been moved from.
CEmfPlusPlayer::CEmfPlusPlayer(CHost host) : host_(std::move(host)), objects_(host_.metafileBytes) {
  UpdateTransform();
}

CEmfPlusPlayer::~CEmfPlusPlayer() = default;

void CEmfPlusPlayer::Play(const CEmfRecord& comment, CSkippedRecords& skipped) {
  CEmfPlusWalker walker(comment);
  CEmfPlusRecord record;
  while (walker.Next(record)) {
    // Set before the budget test, so it follows the last record walked even when that one is
    // refused.
    classicDraws_ = record.type == kPlusGetDc;
    // Once the budget is spent, the walk goes on without drawing, so that each remaining record is
    // still counted.
    if (Exhausted() || !host_.spend(1) || !Record(record)) skipped.Add(record.type);
  }
  if (walker.Broken()) skipped.AddDamaged();
}

bool CEmfPlusPlayer::Record(const CEmfPlusRecord& r) {
  switch (r.type) {
    case kPlusHeader: return Header(r);
    // Settings that change nothing this player draws, and records for other readers.
    case kPlusEndOfFile: case kPlusComment: case kPlusSetRenderingOrigin: case kPlusSetTextRenderingHint:
    case kPlusSetTextContrast: case kPlusSetInterpolationMode: case kPlusSetCompositingQuality: case kPlusSerializableObject: case kPlusMultiFormatStart:
    case kPlusMultiFormatSection: case kPlusMultiFormatEnd:
      return true;
    case kPlusGetDc: return true;
    case kPlusSetCompositingMode: return (r.flags & 0xFF) == 0;  // only drawing over what is there
    case kPlusSetAntiAliasMode:
      state_.antialias = (r.flags & 1) != 0;
      return true;
    case kPlusSetPixelOffsetMode:
      // High quality and half modes put pixel centres halfway; the others on whole coordinates.
      state_.centred = (r.flags & 0xFF) != kHighQualityOffset && (r.flags & 0xFF) != kHalfOffset;
      return true;
    case kPlusObject: return objects_.Define(r, host_.spend);
    case kPlusSetWorldTransform: case kPlusResetWorldTransform: case kPlusMultiplyWorldTransform:
    case kPlusTranslateWorldTransform: case kPlusScaleWorldTransform: case kPlusRotateWorldTransform:
    case kPlusSetPageTransform:
      return TransformRecord(r);
    case kPlusSave: case kPlusRestore: case kPlusBeginContainer: case kPlusBeginContainerNoParams:
    case kPlusEndContainer:
      return StateRecord(r);
    case kPlusResetClip: case kPlusSetClipRect: case kPlusSetClipPath: case kPlusSetClipRegion: case kPlusOffsetClip:
      return ClipRecord(r);
    case kPlusClear: case kPlusFillRects: case kPlusFillPolygon: case kPlusFillEllipse: case kPlusFillPie:
    case kPlusFillPath: case kPlusFillClosedCurve:
      return FillRecord(r);
    case kPlusDrawRects: case kPlusDrawLines: case kPlusDrawEllipse: case kPlusDrawPie: case kPlusDrawArc:
    case kPlusDrawPath: case kPlusDrawClosedCurve: case kPlusDrawCurve: case kPlusDrawBeziers:
      return DrawRecord(r);
    case kPlusFillRegion: return FillRegion(r);
    case kPlusDrawImage: case kPlusDrawImagePoints: return DrawImage(r);
    case kPlusDrawString: return DrawString(r);
    case kPlusDrawDriverString: return DrawDriverString(r);
    // StrokeFillPath, SetTSGraphics, SetTSClip and unknown numbers end here and are counted as
    // skipped.
    default: return false;
  }
}

bool CEmfPlusPlayer::Header(const CEmfPlusRecord& r) {
  CPlusCursor c(r.data);
  c.Skip(4);  // version
  const uint32_t flags = c.U32(), dpiX = c.U32(), dpiY = c.U32();
  // Checked before the members are set, so a header cut short leaves the earlier resolution in
  // place.
  if (!c.Ok()) return false;
  video_ = (flags & kVideoReference) != 0;
  dpiX_ = Dpi(dpiX);
  dpiY_ = Dpi(dpiY);
  UpdateTransform();
  return true;
}

// Reference pixels in one unit along an axis: at 96 dpi a point is 96 / 72 = 1.33 and a display
// unit 1 on a screen, 0.96 elsewhere. Dpi keeps the result above zero, which StateRecord needs to
// divide by it.
double CEmfPlusPlayer::UnitPixels(uint32_t unit, bool vertical) const {
  const double dpi = vertical ? dpiY_ : dpiX_;
  switch (unit) {
    case kPlusUnitDisplay: return video_ ? 1 : dpi / 100;
    case kPlusUnitPoint: return dpi / 72;
    case kPlusUnitInch: return dpi;
    case kPlusUnitDocument: return dpi / 300;
    case kPlusUnitMillimetre: return dpi / 25.4;
    default: return 1;  // world units and pixels
  }
}

void CEmfPlusPlayer::UpdateTransform() {
  const double sx = UnitPixels(state_.pageUnit, false) * state_.pageScale;
  const double sy = UnitPixels(state_.pageUnit, true) * state_.pageScale;
  // World units become page units, then reference pixels, then context pixels. At 96 dpi, with
  // points as the unit and a page scale of 1, a world x of 72 gives 96 before refToDest.
  toDevice_ = state_.world.Then(CXform{sx, 0, 0, sy, 0, 0}).Then(host_.refToDest);
}

std::vector<CPointD> CEmfPlusPlayer::ToDevice(const std::vector<CPointD>& points) const {
  std::vector<CPointD> device;
  device.reserve(points.size());
  for (const CPointD& p : points) device.push_back(ToDevice(p));
  return device;
}

std::vector<CPointD> CEmfPlusPlayer::RectRing(const CRectD& r) const {
  // Every rectangle turns the same way, whatever the signs of its sides.
  const double left = std::min(r.x, r.x + r.width), right = std::max(r.x, r.x + r.width);
  // Under the winding rule, overlapping rectangles that turn opposite ways would cancel out.
  // Sorting the sides prevents it: x 10 with width -4 runs from 6 to 10.
  const double top = std::min(r.y, r.y + r.height), bottom = std::max(r.y, r.y + r.height);
  return ToDevice(std::vector<CPointD>{{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

bool CEmfPlusPlayer::TransformRecord(const CEmfPlusRecord& r) {
  CPlusCursor c(r.data);
  CXform& world = state_.world;
  // Counts on a default CXform being the identity, as translate and scale fill in two entries
  // only. The world changes after the checks below, so a bad record leaves it alone.
  CXform change;
  switch (r.type) {
    case kPlusResetWorldTransform: world = CXform{}; break;
    case kPlusSetWorldTransform: change = ReadPlusTransform(c); break;
    case kPlusMultiplyWorldTransform: change = ReadPlusTransform(c); break;
    case kPlusTranslateWorldTransform: change.dx = c.F32(), change.dy = c.F32(); break;
    case kPlusScaleWorldTransform: change.m11 = c.F32(), change.m22 = c.F32(); break;
    case kPlusRotateWorldTransform: {
      const double angle = c.F32() * kDegrees;
      // An angle of 90 gives {0, 1, -1, 0}, turning (1, 0) into (0, 1). An infinite angle gives
      // NaN, which Finite refuses below.
      change = CXform{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
      break;
    }
    case kPlusSetPageTransform: {
      const double scale = c.F32();
      if (!c.Ok() || !std::isfinite(scale) || scale <= 0 || (r.flags & 0xFF) > kPlusUnitMillimetre) return false;
      state_.pageUnit = r.flags & 0xFF;
      state_.pageScale = scale;
      UpdateTransform();
      return true;
    }
    default: return false;
  }
  if (!c.Ok() || !Finite(change)) return false;
  // Set ignores the append flag. For the others it matters: with a world scale of 2, a translation
  // by 10 moves x 0 to 20 when applied first, but to 10 when appended.
  if (r.type == kPlusSetWorldTransform) {
    world = change;
  } else if (r.type != kPlusResetWorldTransform) {
    // By default the change applies first, before the world transform.
    world = (r.flags & kPlusAppendTransform) != 0 ? world.Then(change) : change.Then(world);
  }
  UpdateTransform();
  return true;
}

bool CEmfPlusPlayer::StateRecord(const CEmfPlusRecord& r) {
  CPlusCursor c(r.data);
  switch (r.type) {
    case kPlusSave:
    case kPlusBeginContainerNoParams:
    case kPlusBeginContainer: {
      CXform container;
      if (r.type == kPlusBeginContainer) {
        // The source rectangle, in the record's unit, is drawn onto the destination one.
        const CRectD dest{c.F32(), c.F32(), c.F32(), c.F32()}, source{c.F32(), c.F32(), c.F32(), c.F32()};
        // Turns the record's unit into page units. With points on a pixel page at 96 dpi, a source
        // x of 36 and width of 72 become 48 and 96. A destination x of 10 and width of 192 then
        // give a scale of 2 and an offset of 10 - 48 * 2 = -86, so 48 lands on 10 and 144 on 202.
        const double unitX = UnitPixels((r.flags >> 8) & 0xFF, false) / UnitPixels(state_.pageUnit, false);
        const double unitY = UnitPixels((r.flags >> 8) & 0xFF, true) / UnitPixels(state_.pageUnit, true);
        const double sx = dest.width / (source.width * unitX), sy = dest.height / (source.height * unitY);
        container = CXform{sx, 0, 0, sy, dest.x - source.x * unitX * sx, dest.y - source.y * unitY * sy};
        // A source without width or height divides by zero and is refused here, before anything is
        // saved.
        if (!Finite(container)) return false;
      }
      const uint32_t index = c.U32();
      if (!c.Ok() || saved_.size() >= kMaxSavedStates) return false;
      // Saved before the world changes, so that restoring undoes the container too. A plain save
      // leaves container as the identity.
      saved_.emplace_back(index, state_);
      state_.world = container.Then(state_.world);
      UpdateTransform();
      return true;
    }
    case kPlusRestore:
    case kPlusEndContainer: {
      const uint32_t index = c.U32();
      // Searched from the newest, so a repeated index finds its latest save. Saves and containers
      // share the stack and are matched by index alone.
      for (size_t i = saved_.size(); i-- > 0;) {
        if (saved_[i].first != index) continue;
        state_ = std::move(saved_[i].second);
        // Drops the match and all saved after it: with 1, 2 and 3 saved, restoring 2 leaves 1. The
        // state must be moved out first.
        saved_.resize(i);
        UpdateTransform();
        return true;
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace pictorun
