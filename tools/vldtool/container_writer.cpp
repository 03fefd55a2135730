/*
 * Writes a project as a magic string and a serialized document, optionally wrapped in a zlib
 * layer, and joins such a container to a player's bytes to make a standalone program. The block
 * length comes last there, so the container can be found from the end of the file.
 */
#include "tools/vldtool/container_writer.h"

#include <cstdio>
#include <random>
#include <stdexcept>

#include "player/project/project_loader.h"
#include "player/project/project_serialize.h"
#include "tools/vldtool/archive_writer.h"

namespace pictorun {

std::string MagicForVersion(int32_t version) { return "Velmarine" + std::to_string(version); }

std::vector<uint8_t> WriteContainer(CProject& project, const ContainerOptions& options) {
  const int32_t v = options.version;
  CArchiveWriter inner(v);
  inner.WriteString(MagicForVersion(v));
  // From schema 13 the number after the magic tells whether a zlib layer follows: 0 here, 1 in the
  // outer container.
  if (v >= 13) inner.WriteInt32(0);
  SerializeDocument(inner, project);
  if (v < 13 || !options.compress) return inner.TakeBytes();

  CArchiveWriter outer(v);
  outer.WriteString(MagicForVersion(v));
  outer.WriteInt32(1);
  const std::vector<uint8_t>& bytes = inner.Bytes();
  outer.WriteUInt32(static_cast<uint32_t>(bytes.size()));
  // The packed data is the entire inner container, with its own magic and its 0.
  std::vector<uint8_t> packed = Deflate(bytes);
  outer.WriteUInt32(static_cast<uint32_t>(packed.size()));
  outer.WriteBytes(packed);
  return outer.TakeBytes();
}

std::vector<uint8_t> WriteStandalone(const std::vector<uint8_t>& player,
                                     const std::vector<uint8_t>& container, bool oneInstance,
                                     const std::string& instanceName) {
  if (instanceName.size() != kInstanceNameSize)
    throw std::invalid_argument("the instance name must be a GUID of 38 characters with braces");
  std::vector<uint8_t> out = player;
  out.insert(out.end(), container.begin(), container.end());
  std::string marker = oneInstance ? kOneInstanceTag : "MULTIINSTAN";
  out.insert(out.end(), marker.begin(), marker.end());
  out.insert(out.end(), instanceName.begin(), instanceName.end());
  std::string tag = kStandaloneTag;
  out.insert(out.end(), tag.begin(), tag.end());
  // The length covers the container and the fixed extra, but not the player in front.
  uint32_t length = static_cast<uint32_t>(container.size() + kStandaloneBlockExtra);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(length >> (8 * i)));
  return out;
}

std::string NewInstanceGuid() {
  std::random_device rd;
  std::mt19937_64 gen(rd());
  uint64_t a = gen(), b = gen();
  char buf[40];
  // The masks set the version digit to 4 and the variant bits to 10, so the fourth group starts
  // with 8, 9, A or B. The text is 38 characters, which leaves room for the ending null.
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%04X-%012llX}", unsigned(a >> 32),
                unsigned((a >> 16) & 0xFFFF), unsigned((a & 0x0FFF) | 0x4000),
                unsigned(((b >> 48) & 0x3FFF) | 0x8000),
                static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return buf;
}

}  // namespace pictorun
