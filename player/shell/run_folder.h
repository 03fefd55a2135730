#pragma once
// The run's own temporary folder, made under $TMPDIR (or /tmp) when the player
// starts and removed with everything in it when it ends. "VLMPlayer" inside it
// is the show's temporary folder, where its embedded files are written.

#include <string>

namespace pictorun {

class CRunFolder {
 public:
  // Makes the folder; Error() says why when it could not be made.
  CRunFolder();
  ~CRunFolder();
  CRunFolder(const CRunFolder&) = delete;
  CRunFolder& operator=(const CRunFolder&) = delete;

  const std::string& Error() const { return error_; }
  std::string Temp() const { return root_ + "/VLMPlayer"; }

 private:
  std::string root_;
  std::string error_;
};

}  // namespace pictorun
