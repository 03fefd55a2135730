// Text built-ins. Positions are 1-based and clamped the way substring
// operations clamp them: a start before the text counts as its first
// character, a count past its end stops at the end.

#include <algorithm>

#include "player/platform/text_compare.h"
#include "player/script/builtin_functions.h"
#include "player/script/evaluator_text.h"
#include "player/script/value_format.h"

namespace pictorun {

namespace {

// Here first counts from 0, so callers holding script positions subtract 1. Signed 64-bit values
// let the clamping go below zero without wrapping. "abcdef" with first 4 and count 5 cuts count to
// 2 and gives "ef".
std::string Mid(const std::string& text, int64_t first, int64_t count) {
  int64_t length = int64_t(text.size());
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (first + count > length) count = length - first;
  // With first past the end, count is already negative here; substr would throw for such a start,
  // so the empty text is returned instead.
  if (first > length || count <= 0) return {};
  return text.substr(size_t(first), size_t(count));
}

std::string Mid(const std::string& text, int64_t first) { return Mid(text, first, int64_t(text.size()) - first); }

std::string Left(const std::string& text, int64_t count) {
  // A negative count must stop here, since the cast to size_t would turn it into a huge one.
  if (count <= 0) return {};
  return text.substr(0, size_t(std::min<int64_t>(count, int64_t(text.size()))));
}

// Joins parts, or gives the empty text when the result would be too long.
std::string Bounded(std::initializer_list<std::string_view> parts) {
  // The length is summed before anything is copied, so an oversized result costs no allocation.
  size_t total = 0;
  for (std::string_view part : parts) total += part.size();
  std::string out;
  if (total > kMaxTextLength) return out;
  out.reserve(total);
  for (std::string_view part : parts) out += part;
  return out;
}

// The parts of a path as _splitpath gives them.
struct PathParts {
  std::string drive, dir, name, ext;
};

// "C:\music\song.mid" splits into "C:", "\music\", "song" and ".mid". The directory keeps its last
// slash and the extension its dot, so the four parts joined give the path again.
PathParts SplitPath(const std::string& path) {
  PathParts parts;
  size_t at = 0;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    at = 2;
  }
  size_t slash = path.find_last_of("\\/");
  if (slash != std::string::npos && slash >= at) {
    parts.dir = path.substr(at, slash + 1 - at);
    at = slash + 1;
  }
  size_t dot = path.find_last_of('.');
  // A dot before the name belongs to a directory: in "a.b/c" the dot is at 1 and the name starts
  // at 4, so the name is "c" and the extension is empty.
  if (dot != std::string::npos && dot >= at) {
    parts.name = path.substr(at, dot - at);
    parts.ext = path.substr(dot);
  } else {
    parts.name = path.substr(at);
  }
  return parts;
}

// Macros are expanded before the split, so slashes and dots that they bring in count as parts of
// the path.
PathParts ExpandedPath(const BuiltinContext& c) { return SplitPath(c.macros.Expand(c.TextOrLiteral(0))); }

}  // namespace

// Writes the number out as digits; the character of a given code comes from chr.
std::string BuiltinText_char(const BuiltinContext& c) { return FormatNumber(c.Number(0)); }

// Code 0 gives the empty text: texts end at their first NUL.
std::string BuiltinText_chr(const BuiltinContext& c) {
  char code = char(c.Integer(0) & 0xFF);
  return code == 0 ? std::string() : std::string(1, code);
}

std::string BuiltinText_getarrayitem(const BuiltinContext& c) {
  if (!c.raw[0].ends_with('$')) return {};
  std::string list = c.TextOnly(0);
  const std::string& separator = c.raw[1];
  int32_t n = c.Integer(2);
  auto find = [&](const std::string& text) {
    size_t at = text.find(separator);
    return at == std::string::npos ? int64_t(-1) : int64_t(at);
  };
  std::string item;
  int64_t p = find(list);
  // Each round drops one item from the front of the list until the wanted one leads. For "a;b;c;"
  // and n = 2, the first round leaves "b;c;" and the second takes "b". An item needs a separator
  // after it, so "a;b" has no item 2, and an empty item in front (p = 0) ends the search.
  while (n > 0 && p > 0) {
    if (n == 1) {
      item = list.substr(0, size_t(p));
    } else {
      list = Mid(list, p + 1);
      p = find(list);
    }
    --n;
  }
  return item;
}

