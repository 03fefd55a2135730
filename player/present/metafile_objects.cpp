// Pens, brushes and fonts of metafile playback: creation, selection, stock objects.
#include <string>

#include "player/platform/codepage.h"
#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

enum PenStyle : uint32_t {
  kPenSolid = 0,
  kPenDash = 1,
  kPenDot = 2,
  kPenDashDot = 3,
  kPenDashDotDot = 4,
  kPenNull = 5,
  kPenInsideFrame = 6,
  kPenUserStyle = 7,
  kPenAlternate = 8,
};
constexpr uint32_t kPenStyleMask = 0xF;
constexpr uint32_t kPenCapMask = 0xF00, kPenCapSquare = 0x100, kPenCapFlat = 0x200;
constexpr uint32_t kPenJoinMask = 0xF000, kPenJoinBevel = 0x1000, kPenJoinMiter = 0x2000;
constexpr uint32_t kPenTypeMask = 0xF0000, kPenGeometric = 0x10000;
constexpr uint32_t kBrushSolid = 0, kBrushNull = 1, kBrushHatched = 2, kBrushPattern = 3, kBrushDibPattern = 5,
                   kBrushDibPatternPt = 6;
constexpr uint32_t kLastHatch = 11;
// Style entries a pen may carry.
constexpr uint32_t kMaxStyleEntries = 16;

// The dashes of the pen styles: in pixels on a cosmetic pen, in line widths
// on a geometric one.
struct StylePattern {
  uint32_t style;
  std::vector<double> pixels, widths;
};
const StylePattern kStylePatterns[] = {
    {kPenDash, {18, 6}, {3, 1}},
    {kPenDot, {3, 3}, {1, 1}},
    {kPenDashDot, {9, 6, 3, 6}, {3, 1, 1, 1}},
    {kPenDashDotDot, {9, 3, 3, 3, 3, 3}, {3, 1, 1, 1, 1, 1}},
    {kPenAlternate, {1, 1}, {}},
};

CEmfBrush SolidBrush(ColorRef colour) { return CEmfBrush{CEmfBrush::Style::kSolid, colour, 0, std::nullopt}; }

// A pen of the style bits, its dashes in pixels or in widths of its line.
CEmfPen MakePen(uint32_t style, double width, ColorRef colour, bool pixelDashes) {
  CEmfPen pen;
  const uint32_t kind = style & kPenStyleMask;
  pen.null = kind == kPenNull;
  pen.colour = colour & 0xFFFFFF;
  pen.brush = SolidBrush(pen.colour);
  pen.width = width > 0 ? width : 0;
  pen.pixelDashes = pixelDashes;
  const uint32_t cap = style & kPenCapMask, join = style & kPenJoinMask;
  pen.cap = cap == kPenCapSquare ? LineCap::kSquare : cap == kPenCapFlat ? LineCap::kFlat : LineCap::kRound;
  pen.join = join == kPenJoinBevel ? LineJoin::kBevel : join == kPenJoinMiter ? LineJoin::kMiter : LineJoin::kRound;
  for (const StylePattern& p : kStylePatterns) {
    if (p.style != kind) continue;
    pen.dashes = pixelDashes ? p.pixels : p.widths;
    if (!pixelDashes)
      for (double& d : pen.dashes) d *= pen.width;
  }
  return pen;
}

CEmfPen StockPen(bool null, ColorRef colour) { return MakePen(null ? kPenNull : kPenSolid, 0, colour, true); }

// An extended pen: cosmetic ones are one pixel wide with dashes in pixels,
// geometric ones have a width, ends, joins, dashes in logical units and may
// be painted with a hatch or a bitmap. Nothing when the record is malformed;
// `drawn` is false for a brush of a kind that is painted in the pen's colour.
std::optional<CEmfPen> ReadExtPen(const CEmfRecord& r, bool& drawn) {
  if (r.Size() < 52) return std::nullopt;
  const uint32_t style = r.U32(28), brushStyle = r.U32(36), hatch = r.U32(44), entries = r.U32(48);
  const bool geometric = (style & kPenTypeMask) == kPenGeometric;
  // Cosmetic pens are one pixel wide whatever they say.
  CEmfPen pen = MakePen(style, geometric ? double(r.U32(32)) : 0, r.U32(40), !geometric);
  if ((style & kPenStyleMask) == kPenUserStyle) {
    if (entries == 0 || entries > kMaxStyleEntries || !r.Fits(52, entries, 4)) return std::nullopt;
    for (uint32_t i = 0; i < entries; ++i) pen.dashes.push_back(double(r.U32(52 + 4 * size_t(i))));
  }
  drawn = true;
  switch (brushStyle) {
    case kBrushSolid: break;
    case kBrushNull: pen.null = true; break;
    case kBrushHatched:
      if (hatch > kLastHatch) return std::nullopt;
      pen.brush = CEmfBrush{CEmfBrush::Style::kHatched, pen.colour, hatch, std::nullopt};
      break;
    case kBrushPattern: case kBrushDibPattern: case kBrushDibPatternPt: {
      // The colour field of a bitmap brush says how its colours are given.
      const bool mono = brushStyle == kBrushPattern;
      if (!mono && r.U32(40) != 0) return std::nullopt;
      std::optional<CDibView> dib = CDibView::Read(r, r.U32(12), r.U32(16), r.U32(20), r.U32(24));
      if (!dib) return std::nullopt;
      pen.brush = CEmfBrush{CEmfBrush::Style::kPattern, 0, 0, std::move(dib), mono};
      break;
    }
    default: drawn = false; break;
  }
  return pen;
}

