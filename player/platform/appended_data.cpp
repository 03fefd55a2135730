/*
 * Compares a file's size with the furthest offset that its ELF headers, segments and sections
 * reach; bytes beyond it are appended data. HasAppendedData checks the ELF identification before
 * ImageEnd follows the tables, both reading through ReadAt on one stream.
 */
#include "player/platform/appended_data.h"

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace pictorun {
namespace {

template <class T>
bool ReadAt(std::ifstream& in, uint64_t offset, T& out) {
  in.seekg(std::streamoff(offset));
  return bool(in.read(reinterpret_cast<char*>(&out), sizeof out));
}

// The end of the last byte the image itself uses.
bool ImageEnd(std::ifstream& in, const Elf64_Ehdr& header, uint64_t& end) {
  end = std::max<uint64_t>({sizeof header, header.e_phoff + uint64_t(header.e_phnum) * header.e_phentsize,
                            header.e_shoff + uint64_t(header.e_shnum) * header.e_shentsize});
  // The loops step by the size of the struct, so entries of another size would be misread; an
  // empty table has none to misread.
  if (header.e_phentsize != sizeof(Elf64_Phdr) && header.e_phnum != 0) return false;
  if (header.e_shentsize != sizeof(Elf64_Shdr) && header.e_shnum != 0) return false;
  for (uint16_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (!ReadAt(in, header.e_phoff + uint64_t(i) * sizeof segment, segment)) return false;
    end = std::max(end, segment.p_offset + segment.p_filesz);
  }
  for (uint16_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    if (!ReadAt(in, header.e_shoff + uint64_t(i) * sizeof section, section)) return false;
    // SHT_NOBITS sections such as .bss have a size but take no bytes in the file, so counting them
    // could hide appended data.
    if (section.sh_type != SHT_NOBITS) end = std::max(end, section.sh_offset + section.sh_size);
  }
  return true;
}

}  // namespace

bool HasAppendedData(const std::string& program) {
  std::ifstream in(program, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const uint64_t size = uint64_t(in.tellg());
  Elf64_Ehdr header;
  uint64_t end = 0;
  if (!ReadAt(in, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || !ImageEnd(in, header, end))
    return size > 0;
  // With an image ending at 1640, a file of 1640 bytes gives false and one of 1641 gives true.
  return size > end;
}

}  // namespace pictorun
