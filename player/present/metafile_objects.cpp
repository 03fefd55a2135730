// Pens, brushes and fonts of metafile playback: creation, selection, stock objects.
#include <string>

#include "player/platform/codepage.h"
#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

constexpr uint32_t kPenStyleMask = 0xF, kPenNull = 5;
constexpr uint32_t kPenCapMask = 0xF00, kPenCapSquare = 0x100, kPenCapFlat = 0x200;
constexpr uint32_t kPenTypeMask = 0xF0000, kPenGeometric = 0x10000;
constexpr uint32_t kBrushSolid = 0, kBrushNull = 1, kBrushHatched = 2, kLastHatch = 11;

CEmfPen MakePen(uint32_t style, double width, ColorRef colour) {
  CEmfPen pen;
  // Dashed and dotted styles are drawn solid.
  pen.null = (style & kPenStyleMask) == kPenNull;
  pen.colour = colour & 0xFFFFFF;
  pen.width = width > 0 ? width : 0;
  const uint32_t cap = style & kPenCapMask;
  pen.cap = cap == kPenCapSquare ? LineCap::kSquare : cap == kPenCapFlat ? LineCap::kFlat : LineCap::kRound;
  return pen;
}

CEmfBrush SolidBrush(ColorRef colour) { return CEmfBrush{CEmfBrush::Style::kSolid, colour, 0, std::nullopt}; }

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
    case kWhitePen: return CEmfPen{false, Rgb(255, 255, 255), 0, LineCap::kRound};
    case kBlackPen: case kDcPen: return CEmfPen{};
    case kNullPen: return CEmfPen{true, 0, 0, LineCap::kRound};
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
    case kEmrCreatePen:
      if (r.Size() < 28) return false;
      objects_[index] = MakePen(r.U32(12), r.I32(16), r.U32(24));
      return true;
    case kEmrExtCreatePen: {
      if (r.Size() < 52) return false;
      const uint32_t style = r.U32(28), brushStyle = r.U32(36);
      // Cosmetic pens are one pixel wide whatever they say.
      const double width = (style & kPenTypeMask) == kPenGeometric ? double(r.U32(32)) : 0;
      CEmfPen pen = MakePen(style, width, r.U32(40));
      if (brushStyle == kBrushNull) pen.null = true;
      objects_[index] = pen;
      // Pens painted with a hatch or a pattern are drawn in their colour.
      return brushStyle == kBrushSolid || brushStyle == kBrushNull;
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
