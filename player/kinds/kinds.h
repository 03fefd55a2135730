#pragma once
// The kinds played today, each defined in its own file; the kind table names
// them.

#include "player/kinds/object_kind.h"

namespace pictorun {

// The one instance of a kind's class.
template <class Kind>
const IObjectKind& TheKind() {
  static const Kind kind;
  return kind;
}

const IObjectKind& TextKind();
const IObjectKind& RectangleKind();
const IObjectKind& PictureKind();
const IObjectKind& HotSpotKind();
const IObjectKind& BitmapButtonKind();
const IObjectKind& LineKind();
const IObjectKind& EllipseKind();
const IObjectKind& GroupKind();
const IObjectKind& PushButtonKind();
const IObjectKind& VideoKind();
const IObjectKind& PolygonKind();
const IObjectKind& MetafileKind();
const IObjectKind& TextBoxKind();
const IObjectKind& KeyboardKind();
const IObjectKind& MatrixKind();
const IObjectKind& InputBoxKind();
const IObjectKind& ProgramWindowKind();
const IObjectKind& TimerKind();
const IObjectKind& PolygonHotSpotKind();

}  // namespace pictorun
