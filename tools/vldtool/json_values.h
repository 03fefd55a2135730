#pragma once
// How the project tool spells binary values in JSON: colours, byte blocks,
// hashes and texts (UTF-8 in JSON, code page 1252 in projects).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/platform/geometry.h"

namespace pictorun {

using Json = nlohmann::ordered_json;

std::string Base64Encode(const std::vector<uint8_t>& bytes);
// Throws std::invalid_argument on characters outside the alphabet.
std::vector<uint8_t> Base64Decode(const std::string& text);

// FNV-1a 64 as 16 hex digits.
std::string HashHex(const uint8_t* data, size_t size);
inline std::string HashHex(const std::vector<uint8_t>& bytes) { return HashHex(bytes.data(), bytes.size()); }

// "#RRGGBB" for plain colours, the number for palette references.
Json ColourToJson(ColorRef colour);
ColorRef ColourFromJson(const Json& value);

std::vector<uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pictorun
