// play_case: plays one end-to-end case folder headless and checks what the
// player did against what the folder expects.
//   play_case PLAYER VLDTOOL CASE_DIR OUT_DIR
// CASE_DIR holds project.json (for `vldtool build`), and optionally
// events.txt, case.json (options, see case_options.h) and the expectations:
// trace.txt (the whole trace), vars.json (a subset of the variables) and
// frame.png (the last frame). OUT_DIR receives the built project and what the
// player wrote. With PICTORUN_UPDATE_CASES=1 the case's trace.txt and
// frame.png are written anew from this run.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/case_driver/case_checks.h"
#include "tests/case_driver/case_options.h"
#include "tests/case_driver/child_process.h"

namespace pictorun::testing {
namespace {

namespace fs = std::filesystem;

// Cases read the date only as this, unless they give --now themselves.
constexpr const char* kCaseDate = "2001-02-03 04:05:06";

std::string ReadText(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

std::optional<nlohmann::json> ReadJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

struct Paths {
  fs::path player, vldtool, dir, out;
  fs::path In(const char* name) const { return dir / name; }
  fs::path Out(const char* name) const { return out / name; }
};

std::vector<std::string> PlayerCommand(const Paths& paths, const CaseOptions& options) {
  std::vector<std::string> argv{paths.player.string(),
                                "--headless",
                                "--config-dir",
                                paths.Out("config").string(),
                                "--trace",
                                paths.Out("trace.txt").string(),
                                "--dump-vars",
                                paths.Out("vars.json").string()};
  if (fs::exists(paths.In("events.txt"))) argv.insert(argv.end(), {"--events", paths.In("events.txt").string()});
  if (fs::exists(paths.In("frame.png"))) argv.insert(argv.end(), {"--screenshot", paths.Out("frame.png").string()});
  bool hasDate = false;
  for (const std::string& a : options.arguments) hasDate = hasDate || a == "--now";
  if (!hasDate) argv.insert(argv.end(), {"--now", kCaseDate});
  argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
  argv.push_back(paths.Out("show.vld").string() + (options.startPage ? "$#" + *options.startPage : ""));
  return argv;
}

Failures Compare(const Paths& paths, const CaseOptions& options, const ChildResult& played) {
  Failures failures;
  auto add = [&](Failures more) { failures.insert(failures.end(), more.begin(), more.end()); };
  if (played.status != options.status)
    failures.push_back("exit status " + std::to_string(played.status) + ", expected " + std::to_string(options.status));
  add(CheckOutputLines(options.output, played.output));
  if (fs::exists(paths.In("trace.txt"))) add(CheckTrace(ReadText(paths.In("trace.txt")), ReadText(paths.Out("trace.txt"))));
  if (fs::exists(paths.In("vars.json"))) {
    const std::optional<nlohmann::json> expected = ReadJson(paths.In("vars.json"));
    if (!expected || !expected->is_object()) failures.push_back("vars.json is not a JSON object");
    else add(CheckVariables(*expected, ReadJson(paths.Out("vars.json"))));
  }
  if (fs::exists(paths.In("frame.png")))
    add(CheckFrame(paths.In("frame.png").string(), paths.Out("frame.png").string(), options.pixelTolerance,
                   paths.Out("frame.diff.png").string()));
  return failures;
}

// Only the expectations the case already has, and only from a run that wrote them.
void Update(const Paths& paths) {
  for (const char* name : {"trace.txt", "frame.png"}) {
    if (!fs::exists(paths.In(name)) || !fs::exists(paths.Out(name))) continue;
    fs::copy_file(paths.Out(name), paths.In(name), fs::copy_options::overwrite_existing);
    std::cout << "updated " << paths.In(name).string() << "\n";
  }
}

int Run(const Paths& paths) {
  const CaseOptions options = ReadCaseOptions(paths.In("case.json").string());
  if (!fs::exists(paths.In("trace.txt")) && !fs::exists(paths.In("vars.json")) && !fs::exists(paths.In("frame.png")) &&
      options.output.empty()) {
    std::cout << "FAIL: the case expects nothing: give trace.txt, vars.json, frame.png or output lines\n";
    return 1;
  }
  fs::remove_all(paths.out);
  fs::create_directories(paths.Out("config"));

  const ChildResult built =
      RunChild({paths.vldtool.string(), "build", paths.In("project.json").string(), paths.Out("show.vld").string()},
               paths.out.string());
  if (built.status != 0) {
    std::cout << "FAIL: the project does not build:\n" << built.output;
    return 1;
  }
  const ChildResult played = RunChild(PlayerCommand(paths, options), paths.out.string());
  const bool update = std::getenv("PICTORUN_UPDATE_CASES") && !options.knownFailure;
  std::ofstream(paths.Out("output.txt"), std::ios::binary) << played.output;
  std::cout << played.output;
  // A crash or a sanitizer's report is a fault even in a case that is known to fail.
  if (played.signal != 0 || HasSanitizerReport(played.output)) {
    std::cout << "FAIL: the player " << (played.signal ? "was ended by signal " + std::to_string(played.signal)
                                                        : std::string("reported a fault"))
              << "\n";
    return 1;
  }
  if (update) Update(paths);
  const Failures failures = Compare(paths, options, played);
  for (const std::string& f : failures) std::cout << (options.knownFailure ? "known: " : "FAIL: ") << f << "\n";
  if (options.knownFailure) {
    if (failures.empty()) {
      std::cout << "FAIL: the case passes now; remove \"known_failure\" from case.json\n";
      return 1;
    }
    std::cout << "known failure: " << *options.knownFailure << "\n";
    return 0;
  }
  return failures.empty() ? 0 : 1;
}

}  // namespace
}  // namespace pictorun::testing

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: play_case PLAYER VLDTOOL CASE_DIR OUT_DIR\n";
    return 2;
  }
  try {
    namespace fs = std::filesystem;
    return pictorun::testing::Run(
        {fs::absolute(argv[1]), fs::absolute(argv[2]), fs::absolute(argv[3]), fs::absolute(argv[4])});
  } catch (const std::exception& e) {
    std::cout << "FAIL: " << e.what() << "\n";
    return 1;
  }
}
