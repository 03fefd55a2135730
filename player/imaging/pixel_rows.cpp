#include "player/imaging/pixel_rows.h"

#include <algorithm>
#include <cstring>

#include "player/imaging/image_blend.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PICTORUN_PIXEL_SHUFFLES 1
#endif

namespace pictorun {
namespace {

#ifdef PICTORUN_PIXEL_SHUFFLES

// Four pixels (12 bytes, 16 read) as four surface words.
__attribute__((target("ssse3"))) inline __m128i FourWords(const uint8_t* p) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), order);
}

__attribute__((target("ssse3"))) inline void Store(uint32_t* out, __m128i words) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), words);
}

__attribute__((target("ssse3"))) inline __m128i Load(const uint32_t* in) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
}

// Eight pixels (24 bytes, 28 read) as eight surface words, four per lane.
__attribute__((target("avx2"))) inline __m256i EightWords(const uint8_t* p) {
  const __m256i order = _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1,  //
                                         2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12));
  return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), order);
}

__attribute__((target("avx2"))) inline void Store8(uint32_t* out, __m256i words) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), words);
}

__attribute__((target("avx2"))) inline __m256i Load8(const uint32_t* in) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
}

// Each bulk loop starts at pixel i and stops while six (or ten) pixels
// remain, so that its 16-byte reads stay inside the 3n bytes; it returns
// where it stopped.
__attribute__((target("avx2"))) int32_t CopyWide(uint32_t* out, const uint8_t* rgb, int32_t n, int32_t i) {
  for (; i + 10 <= n; i += 8) Store8(out + i, EightWords(rgb + 3 * i));
  return i;
}

__attribute__((target("ssse3"))) int32_t CopyBulk(uint32_t* out, const uint8_t* rgb, int32_t n, int32_t i) {
  for (; i + 6 <= n; i += 4) Store(out + i, FourWords(rgb + 3 * i));
  return i;
}

__attribute__((target("avx2"))) int32_t CopyKeyedWide(uint32_t* out, const uint8_t* rgb, int32_t n, int32_t i,
                                                      uint32_t keyPixel) {
  const __m256i key = _mm256_set1_epi32(int32_t(keyPixel));
  for (; i + 10 <= n; i += 8) {
    const __m256i words = EightWords(rgb + 3 * i);
    Store8(out + i, _mm256_blendv_epi8(words, Load8(out + i), _mm256_cmpeq_epi32(words, key)));
  }
  return i;
}

__attribute__((target("ssse3"))) int32_t CopyKeyedBulk(uint32_t* out, const uint8_t* rgb, int32_t n, int32_t i,
                                                       uint32_t keyPixel) {
  const __m128i key = _mm_set1_epi32(int32_t(keyPixel));
  for (; i + 6 <= n; i += 4) {
    const __m128i words = FourWords(rgb + 3 * i);
    const __m128i keyed = _mm_cmpeq_epi32(words, key);
    Store(out + i, _mm_or_si128(_mm_and_si128(keyed, Load(out + i)), _mm_andnot_si128(keyed, words)));
  }
  return i;
}

