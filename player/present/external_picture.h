#pragma once
// Picture objects whose image is a file beside the show (option value 1): the
// file is read when their page is entered and let go when it is left.

#include <functional>
#include <string>
#include <string_view>

#include "player/project/page_object.h"

namespace pictorun {

// The folder under the page's folder that holds the pictures.
inline constexpr std::string_view kDefaultImageFolder = "Images";

// True for a picture object that takes its image from a file. Only the picture
// kind asks: the option value means other things to other kinds.
bool IsExternalPicture(const CPageObject& picture);

// pageFolder\imageFolder\text, as the project names the file.
std::string ExternalPicturePath(std::string_view pageFolder, std::string_view imageFolder, const CPageObject& picture);

enum class ExternalPictureLoad { kNotNeeded, kLoaded, kUnreadable, kOutOfMemory };

// At page entry, for an external picture without image 1: decodes the file
// (BMP when its name ends in ".bmp" in any case, else JPEG) into image 1,
// sizes the rectangle to it and shows it untransformed (style value 0).
// `hostPath` turns the project's path into a file of this machine, empty
// when there is none. A file that does not decode leaves the object without
// an image; so does a picture too large to hold (kOutOfMemory, which the
// caller reports).
ExternalPictureLoad LoadExternalPicture(CPageObject& picture, std::string_view pageFolder,
                                        std::string_view imageFolder,
                                        const std::function<std::string(std::string_view)>& hostPath);

// At page exit: an external picture lets go of its image.
void FreeExternalPicture(CPageObject& picture);

}  // namespace pictorun
