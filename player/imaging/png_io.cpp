/*
 * Turns PNG data into pixels and RGB pictures into PNG bytes through libpng. Both decoders go
 * through DecodePng, which leaves red, green, blue and alpha bytes in a CPngReadState; ReadPng
 * then composes them over black, while DecodePngMemory hands them out as they are. An error inside
 * libpng jumps to the setjmp mark in RunReader or RunWriter, which then returns false. The libpng
 * structures and vectors belong to frames further out, so they are released in the ordinary way,
 * and running out of memory also ends as none.
 */
#include "player/imaging/png_io.h"

#include <csetjmp>
#include <memory>
#include <cstdio>
#include <new>
#include <vector>

#include <png.h>

#include "player/imaging/byte_source.h"
#include "player/imaging/image_file.h"

namespace pictorun {
namespace {

// Deflate expands at most about 1032 times; a header asking for more row data
// than that describes rows the file cannot hold.
constexpr uint64_t kMaxInflateRatio = 1032;

// libpng requires that its error handler does not return. The 1 becomes the result of setjmp,
// which sends the marked function into its failure branch.
[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings concern ancillary chunks; the pixels are still good.
void IgnoreWarning(png_structp, png_const_charp) {}

// Everything with a destructor lives here, outside the frames that setjmp
// marks, so a jump back from libpng skips no destructor.
struct CPngReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<uint8_t> rgba;
  // Pointers into rgba, so rgba must not be resized once they are set.
  std::vector<png_bytep> rows;
  png_uint_32 width = 0, height = 0;
  // Also runs after a partial set-up: libpng accepts null pointers here.
  ~CPngReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct CPngWriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~CPngWriteState() { png_destroy_write_struct(&png, &info); }
};

// Adding 127 before the division rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) /
// 255 = 100. Alpha 255 returns the colour unchanged and alpha 0 gives 0.
uint8_t OverBlack(uint8_t colour, uint8_t alpha) { return uint8_t((colour * alpha + 127) / 255); }

void ReadFromSource(png_structp png, png_bytep data, png_size_t size) {
  if (!static_cast<CByteSource*>(png_get_io_ptr(png))->Read(data, size)) png_error(png, "file ends early");
}

// Decodes the whole picture into s.rgba as red, green, blue, alpha bytes.
bool RunReader(CPngReadState& s, CByteSource& source) {
  if (setjmp(png_jmpbuf(s.png))) return false;
  png_set_read_fn(s.png, &source, ReadFromSource);
  png_read_info(s.png, s.info);
  const png_uint_32 width = png_get_image_width(s.png, s.info);
  const png_uint_32 height = png_get_image_height(s.png, s.info);
  if (!ImageSizeAllowed(width, height)) return false;
  // Has to come before the buffers are sized, so that a tiny file with a huge header costs no
  // memory. A 1000-byte source may claim at most 1,032,000 bytes of rows.
  if (uint64_t(png_get_rowbytes(s.png, s.info)) * height > source.Size() * kMaxInflateRatio) return false;

  // Whatever the file holds arrives as 8-bit red, green, blue, alpha.
  png_set_expand(s.png);
  png_set_scale_16(s.png);
  png_set_gray_to_rgb(s.png);
  // The opaque 0xFF goes only to pictures that have no alpha after the expansion.
  png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(s.png);
  // Needed after the conversions are chosen: from here on the row size describes converted rows,
  // which the next check holds to four bytes a pixel, the spacing of the row pointers.
  png_read_update_info(s.png, s.info);
  if (png_get_rowbytes(s.png, s.info) != size_t(width) * 4) return false;

  // A failed allocation here throws with no libpng frame on the stack, so it passes up to the
  // catch of the public function.
  s.rgba.resize(size_t(width) * height * 4);
  s.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) s.rows[y] = s.rgba.data() + size_t(y) * width * 4;
  png_read_image(s.png, s.rows.data());
  s.width = width;
  s.height = height;
  return true;
}

// The decoded state of a PNG, or none.
std::unique_ptr<CPngReadState> DecodePng(CByteSource& source) {
  auto state = std::make_unique<CPngReadState>();
  state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
  if (!state->png) return nullptr;
  state->info = png_create_info_struct(state->png);
  if (!state->info || !RunReader(*state, source)) return nullptr;
  return state;
}

void AppendToBuffer(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  // No exception may cross libpng's C frames: running out of memory ends the picture instead.
  try {
    out->insert(out->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}
void NoFlush(png_structp) {}

bool RunWriter(CPngWriteState& s, std::vector<uint8_t>& out, const CImageBuffer& image) {
  if (setjmp(png_jmpbuf(s.png))) return false;
  png_set_write_fn(s.png, &out, AppendToBuffer, NoFlush);
  png_set_IHDR(s.png, s.info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(s.png, s.info);
  for (int32_t y = 0; y < image.height; ++y) png_write_row(s.png, image.Row(y));
  // Writes the closing chunk, without which the file would be incomplete.
  png_write_end(s.png, nullptr);
  return true;
}

}  // namespace

std::optional<CImageBuffer> ReadPng(const std::string& path) {
  CImageFile file;
  if (!file.Open(path)) return std::nullopt;
  try {
    CFileSource source(file.Handle(), file.Size());
    const std::unique_ptr<CPngReadState> state = DecodePng(source);
    if (!state) return std::nullopt;
    CImageBuffer image{int32_t(state->width), int32_t(state->height),
                       std::vector<uint8_t>(size_t(state->width) * state->height * 3)};
    uint8_t* out = image.pixels.data();
    for (size_t i = 0; i < state->rgba.size(); i += 4, out += 3) {
      for (int c = 0; c < 3; ++c) out[c] = OverBlack(state->rgba[i + c], state->rgba[i + 3]);
    }
    return image;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<CRgbaImage> DecodePngMemory(const uint8_t* data, size_t size) {
  try {
    CMemorySource source(data, size);
    const std::unique_ptr<CPngReadState> state = DecodePng(source);
    if (!state) return std::nullopt;
    return CRgbaImage{int32_t(state->width), int32_t(state->height), std::move(state->rgba)};
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<std::vector<uint8_t>> EncodePng(const CImageBuffer& image) {
  if (!image.Valid()) return std::nullopt;
  try {
    CPngWriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
    if (!state.png) return std::nullopt;
    state.info = png_create_info_struct(state.png);
    // Declared here and not in RunWriter, so a jump back skips no destructor; a half-written
    // picture is dropped with it.
    std::vector<uint8_t> out;
    if (!state.info || !RunWriter(state, out, image)) return std::nullopt;
    return out;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace pictorun