// Channels in 16-bit lanes: d * (256 - k) + s * k is at most 255 * 256.
// Keyed lanes keep the destination's colour. A key word with bits above
// the colour never equals a picture pixel, so -1 stands for no key.
__attribute__((target("avx2"))) int32_t BlendWide(uint32_t* out, const uint8_t* rgb, int32_t n, int32_t i, uint32_t k,
                                                  int32_t keyWord) {
  const __m256i zero = _mm256_setzero_si256(), colour = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i keep = _mm256_set1_epi16(int16_t(256 - k)), take = _mm256_set1_epi16(int16_t(k));
  const __m256i key = _mm256_set1_epi32(keyWord);
  if (k == 128) {
    // Half and half, the usual opacity: (d + s) >> 1 is (d & s) + ((d ^ s) >> 1)
    // byte by byte, without widening.
    const __m256i low7 = _mm256_set1_epi8(0x7F);
    for (; i + 10 <= n; i += 8) {
      const __m256i s = EightWords(rgb + 3 * i), d = Load8(out + i);
      const __m256i half = _mm256_and_si256(_mm256_srli_epi16(_mm256_xor_si256(d, s), 1), low7);
      const __m256i mixed = _mm256_blendv_epi8(_mm256_add_epi8(_mm256_and_si256(d, s), half), d, _mm256_cmpeq_epi32(s, key));
      Store8(out + i, _mm256_and_si256(mixed, colour));
    }
    return i;
  }
  for (; i + 10 <= n; i += 8) {
    const __m256i s = EightWords(rgb + 3 * i), d = Load8(out + i);
    const __m256i low = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep),
                                                           _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), take)), 8);
    const __m256i high = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep),
                                                            _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), take)), 8);
    const __m256i mixed = _mm256_blendv_epi8(_mm256_packus_epi16(low, high), d, _mm256_cmpeq_epi32(s, key));
    Store8(out + i, _mm256_and_si256(mixed, colour));
  }
  return i;
}

__attribute__((target("ssse3"))) int32_t BlendBulk(uint32_t* out, const uint8_t* rgb, int32_t n, int32_t i, uint32_t k,
                                                   int32_t keyWord) {
  const __m128i zero = _mm_setzero_si128(), colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i key = _mm_set1_epi32(keyWord);
  const __m128i keep = _mm_set1_epi16(int16_t(256 - k)), take = _mm_set1_epi16(int16_t(k));
  for (; i + 6 <= n; i += 4) {
    const __m128i s = FourWords(rgb + 3 * i), d = Load(out + i);
    const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep),
                                                     _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), take)), 8);
    const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep),
                                                      _mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), take)), 8);
    const __m128i keyed = _mm_cmpeq_epi32(s, key);
    const __m128i mixed = _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, _mm_packus_epi16(low, high)));
    Store(out + i, _mm_and_si128(mixed, colour));
  }
  return i;
}

// Four channel values (32-bit lanes) blended in doubles.
__attribute__((target("avx2"))) inline __m128i MixFour(__m128i d, __m128i s, __m256d keep, __m256d take) {
  return _mm256_cvttpd_epi32(
      _mm256_add_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(d), keep), _mm256_mul_pd(_mm256_cvtepi32_pd(s), take)));
}

// One channel of eight pixels (the byte at kByte of each word) blended as
// the plain loop blends it, trunc(d * (1 - a) + s * a) with the products and
// the sum each rounded once to a double, four lanes at a time; the results
// are back at their byte.
template <int kByte>
__attribute__((target("avx2"))) inline __m256i MixChannelWide(__m256i d, __m256i s, __m256d keep, __m256d take) {
  const __m256i pick = _mm256_setr_epi8(kByte, -1, -1, -1, kByte + 4, -1, -1, -1, kByte + 8, -1, -1, -1, kByte + 12, -1,
                                        -1, -1, kByte, -1, -1, -1, kByte + 4, -1, -1, -1, kByte + 8, -1, -1, -1,
                                        kByte + 12, -1, -1, -1);
  const __m256i dc = _mm256_shuffle_epi8(d, pick), sc = _mm256_shuffle_epi8(s, pick);
  const __m128i low = MixFour(_mm256_castsi256_si128(dc), _mm256_castsi256_si128(sc), keep, take);
  const __m128i high = MixFour(_mm256_extracti128_si256(dc, 1), _mm256_extracti128_si256(sc, 1), keep, take);
  return _mm256_slli_epi32(_mm256_set_m128i(high, low), 8 * kByte);
}

