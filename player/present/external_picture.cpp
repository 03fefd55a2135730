/*
 * Loads and drops the image of picture objects whose option value is 1. The loader joins page
 * folder, image folder and the object's text into a path, has `hostPath` turn it into a host file,
 * decodes that and moves the result into the first image slot. That slot also marks the object as
 * loaded: while it holds a valid image another load does nothing, and freeing it lets the next
 * load read the file again.
 */
#include "player/present/external_picture.h"

#include <cstdint>

#include "player/imaging/bmp_decode.h"
#include "player/imaging/image_error.h"
#include "player/imaging/jpeg_decode.h"
#include "player/platform/saturating.h"
#include "player/platform/text_compare.h"

namespace pictorun {

bool IsExternalPicture(const CPageObject& picture) { return picture.optionValue == 1; }

std::string ExternalPicturePath(std::string_view pageFolder, std::string_view imageFolder, const CPageObject& picture) {
  // A folder given with its closing backslash ("D:\show\") gets no second one.
  while (!pageFolder.empty() && pageFolder.back() == '\\') pageFolder.remove_suffix(1);
  std::string path(pageFolder);
  path += '\\';
  path += imageFolder;
  path += '\\';
  path += picture.text;
  return path;
}

ExternalPictureLoad LoadExternalPicture(CPageObject& picture, std::string_view pageFolder,
                                        std::string_view imageFolder,
                                        const std::function<std::string(std::string_view)>& hostPath) {
  if (!IsExternalPicture(picture) || picture.image[0].image.Valid()) return ExternalPictureLoad::kNotNeeded;
  const std::string file = hostPath(ExternalPicturePath(pageFolder, imageFolder, picture));
  if (file.empty()) return ExternalPictureLoad::kUnreadable;
  std::optional<CImageBuffer> image = EndsWithNoCase(picture.text, ".bmp") ? DecodeBmpFile(file) : DecodeJpegFile(file);
  // The decoders hand back only an empty result, so the cause is read from the last-error value
  // straight after the call.
  if (!image) return ImageLastError() == ImageError::kMemory ? ExternalPictureLoad::kOutOfMemory
                                                             : ExternalPictureLoad::kUnreadable;
  picture.image[0].Reset();
  picture.image[0].image = std::move(*image);
  // Left and top stay put: left 100 and width 640 give right 740. The size comes from the slot
  // because `image` has been moved from.
  picture.rect.right = SaturatedAdd(picture.rect.left, picture.image[0].image.width);
  picture.rect.bottom = SaturatedAdd(picture.rect.top, picture.image[0].image.height);
  picture.styleValue = 0;
  return ExternalPictureLoad::kLoaded;
}

void FreeExternalPicture(CPageObject& picture) {
  if (IsExternalPicture(picture)) picture.image[0].Reset();
}

}  // namespace pictorun
