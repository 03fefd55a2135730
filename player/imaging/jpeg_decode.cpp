#include "player/imaging/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include <jpeglib.h>

#include "player/imaging/image_error.h"
#include "player/imaging/image_file.h"

namespace pictorun {
namespace {

// A complete Huffman-coded file spends at least one bit on every 8x8 block of
// its first component, so a header claiming more pixels than this per byte of
// input describes data that is not there. Pictures up to a photograph's size
// are decoded all the same: a file cut short shows what arrived and grey
// below, as libjpeg pads it; only larger claims must be backed by data.
constexpr uint64_t kMaxPixelsPerInputByte = 512;
constexpr uint64_t kPixelsDecodedWhateverTheSize = 8'000'000;
// Progressive files use a few dozen scans; thousands of them only burn time.
constexpr int kMaxScans = 500;

struct CJpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// Everything with a destructor lives here, outside the frame that setjmp
// marks, so the jump back from a fatal decoder error skips no destructor.
struct CJpegDecodeState {
  jpeg_decompress_struct cinfo{};
  CJpegErrorManager error{};
  jpeg_progress_mgr progress{};
  std::vector<uint8_t> scanline;
  std::optional<CImageBuffer> image;
  ImageError failure = ImageError::kJpeg;
};

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<CJpegErrorManager*>(cinfo->err)->jump, 1);
}

// There is no debugger output on this platform to send warnings to, and
// standard error belongs to the player's own notices.
void IgnoreMessage(j_common_ptr, int) {}

void LimitScans(j_common_ptr cinfo) {
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) JumpBack(cinfo);
}

// Greyscale stays one channel and is expanded here; CMYK and YCCK come out as
// CMYK, which libjpeg cannot turn into RGB itself.
void ChooseOutputColours(jpeg_decompress_struct& cinfo) {
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE: cinfo.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: cinfo.out_color_space = JCS_CMYK; break;
    default: cinfo.out_color_space = JCS_RGB; break;
  }
}

uint8_t Scale(unsigned a, unsigned b) { return uint8_t((a * b + 127) / 255); }

// A greyscale or CMYK scanline as an RGB row.
void StoreScanline(const jpeg_decompress_struct& cinfo, const uint8_t* in, uint8_t* out) {
  const size_t width = cinfo.output_width;
  if (cinfo.out_color_components == 1) {
    for (size_t x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = in[x];
  } else {
    // Files with an Adobe marker (all that Photoshop writes) store CMYK
    // inverted, so each byte is already 255 minus the ink.
    const bool inverted = cinfo.saw_Adobe_marker;
    for (size_t x = 0; x < width; ++x, in += 4, out += 3) {
      const unsigned k = inverted ? in[3] : 255 - in[3];
      for (int c = 0; c < 3; ++c) out[c] = Scale(inverted ? in[c] : 255 - in[c], k);
    }
  }
}

// The whole libjpeg conversation, inside one setjmp frame.
bool RunDecoder(CJpegDecodeState& s, std::FILE* file, const uint8_t* data, uint64_t size) {
  if (setjmp(s.error.jump)) return false;
  jpeg_create_decompress(&s.cinfo);
  if (file) {
    jpeg_stdio_src(&s.cinfo, file);
  } else {
    jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
  }
  s.cinfo.progress = &s.progress;
  jpeg_read_header(&s.cinfo, TRUE);
  ChooseOutputColours(s.cinfo);

  const uint64_t pixels = uint64_t(s.cinfo.image_width) * s.cinfo.image_height;
  if (pixels > kPixelsDecodedWhateverTheSize && pixels > size * kMaxPixelsPerInputByte) return false;
  s.image = AllocateImage(s.cinfo.image_width, s.cinfo.image_height);
  if (!s.image) {
    s.failure = ImageError::kMemory;
    return false;
  }
  jpeg_start_decompress(&s.cinfo);
  if (s.cinfo.output_width != s.cinfo.image_width || s.cinfo.output_height != s.cinfo.image_height ||
      (s.cinfo.out_color_components != 1 && s.cinfo.out_color_components != 3 &&
       s.cinfo.out_color_components != 4)) {
    return false;
  }
  // RGB rows are decoded where they belong; others are converted from a scanline.
  const bool direct = s.cinfo.out_color_components == 3;
  if (!direct) s.scanline.resize(size_t(s.cinfo.output_width) * size_t(s.cinfo.out_color_components));
  while (s.cinfo.output_scanline < s.cinfo.output_height) {
    const JDIMENSION y = s.cinfo.output_scanline;
    JSAMPROW row = direct ? s.image->Row(int32_t(y)) : s.scanline.data();
    if (jpeg_read_scanlines(&s.cinfo, &row, 1) != 1) return false;
    if (!direct) StoreScanline(s.cinfo, row, s.image->Row(int32_t(y)));
  }
  jpeg_finish_decompress(&s.cinfo);
  return true;
}

std::optional<CImageBuffer> DecodeJpeg(std::FILE* file, const uint8_t* data, uint64_t size) {
  auto state = std::make_unique<CJpegDecodeState>();
  CJpegDecodeState& s = *state;
  s.cinfo.err = jpeg_std_error(&s.error.pub);
  s.error.pub.error_exit = JumpBack;
  s.error.pub.emit_message = IgnoreMessage;
  s.progress.progress_monitor = LimitScans;
  bool decoded = false;
  try {
    decoded = RunDecoder(s, file, data, size);
  } catch (const std::bad_alloc&) {
    s.failure = ImageError::kMemory;
  }
  jpeg_destroy_decompress(&s.cinfo);
  if (!decoded) {
    SetImageError(s.failure);
    return std::nullopt;
  }
  SetImageError(ImageError::kNone);
  return std::move(s.image);
}

}  // namespace

std::optional<CImageBuffer> DecodeJpegMemory(const uint8_t* data, size_t size) {
  if (!data || size == 0) {
    SetImageError(ImageError::kArgument);
    return std::nullopt;
  }
  return DecodeJpeg(nullptr, data, size);
}

std::optional<CImageBuffer> DecodeJpegFile(const std::string& path) {
  if (path.empty()) {
    SetImageError(ImageError::kArgument);
    return std::nullopt;
  }
  CImageFile file;
  if (!file.Open(path)) {
    SetImageError(ImageError::kOpen);
    return std::nullopt;
  }
  return DecodeJpeg(file.Handle(), nullptr, file.Size());
}

}  // namespace pictorun
