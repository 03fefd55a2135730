/*
 * Maps picture encodings to their text names and back by a linear search of one table, so both
 * directions agree as long as each encoding has one row.
 */
#include "player/project/stored_image.h"

#include <cstring>

namespace pictorun {
namespace {
struct EncodingName {
  ImageEncoding encoding;
  const char* name;
};
constexpr EncodingName kNames[] = {
    {ImageEncoding::kPlain, "plain"}, {ImageEncoding::kRaw, "raw"},
    {ImageEncoding::kZlib, "zlib"},   {ImageEncoding::kZlibStored, "zlib-stored"},
    {ImageEncoding::kJpeg, "jpeg"},   {ImageEncoding::kJpegRaw, "jpeg-raw"},
};
}  // namespace

const char* ImageEncodingName(ImageEncoding e) {
  for (const auto& n : kNames)
    if (n.encoding == e) return n.name;
  return "plain";
}

bool ImageEncodingFromName(const char* name, ImageEncoding& out) {
  for (const auto& n : kNames)
    if (std::strcmp(n.name, name) == 0) {
      out = n.encoding;
      return true;
    }
  // An unknown name leaves out untouched, so the caller must test the result.
  return false;
}

}  // namespace pictorun
