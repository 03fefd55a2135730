#pragma once
// The drawing rule of each object kind; `r` is the object's rectangle moved by
// its draw offset.

#include "player/draw/dc.h"
#include "player/project/page_object.h"

namespace pictorun {

void DrawTextObject(CDC& dc, CPageObject& object);
void DrawSmoothTextObject(CDC& dc, CPageObject& object);
void DrawPushButton(CDC& dc, const CPageObject& object, const CRect& r);
void DrawProgramWindowPlaceholder(CDC& dc, const CPageObject& object, const CRect& r);
void DrawRectangleObject(CDC& dc, const CPageObject& object, const CRect& r);
void DrawEllipseObject(CDC& dc, const CPageObject& object, const CRect& r);
void DrawLineObject(CDC& dc, const CPageObject& object, const CRect& r);
void DrawPolygonObject(CDC& dc, const CPageObject& object, const CRect& r);

}  // namespace pictorun
