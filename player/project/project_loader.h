#pragma once
// Reads a project container from a project file, from a standalone player (an
// executable with the project appended), or from memory.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "player/project/archive_reader.h"
#include "player/project/project.h"

namespace pictorun {

class CProjectLoader {
 public:
  explicit CProjectLoader(MessageSink messages, CLogFont defaultFont = CLogFont{})
      : messages_(std::move(messages)), defaultFont_(std::move(defaultFont)) {}

  // A project file, or any file that ends with the standalone trailer (an old
  // standalone player named on the command line). With quiet set a missing
  // file is not reported. Returns null when the load failed.
  std::unique_ptr<CProject> LoadFile(const std::string& path, bool quiet = false);

  // The project appended to the executable at `path`.
  std::unique_ptr<CProject> LoadStandalone(const std::string& path);

  // A container held in memory; `name` appears in messages.
  std::unique_ptr<CProject> LoadMemory(std::span<const uint8_t> bytes, const std::string& name);

  // For tools that read projects without playing them: a window larger than
  // the player can show is then no reason to refuse the file.
  void AcceptAnyWindowSize() { anyWindowSize_ = true; }

  // Schema version of the last container read; 26 before any.
  int32_t LastSchemaVersion() const { return lastVersion_; }

 private:
  std::unique_ptr<CProject> Load(CInputStream& stream, const std::string& name);
  // Messages go to `messages`: the loader's own, or those a layer holds back.
  bool ReadContainer(CInputStream& stream, const std::string& streamName, CProject& project, int depth,
                     const MessageSink& messages);
  // The container in the zlib layer of `stored` bytes that inflate to `size`.
  bool ReadLayer(CInputStream& stream, uint32_t stored, uint32_t size, CProject& project, int depth,
                 const MessageSink& messages);
  void Show(const std::string& text) { if (messages_) messages_(text); }

  MessageSink messages_;
  CLogFont defaultFont_;
  int32_t lastVersion_ = kCurrentSchemaVersion;
  bool anyWindowSize_ = false;
};

// The schema version in a magic string, or 0 when it holds none.
int32_t SchemaVersionFromMagic(const std::string& magic);

// Standalone trailer constants.
inline constexpr const char* kStandaloneTag = "STANDALONE";
inline constexpr const char* kOneInstanceTag = "ONEINSTANCE";
inline constexpr size_t kStandaloneTailSize = 14;
inline constexpr size_t kInstanceNameSize = 38;
inline constexpr size_t kInstanceMarkerSize = 11;
inline constexpr size_t kStandaloneBlockExtra = kInstanceMarkerSize + kInstanceNameSize;

}  // namespace pictorun
