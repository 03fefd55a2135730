#pragma once
// Writes small enhanced metafiles for tests: a header for a picture of
// width x height logical units on a reference device of one pixel per
// millimetre, then records given as 32-bit words, then the end record.

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "player/draw/log_font.h"
#include "player/present/metafile_records.h"

namespace pictorun {

// How a text record draws: its options, rectangle and graphics mode (1
// compatible, 2 advanced).
struct CEmfTextHow {
  uint32_t options = 0;
  std::vector<int32_t> rect = {0, 0, 0, 0};
  uint32_t graphicsMode = 1;
};

class CEmfWriter {
 public:
  CEmfWriter(int32_t width, int32_t height) {
    Record(kEmrHeader, {0, 0, uint32_t(width - 1), uint32_t(height - 1),  // bounds
                        0, 0, uint32_t(width * 100), uint32_t(height * 100),  // frame, 0.01 mm
                        kEmfSignature, 0x10000, 0, 0, 16, 0, 0, 0, 1000, 1000, 1000, 1000});
  }

  // A record of the type with the words after its type and size.
  CEmfWriter& Record(uint32_t type, std::initializer_list<uint32_t> words) {
    return Record(type, std::vector<uint32_t>(words));
  }
  CEmfWriter& Record(uint32_t type, const std::vector<uint32_t>& words) {
    std::vector<uint8_t> body(words.size() * 4);
    if (!words.empty()) std::memcpy(body.data(), words.data(), body.size());
    return Bytes(type, body);
  }
  // A record with a body of bytes, padded to whole words.
  CEmfWriter& Bytes(uint32_t type, std::vector<uint8_t> body) {
    body.resize((body.size() + 3) / 4 * 4);
    Word(type);
    Word(uint32_t(body.size() + 8));
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    ++records_;
    return *this;
  }

