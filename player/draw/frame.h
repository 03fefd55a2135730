#pragma once
// The system's three-dimensional frames in the classic Windows colours: edges,
// the push-button frame and its metrics.

#include <cstdint>

#include "player/draw/dc.h"

namespace pictorun {

enum class SysColour { kButtonFace, kButtonShadow, kButtonHighlight, k3dLight, k3dDarkShadow, kButtonText, kWindow,
                       kWindowText };
// The standard scheme of the classic desktop: grey face, white highlight,
// mid-grey shadow, black dark shadow, 3D light equal to the face.
ColorRef GetSysColour(SysColour which);

// The classic desktop's metrics.
inline constexpr int32_t kCxEdge = 2, kCyEdge = 2;              // width and height of a 3D edge
inline constexpr int32_t kCxFrame = 4, kCyFrame = 4;            // sizing frame
inline constexpr int32_t kCxVScroll = 16, kCyVScroll = 16;      // vertical scroll bar width, arrow height

// Top and left lines (without their far corners) in one colour, right and
// bottom lines in the other.
void Draw3dRect(CDC& dc, const CRect& rect, ColorRef topLeft, ColorRef bottomRight);

enum class EdgeKind { kRaised, kSunken };
// A two-pixel edge just inside the rectangle.
void DrawEdge(CDC& dc, const CRect& rect, EdgeKind kind);

// The push-button frame: soft raised edge, or in the pushed look the soft
// sunken edge; the inside is filled with the button face.
void DrawPushButtonFrame(CDC& dc, const CRect& rect, bool pushed);

}  // namespace pictorun
