#pragma once
// A program run to its end, with its standard output and error collected.

#include <string>
#include <vector>

namespace pictorun::testing {

struct ChildResult {
  int status = -1;     // the exit status, or -1 when it did not exit
  int signal = 0;      // the signal that ended it, if one did
  std::string output;  // standard output and standard error, interleaved
};

// argv[0] is the program's path; the program runs in the folder `workDir`.
ChildResult RunChild(const std::vector<std::string>& argv, const std::string& workDir);

}  // namespace pictorun::testing