__attribute__((target("avx2"))) int32_t BlendDoubleWide(uint32_t* out, const uint8_t* rgb, int32_t n, int32_t i,
                                                        double a, int32_t keyWord) {
  const __m256d keep = _mm256_set1_pd(1 - a), take = _mm256_set1_pd(a);
  const __m256i key = _mm256_set1_epi32(keyWord), colour = _mm256_set1_epi32(0x00FFFFFF);
  for (; i + 10 <= n; i += 8) {
    const __m256i s = EightWords(rgb + 3 * i), d = Load8(out + i);
    const __m256i mixed = _mm256_or_si256(_mm256_or_si256(MixChannelWide<0>(d, s, keep, take), MixChannelWide<1>(d, s, keep, take)),
                                          MixChannelWide<2>(d, s, keep, take));
    Store8(out + i, _mm256_and_si256(_mm256_blendv_epi8(mixed, d, _mm256_cmpeq_epi32(s, key)), colour));
  }
  return i;
}

// GCC 12 takes the unset upper halves inside its own AVX-512 casts for
// uninitialised values.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Up to sixteen pixels as surface words, four per lane: the bytes are read
// under a mask (three per pixel), nothing past them; pixels left out read
// as 0.
__attribute__((target("avx512bw"))) inline __m512i SixteenWords(const uint8_t* p, int32_t pixels = 16) {
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10, 11, 12);
  const __m512i order = _mm512_broadcast_i32x4(_mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1));
  const __mmask64 bytes = (uint64_t(1) << (3 * pixels)) - 1;
  return _mm512_shuffle_epi8(_mm512_permutexvar_epi32(lanes, _mm512_maskz_loadu_epi8(bytes, p)), order);
}

// Sets the row's words to mix(picture words, words before), sixteen at a
// time. Storing part of a register under a mask is slow, so a row of
// sixteen pixels or more ends with its last sixteen, mixed from the words
// they had before and stored after the other steps: the pixels both steps
// cover come out the same either way. Only a shorter row is stored under a
// mask.
template <typename Mix>
__attribute__((target("avx512bw"))) inline void MixSixteenAtATime(uint32_t* out, const uint8_t* rgb, int32_t n, const Mix& mix) {
  if (n < 16) {
    if (n <= 0) return;
    const __mmask16 pixels = __mmask16((1u << n) - 1);
    _mm512_mask_storeu_epi32(out, pixels, mix(SixteenWords(rgb, n), _mm512_maskz_loadu_epi32(pixels, out)));
    return;
  }
  const int32_t end = n - 16;
  const __m512i last = mix(SixteenWords(rgb + 3 * end), _mm512_loadu_si512(out + end));
  for (int32_t i = 0; i < end; i += 16) _mm512_storeu_si512(out + i, mix(SixteenWords(rgb + 3 * i), _mm512_loadu_si512(out + i)));
  _mm512_storeu_si512(out + end, last);
}

struct CopyMix {
  __attribute__((target("avx512bw"))) __m512i operator()(__m512i s, __m512i) const { return s; }
};

// Pixels of the key word keep the word they had.
struct KeyedCopyMix {
  __m512i key;
  __attribute__((target("avx512bw"))) __m512i operator()(__m512i s, __m512i d) const {
    return _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(s, key), s, d);
  }
};

// Blends in whole 256ths as BlendWide does; keyed pixels keep their colour.
struct Mix256 {
  __m512i keep, take, key;
  bool half;
  __attribute__((target("avx512bw"))) __m512i operator()(__m512i s, __m512i d) const {
    const __m512i zero = _mm512_setzero_si512();
    __m512i mixed;
    if (half) {
      const __m512i low7 = _mm512_set1_epi8(0x7F);
      mixed = _mm512_add_epi8(_mm512_and_si512(d, s), _mm512_and_si512(_mm512_srli_epi16(_mm512_xor_si512(d, s), 1), low7));
    } else {
      const __m512i low = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), keep),
                                                             _mm512_mullo_epi16(_mm512_unpacklo_epi8(s, zero), take)), 8);
      const __m512i high = _mm512_srli_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), keep),
                                                              _mm512_mullo_epi16(_mm512_unpackhi_epi8(s, zero), take)), 8);
      mixed = _mm512_packus_epi16(low, high);
    }
    return _mm512_and_si512(_mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(s, key), mixed, d), _mm512_set1_epi32(0x00FFFFFF));
  }
};

