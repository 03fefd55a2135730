#pragma once
// How the object, window and file commands take their texts apart.

#include <string>
#include <string_view>

#include "player/platform/geometry.h"

namespace pictorun {

struct TextPair {
  std::string first, second;
};

// The text before and after its first comma. A comma at index 0, or none,
// leaves the whole text as the first part and the second part empty.
TextPair CutAtFirstComma(std::string_view text);

// The column and row texts of a matrix reference such as Grid[c, r+1]: the
// text between the first "[" and the next "]" (or the end) cut at its first
// comma, each part trimmed. Both are empty when there is no "[".
TextPair MatrixIndexTexts(std::string_view reference);

// A chosen file's name (after the last backslash) and folder (up to and
// including it); both are empty unless a backslash follows the first character.
struct PathParts {
  std::string name, folder;
};
PathParts SplitChosenPath(std::string_view path);

// LoadText's source: "FILE:" forces a file, "STRING:" forces the text itself;
// otherwise a drive path that exists is read as a file.
enum class LoadTextMode { kAuto, kFile, kText };
struct LoadTextSource {
  LoadTextMode mode = LoadTextMode::kAuto;
  std::string_view rest;
};
LoadTextSource ParseLoadTextSource(std::string_view argument);

// A song-list reference "<List>n" or "<List+>n": whether it appends, and n's expression.
struct ListReference {
  bool append = false;
  std::string_view position;
};
bool ParseListReference(std::string_view text, ListReference& out);

// SearchForFiles' test: the last three characters of the name, lower-cased,
// appear anywhere in the type list as written.
bool MatchesSearchTypes(std::string_view fileName, std::string_view types);

// "R,G,B" of a colour, as ColorPicker reports it.
std::string ColourText(ColorRef colour);

}  // namespace pictorun
