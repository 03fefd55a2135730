/*
 * Places a picture's image in its rectangle, either by centring it, whatever was requested, or by
 * limiting each axis of the requested offset on its own.
 */
#include "player/present/picture_scroll.h"

#include <algorithm>
#include <cstdint>

#include "player/platform/saturating.h"
#include "player/present/image_object_draw.h"

namespace pictorun {

namespace {

int32_t ClampAxis(int64_t requested, int64_t image, int64_t room) {
  // An image of 300 in a room of 100 may lie from -200 to 0, one of 60 from 0 to 40. The two cases
  // are separate because std::clamp needs its lower bound first.
  if (image > room) return Saturated(std::clamp(requested, room - image, int64_t(0)));
  if (image < room) return Saturated(std::clamp(requested, int64_t(0), room - image));
  return 0;
}

}  // namespace

void SetPictureScrollOffset(CPageObject& picture, CPoint requested) {
  const CImageBuffer& shown = PictureImage(picture);
  const int64_t w = shown.width, h = shown.height;
  const int64_t roomW = int64_t(picture.rect.right) - picture.rect.left;
  const int64_t roomH = int64_t(picture.rect.bottom) - picture.rect.top;
  const bool centred = (picture.centre && !picture.transformable) || (picture.transformable && picture.transformOption);
  if (centred) {
    // Adding 1 before halving rounds an odd gap up: 41 gives 21.
    picture.scrollOffset = {int32_t((roomW - w + 1) / 2), int32_t((roomH - h + 1) / 2)};
    return;
  }
  picture.scrollOffset = {ClampAxis(requested.x, w, roomW), ClampAxis(requested.y, h, roomH)};
}

}  // namespace pictorun
