#pragma once
// A classic desktop scroll bar drawn as a control: arrow buttons at the ends,
// the dithered track, the raised thumb, and the part the mouse holds drawn
// pushed (a flat arrow button with its arrow moved down and right, or the
// track darkened).

#include "player/draw/dc.h"
#include "player/present/picture_scroll_range.h"
#include "player/present/scroll_bar_layout.h"

namespace pictorun {

// `bar` is the bar's rectangle, kScrollBarSize thick across `axis`; the
// layout's offsets run from its left or top edge.
void DrawScrollBar(CDC& dc, const CRect& bar, ScrollAxis axis, const ScrollBarLayout& layout,
                   ScrollBarPart pushed = ScrollBarPart::kNone);

}  // namespace pictorun
