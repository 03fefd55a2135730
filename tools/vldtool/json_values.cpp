/*
 * Converts between bytes and the text forms used in JSON, and reads and writes whole files for the
 * commands. The encoders build their result in memory, while the decoders and file helpers report
 * bad input or a failed access by throwing, so callers need a handler rather than a status check.
 */
#include "tools/vldtool/json_values.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "player/platform/safe_file.h"

namespace pictorun {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes; missing bytes count as
// zero and their places become '='. The single byte 0x41 gives indexes 16 and 16, so "QQ==".
std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// Collects 6 bits per character and emits a byte once 8 are there. "QQ==" gives 12 bits: the top 8
// are 0x41, and the 4 left over are dropped. Padding and line breaks are skipped wherever they
// stand.
std::vector<uint8_t> Base64Decode(const std::string& text) {
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
    int v = Base64Value(c);
    if (v < 0) throw std::invalid_argument("not base64");
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // The accumulator is not cleared; the cast keeps the low 8 bits, and older ones shift out at
      // the top.
      out.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  return out;
}

std::string HashHex(const uint8_t* data, size_t size) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

Json ColourToJson(ColorRef colour) {
  // A value with anything in its top byte does not fit six digits, so it stays a number.
  if (colour >> 24) return colour;
  char buf[8];
  // Red sits in the lowest byte, so 0x0000FF prints as "#FF0000".
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return buf;
}

ColorRef ColourFromJson(const Json& value) {
  if (value.is_number_unsigned() || value.is_number_integer()) return value.get<uint32_t>();
  std::string s = value.get<std::string>();
  if (s.size() != 7 || s[0] != '#') throw std::invalid_argument("a colour is \"#RRGGBB\" or a number");
  unsigned long rgb = std::stoul(s.substr(1), nullptr, 16);
  return Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // In blocks: a player program of tens of megabytes is read byte by byte far more slowly.
  std::vector<uint8_t> bytes;
  std::vector<char> block(1 << 16);
  // The last, short read fails but still delivers bytes, hence the gcount test: 70000 bytes arrive
  // as 65536 and then 4464.
  while (in.read(block.data(), std::streamsize(block.size())) || in.gcount() > 0)
    bytes.insert(bytes.end(), block.begin(), block.begin() + in.gcount());
  // Reaching the end sets only the eof and fail bits; bad means a real read error.
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (!WriteFileSafely(path, bytes, &error)) throw std::runtime_error("cannot write " + path + ": " + error);
}

}  // namespace pictorun
