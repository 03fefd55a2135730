#pragma once
// The stored form of a 32-bit bitmap inside a project: an empty flag, then
// width, height, a form marker (-1) and the pixels, zlib-compressed or raw.
// An older form stores the raw pixels with their byte count as the marker.

#include <cstdint>
#include <vector>

#include "player/platform/message_sink.h"
#include "player/present/dib_section.h"
#include "player/project/input_stream.h"

namespace pictorun {

// Reads one stored image into `dib`. An empty flag leaves it unchanged.
// Damaged data is reported to `messages` with the original texts and the
// image keeps what could be read; a stream that ends early throws
// ArchiveTruncated as every project record does.
void ReadDIBSection(CInputStream& in, CDIBSection& dib, const MessageSink& messages);

// Appends the current form: compressed when zlib makes it, else raw.
void WriteDIBSection(const CDIBSection& dib, std::vector<uint8_t>& out);

}  // namespace pictorun
