/*
 * Tallies metafile records that playback did not draw and words the result as one sentence. Counts
 * gather in a map ordered by type number, with damaged records in a counter of their own because
 * they have no type to file under. Tallies can be merged before they are read. The wording looks
 * up a name for each type, sorts by count and takes its leading number from the same sum that
 * decides whether a tally is empty.
 */
#include "player/present/metafile_skipped.h"

#include <algorithm>
#include <array>
#include <vector>

#include "player/present/metafile_plus_records.h"
#include "player/present/metafile_records.h"

namespace pictorun {
namespace {

// Record types 1 to 122 in order; an empty name is a number no record uses.
constexpr std::array<std::string_view, 123> kNames = {
    "",
    "Header", "PolyBezier", "Polygon", "Polyline", "PolyBezierTo", "PolylineTo", "PolyPolyline", "PolyPolygon",
    "SetWindowExtEx", "SetWindowOrgEx", "SetViewportExtEx", "SetViewportOrgEx", "SetBrushOrgEx", "EOF",
    "SetPixelV", "SetMapperFlags", "SetMapMode", "SetBkMode", "SetPolyFillMode", "SetROP2", "SetStretchBltMode",
    "SetTextAlign", "SetColorAdjustment", "SetTextColor", "SetBkColor", "OffsetClipRgn", "MoveToEx", "SetMetaRgn",
    "ExcludeClipRect", "IntersectClipRect", "ScaleViewportExtEx", "ScaleWindowExtEx", "SaveDC", "RestoreDC",
    "SetWorldTransform", "ModifyWorldTransform", "SelectObject", "CreatePen", "CreateBrushIndirect", "DeleteObject",
    "AngleArc", "Ellipse", "Rectangle", "RoundRect", "Arc", "Chord", "Pie", "SelectPalette", "CreatePalette",
    "SetPaletteEntries", "ResizePalette", "RealizePalette", "ExtFloodFill", "LineTo", "ArcTo", "PolyDraw",
    "SetArcDirection", "SetMiterLimit", "BeginPath", "EndPath", "CloseFigure", "FillPath", "StrokeAndFillPath",
    "StrokePath", "FlattenPath", "WidenPath", "SelectClipPath", "AbortPath", "", "GdiComment", "FillRgn",
    "FrameRgn", "InvertRgn", "PaintRgn", "ExtSelectClipRgn", "BitBlt", "StretchBlt", "MaskBlt", "PlgBlt",
    "SetDIBitsToDevice", "StretchDIBits", "ExtCreateFontIndirectW", "ExtTextOutA", "ExtTextOutW", "PolyBezier16",
    "Polygon16", "Polyline16", "PolyBezierTo16", "PolylineTo16", "PolyPolyline16", "PolyPolygon16", "PolyDraw16",
    "CreateMonoBrush", "CreateDIBPatternBrushPt", "ExtCreatePen", "PolyTextOutA", "PolyTextOutW", "SetICMMode",
    "CreateColorSpace", "SetColorSpace", "DeleteColorSpace", "GLSRecord", "GLSBoundedRecord", "PixelFormat",
    "DrawEscape", "ExtEscape", "", "SmallTextOut", "ForceUFIMapping", "NamedEscape", "ColorCorrectPalette",
    "SetICMProfileA", "SetICMProfileW", "AlphaBlend", "SetLayout", "TransparentBlt", "", "GradientFill",
    "SetLinkedUFIs", "SetTextJustification", "ColorMatchToTargetW", "CreateColorSpaceW",
};

// Names are found by position alone, so one entry dropped or doubled would shift all later ones.
// These spot checks stop the build on a shift ahead of the last name tested; a swap between two
// untested names passes.
static_assert(kNames[kEmrSetRop2] == "SetROP2" && kNames[kEmrGdiComment] == "GdiComment" &&
              kNames[kEmrStretchDiBits] == "StretchDIBits" && kNames[kEmrExtCreatePen] == "ExtCreatePen" &&
              kNames[kEmrAlphaBlend] == "AlphaBlend" && kNames[kEmrSetTextJustification] == "SetTextJustification");

}  // namespace

std::string_view EmfRecordName(uint32_t type) {
  // A gap inside the table, such as 0, yields its empty name directly; just numbers from 123 up go
  // on to the EMF+ names.
  return type < kNames.size() ? kNames[type] : EmfPlusRecordName(type);
}

void CSkippedRecords::Merge(const CSkippedRecords& other) {
  // Indexing creates a missing type at zero, so types found only in the other tally are carried
  // over too.
  for (const auto& [type, count] : other.byType_) byType_[type] += count;
  damaged_ += other.damaged_;
}

int64_t CSkippedRecords::Total() const {
  // Starting from the damaged count keeps a tally with nothing else in it from passing as empty.
  int64_t total = damaged_;
  for (const auto& entry : byType_) total += entry.second;
  return total;
}

std::string CSkippedRecords::Describe() const {
  std::vector<std::pair<std::string, int64_t>> items;
  for (const auto& [type, count] : byType_) {
    const std::string_view name = EmfRecordName(type);
    items.emplace_back(name.empty() ? "record type " + std::to_string(type) : std::string(name), count);
  }
  if (damaged_ > 0) items.emplace_back("a damaged record", damaged_);
  // Stable, so equal counts stay in ascending type order with the damaged entry last. SetROP2
  // once, BitBlt three times and one damaged record give "5 records were not drawn: BitBlt (3),
  // SetROP2 (1), a damaged record (1)".
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  const int64_t total = Total();
  std::string text = std::to_string(total) + (total == 1 ? " record was" : " records were") + " not drawn";
  // An empty tally skips this loop, leaving "0 records were not drawn" without a colon.
  for (size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? ": " : ", ") + items[i].first + " (" + std::to_string(items[i].second) + ")";
  return text;
}

}  // namespace pictorun
