#pragma once
// What a case folder's case.json asks for; every field may be left out.
//   {"arguments": ["--run-for", "5000"],  player options before the project
//    "start_page": "Main Menu",          the project is opened at this page ($#)
//    "status": 0,                        the player's expected exit status
//    "output": ["message: Bye"],         lines of its standard error, in this order
//    "pixel_tolerance": 0,               how far a channel of frame.png may be off
//    "known_failure": "why"}             the case shows a defect not fixed yet

#include <optional>
#include <string>
#include <vector>

namespace pictorun::testing {

struct CaseOptions {
  std::vector<std::string> arguments;
  std::optional<std::string> startPage;
  int status = 0;
  std::vector<std::string> output;
  int pixelTolerance = 0;
  std::optional<std::string> knownFailure;
};

// Defaults when the file does not exist. Throws with the reason when it is
// not valid JSON or holds a field of the wrong type or an unknown one.
CaseOptions ReadCaseOptions(const std::string& path);

}  // namespace pictorun::testing
