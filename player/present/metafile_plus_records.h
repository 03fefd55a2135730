#pragma once
// Record types of EMF+ drawing, which newer metafiles carry inside comment
// records, and the numbers their records carry.

#include <cstdint>
#include <string_view>

namespace pictorun {

enum EmfPlusRecordType : uint16_t {
  kPlusHeader = 0x4001,
  kPlusEndOfFile = 0x4002,
  kPlusComment = 0x4003,
  kPlusGetDc = 0x4004,
  kPlusMultiFormatStart = 0x4005,
  kPlusMultiFormatSection = 0x4006,
  kPlusMultiFormatEnd = 0x4007,
  kPlusObject = 0x4008,
  kPlusClear = 0x4009,
  kPlusFillRects = 0x400A,
  kPlusDrawRects = 0x400B,
  kPlusFillPolygon = 0x400C,
  kPlusDrawLines = 0x400D,
  kPlusFillEllipse = 0x400E,
  kPlusDrawEllipse = 0x400F,
  kPlusFillPie = 0x4010,
  kPlusDrawPie = 0x4011,
  kPlusDrawArc = 0x4012,
  kPlusFillRegion = 0x4013,
  kPlusFillPath = 0x4014,
  kPlusDrawPath = 0x4015,
  kPlusFillClosedCurve = 0x4016,
  kPlusDrawClosedCurve = 0x4017,
  kPlusDrawCurve = 0x4018,
  kPlusDrawBeziers = 0x4019,
  kPlusDrawImage = 0x401A,
  kPlusDrawImagePoints = 0x401B,
  kPlusDrawString = 0x401C,
  kPlusSetRenderingOrigin = 0x401D,
  kPlusSetAntiAliasMode = 0x401E,
  kPlusSetTextRenderingHint = 0x401F,
  kPlusSetTextContrast = 0x4020,
  kPlusSetInterpolationMode = 0x4021,
  kPlusSetPixelOffsetMode = 0x4022,
  kPlusSetCompositingMode = 0x4023,
  kPlusSetCompositingQuality = 0x4024,
  kPlusSave = 0x4025,
  kPlusRestore = 0x4026,
  kPlusBeginContainer = 0x4027,
  kPlusBeginContainerNoParams = 0x4028,
  kPlusEndContainer = 0x4029,
  kPlusSetWorldTransform = 0x402A,
  kPlusResetWorldTransform = 0x402B,
  kPlusMultiplyWorldTransform = 0x402C,
  kPlusTranslateWorldTransform = 0x402D,
  kPlusScaleWorldTransform = 0x402E,
  kPlusRotateWorldTransform = 0x402F,
  kPlusSetPageTransform = 0x4030,
  kPlusResetClip = 0x4031,
  kPlusSetClipRect = 0x4032,
  kPlusSetClipPath = 0x4033,
  kPlusSetClipRegion = 0x4034,
  kPlusOffsetClip = 0x4035,
  kPlusDrawDriverString = 0x4036,
  kPlusStrokeFillPath = 0x4037,
  kPlusSerializableObject = 0x4038,
  kPlusSetTsGraphics = 0x4039,
  kPlusSetTsClip = 0x403A,
};

// The identifier a comment record holding EMF+ records starts with: "EMF+".
inline constexpr uint32_t kEmfPlusSignature = 0x2B464D45;

// Flags of the header record and of drawing records.
inline constexpr uint16_t kPlusHeaderDual = 0x0001;       // classic records draw the same picture
inline constexpr uint16_t kPlusColourBrush = 0x8000;      // the brush field is a colour, not an object
inline constexpr uint16_t kPlusShortPoints = 0x4000;      // points and rectangles as 16-bit integers
inline constexpr uint16_t kPlusRelativePoints = 0x0800;   // points as packed offsets from the previous one
inline constexpr uint16_t kPlusClosedOrWinding = 0x2000;  // lines closed; curves filled by the winding rule
inline constexpr uint16_t kPlusAppendTransform = 0x2000;  // the transform applies after the world transform
inline constexpr uint16_t kPlusObjectContinues = 0x8000;  // the object's data goes on in the next record

enum EmfPlusObjectType : uint8_t {
  kPlusBrushObject = 1,
  kPlusPenObject = 2,
  kPlusPathObject = 3,
  kPlusRegionObject = 4,
  kPlusImageObject = 5,
  kPlusFontObject = 6,
  kPlusStringFormatObject = 7,
  kPlusImageAttributesObject = 8,
  kPlusCustomLineCapObject = 9,
};

// Objects live in a table of 64 entries.
inline constexpr uint32_t kPlusObjectSlots = 64;

enum EmfPlusUnit : uint32_t {
  kPlusUnitWorld = 0,
  kPlusUnitDisplay = 1,
  kPlusUnitPixel = 2,
  kPlusUnitPoint = 3,
  kPlusUnitInch = 4,
  kPlusUnitDocument = 5,
  kPlusUnitMillimetre = 6,
};

// "EMF+ DrawImage" for an EMF+ record type; empty for a number that names none.
std::string_view EmfPlusRecordName(uint32_t type);

}  // namespace pictorun
