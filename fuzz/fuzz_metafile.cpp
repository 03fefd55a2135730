// Plays arbitrary bytes as an enhanced metafile into a small surface, upright
// and flipped both ways, through the player that draws metafile pictures.
#include <cstddef>
#include <cstdint>
#include <span>

#include "player/present/metafile_player.h"

// Text finds font files through fontconfig, which keeps its caches for the
// life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pictorun::CSurface surface(48, 40);
  pictorun::CDC dc(surface);
  const std::span<const uint8_t> bits(data, size);
  pictorun::PlayEnhMetaFile(dc, bits, {4, 2, 44, 38});
  pictorun::PlayEnhMetaFile(dc, bits, {44, 38, 4, 2});
  return 0;
}
