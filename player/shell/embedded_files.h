#pragma once
// Writes the project's embedded files (types above 9) into the run's temporary
// folder when a project is loaded, and deletes them when the player ends.

#include <string>
#include <vector>

#include "player/platform/message_sink.h"
#include "player/project/embedded_file.h"

namespace pictorun {

class CEmbeddedFileWriter {
 public:
  // `folder` is the host folder; `projectFolder` how the project names it, for messages.
  CEmbeddedFileWriter(std::string folder, std::string projectFolder, MessageSink messages)
      : folder_(std::move(folder)), projectFolder_(std::move(projectFolder)), messages_(std::move(messages)) {}
  ~CEmbeddedFileWriter();
  CEmbeddedFileWriter(const CEmbeddedFileWriter&) = delete;
  CEmbeddedFileWriter& operator=(const CEmbeddedFileWriter&) = delete;

  // Writes the file entries and frees their data; in-memory entries keep theirs.
  void WriteAll(std::vector<CEmbeddedFile>& store);
  // Deletes every file written so far, for every project of the run.
  void DeleteAll();

 private:
  std::string folder_, projectFolder_;
  MessageSink messages_;
  std::vector<std::string> written_;
};

}  // namespace pictorun
