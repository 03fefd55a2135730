#pragma once
// One object of a page. A single class serves every kind: the kind code gives
// the generic fields their meaning.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player/platform/geometry.h"
#include "player/draw/log_font.h"
#include "player/project/kind_runtime.h"
#include "player/project/object_kinds.h"
#include "player/project/stored_image.h"
#include "player/project/script.h"

namespace pictorun {

// Placeable header and enhanced metafile bits of a metafile picture.
struct CMetafile {
  std::array<uint8_t, 24> placeableHeader{};
  std::vector<uint8_t> bits;
};

struct CPageObject {
  // Stored fields, in stream order.
  std::string actionText1, actionText2, text3, text4, text5;
  int32_t actionKind = 0;
  int32_t kind = 0;
  bool extended = true;  // stored with a negative kind marker; carries scripts 1 to 3
  CRect rect;
  std::string name;
  int32_t styleValue = 0, optionValue = 0, value3 = 0, widthMode = 0, value5 = 0;
  std::string linkName, pressTargetName;
  int32_t rolloverAction = 0, pressAction = 0;
  std::string secondPressTargetName;
  int32_t secondPressAction = 0;
  int32_t clickable = 0;
  int32_t noImageSet = 0;
  // Image set.
  std::array<int32_t, 3> transparent{};
  std::array<ColorRef, 3> colour{Rgb(255, 255, 255), 0, Rgb(255, 255, 255)};
  std::array<CStoredImage, 4> image;  // images 1 to 4
  CPoint image2Offset, image3Offset;
  // Point lists, relative to the rectangle's top-left corner.
  std::vector<CPoint> points, secondPoints;
  int32_t pointValueA = 0, pointValueB = 0;
  int32_t hidden = 0, hiddenAtStart = 0;
  int32_t visible = 1;
  std::array<int32_t, 6> kindValue{};
  double opacity = 0.5;
  int32_t alphaFlag = 0;
  ColorRef hoverTextColour = 0;
  std::string text;
  std::vector<std::string> stringList;
  CLogFont font;
  int32_t metafileFlag = 0;
  CMetafile metafile;
  std::array<CScript, 6> script;  // scripts 1 to 6
  int32_t gifTimerNumber = 10;
  std::vector<uint8_t> gifData;
  int32_t tooltipFlag = 0;
  std::string tooltipText;
  bool transformable = true;
  CPoint scrollOffset;
  bool showScrollBars = true, drag = true, zoom = true;
  int32_t zoomPercent = 100;
  bool transformOption = false, fillBackground = false;
  ColorRef backgroundColour = Rgb(192, 192, 192);
  bool centre = false;

  // Run-time state, never stored.
  int32_t state = 0;  // 0 normal, 1 mouse over, 2 pressed
  CPoint drawOffset;
  // Fade-out: the opacity being shown, the opacity to restore, and whether a fade runs.
  double fadeOpacity = 0.0, savedOpacity = 0.0;
  bool fading = false;
  // Matrix cells, columns x rows, row by row; empty until first drawn or set.
  std::vector<uint8_t> cellMap;
  // The part of a picture's scroll bar that the mouse holds, drawn pushed:
  // the bar (0 horizontal, 1 vertical) and the part (0 none); the values are
  // those of present/scroll_bar_layout.h.
  uint8_t pushedScrollBar = 0, pushedScrollPart = 0;
  // What the object's kind keeps while the page is shown (player/kinds).
  CKindRuntimeSlot runtime;

  CPageObject() = default;
  explicit CPageObject(const CLogFont& defaultFont) : font(defaultFont) {}
};

}  // namespace pictorun
