#include "player/project/project_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "player/imaging/image_buffer.h"
#include "player/project/project_serialize.h"
#include "player/project/zlib_block.h"

namespace pictorun {
namespace {

constexpr const char* kMagicWord = "Velmarine";
// Nested zlib layers are legal but never deeper than this in real files.
constexpr int kMaxContainerDepth = 4;
constexpr const char* kLayerFailed = "Uncompression failed (Secure layer)";

uint64_t FileSize(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  return size < 0 ? 0 : static_cast<uint64_t>(size);
}

bool ReadAt(std::FILE* file, uint64_t offset, void* out, size_t n) {
  return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(out, 1, n, file) == n;
}

// True when the file starts like a project container: a short length byte
// followed by the magic word.
bool StartsWithMagic(std::FILE* file, uint64_t size) {
  char head[10];
  return size >= 10 && ReadAt(file, 0, head, 10) && std::memcmp(head + 1, kMagicWord, 9) == 0;
}

// The page is composed on one surface and saved as one picture, so a window
// may be no larger than a picture; a side longer than a window texture can
// hold is refused too.
constexpr int32_t kMaxClientSide = 16384;

bool PlayableClientSize(CDocumentSettings& s) {
  s.clientWidth = std::max(s.clientWidth, 0);  // a window cannot be smaller than nothing
  s.clientHeight = std::max(s.clientHeight, 0);
  if (s.clientWidth > kMaxClientSide || s.clientHeight > kMaxClientSide) return false;
  return s.clientWidth == 0 || s.clientHeight == 0 || ImageSizeAllowed(s.clientWidth, s.clientHeight);
}

// Opens a project file for reading: only a regular file is one. A pipe would
// stall the player, and a device or a folder has no project to read.
std::FILE* OpenProjectFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) ::close(fd);
  return file;
}

bool EndsWithStandaloneTag(std::FILE* file, uint64_t size) {
  char tag[10];
  return size >= kStandaloneTailSize && ReadAt(file, size - kStandaloneTailSize, tag, 10) &&
         std::memcmp(tag, kStandaloneTag, 10) == 0;
}

}  // namespace

