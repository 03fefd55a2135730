#pragma once
// Shared by the end-to-end tests: projects built from JSON with the project
// tool's code, and the player run from the command line, headless, with its
// trace, variables and exit status collected.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "player/script/expression_checker.h"
#include "player/script/script_compiler.h"
#include "tests/test_dirs.h"
#include "tools/vldtool/container_writer.h"
#include "tools/vldtool/json_build_archive.h"
#include "tools/vldtool/json_values.h"

namespace pictorun {

namespace fs = std::filesystem;

struct PlayerRun {
  int status = 0;
  std::string output;  // standard error and standard output
  std::string trace;
  Json vars;
};

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override {
    // What the player printed explains a failure that its trace cannot (a run that never started).
    if (HasFailure()) std::cerr << "The player's runs in this test printed:\n" << printed_;
    fs::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  void Build(const Json& json, const std::string& name) {
    CAcceptAllChecker checker;
    CScriptCompiler compiler(checker, nullptr);
    JsonBuildOptions options;
    options.compileLine = [&](const std::string& text, CScriptLine& line, std::string& error) {
      bool ok = compiler.Parse(line, text);
      error = line.errorText;
      return ok;
    };
    CProject project;
    BuildProject(json, options, project);
    fs::create_directories(fs::path(Path(name)).parent_path());
    std::ofstream out(Path(name), std::ios::binary);
    auto bytes = WriteContainer(project, {});
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // A full disk must fail here, not later as a player that found nothing to play.
    ASSERT_TRUE(out) << "cannot write " << Path(name);
  }

  PlayerRun Play(const std::string& arguments, const std::string& events = "") {
    if (!events.empty()) std::ofstream(Path("events.txt")) << events;
    // A player that hangs is stopped, so that the test fails on its status instead of waiting for the
    // suite's time limit.
    std::string command = "/usr/bin/timeout --kill-after=10 120 " + testing::BinaryDir().string() +
                          "/player/pictorun --headless --config-dir " +
                          Path("config") + " --trace " + Path("trace.txt") + " --dump-vars " + Path("vars.json") +
                          (events.empty() ? "" : " --events " + Path("events.txt")) + " " + arguments;
    fs::remove(Path("trace.txt"));
    fs::remove(Path("vars.json"));
    PlayerRun run = RunCommand(command);
    printed_ += "$ " + command + "\n" + run.output + "[status " + std::to_string(run.status) + "]\n";
    std::stringstream trace;
    trace << std::ifstream(Path("trace.txt")).rdbuf();
    run.trace = trace.str();
    std::ifstream vars(Path("vars.json"));
    if (vars) run.vars = Json::parse(vars, nullptr, false);
    return run;
  }

  // Runs a shell command: its status, and its standard error and output together.
  static PlayerRun RunCommand(const std::string& command) {
    PlayerRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) run.output.append(buffer.data(), n);
    run.status = WEXITSTATUS(pclose(pipe.release()));
    return run;
  }

  // The player program with `appended` after it, as standalone players are
  // made, written to `name` and made executable; its path.
  std::string WritePlayerWith(const std::vector<uint8_t>& appended, const std::string& name) {
    std::vector<uint8_t> program = ReadWholeFile((testing::BinaryDir() / "player/pictorun").string());
    program.insert(program.end(), appended.begin(), appended.end());
    WriteWholeFile(Path(name), program);
    fs::permissions(Path(name), fs::perms::owner_exec, fs::perm_options::add);
    return Path(name);
  }

  std::string printed_;
  fs::path dir_ = fs::temp_directory_path() / ("pictorun-headless-" + std::to_string(::getpid()));
};

inline Json Page(const std::string& name, Json enter, Json objects = Json::array()) {
  return Json{{"name", name}, {"enter_script", std::move(enter)}, {"objects", std::move(objects)}};
}

// A project of these pages and nothing else.
inline Json Shows(Json pages) { return Json{{"page_manager", {{"pages", std::move(pages)}}}}; }

inline Json ObjectWithScript(const std::string& name, Json script) {
  return Json{{"kind", 4}, {"name", name}, {"rect", {0, 0, 10, 10}}, {"script_2", std::move(script)}};
}

}  // namespace pictorun