  CEmfWriter& Pen(uint32_t handle, uint32_t width, uint32_t colour) {
    return Record(kEmrCreatePen, {handle, 0, width, 0, colour}).Select(handle);
  }
  CEmfWriter& Brush(uint32_t handle, uint32_t style, uint32_t colour, uint32_t hatch = 0) {
    return Record(kEmrCreateBrushIndirect, {handle, style, colour, hatch}).Select(handle);
  }
  // A font of the height (negative: character height), face and character
  // set, selected.
  CEmfWriter& Font(uint32_t handle, int32_t height, const std::u16string& face, uint8_t charSet = 0) {
    CLogFont font;
    font.height = height;
    font.faceName = std::string(face.begin(), face.end());
    font.charSet = charSet;
    font.pitchAndFamily = 0;
    return Font(handle, font);
  }
  // A font with every field given (an ASCII face name), selected.
  CEmfWriter& Font(uint32_t handle, const CLogFont& f) {
    std::vector<uint32_t> words{handle, uint32_t(f.height), uint32_t(f.width), uint32_t(f.escapement),
                                uint32_t(f.orientation), uint32_t(f.weight),
                                f.italic | (uint32_t(f.underline) << 8) | (uint32_t(f.strikeOut) << 16) |
                                    (uint32_t(f.charSet) << 24),
                                f.outPrecision | (uint32_t(f.clipPrecision) << 8) | (uint32_t(f.quality) << 16) |
                                    (uint32_t(f.pitchAndFamily) << 24)};
    std::u16string name(f.faceName.begin(), f.faceName.end());
    name.resize(32);
    for (size_t i = 0; i < name.size(); i += 2) words.push_back(name[i] | (uint32_t(name[i + 1]) << 16));
    return Record(kEmrExtCreateFontIndirectW, words).Select(handle);
  }
  CEmfWriter& Select(uint32_t handle) { return Record(kEmrSelectObject, {handle}); }
  CEmfWriter& Rect(uint32_t type, int32_t l, int32_t t, int32_t r, int32_t b) {
    return Record(type, {uint32_t(l), uint32_t(t), uint32_t(r), uint32_t(b)});
  }
  // A polygon, polyline or Bezier record with 32-bit points.
  CEmfWriter& Poly(uint32_t type, const std::vector<std::pair<int32_t, int32_t>>& points) {
    std::vector<uint32_t> words{0, 0, 0, 0, uint32_t(points.size())};
    for (const auto& [x, y] : points) words.insert(words.end(), {uint32_t(x), uint32_t(y)});
    return Record(type, words);
  }
  // ExtTextOutW at (x, y) with the current alignment; advances when given
  // (pairs with the vertical-advance option).
  CEmfWriter& Text(int32_t x, int32_t y, const std::u16string& text, const std::vector<int32_t>& dx = {},
                   const CEmfTextHow& how = {}) {
    const uint32_t stringAt = 76, dxAt = stringAt + uint32_t(text.size() * 2 + 3) / 4 * 4;
    std::vector<uint32_t> words{0, 0, 0, 0, how.graphicsMode, 0, 0, uint32_t(x), uint32_t(y), uint32_t(text.size()),
                                stringAt, how.options};
    for (int32_t edge : how.rect) words.push_back(uint32_t(edge));
    words.push_back(dx.empty() ? 0 : dxAt);
    AppendUnits(words, text);
    for (int32_t d : dx) words.push_back(uint32_t(d));
    return Record(kEmrExtTextOutW, words);
  }
  // SmallTextOut at (x, y): wide characters, or bytes with the small-characters option.
  CEmfWriter& SmallText(int32_t x, int32_t y, const std::u16string& text, const CEmfTextHow& how = {}) {
    std::vector<uint32_t> words{uint32_t(x), uint32_t(y), uint32_t(text.size()), how.options, how.graphicsMode, 0, 0};
    if ((how.options & 0x100) == 0)
      for (int32_t edge : how.rect) words.push_back(uint32_t(edge));
    if ((how.options & 0x200) != 0) {
      std::vector<uint8_t> body(words.size() * 4);
      std::memcpy(body.data(), words.data(), body.size());
      body.insert(body.end(), text.begin(), text.end());
      return Bytes(kEmrSmallTextOut, body);
    }
    AppendUnits(words, text);
    return Record(kEmrSmallTextOut, words);
  }
  // A bottom-up bitmap of 1, 8, 24 or 32 bits per pixel given top row first
  // as 0x00RRGGBB values (palette indices for 1 and 8 bits): its header and
  // palette as words, and its bits.
  struct Dib {
    std::vector<uint32_t> info;
    std::vector<uint8_t> bits;
  };
  static Dib MakeDib(int32_t width, int32_t height, uint16_t bits, const std::vector<uint32_t>& pixels,
                     const std::vector<uint32_t>& palette = {}) {
    const uint32_t stride = (uint32_t(width) * bits + 31) / 32 * 4;
    Dib dib;
    dib.bits.resize(stride * uint32_t(height));
    for (int32_t row = 0; row < height; ++row) {
      uint8_t* out = dib.bits.data() + size_t(height - 1 - row) * stride;
      for (int32_t col = 0; col < width; ++col) {
        const uint32_t p = pixels[size_t(row) * width + col];
        if (bits == 1) out[col / 8] |= uint8_t((p & 1) << (7 - col % 8));
        else if (bits == 8) out[col] = uint8_t(p);
        else std::memcpy(out + size_t(col) * (bits / 8), &p, bits / 8);
      }
    }
    dib.info = {40, uint32_t(width), uint32_t(height), 1u | (uint32_t(bits) << 16), 0, uint32_t(dib.bits.size()),
                0, 0, uint32_t(palette.size()), 0};
    dib.info.insert(dib.info.end(), palette.begin(), palette.end());
    return dib;
  }

  // A record of the words given, then a bitmap whose header and bits offsets
  // and sizes are the words at `offsetsAt` (0 for the type) on.
  CEmfWriter& WithDib(uint32_t type, std::vector<uint32_t> words, size_t offsetsAt, const Dib& dib) {
    const uint32_t bmiAt = 8 + uint32_t(words.size()) * 4, bmiSize = uint32_t(dib.info.size()) * 4;
    words[offsetsAt - 2] = bmiAt;
    words[offsetsAt - 1] = bmiSize;
    words[offsetsAt] = bmiAt + bmiSize;
    words[offsetsAt + 1] = uint32_t(dib.bits.size());
    words.insert(words.end(), dib.info.begin(), dib.info.end());
    std::vector<uint8_t> body(words.size() * 4);
    std::memcpy(body.data(), words.data(), body.size());
    body.insert(body.end(), dib.bits.begin(), dib.bits.end());
    return Bytes(type, body);
  }

  // A bitmap whose bits are a JPEG (compression 4) or PNG (5) file.
  static Dib EmbeddedDib(int32_t width, int32_t height, uint32_t compression, std::vector<uint8_t> file) {
    Dib dib;
    dib.info = {40, uint32_t(width), uint32_t(height), 1, compression, uint32_t(file.size()), 0, 0, 0, 0};
    dib.bits = std::move(file);
    return dib;
  }

