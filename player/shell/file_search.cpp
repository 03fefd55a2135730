/*
 * Walks a folder tree depth first and hands each matching file to a callback. Each folder is
 * listed and sorted in full before its entries are visited, so a subfolder's files arrive at the
 * subfolder's place in the name order.
 */
#include "player/shell/file_search.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "player/platform/text_compare.h"
#include "player/shell/command_arguments.h"

namespace pictorun {

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  bool folder = false;
};

std::vector<Entry> FolderEntries(const fs::path& folder) {
  std::vector<Entry> entries;
  std::error_code error;
  // An unreadable folder ends the loop with what was gathered so far, and the walk goes on
  // elsewhere.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    const bool folderEntry = it->is_directory(ignored);
    // Links to files pass this test and stay in the list.
    if (folderEntry && it->is_symlink(ignored)) continue;
    entries.push_back({it->path().filename().string(), folderEntry});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    std::string la = ToLowerAscii(a.name), lb = ToLowerAscii(b.name);
    // Names that differ just in case need a fixed order too: "A.mp3" precedes "a.mp3".
    return la != lb ? la < lb : a.name < b.name;
  });
  return entries;
}

bool Walk(const fs::path& folder, std::string_view types, const std::function<bool(const std::string&)>& found) {
  for (const Entry& entry : FolderEntries(folder)) {
    const fs::path path = folder / entry.name;
    if (entry.folder) {
      // A refusal from the callback passes up through every level.
      if (!Walk(path, types, found)) return false;
    } else if (MatchesSearchTypes(entry.name, types)) {
      if (!found(path.string())) return false;
    }
  }
  return true;
}

}  // namespace

void SearchFiles(const std::string& hostFolder, std::string_view types,
                 const std::function<bool(const std::string& hostPath)>& found) {
  Walk(fs::path(hostFolder), types, found);
}

}  // namespace pictorun
