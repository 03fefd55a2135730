/*
 * Paints the shown pages in three passes, master page, current page, then master layer, and hands
 * each object to its kind's drawing rule inside a saved device context.
 */
#include "player/present/object_draw.h"

#include "player/kinds/kind_table.h"

namespace pictorun {

void DrawObject(CDC& dc, CPageObject& object, bool force) {
  if (!force && (object.hidden != 0 || object.visible == 0)) return;
  const CRect r = object.rect.Offset(object.drawOffset.x, object.drawOffset.y);
  // Each rule leaves the context as it found it.
  const int saved = dc.SaveDC();
  KindOf(object).Draw(dc, object, r);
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
  // A master page that is itself the current page is left to the next pass, so it is not painted
  // twice.
  if (master && master != current && master != layer) DrawPageObjects(dc, *master);
  if (current) DrawPageObjects(dc, *current);
  if (layer && layer != current && layer != master) DrawPageObjects(dc, *layer);
}

}  // namespace pictorun