// A face name of at most 32 UTF-16 units, up to its terminating zero.
std::string FaceName(const CEmfRecord& r, size_t offset) {
  std::string name;
  for (size_t i = 0; i < 32; ++i) {
    const char16_t unit = r.U16(offset + 2 * i);
    if (unit == 0) break;
    name += char(CodePointToCp1252(unit >= 0xD800 && unit <= 0xDFFF ? U'?' : char32_t(unit)));
  }
  return name;
}

CLogFont ReadLogFont(const CEmfRecord& r, size_t at) {
  CLogFont font;
  font.height = r.I32(at);
  font.width = r.I32(at + 4);
  font.escapement = r.I32(at + 8);
  font.orientation = r.I32(at + 12);
  font.weight = r.I32(at + 16);
  font.italic = r.U8(at + 20);
  font.underline = r.U8(at + 21);
  font.strikeOut = r.U8(at + 22);
  font.charSet = r.U8(at + 23);
  font.outPrecision = r.U8(at + 24);
  font.clipPrecision = r.U8(at + 25);
  font.quality = r.U8(at + 26);
  font.pitchAndFamily = r.U8(at + 27);
  font.faceName = FaceName(r, at + 28);
  return font;
}

std::optional<CEmfObject> StockObject(uint32_t stock) {
  switch (stock) {
    case kWhiteBrush: case kDcBrush: return SolidBrush(Rgb(255, 255, 255));
    case kLightGreyBrush: return SolidBrush(Rgb(192, 192, 192));
    case kGreyBrush: return SolidBrush(Rgb(128, 128, 128));
    case kDarkGreyBrush: return SolidBrush(Rgb(64, 64, 64));
    case kBlackBrush: return SolidBrush(0);
    case kNullBrush: return CEmfBrush{CEmfBrush::Style::kNull, 0, 0, std::nullopt};
    case kWhitePen: return StockPen(false, Rgb(255, 255, 255));
    case kBlackPen: case kDcPen: return StockPen(false, 0);
    case kNullPen: return StockPen(true, 0);
    case kOemFixedFont: case kAnsiFixedFont: case kSystemFixedFont: return DefaultMetafileFont(true);
    case kAnsiVarFont: case kSystemFont: case kDeviceDefaultFont: case kDefaultGuiFont: return DefaultMetafileFont();
    default: return std::nullopt;
  }
}

}  // namespace

bool CMetafilePlayer::CreateObject(const CEmfRecord& r) {
  const uint32_t index = r.U32(8);
  if (index == 0 || (index & kStockObjectFlag) != 0) return false;
  switch (r.Type()) {
    case kEmrCreatePen: {
      if (r.Size() < 28) return false;
      // Only pens at most one unit wide have dashes; wider ones draw solid.
      const int32_t width = r.I32(16);
      const uint32_t style = r.U32(12) & kPenStyleMask;
      const bool dashed = style >= kPenDash && style <= kPenDashDotDot;
      objects_[index] = MakePen(dashed && width > 1 ? kPenSolid : style, width, r.U32(24), true);
      return true;
    }
    case kEmrExtCreatePen: {
      bool drawn = false;
      std::optional<CEmfPen> pen = ReadExtPen(r, drawn);
      if (!pen) return false;
      objects_[index] = std::move(*pen);
      return drawn;
    }
    case kEmrCreateBrushIndirect: {
      if (r.Size() < 24) return false;
      const uint32_t style = r.U32(12), hatch = r.U32(20);
      const ColorRef colour = r.U32(16) & 0xFFFFFF;
      if (style == kBrushNull) {
        objects_[index] = CEmfBrush{CEmfBrush::Style::kNull, 0, 0, std::nullopt};
      } else if (style == kBrushHatched && hatch <= kLastHatch) {
        objects_[index] = CEmfBrush{CEmfBrush::Style::kHatched, colour, hatch, std::nullopt};
      } else {
        // Anything else paints in its colour.
        objects_[index] = SolidBrush(colour);
        return style == kBrushSolid;
      }
      return true;
    }
    case kEmrCreateDibPatternBrushPt:
    case kEmrCreateMonoBrush: {
      const bool mono = r.Type() == kEmrCreateMonoBrush;
      // A monochrome brush's colours come from the context, whatever the bitmap's table says.
      if (r.Size() < 32 || (!mono && r.U32(12) != 0)) return false;
      std::optional<CDibView> dib = CDibView::Read(r, r.U32(16), r.U32(20), r.U32(24), r.U32(28));
      if (!dib) return false;
      objects_[index] = CEmfBrush{CEmfBrush::Style::kPattern, 0, 0, std::move(dib), mono};
      return true;
    }
    case kEmrExtCreateFontIndirectW:
      if (r.Size() < 104) return false;
      objects_[index] = ReadLogFont(r, 12);
      return true;
    default: return false;
  }
}

std::optional<CEmfObject> CMetafilePlayer::Object(uint32_t index) const {
  if ((index & kStockObjectFlag) != 0) return StockObject(index & ~kStockObjectFlag);
  if (auto it = objects_.find(index); it != objects_.end()) return it->second;
  return std::nullopt;
}

bool CMetafilePlayer::SelectObject(uint32_t index) {
  if (index == (kStockObjectFlag | kDefaultPalette)) return true;
  const std::optional<CEmfObject> object = Object(index);
  if (!object) return false;
  if (auto* pen = std::get_if<CEmfPen>(&*object)) state_.pen = *pen;
  if (auto* brush = std::get_if<CEmfBrush>(&*object)) state_.brush = *brush;
  if (auto* font = std::get_if<CLogFont>(&*object)) state_.font = *font;
  return true;
}

}  // namespace pictorun
