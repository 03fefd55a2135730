#pragma once
// Start-up: reads the options and the show's command line, loads the project
// (or the project appended to a standalone player), applies the single-instance
// rule, runs the player window and cleans up after it.

#include <string>
#include <vector>

namespace pictorun {

// The whole program: returns the process exit status (0 ran, 1 no project, 2 usage).
int RunPlayer(const std::vector<std::string>& args);

}  // namespace pictorun
