// vldtool: dumps, builds, extracts and packages VLD projects.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "player/platform/codepage.h"
#include "player/project/project_loader.h"
#include "player/script/evaluator_expression_checker.h"
#include "player/script/script_compiler.h"
#include "player/script/script_format.h"
#include "tools/vldtool/check_command.h"
#include "tools/vldtool/container_writer.h"
#include "tools/vldtool/json_build_archive.h"
#include "tools/vldtool/json_dump_archive.h"
#include "tools/vldtool/json_values.h"
#include "tools/vldtool/report_command.h"

namespace pictorun {
namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  vldtool dump FILE [--with-data]\n"
    "      Print the project (a .vld file or a standalone player) as JSON.\n"
    "      --with-data includes pictures and embedded files as base64.\n"
    "  vldtool build FILE.json OUT.vld [--version N] [--compress|--no-compress]\n"
    "      Write a project from JSON (the form dump prints).\n"
    "  vldtool extract FILE DIR\n"
    "      Write the project's embedded files into DIR.\n"
    "  vldtool standalone PLAYER PROJECT OUT [--one-instance] [--guid G]\n"
    "      Append PROJECT to the player program PLAYER as a standalone player.\n"
    "  vldtool check FILE\n"
    "      Compile a script text file and print the checker's messages by line.\n"
    "  vldtool report FILE\n"
    "      List, per page, the objects and commands this player cannot show or run yet,\n"
    "      and what the show needs (video, sound, web, Flash, plug-ins, speech, printing).\n";

// Status 2 marks a wrong command line, while the commands here return 1 when the work itself
// fails. The text goes to stderr, so redirected output stays free of it.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

// Loader messages go to stderr because dump prints its JSON on stdout, and a mixed stream would
// not parse.
void PrintMessage(const std::string& text) { std::cerr << "message: " << Cp1252ToUtf8(text) << "\n"; }

// Callers must test the result for null, which they treat as a failed load and answer with status
// 1.
std::unique_ptr<CProject> Load(const std::string& path) {
  CProjectLoader loader(PrintMessage);
  loader.AcceptAnyWindowSize();
  return loader.LoadFile(path);
}

int Dump(const std::vector<std::string>& args) {
  if (args.empty()) return Usage();
  JsonDumpOptions options;
  options.formatLine = FormatScriptLine;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--with-data") options.withData = true;
    else return Usage();
  }
  auto project = Load(args[0]);
  if (!project) return 1;
  std::cout << DumpProject(*project, options).dump(2) << "\n";
  return 0;
}

