/*
 * Translates between a picture's scroll offset and the positions a scroll bar works with.
 * PictureScrollRange derives range and position from the current sizes and offset, and
 * ScrollPicture changes that position, turns it back into an offset and lets
 * SetPictureScrollOffset limit it.
 */
#include "player/present/picture_scroll_range.h"

#include <algorithm>

#include "player/platform/saturating.h"
#include "player/present/image_object_draw.h"
#include "player/present/picture_scroll.h"

namespace pictorun {

std::optional<ScrollRange> PictureScrollRange(const CPageObject& picture, ScrollAxis axis) {
  const PictureScrollBars bars = PictureScrollBarRects(picture);
  const bool horizontal = axis == ScrollAxis::kHorizontal;
  if (!(horizontal ? bars.horizontal : bars.vertical)) return std::nullopt;
  const CImageBuffer& shown = PictureImage(picture);
  const int64_t room = horizontal ? int64_t(picture.rect.right) - picture.rect.left
                                  : int64_t(picture.rect.bottom) - picture.rect.top;
  const int64_t image = horizontal ? shown.width : shown.height;
  const int64_t offset = horizontal ? picture.scrollOffset.x : picture.scrollOffset.y;
  // With room 100, image 300 and offset -50 this gives -200 to 99, page 100 and position -150.
  // Offset 0 lies at the minimum, -200, and offset -200 at the last position, 0.
  if (room < image) return ScrollRange{room - image, room - 1, room, (room - image) - offset};
  return ScrollRange{0, room - 1, image, offset};
}

bool ScrollPicture(CPageObject& picture, ScrollAxis axis, ScrollCode code, int64_t track) {
  const std::optional<ScrollRange> range = PictureScrollRange(picture, axis);
  if (!range) return false;
  // Positions of a larger image run against its offset.
  const bool reversed = range->minimum < 0;
  // The position may leave the range here: a page back from -150 gives -250, which becomes offset
  // 50 and is then clamped to 0.
  int64_t p = range->position;
  switch (code) {
    case ScrollCode::kLineBack: p -= 1; break;
    case ScrollCode::kLineForward: p += 1; break;
    case ScrollCode::kPageBack: p -= range->page; break;
    case ScrollCode::kPageForward: p += range->page; break;
    case ScrollCode::kThumbTrack: p = track; break;
    case ScrollCode::kFirst: p = range->minimum; break;
    case ScrollCode::kLast: p = range->Last(); break;
  }
  // In the same example a line forward gives position -149 and offset -51, so the image moves
  // left.
  const int32_t offset = Saturated(reversed ? range->minimum - p : p);
  const CPoint before = picture.scrollOffset;
  CPoint requested = before;
  (axis == ScrollAxis::kHorizontal ? requested.x : requested.y) = offset;
  // A picture with bars is neither centred nor transformable, so this call clamps the request and
  // does not centre the image.
  SetPictureScrollOffset(picture, requested);
  // Only this axis moves, even when the other holds a value out of its range.
  (axis == ScrollAxis::kHorizontal ? picture.scrollOffset.y : picture.scrollOffset.x) =
      axis == ScrollAxis::kHorizontal ? before.y : before.x;
  return picture.scrollOffset != before;
}

}  // namespace pictorun
