#include "player/present/object_draw.h"

#include "player/present/image_object_draw.h"
#include "player/present/metafile_object.h"
#include "player/present/object_draw_kinds.h"

namespace pictorun {

void DrawObject(CDC& dc, CPageObject& object, bool force) {
  if (!force && (object.hidden != 0 || object.visible == 0)) return;
  const CRect r{object.rect.left + object.drawOffset.x, object.rect.top + object.drawOffset.y,
                object.rect.right + object.drawOffset.x, object.rect.bottom + object.drawOffset.y};
  // Each rule leaves the context as it found it.
  const int saved = dc.SaveDC();
  switch (object.kind) {
    case kKindText:
      if (object.kindValue[0] != 0)
        DrawSmoothTextObject(dc, object);
      else
        DrawTextObject(dc, object);
      break;
    case kKindRectangle: DrawRectangleObject(dc, object, r); break;
    case kKindLine: DrawLineObject(dc, object, r); break;
    case kKindEllipse: DrawEllipseObject(dc, object, r); break;
    case kKindPushButton: DrawPushButton(dc, object, r); break;
    case kKindPolygon: DrawPolygonObject(dc, object, r); break;
    case kKindMetafile: DrawMetafileObject(dc, object, r); break;
    case kKindPicture: DrawPictureObject(dc, object, r); break;
    case kKindVideo: DrawVideoStill(dc, object, r); break;
    case kKindBitmapButton: DrawBitmapButton(dc, object, r); break;
    case kKindMatrix: DrawMatrixObject(dc, object, r); break;
    case kKindProgramWindow:
      if (object.hidden == 0) DrawProgramWindowPlaceholder(dc, object, r);
      break;
    default:
      // Hot spots, groups, keyboard, timer and MCI objects have no look;
      // the remaining kinds are drawn by their own renderers.
      break;
  }
  dc.RestoreDC(saved);
}

void DrawPageObjects(CDC& dc, CPage& page) {
  for (const std::unique_ptr<CPageObject>& object : page.objects)
    if (object) DrawObject(dc, *object, false);
}

void ComposePageObjects(CDC& dc, CPageManager& pages) {
  CPage* current = pages.currentPage;
  CPage* master = pages.masterPage.get();
  CPage* layer = pages.masterLayer.get();
  if (master && master != current && master != layer) DrawPageObjects(dc, *master);
  if (current) DrawPageObjects(dc, *current);
  if (layer && layer != current && layer != master) DrawPageObjects(dc, *layer);
}

}  // namespace pictorun
