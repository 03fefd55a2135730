#pragma once
// A picture's scroll bars as controls on the page: where each bar lies with
// its range and parts, how it is drawn (with the part the mouse holds
// pushed), and which bar, if any, a point of the shown pages falls on.

#include <optional>

#include "player/draw/dc.h"
#include "player/platform/geometry.h"
#include "player/present/picture_scroll_range.h"
#include "player/present/scroll_bar_layout.h"
#include "player/project/page_manager.h"
#include "player/project/page_object.h"

namespace pictorun {

struct PictureScrollBar {
  ScrollAxis axis = ScrollAxis::kHorizontal;
  CRect rect;  // page pixels, kScrollBarSize thick, beside the picture's rectangle
  ScrollRange range;
  ScrollBarLayout layout;
  // How far a point lies along the bar from its left or top end.
  int64_t Along(CPoint point) const {
    return axis == ScrollAxis::kHorizontal ? int64_t(point.x) - rect.left : int64_t(point.y) - rect.top;
  }
};

// The picture's bar along `axis`; none when it has no bar there.
std::optional<PictureScrollBar> PictureScrollBarOf(const CPageObject& picture, ScrollAxis axis);

// The part of the picture's bar drawn pushed, and setting it (kNone: none).
ScrollBarPart PushedScrollBarPart(const CPageObject& picture, ScrollAxis axis);
void SetPushedScrollBarPart(CPageObject& picture, ScrollAxis axis, ScrollBarPart part);

// The bar as a classic scroll-bar control, its held part pushed.
void DrawPictureScrollBar(CDC& dc, const CPageObject& picture, const PictureScrollBar& bar);

// The rectangle and both bars of a picture: what a scroll repaints.
CRect PictureWithScrollBars(const CPageObject& picture);

// Whether the mouse can use the picture's bars: it is shown and drawn.
bool HasUsableScrollBars(const CPageObject& picture);

struct PictureScrollBarHit {
  CPageObject* picture = nullptr;
  ScrollAxis axis = ScrollAxis::kHorizontal;
};

// The bar under the point on the shown pages. A bar lies in its picture's
// place in the drawing order: the rectangle (with bars) of any object drawn
// above the picture covers it, whatever that object's shape; hidden,
// keyboard and group objects cover nothing.
std::optional<PictureScrollBarHit> FindPictureScrollBar(CPageManager& pages, CPoint point);

}  // namespace pictorun
