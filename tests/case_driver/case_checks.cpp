/*
 * Compares what a played case produced with what it expects and words each disagreement for the
 * driver to print. Output and trace are compared as lines, variables as JSON values and the frame
 * as pixels. The checks share no state, and an empty list means agreement.
 */
#include "tests/case_driver/case_checks.h"

#include <sstream>

#include "player/imaging/png_io.h"
#include "player/platform/safe_file.h"
#include "tests/frame_difference.h"

namespace pictorun::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the line ends, and a final newline does not add an empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

Failures CheckOutputLines(const std::vector<std::string>& expected, const std::string& output) {
  const std::vector<std::string> lines = Lines(output);
  // The search resumes after the last match, so a line expected twice must occur twice. Other
  // lines may stand between. Only the first missing line is reported, since the place to search
  // for later ones would be unknown.
  size_t next = 0;
  for (const std::string& want : expected) {
    size_t at = next;
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size()) return {"the output lacks, at this place or later: " + want};
    next = at + 1;
  }
  return {};
}

Failures CheckTrace(const std::string& expected, const std::string& actual) {
  // The whole texts decide; the lines only locate the difference. Texts that differ just in a
  // final newline therefore still fail, with "its end" on both sides.
  if (expected == actual) return {};
  const std::vector<std::string> want = Lines(expected), got = Lines(actual);
  size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
  std::string where = "the trace differs at line " + std::to_string(line + 1) + ": expected ";
  where += line < want.size() ? "\"" + want[line] + "\"" : "its end";
  where += ", got ";
  where += line < got.size() ? "\"" + got[line] + "\"" : "its end";
  return {where, "expected trace:\n" + expected, "actual trace:\n" + actual};
}

Failures CheckVariables(const nlohmann::json& expected, const std::optional<nlohmann::json>& actual) {
  if (!actual || !actual->is_object()) return {"the player wrote no variables"};
  Failures failures;
  for (const auto& [name, value] : expected.items()) {
    const auto found = actual->find(name);
    // Tested first because null stands for absence here. A variable that the player dumped as
    // null, as it does for an infinity, still counts as existing.
    if (value.is_null()) {
      if (found != actual->end()) failures.push_back(name + " is " + found->dump() + ", expected not to exist");
    } else if (found == actual->end()) {
      failures.push_back(name + " does not exist, expected " + value.dump());
    } else if (*found != value) {
      // The JSON library compares numbers by value, so an expected 2 matches 2.0.
      failures.push_back(name + " is " + found->dump() + ", expected " + value.dump());
    }
  }
  return failures;
}

Failures CheckFrame(const std::string& expectedPath, const std::string& actualPath, int tolerance,
                    const std::string& diffPath) {
  // The expected image is read first, so an unreadable one is not blamed on the player.
  const std::optional<CImageBuffer> expected = ReadPng(expectedPath);
  if (!expected) return {"cannot read " + expectedPath};
  const std::optional<CImageBuffer> actual = ReadPng(actualPath);
  if (!actual) return {"the player wrote no screenshot"};
  // Frames of different size are reported here and never reach the pixel comparison, so they leave
  // no difference image.
  if (actual->width != expected->width || actual->height != expected->height)
    return {"the frame is " + std::to_string(actual->width) + " x " + std::to_string(actual->height) + ", expected " +
            std::to_string(expected->width) + " x " + std::to_string(expected->height)};
  const FrameDifference difference = CompareFrames(*actual, *expected, tolerance);
  if (difference.differing == 0) return {};
  // When the image cannot be encoded, the frame still fails.
  if (auto png = EncodePng(difference.image)) WriteFileSafely(diffPath, *png);
  return {std::to_string(difference.differing) + " pixels differ; actual " + actualPath + ", difference " + diffPath};
}

bool HasSanitizerReport(const std::string& output) {
  // Sanitizers end a report with a line such as "SUMMARY: AddressSanitizer: ...". The prefix must
  // start the line, so the word alone elsewhere does not count.
  for (const std::string& line : Lines(output))
    if (line.rfind("SUMMARY: ", 0) == 0 && line.find("Sanitizer") != std::string::npos) return true;
  return false;
}

}  // namespace pictorun::testing