  // StretchDIBits of the whole of a bitmap of width x height onto (x, y, w, h).
  CEmfWriter& StretchDib(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height, const Dib& dib,
                         uint32_t rop = kRopSrcCopy) {
    return WithDib(kEmrStretchDiBits,
                   {0, 0, 0, 0, uint32_t(x), uint32_t(y), 0, 0, uint32_t(width), uint32_t(height), 0, 0, 0, 0, 0, rop,
                    uint32_t(w), uint32_t(h)},
                   12, dib);
  }
  // The same of a bitmap made by MakeDib.
  CEmfWriter& StretchDib(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height, uint16_t bits,
                         const std::vector<uint32_t>& pixels, const std::vector<uint32_t>& palette = {},
                         uint32_t rop = kRopSrcCopy) {
    return StretchDib(x, y, w, h, width, height, MakeDib(width, height, bits, pixels, palette), rop);
  }

  // StretchBlt of the whole of a bitmap made by MakeDib onto (x, y, w, h).
  CEmfWriter& StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop, int32_t width, int32_t height,
                         const Dib& dib) {
    const uint32_t one = 0x3F800000;  // 1.0f
    return WithDib(kEmrStretchBlt,
                   {0, 0, 0, 0, uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h), rop, 0, 0, one, 0, 0, one, 0, 0, 0,
                    0, 0, 0, 0, 0, uint32_t(width), uint32_t(height)},
                   21, dib);
  }

  // A pattern brush of a bitmap (monochrome: its bits pick the text or
  // background colour), selected.
  CEmfWriter& PatternBrush(uint32_t handle, bool mono, const Dib& dib) {
    WithDib(mono ? kEmrCreateMonoBrush : kEmrCreateDibPatternBrushPt, {handle, 0, 0, 0, 0, 0}, 4, dib);
    return Select(handle);
  }

  // An extended pen of the style bits, width, brush style, colour and hatch,
  // with dash entries and a pattern bitmap when given, selected.
  CEmfWriter& ExtPen(uint32_t handle, uint32_t style, uint32_t width, uint32_t brushStyle, uint32_t colour,
                     uint32_t hatch = 0, const std::vector<uint32_t>& entries = {}, const Dib* dib = nullptr) {
    std::vector<uint32_t> words{handle, 0, 0, 0, 0, style, width, brushStyle, colour, hatch, uint32_t(entries.size())};
    words.insert(words.end(), entries.begin(), entries.end());
    if (dib) WithDib(kEmrExtCreatePen, words, 3, *dib);
    else Record(kEmrExtCreatePen, words);
    return Select(handle);
  }

  // A gradient of 16-bit colours {x, y, red, green, blue} over rectangles
  // (mode 0 across, 1 down) or triangles (2) of the vertex numbers given.
  CEmfWriter& Gradient(uint32_t mode, const std::vector<std::array<int32_t, 5>>& vertices,
                       const std::vector<uint32_t>& shapes) {
    const uint32_t corners = mode == 2 ? 3 : 2;
    std::vector<uint32_t> words{0, 0, 0, 0, uint32_t(vertices.size()), uint32_t(shapes.size() / corners), mode};
    for (const auto& v : vertices)
      words.insert(words.end(), {uint32_t(v[0]), uint32_t(v[1]), uint32_t(v[2]) | (uint32_t(v[3]) << 16), uint32_t(v[4])});
    words.insert(words.end(), shapes.begin(), shapes.end());
    return Record(kEmrGradientFill, words);
  }

  // The metafile with its end record; the header counts bytes and records.
  std::vector<uint8_t> Finish() {
    Record(kEmrEof, {0, 16, 20});
    std::vector<uint8_t> out = bytes_;
    const uint32_t size = uint32_t(out.size()), records = uint32_t(records_);
    std::memcpy(out.data() + 48, &size, 4);
    std::memcpy(out.data() + 52, &records, 4);
    return out;
  }

 private:
  static void AppendUnits(std::vector<uint32_t>& words, const std::u16string& text) {
    std::vector<uint16_t> units(text.begin(), text.end());
    units.resize((units.size() + 1) / 2 * 2);
    for (size_t i = 0; i < units.size(); i += 2) words.push_back(units[i] | (uint32_t(units[i + 1]) << 16));
  }
  void Word(uint32_t w) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(w >> (8 * i)));
  }

  std::vector<uint8_t> bytes_;
  size_t records_ = 0;
};

}  // namespace pictorun
