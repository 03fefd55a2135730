/*
 * Small text cutters that share no state and report malformed input through empty parts, a default
 * mode or false. Most return copies, but the LoadText and list parsers return views into their
 * argument, so the caller's text must outlive the result.
 */
#include "player/shell/command_arguments.h"

#include "player/platform/text_compare.h"
#include "player/script/evaluator_text.h"

namespace pictorun {

TextPair CutAtFirstComma(std::string_view text) {
  size_t comma = text.find(',');
  // Later commas stay in the second part: "a,b,c" gives "a" and "b,c".
  if (comma == std::string_view::npos || comma == 0) return {std::string(text), {}};
  return {std::string(text.substr(0, comma)), std::string(text.substr(comma + 1))};
}

TextPair MatrixIndexTexts(std::string_view reference) {
  size_t open = reference.find('[');
  if (open == std::string_view::npos) return {};
  std::string_view inside = reference.substr(open + 1);
  // Without a "]" find returns npos, and substr then keeps everything to the end.
  inside = inside.substr(0, inside.find(']'));
  size_t comma = inside.find(',');
  if (comma == std::string_view::npos) return {std::string(TrimBoth(inside)), {}};
  return {std::string(TrimBoth(inside.substr(0, comma))), std::string(TrimBoth(inside.substr(comma + 1)))};
}

PathParts SplitChosenPath(std::string_view path) {
  size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos || slash == 0) return {};
  // "C:\dir\x.txt" gives "x.txt" and "C:\dir\".
  return {std::string(path.substr(slash + 1)), std::string(path.substr(0, slash + 1))};
}

LoadTextSource ParseLoadTextSource(std::string_view argument) {
  if (argument.starts_with("FILE:")) return {LoadTextMode::kFile, argument.substr(5)};
  if (argument.starts_with("STRING:")) return {LoadTextMode::kText, argument.substr(7)};
  return {LoadTextMode::kAuto, argument};
}

bool ParseListReference(std::string_view text, ListReference& out) {
  // The order of the two prefixes does not matter, as neither begins the other.
  for (bool append : {false, true}) {
    std::string_view prefix = append ? "<List+>" : "<List>";
    if (text.starts_with(prefix)) {
      out = {append, text.substr(prefix.size())};
      return true;
    }
  }
  return false;
}

bool MatchesSearchTypes(std::string_view fileName, std::string_view types) {
  // "Song.MP3" is looked up as "mp3"; a name of three characters or fewer is used whole.
  std::string_view last = fileName.size() > 3 ? fileName.substr(fileName.size() - 3) : fileName;
  return types.find(ToLowerAscii(last)) != std::string_view::npos;
}

std::string ColourText(ColorRef colour) {
  // Red sits in the lowest byte, so 0x0000FF gives "255,0,0".
  return std::to_string(colour & 0xFF) + "," + std::to_string((colour >> 8) & 0xFF) + "," +
         std::to_string((colour >> 16) & 0xFF);
}

}  // namespace pictorun
