#pragma once
// The fields of a Windows logical font, as objects store them.

#include <cstdint>
#include <string>

namespace pictorun {

struct CLogFont {
  int32_t height = 20;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 400;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 32;
  // Up to 32 characters; a logical font uses at most the first 31.
  std::string faceName = "Arial";

  static constexpr size_t kMaxStoredFaceName = 32;

  bool operator==(const CLogFont&) const = default;
};

}  // namespace pictorun