int32_t SchemaVersionFromMagic(const std::string& magic) {
  std::string rest;
  for (size_t i = 0; i < magic.size();) {
    if (magic.compare(i, 9, kMagicWord) == 0) {
      i += 9;
    } else {
      rest += magic[i++];
    }
  }
  // atoi: leading white space, an optional sign, then digits; clamped instead of overflowing.
  size_t i = 0;
  while (i < rest.size() && (rest[i] == ' ' || (rest[i] >= '\t' && rest[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) negative = rest[i++] == '-';
  int64_t value = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (rest[i] - '0'), int64_t(INT32_MAX) + 1);
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool CProjectLoader::ReadContainer(CInputStream& stream, const std::string& streamName,
                                   CProject& project, int depth, const MessageSink& messages) {
  const auto show = [&messages](const std::string& text) {
    if (messages) messages(text);
  };
  CArchiveReader ar(stream, kCurrentSchemaVersion, messages, defaultFont_);
  std::string magic;
  try {
    magic = ar.ReadString();
  } catch (const ArchiveTruncated&) {
  }
  if (magic.find(kMagicWord) == std::string::npos) {
    show("The file " + streamName + " is not a VLD file!");
    return false;
  }
  int32_t version = SchemaVersionFromMagic(magic);
  lastVersion_ = version;
  project.schemaVersion = version;
  if (version == 0) {
    show("This file is corrupted or it was created for new version of VLM player.");
    return false;
  }
  CArchiveReader record(stream, version, messages, defaultFont_);
  if (version >= 13 && record.ReadInt32() != 0) {
    if (depth == 0) project.compressed = true;
    uint32_t size = record.ReadUInt32();
    if (size == 0) {
      project.emptyZlibLayer = true;
      return true;
    }
    uint32_t stored = record.ReadUInt32();
    if (stored == 0) {
      const std::vector<uint8_t> inner = record.ReadBytes(size);
      CInputStream innerStream(inner);
      return ReadContainer(innerStream, "", project, depth + 1, messages);
    }
    if (depth + 1 < kMaxContainerDepth && PlausibleInflatedSize(stored, size)) {
      // The packed bytes must all be there, as if they were read at once.
      if (stored > stream.Remaining()) throw ArchiveTruncated();
      if (stored > kMaxAllocation) throw ArchiveDamaged();
      return ReadLayer(stream, stored, size, project, depth + 1, messages);
    }
    show(kLayerFailed);
    return false;
  }
  SerializeDocument(record, project);
  return true;
}

bool CProjectLoader::ReadLayer(CInputStream& stream, uint32_t stored, uint32_t size, CProject& project, int depth,
                               const MessageSink& messages) {
  CInflateSource layer(stream, stored, size);
  CInputStream inner(layer, size);
  // The layer is inflated as its records are read, and a damaged one is
  // refused as a whole: what its records say is held back until all of it
  // has inflated, and then said, or dropped for the one failure message.
  std::vector<std::string> held;
  const MessageSink hold = [&held](const std::string& text) { held.push_back(text); };
  const int32_t outerVersion = lastVersion_;
  const auto release = [&] {
    if (messages)
      for (const std::string& text : held) messages(text);
  };
  bool read = false;
  try {
    read = ReadContainer(inner, "", project, depth, hold);
  } catch (...) {
    if (layer.Whole()) {
      release();
      throw;
    }
  }
  if (!layer.Whole()) {
    lastVersion_ = outerVersion;
    if (messages) messages(kLayerFailed);
    return false;
  }
  release();
  return read;
}

std::unique_ptr<CProject> CProjectLoader::Load(CInputStream& stream, const std::string& name) {
  auto project = std::make_unique<CProject>();
  try {
    if (!ReadContainer(stream, name, *project, 0, messages_)) return nullptr;
    const CDocumentSettings& s = project->settings;
    if (anyWindowSize_ || PlayableClientSize(project->settings)) return project;
    Show("The file " + name + " cannot be played: its window of " + std::to_string(s.clientWidth) + " x " +
         std::to_string(s.clientHeight) + " pixels is larger than this player can show.");
  } catch (const ArchiveTruncated&) {
    Show("The file " + name + " is truncated or damaged: its data ends in the middle of a record.");
  } catch (const ArchiveDamaged&) {
    Show("The file " + name + " is damaged: a stored size cannot be right.");
  } catch (const LoadAborted&) {
  } catch (const std::bad_alloc&) {
    Show(kOutOfMemoryMessage);
  }
  return nullptr;
}

std::unique_ptr<CProject> CProjectLoader::LoadMemory(std::span<const uint8_t> bytes,
                                                     const std::string& name) {
  CInputStream stream(bytes);
  return Load(stream, name);
}

std::unique_ptr<CProject> CProjectLoader::LoadFile(const std::string& path, bool quiet) {
  std::FILE* file = OpenProjectFile(path);
  if (!file) {
    if (!quiet) Show("Cannot find the file\n" + path);
    return nullptr;
  }
  uint64_t size = FileSize(file);
  if (!StartsWithMagic(file, size) && EndsWithStandaloneTag(file, size)) {
    std::fclose(file);
    return LoadStandalone(path);
  }
  CInputStream stream(file, 0, size);
  return Load(stream, path);
}

std::unique_ptr<CProject> CProjectLoader::LoadStandalone(const std::string& path) {
  std::FILE* file = OpenProjectFile(path);
  if (!file) {
    Show("Cannot Open " + path + "\n" + std::to_string(errno));
    return nullptr;
  }
  uint64_t size = FileSize(file);
  CStandaloneInfo info;
  info.present = true;
  char marker[kInstanceMarkerSize];
  char instance[kInstanceNameSize];
  char tag[10];
  uint8_t lengthBytes[4];
  bool tail = size >= kStandaloneTailSize + kStandaloneBlockExtra &&
              ReadAt(file, size - 63, marker, sizeof marker) &&
              ReadAt(file, size - 52, instance, sizeof instance) &&
              ReadAt(file, size - 14, tag, sizeof tag) && std::memcmp(tag, kStandaloneTag, 10) == 0 &&
              ReadAt(file, size - 4, lengthBytes, 4);
  if (!tail) {
    std::fclose(file);
    Show("Corrupted Stand Alone file (1)");
    return nullptr;
  }
  info.oneInstance = std::memcmp(marker, kOneInstanceTag, kInstanceMarkerSize) == 0;
  info.instanceName.assign(instance, strnlen(instance, sizeof instance));
  uint64_t blockSize = uint64_t(lengthBytes[0]) | uint64_t(lengthBytes[1]) << 8 |
                       uint64_t(lengthBytes[2]) << 16 | uint64_t(lengthBytes[3]) << 24;
  char magic[9];
  if (blockSize + 14 > size || blockSize < 10 ||
      !ReadAt(file, size - blockSize - 13, magic, sizeof magic) ||
      std::memcmp(magic, kMagicWord, 9) != 0) {
    std::fclose(file);
    Show("Corrupted Stand Alone file (2)");
    return nullptr;
  }
  CInputStream stream(file, size - blockSize - 14, blockSize);
  auto project = Load(stream, path);
  if (project) project->standalone = info;
  return project;
}

}  // namespace pictorun