int Build(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage();
  // Left empty unless the option is given, so that a value in the JSON can be told apart from an
  // explicit choice.
  std::optional<int32_t> version;
  std::optional<bool> compress;
  for (size_t i = 2; i < args.size(); ++i) {
    // A trailing --version without a number fails this test and ends in the usage text.
    if (args[i] == "--version" && i + 1 < args.size()) version = std::stoi(args[++i]);
    else if (args[i] == "--compress") compress = true;
    else if (args[i] == "--no-compress") compress = false;
    else return Usage();
  }
  Json root;
  try {
    std::ifstream in(args[0]);
    if (!in) throw std::runtime_error("cannot read " + args[0]);
    root = Json::parse(in);
  } catch (const std::exception& e) {
    std::cerr << "vldtool: " << args[0] << ": " << e.what() << "\n";
    return 1;
  }
  EvaluatorExpressionChecker checker;
  // Shared by the compiler's callback and compileLine below, both of which hold it by reference,
  // so it has to outlive them.
  std::string messages;
  CScriptCompiler compiler(checker, [&](const std::string& m) { messages += m; });
  JsonBuildOptions options;
  // The parent of "shows/demo.json" is "shows", but that of plain "demo.json" is empty and becomes
  // "." below. Files named in the JSON are thus found beside it, not in the working directory.
  options.baseDir = std::filesystem::path(args[0]).parent_path().string();
  if (options.baseDir.empty()) options.baseDir = ".";
  options.compileLine = [&](const std::string& text, CScriptLine& line, std::string& error) {
    // Drops what earlier lines reported, so an error text belongs to this line alone.
    messages.clear();
    bool ok = compiler.Parse(line, text);
    // Prefers the reported messages and falls back to the text the parser left in the line.
    error = !messages.empty() ? messages : line.errorText;
    return ok;
  };
  CProject project;
  ContainerOptions container;
  try {
    BuildProject(root, options, project);
    // The option wins, then the JSON's own value, then the current schema version: --version 9 on
    // a JSON with version 11 writes 9. The JSON value is read even when the option is given, so
    // one of the wrong type still throws.
    container.version = version.value_or(root.value("version", kCurrentSchemaVersion));
    container.compress = compress.value_or(root.value("compressed", true));
    if (container.version < 1) throw JsonBuildError("the schema version must be 1 or more");
    // The container is complete in memory before the output path is touched, so a mistake in the
    // JSON leaves an existing file as it was.
    WriteWholeFile(args[1], WriteContainer(project, container));
  } catch (const std::exception& e) {
    std::cerr << "vldtool: " << args[0] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

int Extract(const std::vector<std::string>& args) {
  if (args.size() != 2) return Usage();
  auto project = Load(args[0]);
  if (!project) return 1;
  // A folder that already exists is accepted.
  std::filesystem::create_directories(args[1]);
  int status = 0;
  for (const auto& file : project->pageManager.embeddedFiles) {
    std::string name = Cp1252ToUtf8(file.name);
    // The name comes from the project and becomes part of an output path, so only plain file names
    // are written. A refused entry does not stop the others, but the status ends as 1.
    if (!IsPlainFileName(file.name)) {
      std::cerr << "vldtool: skipped embedded file with unsafe name \"" << name << "\"\n";
      status = 1;
      continue;
    }
    WriteWholeFile((std::filesystem::path(args[1]) / name).string(), file.data);
    std::cout << name << " " << file.data.size() << "\n";
  }
  return status;
}

int Standalone(const std::vector<std::string>& args) {
  if (args.size() < 3) return Usage();
  bool oneInstance = false;
  // The default when --guid is absent; passing --guid fixes the value instead.
  std::string guid = NewInstanceGuid();
  for (size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--one-instance") oneInstance = true;
    else if (args[i] == "--guid" && i + 1 < args.size()) guid = args[++i];
    else return Usage();
  }
  try {
    std::vector<uint8_t> player = ReadWholeFile(args[0]);
    std::vector<uint8_t> container = ReadWholeFile(args[1]);
    // The compared text is 9 characters long and starts at byte 1, so at least 10 bytes are
    // needed. The size test must come first, or a short file would be read past its end.
    if (container.size() < 10 || std::memcmp(container.data() + 1, "Velmarine", 9) != 0)
      throw std::runtime_error(args[1] + " is not a VLD project file");
    WriteWholeFile(args[2], WriteStandalone(player, container, oneInstance, guid));
    // The add option keeps the existing permission bits and sets the execute bits on top. If this
    // throws, the output is already written although the status is 1.
    std::filesystem::permissions(args[2], std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
  } catch (const std::exception& e) {
    std::cerr << "vldtool: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace pictorun

int main(int argc, char** argv) {
  using namespace pictorun;
  if (argc < 2) return Usage();
  std::string command = argv[1];
  // Skips the program name and the command, so args[0] is a command's first operand; with argc at
  // 2 the list is empty.
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "dump") return Dump(args);
  if (command == "build") return Build(args);
  if (command == "extract") return Extract(args);
  if (command == "standalone") return Standalone(args);
  if (command == "check") return CheckCommand(args);
  if (command == "report") {
    int status = ReportCommand(args);
    // Status 2 from the report means wrong arguments, so the usage text is printed here; other
    // results pass through.
    return status == 2 ? Usage() : status;
  }
  if (command == "--help" || command == "help") {
    // Help that was asked for goes to stdout with status 0, unlike the same text after a mistake.
    std::cout << kUsage;
    return 0;
  }
  return Usage();
}
