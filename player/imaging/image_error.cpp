/*
 * Holds one error code per thread, which stays until that thread sets another.
 */
#include "player/imaging/image_error.h"

namespace pictorun {
namespace {

thread_local ImageError t_last_error = ImageError::kNone;

}  // namespace

ImageError ImageLastError() { return t_last_error; }

void SetImageError(ImageError error) { t_last_error = error; }

}  // namespace pictorun
