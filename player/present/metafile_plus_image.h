#pragma once
// Images of EMF+ drawing: bitmaps stored as pixels in the formats metafiles
// use, or as a PNG, JPEG or BMP file decoded by the player's own decoders.
// A picture's size is checked before anything is decoded, and decoding is
// paid for from the playback's budget.

#include <cstddef>
#include <optional>

#include "player/present/metafile_plus_objects.h"

namespace pictorun {

// Largest bitmap decoded, in pixels.
inline constexpr int64_t kMaxPlusImagePixels = int64_t(1) << 22;

// The image whose data starts at `at`. A metafile older than the enhanced
// ones, or a file in a format no decoder reads, gives an image with neither
// a bitmap nor a metafile; data that cannot be right gives none.
std::optional<CPlusImage> ReadPlusImage(const CEmfRecord& data, size_t at, const CPlusSpend& spend);

// The bitmap pixels an object keeps, counting those of its brushes.
int64_t PlusObjectPixels(const CPlusObject& object);

}  // namespace pictorun
