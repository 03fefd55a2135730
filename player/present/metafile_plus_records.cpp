/*
 * Gives EMF+ record types their readable names. The table is indexed by a type's distance from the
 * header's, so its order must follow the record numbers without gaps.
 */
#include "player/present/metafile_plus_records.h"

#include <array>

namespace pictorun {
namespace {

// Record types 0x4001 to 0x403A in order.
constexpr std::array<std::string_view, 58> kNames = {
    "EMF+ Header", "EMF+ EndOfFile", "EMF+ Comment", "EMF+ GetDC", "EMF+ MultiFormatStart",
    "EMF+ MultiFormatSection", "EMF+ MultiFormatEnd", "EMF+ Object", "EMF+ Clear", "EMF+ FillRects",
    "EMF+ DrawRects", "EMF+ FillPolygon", "EMF+ DrawLines", "EMF+ FillEllipse", "EMF+ DrawEllipse",
    "EMF+ FillPie", "EMF+ DrawPie", "EMF+ DrawArc", "EMF+ FillRegion", "EMF+ FillPath", "EMF+ DrawPath",
    "EMF+ FillClosedCurve", "EMF+ DrawClosedCurve", "EMF+ DrawCurve", "EMF+ DrawBeziers", "EMF+ DrawImage",
    "EMF+ DrawImagePoints", "EMF+ DrawString", "EMF+ SetRenderingOrigin", "EMF+ SetAntiAliasMode",
    "EMF+ SetTextRenderingHint", "EMF+ SetTextContrast", "EMF+ SetInterpolationMode", "EMF+ SetPixelOffsetMode",
    "EMF+ SetCompositingMode", "EMF+ SetCompositingQuality", "EMF+ Save", "EMF+ Restore", "EMF+ BeginContainer",
    "EMF+ BeginContainerNoParams", "EMF+ EndContainer", "EMF+ SetWorldTransform", "EMF+ ResetWorldTransform",
    "EMF+ MultiplyWorldTransform", "EMF+ TranslateWorldTransform", "EMF+ ScaleWorldTransform",
    "EMF+ RotateWorldTransform", "EMF+ SetPageTransform", "EMF+ ResetClip", "EMF+ SetClipRect",
    "EMF+ SetClipPath", "EMF+ SetClipRegion", "EMF+ OffsetClip", "EMF+ DrawDriverString",
    "EMF+ StrokeFillPath", "EMF+ SerializableObject", "EMF+ SetTSGraphics", "EMF+ SetTSClip",
};

// Checks entries 25 and 57. An array given too few names fills its end with empty ones without an
// error, which the second test catches; two names swapped elsewhere would pass.
static_assert(kNames[kPlusDrawImage - kPlusHeader] == "EMF+ DrawImage" &&
              kNames[kPlusSetTsClip - kPlusHeader] == "EMF+ SetTSClip");

}  // namespace

// The lower bound is tested first, so the unsigned subtraction cannot wrap. 0x4004 gives entry 3,
// "EMF+ GetDC"; 0x403B gives 58, past the end, and so an empty name.
std::string_view EmfPlusRecordName(uint32_t type) {
  return type >= kPlusHeader && type - kPlusHeader < kNames.size() ? kNames[type - kPlusHeader] : std::string_view();
}

}  // namespace pictorun
