#pragma once
// The 24-byte placeable header stored before an object's enhanced metafile,
// made from the metafile itself when a project source does not give one.

#include <array>
#include <cstdint>
#include <span>

namespace pictorun {

// Key 0x9AC6CDD7, the metafile's bounds in pixels (from its header record,
// limited to 16 bits) at 96 units per inch, and the checksum of the first
// ten words. Bounds 0 when the bits hold no header record.
std::array<uint8_t, 24> PlaceableHeaderFor(std::span<const uint8_t> emf);

}  // namespace pictorun