// Eight channel values (32-bit lanes) blended in doubles.
__attribute__((target("avx512bw"))) inline __m256i MixEight(__m256i d, __m256i s, __m512d keep, __m512d take) {
  return _mm512_cvttpd_epi32(
      _mm512_add_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(d), keep), _mm512_mul_pd(_mm512_cvtepi32_pd(s), take)));
}

// One channel of sixteen pixels, as MixChannelWide does for eight.
template <int kByte>
__attribute__((target("avx512bw"))) inline __m512i MixChannelWidest(__m512i d, __m512i s, __m512d keep, __m512d take) {
  const __m512i pick = _mm512_broadcast_i32x4(
      _mm_setr_epi8(kByte, -1, -1, -1, kByte + 4, -1, -1, -1, kByte + 8, -1, -1, -1, kByte + 12, -1, -1, -1));
  const __m512i dc = _mm512_shuffle_epi8(d, pick), sc = _mm512_shuffle_epi8(s, pick);
  const __m256i low = MixEight(_mm512_castsi512_si256(dc), _mm512_castsi512_si256(sc), keep, take);
  const __m256i high = MixEight(_mm512_extracti64x4_epi64(dc, 1), _mm512_extracti64x4_epi64(sc, 1), keep, take);
  return _mm512_slli_epi32(_mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1), 8 * kByte);
}

// Blends in doubles as BlendDoubleWide does; keyed pixels keep their colour.
struct MixDouble {
  __m512d keep, take;
  __m512i key;
  __attribute__((target("avx512bw"))) __m512i operator()(__m512i s, __m512i d) const {
    const __m512i mixed = _mm512_or_si512(
        _mm512_or_si512(MixChannelWidest<0>(d, s, keep, take), MixChannelWidest<1>(d, s, keep, take)),
        MixChannelWidest<2>(d, s, keep, take));
    return _mm512_and_si512(_mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(s, key), mixed, d), _mm512_set1_epi32(0x00FFFFFF));
  }
};

__attribute__((target("avx512bw"))) void CopyWidest(uint32_t* out, const uint8_t* rgb, int32_t n) {
  MixSixteenAtATime(out, rgb, n, CopyMix{});
}

__attribute__((target("avx512bw"))) void CopyKeyedWidest(uint32_t* out, const uint8_t* rgb, int32_t n, uint32_t keyPixel) {
  MixSixteenAtATime(out, rgb, n, KeyedCopyMix{_mm512_set1_epi32(int32_t(keyPixel))});
}

__attribute__((target("avx512bw"))) void BlendWidest(uint32_t* out, const uint8_t* rgb, int32_t n, uint32_t k,
                                                    int32_t keyWord) {
  MixSixteenAtATime(out, rgb, n, Mix256{_mm512_set1_epi16(int16_t(256 - k)), _mm512_set1_epi16(int16_t(k)),
                                        _mm512_set1_epi32(keyWord), k == 128});
}

__attribute__((target("avx512bw"))) void BlendDoubleWidest(uint32_t* out, const uint8_t* rgb, int32_t n, double a,
                                                          int32_t keyWord) {
  MixSixteenAtATime(out, rgb, n, MixDouble{_mm512_set1_pd(1 - a), _mm512_set1_pd(a), _mm512_set1_epi32(keyWord)});
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Two channel values (the low 32-bit lanes) blended in doubles.
__attribute__((target("ssse3"))) inline __m128i MixTwo(__m128i d, __m128i s, __m128d keep, __m128d take) {
  return _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(d), keep), _mm_mul_pd(_mm_cvtepi32_pd(s), take)));
}

