#pragma once
// The kinds played today, each defined in its own file; the kind list
// (player/project/object_kind_list.inc) names the one that serves each code.

#include "player/kinds/object_kind.h"

namespace pictorun {

// The one instance of a kind's class.
template <class Kind>
const IObjectKind& TheKind() {
  static const Kind kind;
  return kind;
}

// Kinds not played yet: nothing drawn, and like every object they take
// clicks when clickable, so their scripts and actions still run.
const IObjectKind& PlainKind();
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