std::string BuiltinText_extractdrive(const BuiltinContext& c) { return ExpandedPath(c).drive; }
std::string BuiltinText_extractdir(const BuiltinContext& c) { return ExpandedPath(c).dir; }
std::string BuiltinText_extractname(const BuiltinContext& c) { return ExpandedPath(c).name; }
std::string BuiltinText_extractext(const BuiltinContext& c) { return ExpandedPath(c).ext; }

std::string BuiltinText_low(const BuiltinContext& c) { return ToLowerAscii(c.TextOnly(0)); }

std::string BuiltinText_upp(const BuiltinContext& c) { return ToUpperAscii(c.TextOnly(0)); }

std::string BuiltinText_strcopy(const BuiltinContext& c) {
  // The position is widened before 1 is subtracted, so even the lowest 32-bit value cannot
  // overflow.
  return Mid(c.TextOnly(0), int64_t(c.Integer(1)) - 1, c.Integer(2));
}

std::string BuiltinText_strdel(const BuiltinContext& c) {
  std::string text = c.TextOnly(0);
  int64_t index = std::max<int64_t>(int64_t(c.Integer(1)) - 1, 0);
  int64_t count = c.Integer(2);
  int64_t length = int64_t(text.size());
  // "abcdef" with position 3 and count 2 gives index 2 and leaves "abef". The count is cut to what
  // remains after index.
  if (count > 0 && index < length) text.erase(size_t(index), size_t(std::min(count, length - index)));
  return text;
}

std::string BuiltinText_strins(const BuiltinContext& c) {
  std::string text = c.TextOnly(0);
  if (text.empty()) return text;
  std::string insert = c.TextOrLiteral(1);
  // Position 3 in "abcd" inserts between "ab" and "cd"; a position past the end appends.
  int64_t at = std::clamp<int64_t>(int64_t(c.Integer(2)) - 1, 0, int64_t(text.size()));
  return Bounded({std::string_view(text).substr(0, size_t(at)), insert, std::string_view(text).substr(size_t(at))});
}

std::string BuiltinText_strchange(const BuiltinContext& c) {
  std::string text = c.TextOnly(0);
  std::string from = c.TextOrLiteral(1);
  // An empty search text would match at every start without moving forward, so the text is
  // returned unchanged.
  if (text.empty() || from.empty()) return text;
  std::string to = c.TextOrLiteral(2);
  std::string out;
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    if (out.size() + (at - start) + to.size() > kMaxTextLength) return {};
    out.append(text, start, at - start).append(to);
    // The search resumes in the source after the match, so replacement text is never searched
    // again: "aaa" with "a" changed to "aa" gives six letters and ends.
    start = at + from.size();
  }
  if (out.size() + (text.size() - start) > kMaxTextLength) return {};
  return out.append(text, start);
}

std::string BuiltinText_strget(const BuiltinContext& c) { return Mid(c.TextOnly(0), int64_t(c.Integer(1)) - 1, 1); }

std::string BuiltinText_strset(const BuiltinContext& c) {
  std::string source = c.TextOrLiteral(0);
  int64_t position = c.Integer(1);
  std::string replacement = c.TextOrLiteral(2);
  if (replacement.empty()) return {};
  // Left keeps the characters before the position and Mid starts just after it: "abcd", 2, "XY"
  // gives "aXYcd". Position 0 drops nothing and puts the replacement in front; one past the end
  // appends it.
  std::string before = Left(source, position - 1);
  std::string after = Mid(source, position);
  return Bounded({before, replacement, after});
}

std::string BuiltinText_strofchar(const BuiltinContext& c) {
  std::string piece = c.TextOrLiteral(0);
  int32_t count = c.Integer(1);
  // Signs are tested before the cast, and the product is taken in 64 bits so that it cannot wrap
  // below the limit.
  if (piece.empty() || count <= 0 || uint64_t(count) * piece.size() > kMaxTextLength) return {};
  std::string out;
  out.reserve(piece.size() * size_t(count));
  for (int32_t i = 0; i < count; ++i) out += piece;
  return out;
}

}  // namespace pictorun
