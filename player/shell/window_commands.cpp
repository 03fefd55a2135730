/*
 * Carries out the script's SysCommand: one word selects a change to the player window or a file
 * copy, and the argument text supplies the numbers or paths. The window and the path services come
 * from the host given at binding. The script continues in each case; a failed copy is only
 * reported in a message.
 */
#include "player/shell/window_commands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "player/platform/safe_file.h"
#include "player/platform/text_compare.h"
#include "player/script/evaluator.h"
#include "player/script/evaluator_text.h"
#include "player/script/script_executor.h"
#include "player/shell/command_arguments.h"

namespace pictorun {
namespace {

int32_t WindowCoordinate(double value) {
  return std::clamp(TruncateToInt32(value), -kMaxWindowCoordinate - 1, kMaxWindowCoordinate);
}

// Copies over an existing file, creating the destination's folders first; the
// old destination stays whole when the copy fails.
bool CopyProjectFile(const CPathMapper& paths, const std::string& source, const std::string& destination) {
  auto from = paths.ToHostPath(source);
  auto to = paths.ToHostPath(destination);
  if (!from || !to) return false;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target(*to);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  // On POSIX systems a folder can be opened as a stream, so it is refused before any reading.
  if (fs::is_directory(*from, error)) return false;
  std::ifstream in(*from, std::ios::binary);
  if (!in) return false;
  CSafeFileWriter out(target);
  std::vector<char> block(1 << 16);
  while (out.Ok()) {
    // The last, short read sets the fail state although it delivered bytes, so they are written
    // before the stream is tested. A file of 70000 bytes gives 65536 and then 4464.
    in.read(block.data(), std::streamsize(block.size()));
    if (in.gcount() > 0) out.Write(block.data(), size_t(in.gcount()));
    if (!in) break;
  }
  // Commit is reached only when the source was read to its end without an error; otherwise the new
  // content is never put in place.
  return in.eof() && !in.bad() && out.Commit();
}

// The word is compared in lower case, and an unknown one does nothing.
CommandOutcome SysCommand(CommandContext& c, IWindowCommandHost& host) {
  if (c.line.objectText.empty()) return CommandOutcome::kContinue;
  const std::string word = ToLowerAscii(c.line.objectText);
  // The argument is taken as written: a variable holding "640,480" is not expanded.
  const std::string& argument = c.line.argumentText;
  CWindow& window = host.PlayerWindow();
  if (word == "resizewindow" || word == "movewindow") {
    TextPair parts = CutAtFirstComma(argument);
    // An empty part evaluates to -1: that side keeps its size.
    const int32_t a = WindowCoordinate(c.evaluator.EvaluateStatement(parts.first));
    const int32_t b = WindowCoordinate(c.evaluator.EvaluateStatement(parts.second));
    if (word == "resizewindow") {
      const WindowLayout& now = window.Layout();
      window.SetClientSize(a >= 1 ? a : now.clientWidth, b >= 1 ? b : now.clientHeight);
    } else {
      // Unlike a size, a position is passed on as it is, negative values included, so an empty
      // part moves that side to -1.
      window.MoveTo(CPoint{a, b});
    }
    c.executor.Host().InvalidateAll();
  }
  if (word == "centerwindow") window.CenterOnScreen();
  if (word == "alwaysontop") window.SetZOrder(ZOrder::kTopmost);
  if (word == "notalwaysontop") window.SetZOrder(ZOrder::kNormal);
  if (word == "copyfile") {
    TextPair parts = CutAtFirstComma(argument);
    const CommandFiles files = host.Files();
    // Variables are expanded before macros, so a variable's text may itself contain a macro such
    // as <SrcDir>.
    std::string source = files.macros.Expand(c.evaluator.ExpandArgument(parts.first));
    std::string destination = files.macros.Expand(c.evaluator.ExpandArgument(parts.second));
    if (!CopyProjectFile(files.paths, source, destination)) c.executor.Host().ShowMessage("Can't copy\n" + destination);
  }
  return CommandOutcome::kContinue;
}

}  // namespace

void BindWindowCommands(CCommandDispatch& commands, IWindowCommandHost& host) {
// Must be defined before the include that uses it. The name serves both as the handler function
// and as the Op enumerator, so the two have to be spelled alike.
#define PICTORUN_BIND_Window(name) commands.Bind<name>(Op::name, host);
#include "player/script/command_binding.inc"
}

}  // namespace pictorun
