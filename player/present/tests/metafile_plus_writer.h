#pragma once
// Writes small metafiles of EMF+ records for tests: an EMF+ header, then
// records given as 32-bit words, each in a comment record of its own, inside
// a metafile from CEmfWriter, where a logical unit is one pixel of the
// reference device. Classic records can be added in between.

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "player/present/metafile_plus_records.h"
#include "player/present/tests/metafile_writer.h"

namespace pictorun {

class CEmfPlusWriter {
 public:
  static constexpr uint32_t kVersion = 0xDBC01002;

  CEmfPlusWriter(int32_t width, int32_t height, bool dual = false) : emf_(width, height) {
    Plus(kPlusHeader, dual ? kPlusHeaderDual : 0, {kVersion, 1, 96, 96});
  }

  static uint32_t F(float v) {
    uint32_t w;
    std::memcpy(&w, &v, sizeof w);
    return w;
  }

  // An EMF+ record with the words as its data.
  CEmfPlusWriter& Plus(uint16_t type, uint16_t flags, const std::vector<uint32_t>& words) {
    std::vector<uint8_t> data(words.size() * 4);
    if (!words.empty()) std::memcpy(data.data(), words.data(), data.size());
    return PlusBytes(type, flags, data);
  }
  CEmfPlusWriter& PlusBytes(uint16_t type, uint16_t flags, std::vector<uint8_t> data) {
    const uint32_t dataSize = uint32_t(data.size());
    data.resize((data.size() + 3) / 4 * 4);
    std::vector<uint8_t> comment;
    auto word = [&](uint32_t w) {
      for (int i = 0; i < 4; ++i) comment.push_back(uint8_t(w >> (8 * i)));
    };
    word(uint32_t(data.size()) + 16);  // the comment's data: the identifier and the record
    word(kEmfPlusSignature);
    word(type | (uint32_t(flags) << 16));
    word(uint32_t(data.size()) + 12);
    word(dataSize);
    comment.insert(comment.end(), data.begin(), data.end());
    emf_.Bytes(kEmrGdiComment, comment);
    return *this;
  }
  CEmfWriter& Classic() { return emf_; }
  std::vector<uint8_t> Finish() {
    Plus(kPlusEndOfFile, 0, {});
    return emf_.Finish();
  }

  CEmfPlusWriter& Object(uint8_t id, uint8_t type, const std::vector<uint32_t>& words) {
    return Plus(kPlusObject, uint16_t((type << 8) | id), words);
  }
  CEmfPlusWriter& SolidBrush(uint8_t id, uint32_t argb) { return Object(id, kPlusBrushObject, {kVersion, 0, argb}); }
  // A pen of the width in world units, painted in the colour; `optional` are
  // the pen's optional fields the flags announce.
  CEmfPlusWriter& Pen(uint8_t id, float width, uint32_t argb, uint32_t flags = 0,
                      const std::vector<uint32_t>& optional = {}) {
    std::vector<uint32_t> words{kVersion, 0, flags, kPlusUnitWorld, F(width)};
    words.insert(words.end(), optional.begin(), optional.end());
    words.insert(words.end(), {kVersion, 0, argb});
    return Object(id, kPlusPenObject, words);
  }
  // A path of float points, each with its type byte.
  CEmfPlusWriter& Path(uint8_t id, const std::vector<std::pair<float, float>>& points, const std::vector<uint8_t>& types) {
    return Object(id, kPlusPathObject, PathWords(points, types));
  }
  static std::vector<uint32_t> PathWords(const std::vector<std::pair<float, float>>& points,
                                         const std::vector<uint8_t>& types) {
    std::vector<uint32_t> words{kVersion, uint32_t(points.size()), 0};
    for (const auto& [x, y] : points) words.insert(words.end(), {F(x), F(y)});
    std::vector<uint8_t> bytes = types;
    bytes.resize((bytes.size() + 3) / 4 * 4);
    for (size_t i = 0; i < bytes.size(); i += 4)
      words.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (uint32_t(bytes[i + 3]) << 24));
    return words;
  }
  // Rectangles filled with a colour.
  CEmfPlusWriter& FillRects(uint32_t argb, const std::vector<std::vector<float>>& rects) {
    std::vector<uint32_t> words{argb, uint32_t(rects.size())};
    for (const std::vector<float>& r : rects)
      for (float v : r) words.push_back(F(v));
    return Plus(kPlusFillRects, kPlusColourBrush, words);
  }
  CEmfPlusWriter& FillRect(uint32_t argb, float x, float y, float width, float height) {
    return FillRects(argb, {{x, y, width, height}});
  }

 private:
  CEmfWriter emf_;
};

}  // namespace pictorun
