#pragma once
// The folder walk of SearchForFiles: every file below a folder whose name
// ends in one of the wanted types, folders searched as they are met.

#include <functional>
#include <string>
#include <string_view>

namespace pictorun {

// Calls `found` with the host path of each matching file (MatchesSearchTypes),
// entries of a folder in name order without regard to case, as a Windows
// file system lists them. Links to folders are not followed, so a link loop
// cannot make the walk endless. `found` returns false to end the walk.
void SearchFiles(const std::string& hostFolder, std::string_view types,
                 const std::function<bool(const std::string& hostPath)>& found);

}  // namespace pictorun
