/*
 * Makes the inputs of the imaging tests: JPEG bytes compressed in memory with libjpeg, small
 * pictures, and files in the temporary folder. WriteTempFile takes its path from TempPath, which
 * builds the name from the running test, so both work only inside a test.
 */
#include "player/imaging/tests/fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <jpeglib.h>

namespace pictorun::testing {

std::vector<uint8_t> EncodeJpeg(int width, int height, JpegColours colours,
                                const std::vector<uint8_t>& samples) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  // The standard handler ends the process on a fatal error, so a bad fixture stops the test
  // program at once.
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long out_size = 0;
  // Starting from a null pointer, libjpeg allocates the output itself and stores the final address
  // and size on finishing; the caller has to free it.
  jpeg_mem_dest(&cinfo, &out, &out_size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  switch (colours) {
    case JpegColours::kRgb: cinfo.input_components = 3; cinfo.in_color_space = JCS_RGB; break;
    case JpegColours::kGrey: cinfo.input_components = 1; cinfo.in_color_space = JCS_GRAYSCALE; break;
    case JpegColours::kCmyk: cinfo.input_components = 4; cinfo.in_color_space = JCS_CMYK; break;
  }
  // Picks its settings from the input colour space, so it must follow the switch and come before
  // the quality.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = size_t(width) * size_t(cinfo.input_components);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg takes rows without const but only reads them when compressing.
    JSAMPROW row = const_cast<uint8_t*>(samples.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> bytes(out, out + out_size);
  std::free(out);
  return bytes;
}

CImageBuffer SolidImage(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
  CImageBuffer image{width, height, {}};
  for (int32_t i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {r, g, b});
  return image;
}

CImageBuffer MakeImage(int32_t width, int32_t height, std::vector<uint8_t> pixels) {
  return CImageBuffer{width, height, std::move(pixels)};
}

std::string TempPath(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = std::string(test->test_suite_name()) + "_" + test->name() + "_" + name;
  // Parameterised tests have slashes in their names, which would otherwise point into folders that
  // do not exist.
  for (char& c : unique) {
    if (c == '/') c = '_';
  }
  return ::testing::TempDir() + "pictorun_imaging_" + unique;
}

std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = TempPath(name);
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

}  // namespace pictorun::testing
