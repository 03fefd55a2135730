#pragma once
// The drawing objects and the device-context state of metafile playback.

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "player/draw/raster_op.h"
#include "player/draw/region.h"
#include "player/platform/geometry.h"
#include "player/present/metafile_dib.h"
#include "player/present/metafile_geometry.h"
#include "player/present/metafile_records.h"
#include "player/draw/log_font.h"

namespace pictorun {

struct CEmfBrush {
  enum class Style { kSolid, kNull, kHatched, kPattern };
  Style style = Style::kSolid;
  ColorRef colour = Rgb(255, 255, 255);
  uint32_t hatch = 0;
  std::optional<CDibView> pattern;  // points into the metafile's bytes
  // The pattern is a monochrome bitmap, painted in the text colour where its
  // bits are 0 and the background colour where they are 1.
  bool mono = false;
};

struct CEmfPen {
  bool null = false;
  ColorRef colour = 0;
  double width = 0;  // logical units; 0 draws one pixel wide at any scale
  LineCap cap = LineCap::kRound;
  LineJoin join = LineJoin::kRound;
  // Dash and gap lengths, dash first; empty for a solid line. In pixels, or
  // in logical units that scale with the picture.
  std::vector<double> dashes;
  bool pixelDashes = true;
  // What lines wider than a pixel are painted with: a solid brush of the
  // pen's colour, or a hatch or pattern.
  CEmfBrush brush;
};

using CEmfObject = std::variant<CEmfPen, CEmfBrush, CLogFont>;

// The font a context starts with and the stock fonts stand for.
inline CLogFont DefaultMetafileFont(bool fixedPitch = false) {
  CLogFont font;
  font.height = 16;
  font.weight = 400;
  font.faceName = fixedPitch ? "Courier New" : "Arial";
  font.pitchAndFamily = fixedPitch ? 49 : 34;
  return font;
}

// What SaveDC keeps and RestoreDC brings back.
struct CEmfDcState {
  CEmfPen pen;
  CEmfBrush brush;
  CLogFont font = DefaultMetafileFont();
  ColorRef textColour = 0, bkColour = Rgb(255, 255, 255);
  bool opaque = true;      // background mode
  bool winding = false;    // polygon fill mode; alternate otherwise
  bool clockwise = false;  // arc direction
  uint32_t textAlign = 0;
  uint8_t rop2 = kR2CopyPen;  // how pens and brushes mix with the picture
  double miterLimit = 10;     // the longest miter join, in line widths
  uint32_t mapMode = kMmText;
  uint32_t layout = 0;  // kLayoutRightToLeft, kLayoutBitmapOrientationPreserved
  CPointD windowOrg, viewportOrg, windowExt{1, 1}, viewportExt{1, 1};
  CXform world;
  std::optional<CRegion> clip;  // device pixels; none: the whole picture
  CPointD position;             // logical
};

// A figure of a path, in device pixels.
struct CEmfFigure {
  std::vector<CPointD> points;
  bool closed = false;
};

}  // namespace pictorun
