#pragma once
// Logical fonts for the drawing tests.

#include <cstdint>

#include "player/draw/log_font.h"

namespace pictorun::testing {

inline CLogFont Face(const char* name, int32_t height, int32_t weight = 400, int32_t width = 0) {
  CLogFont font;
  font.faceName = name;
  font.height = height;
  font.weight = weight;
  font.width = width;
  return font;
}

}  // namespace pictorun::testing