// The same for four pixels, two lanes at a time.
template <int kByte>
__attribute__((target("ssse3"))) inline __m128i MixChannel(__m128i d, __m128i s, __m128d keep, __m128d take) {
  const __m128i pick = _mm_setr_epi8(kByte, -1, -1, -1, kByte + 4, -1, -1, -1, kByte + 8, -1, -1, -1, kByte + 12, -1, -1, -1);
  const __m128i dc = _mm_shuffle_epi8(d, pick), sc = _mm_shuffle_epi8(s, pick);
  const __m128i low = MixTwo(dc, sc, keep, take), high = MixTwo(_mm_unpackhi_epi64(dc, dc), _mm_unpackhi_epi64(sc, sc), keep, take);
  return _mm_slli_epi32(_mm_unpacklo_epi64(low, high), 8 * kByte);
}

__attribute__((target("ssse3"))) int32_t BlendDoubleBulk(uint32_t* out, const uint8_t* rgb, int32_t n, int32_t i,
                                                         double a, int32_t keyWord) {
  const __m128d keep = _mm_set1_pd(1 - a), take = _mm_set1_pd(a);
  const __m128i key = _mm_set1_epi32(keyWord), colour = _mm_set1_epi32(0x00FFFFFF);
  for (; i + 6 <= n; i += 4) {
    const __m128i s = FourWords(rgb + 3 * i), d = Load(out + i);
    const __m128i mixed = _mm_or_si128(_mm_or_si128(MixChannel<0>(d, s, keep, take), MixChannel<1>(d, s, keep, take)),
                                       MixChannel<2>(d, s, keep, take));
    const __m128i keyed = _mm_cmpeq_epi32(s, key);
    Store(out + i, _mm_and_si128(_mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, mixed)), colour));
  }
  return i;
}

// Runs the shuffle loops over the whole row: the last few pixels, which the
// loops leave because their reads would pass the row's end, go through
// copies padded to whole steps.
template <typename Loops>
void ShuffleRow(uint32_t* out, const uint8_t* rgb, int32_t n, Loops loops) {
  const int32_t i = loops(out, rgb, n, 0);
  if (const int32_t rest = n - i; rest > 0) {
    // At most nine pixels remain. The padded row is the shortest whose
    // steps of four cover them, plus the two pixels the last read needs:
    // at most fourteen, of which the loops take twelve.
    uint8_t bytes[16 * 3] = {};
    uint32_t words[16] = {};
    // Pixel by pixel: a library call for a few bytes costs more than the copy.
    for (int32_t r = 0; r < rest; ++r) {
      std::memcpy(bytes + 3 * r, rgb + 3 * (size_t(i) + r), 3);
      words[r] = out[i + r];
    }
    loops(words, bytes, (rest + 3) / 4 * 4 + 2, 0);
    for (int32_t r = 0; r < rest; ++r) out[i + r] = words[r];
  }
}

#endif

PixelLoops& ChosenLoops() {
  static PixelLoops chosen = FastestPixelLoops();
  return chosen;
}

// Channel by channel, as the rule is written.
uint32_t MixPixelsAt(uint32_t d, uint32_t s, double a) {
  uint32_t word = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double kept = double((d >> shift) & 0xFF) * (1 - a), taken = double((s >> shift) & 0xFF) * a;
    word |= uint32_t(uint8_t(kept + taken)) << shift;
  }
  return word;
}

}  // namespace

PixelLoops FastestPixelLoops() {
#ifdef PICTORUN_PIXEL_SHUFFLES
  if (__builtin_cpu_supports("avx512bw")) return PixelLoops::kWidestShuffles;
  if (__builtin_cpu_supports("avx2")) return PixelLoops::kWideShuffles;
  if (__builtin_cpu_supports("ssse3")) return PixelLoops::kShuffles;
#endif
  return PixelLoops::kPlain;
}

