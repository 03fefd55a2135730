// Picture objects: a stored or external image in a view that may scroll,
// with scroll bars beside it, hit on its opaque pixels or its polygon.

#include "player/kinds/kinds.h"
#include "player/present/external_picture.h"
#include "player/present/hit_test.h"
#include "player/present/image_object_draw.h"
#include "player/present/scroll_bar_art.h"

namespace pictorun {
namespace {

bool OnBar(const std::optional<CRect>& bar, CPoint point) { return bar && bar->Contains(point); }

class CPictureKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawPictureObject(dc, object, r); }
  // The scroll bars beside the rectangle cover what lies under them too.
  bool Covers(const CPageObject& object, CPoint point) const override {
    if (object.rect.Normalized().Contains(point)) return true;
    const PictureScrollBars bars = PictureScrollBarRects(object);
    return OnBar(bars.horizontal, point) || OnBar(bars.vertical, point);
  }
  bool HasScrollBars() const override { return true; }
  bool TakesMouse(const CPageObject& object) const override { return object.clickable != 0 || DragsImage(object); }
  bool HitsShape(const CPageObject& object, const CRect& r, CPoint point) const override {
    return object.secondPoints.empty() ? HitsPicturePixels(object, r, point) : HitsPolygonPoints(object, r, point);
  }
  bool ShowsCursor() const override { return true; }
  // Neither centred nor transformable: the view can move under the mouse.
  bool DragsImage(const CPageObject& object) const override {
    return object.drag && !object.centre && !object.transformable;
  }
  // Pictures kept as files beside the show: "<SrcDir>\Images\NAME".
  void EnterPage(IKindHost& host, CPageObject& object) const override {
    if (LoadExternalPicture(object, host.ShowFolder(), kDefaultImageFolder,
                            [&host](std::string_view path) { return host.LocalFilePath(path); }) ==
        ExternalPictureLoad::kOutOfMemory)
      host.ShowMessage("Out of memory.");
  }
  void LeavePage(IKindHost&, CPageObject& object) const override { FreeExternalPicture(object); }
  // The drawn bars stand in for the scroll-bar windows: their thickness when
  // the picture shows one.
  std::optional<double> Value(const CPageObject& object, ObjectQuery query) const override {
    if (query != ObjectQuery::kScrollbarSize) return std::nullopt;
    const PictureScrollBars bars = PictureScrollBarRects(object);
    return bars.horizontal || bars.vertical ? double(kScrollBarSize) : 0.0;
  }
};

// The still image of a video object, drawn as a picture draws its image.
class CVideoKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawVideoStill(dc, object, r); }
};

}  // namespace

const IObjectKind& PictureKind() { return TheKind<CPictureKind>(); }

const IObjectKind& VideoKind() { return TheKind<CVideoKind>(); }

}  // namespace pictorun