bool UsePixelLoops(PixelLoops loops) {
  if (loops > FastestPixelLoops()) return false;
  ChosenLoops() = loops;
  return true;
}

void CopyRgbRow(uint32_t* out, const uint8_t* rgb, int32_t n) {
#ifdef PICTORUN_PIXEL_SHUFFLES
  if (const PixelLoops loops = ChosenLoops(); loops == PixelLoops::kWidestShuffles) {
    CopyWidest(out, rgb, n);
    return;
  } else if (loops != PixelLoops::kPlain) {
    ShuffleRow(out, rgb, n, [wide = loops >= PixelLoops::kWideShuffles](uint32_t* o, const uint8_t* p, int32_t m, int32_t i) {
      if (wide) i = CopyWide(o, p, m, i);
      return CopyBulk(o, p, m, i);
    });
    return;
  }
#endif
  for (int32_t i = 0; i < n; ++i) out[i] = PixelOfThree(rgb + 3 * i);
}

void CopyRgbRowKeyed(uint32_t* out, const uint8_t* rgb, int32_t n, uint32_t keyPixel) {
#ifdef PICTORUN_PIXEL_SHUFFLES
  if (const PixelLoops loops = ChosenLoops(); loops == PixelLoops::kWidestShuffles) {
    CopyKeyedWidest(out, rgb, n, keyPixel);
    return;
  } else if (loops != PixelLoops::kPlain) {
    ShuffleRow(out, rgb, n, [wide = loops >= PixelLoops::kWideShuffles, keyPixel](uint32_t* o, const uint8_t* p, int32_t m,
                                                                                  int32_t i) {
      if (wide) i = CopyKeyedWide(o, p, m, i, keyPixel);
      return CopyKeyedBulk(o, p, m, i, keyPixel);
    });
    return;
  }
#endif
  for (int32_t i = 0; i < n; ++i)
    if (const uint32_t pixel = PixelOfThree(rgb + 3 * i); pixel != keyPixel) out[i] = pixel;
}

void BlendRgbRow(uint32_t* out, const uint8_t* rgb, int32_t n, double a, std::optional<uint32_t> keyPixel) {
  // An opacity of whole 256ths blends exactly in integers (see OpacityIn256ths).
  const std::optional<uint32_t> k = OpacityIn256ths(a);
#ifdef PICTORUN_PIXEL_SHUFFLES
  if (const PixelLoops loops = ChosenLoops(); loops != PixelLoops::kPlain) {
    const int32_t keyWord = keyPixel ? int32_t(*keyPixel) : -1;
    if (loops == PixelLoops::kWidestShuffles) {
      if (k)
        BlendWidest(out, rgb, n, *k, keyWord);
      else
        BlendDoubleWidest(out, rgb, n, a, keyWord);
      return;
    }
    const bool wide = loops >= PixelLoops::kWideShuffles;
    if (k) {
      ShuffleRow(out, rgb, n, [wide, k = *k, keyWord](uint32_t* o, const uint8_t* p, int32_t m, int32_t i) {
        if (wide) i = BlendWide(o, p, m, i, k, keyWord);
        return BlendBulk(o, p, m, i, k, keyWord);
      });
    } else {
      ShuffleRow(out, rgb, n, [wide, a, keyWord](uint32_t* o, const uint8_t* p, int32_t m, int32_t i) {
        if (wide) i = BlendDoubleWide(o, p, m, i, a, keyWord);
        return BlendDoubleBulk(o, p, m, i, a, keyWord);
      });
    }
    return;
  }
#endif
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t pixel = PixelOfThree(rgb + 3 * i);
    out[i] = keyPixel && pixel == *keyPixel ? out[i] & 0xFFFFFF
             : k                            ? MixPixels256(out[i], pixel, *k)
                                            : MixPixelsAt(out[i], pixel, a);
  }
}

}  // namespace pictorun
