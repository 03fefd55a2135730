/*
 * Handlers that change a page object: its visibility, text, position or matrix cells. Each one
 * works on the object the line refers to and adds the touched area to the context's dirty region.
 * MoveTo also invalidates that region itself, because its steps must appear while the command is
 * still running. Without an object the handlers do nothing, except LoadText, which can fill a
 * variable instead.
 */
#include "player/shell/object_commands.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "player/platform/saturating.h"
#include "player/kinds/kind_table.h"
#include "player/present/object_visibility.h"
#include "player/script/evaluator_text.h"
#include "player/script/object_reference.h"
#include "player/script/script_executor.h"
#include "player/script/value_format.h"
#include "player/shell/command_arguments.h"
#include "player/shell/move_steps.h"
#include "player/shell/object_placement.h"
#include "player/shell/pumped_wait.h"

namespace pictorun {
namespace {

// LoadText reads files shorter than this whole; longer ones are refused.
constexpr uintmax_t kMaxLoadTextBytes = 1048576;
// MoveTo's pace: one step at most every 6 milliseconds.
constexpr uint32_t kMoveStepMs = 6;
// Stands in for a step count that is left out or evaluates to zero.
constexpr int32_t kDefaultMoveSteps = 100;

// LoadText needs the first two apart: a missing file may still be a list reference or plain text,
// while one that is too large brings a warning.
enum class FileRead { kMissing, kTooLarge, kRead };

FileRead ReadWholeFile(const std::string& hostPath, std::string& out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(hostPath, error)) return FileRead::kMissing;
  uintmax_t size = std::filesystem::file_size(hostPath, error);
  if (error) return FileRead::kMissing;
  if (size >= kMaxLoadTextBytes) return FileRead::kTooLarge;
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return FileRead::kMissing;
  // The buffer is first touched here, after every check has passed, so on kMissing and kTooLarge
  // the caller's text is unchanged.
  out.assign(size_t(size), '\0');
  in.read(out.data(), std::streamsize(size));
  // Cuts the text to the bytes really read, in case the file shrank after its size was taken.
  out.resize(size_t(in.gcount()));
  return FileRead::kRead;
}

int32_t Evaluate(CommandContext& c, std::string_view text) {
  return TruncateToInt32(c.evaluator.EvaluateStatement(text));
}

CRect WidenedRight(CRect r, int32_t by) {
  // Saturates so that a right edge near the integer limit does not wrap; r is a copy, so the
  // object keeps its own rectangle.
  r.right = SaturatedAdd(r.right, by);
  return r;
}

// Hide, Show and Invert; an input box's edit control is not activated by Show
// because input boxes are not shown yet.
enum class Visibility { kHide, kShow, kInvert };

CommandOutcome SetVisibility(CommandContext& c, IObjectCommandHost& host, Visibility how) {
  if (!c.object) return CommandOutcome::kContinue;
  CPage* page = PageHolding(host.Pages(), c.page, *c.object);
  // Invert hides an object that is visible now and shows one that is hidden.
  bool hide = how == Visibility::kHide || (how == Visibility::kInvert && !c.object->hidden);
  if (page)
    ShowOrHideObject(host.Present(), *page, *c.object, hide, false);
  else
    c.object->hidden = hide ? 1 : 0;
  // Taken after the change, once the new state is set.
  CRect area = ObjectArea(page, *c.object);
  c.AddDirty(how == Visibility::kShow ? area : area.Inflated(2));
  return CommandOutcome::kContinue;
}

CommandOutcome Hide(CommandContext& c, IObjectCommandHost& host) { return SetVisibility(c, host, Visibility::kHide); }
CommandOutcome Show(CommandContext& c, IObjectCommandHost& host) { return SetVisibility(c, host, Visibility::kShow); }
CommandOutcome Invert(CommandContext& c, IObjectCommandHost& host) {
  return SetVisibility(c, host, Visibility::kInvert);
}

CommandOutcome DisplayValue(CommandContext& c, IObjectCommandHost&) {
  if (!c.object) return CommandOutcome::kContinue;
  const std::string& argument = c.line.argumentText;
  std::string expanded = c.evaluator.ExpandArgument(argument);
  // Text that expansion changed is shown as it is; text it returned unchanged is evaluated as an
  // expression and formatted as a number.
  c.object->text = expanded != argument ? expanded : FormatNumber(c.evaluator.EvaluateStatement(argument));
  // Numbers grow to the right of a text's rectangle.
  c.AddDirty(WidenedRight(c.object->rect, 200));
  return CommandOutcome::kContinue;
}

CommandOutcome LoadText(CommandContext& c, IObjectCommandHost& host) {
  const std::string& argument = c.line.argumentText;
  // A target is required, either an object or a variable name, as well as a source.
  if ((!c.object && c.line.objectText.empty()) || argument.empty()) return CommandOutcome::kContinue;
  LoadTextSource source = ParseLoadTextSource(argument);
  const CommandFiles files = host.Files();
  std::string path = files.macros.Expand(c.evaluator.ExpandArgument(source.rest));
  // Starts out as the text itself, expanded a second time, and is replaced below if a file or list
  // item is found. The path keeps the single expansion for the drive and list tests.
  std::string value = c.evaluator.ExpandArgument(path);
  FileRead read = FileRead::kMissing;
  // "C:\a.txt" passes, with ":\" at index 1; "a.txt" does not and stays text unless "FILE:" forces
  // a read.
  bool drivePath = path.size() >= 3 && path.compare(1, 2, ":\\") == 0;
  if (source.mode == LoadTextMode::kFile || (source.mode == LoadTextMode::kAuto && drivePath)) {
    // When the file is missing the value is left alone, so the target shows the expanded path.
    if (auto hostPath = files.paths.ToHostPath(path)) read = ReadWholeFile(*hostPath, value);
    if (read == FileRead::kTooLarge) {
      value.clear();
      host.ShowWarning("The file is too large to open.");
    }
  }
  ListReference list;
  // Also reached in the "STRING:" mode, where no read was tried, so a list reference works there
  // as well.
  if (read == FileRead::kMissing && ParseListReference(path, list)) {
    // A null item, for a position the list does not have, counts as empty text.
    const std::string* item = host.SongList().Item(Evaluate(c, list.position));
    std::string itemText = item ? *item : std::string();
    value = list.append ? (c.object ? c.object->text : std::string()) + "\r\n" + itemText : itemText;
  }
  if (c.object) {
    c.object->text = value;
    c.AddDirty(c.object->rect);
  } else {
    c.evaluator.SetText(c.line.objectText, value);
  }
  return CommandOutcome::kContinue;
}

CommandOutcome MoveObject(CommandContext& c, IObjectCommandHost& host) {
  if (!c.object || c.line.argumentText.empty()) return CommandOutcome::kContinue;
  std::vector<std::string> pieces = SplitArguments(c.evaluator, c.line.argumentText, 4);
  // Three pieces would give a width without a height, so the line is ignored.
  if (pieces.size() != 2 && pieces.size() != 4) return CommandOutcome::kContinue;
  CPageObject& object = *c.object;
  const int32_t x = Evaluate(c, pieces[0]), y = Evaluate(c, pieces[1]);
  const int32_t width = pieces.size() == 4 ? Evaluate(c, pieces[2]) : object.rect.Width();
  const int32_t height = pieces.size() == 4 ? Evaluate(c, pieces[3]) : object.rect.Height();
  CPage* page = PageHolding(host.Pages(), c.page, object);
  // Marked before and after the move, so that both the old place and the new one are repainted.
  c.AddDirty(ObjectArea(page, object).Inflated(1));
  // An object with members is moved by its corner; a width and height on the line are evaluated
  // but not applied to it.
  if (KindOf(object).HasMembers())
    MoveObjectTo(page, object, CPoint{x, y});
  else
    PlaceObject(object, x, y, width, height);
  c.AddDirty(ObjectArea(page, object).Inflated(1));
  return CommandOutcome::kContinue;
}

CommandOutcome MoveTo(CommandContext& c, IObjectCommandHost& host) {
  if (!c.object || c.line.argumentText.empty()) return CommandOutcome::kContinue;
  std::vector<std::string> pieces = SplitArguments(c.evaluator, c.line.argumentText, 4);
  if (pieces.size() < 2) return CommandOutcome::kContinue;
  const CPoint target{Evaluate(c, pieces[0]), Evaluate(c, pieces[1])};
  int32_t steps = pieces.size() >= 3 ? Evaluate(c, pieces[2]) : kDefaultMoveSteps;
  // A negative count is kept: the loop below is then skipped and the object jumps to the target.
  if (steps == 0) steps = kDefaultMoveSteps;
  const MoveEasing easing = pieces.size() >= 4 ? ParseMoveEasing(pieces[3]) : MoveEasing::kLinear;
  CPageObject& object = *c.object;
  CPage* page = PageHolding(host.Pages(), c.page, object);
  IScriptHost& window = c.executor.Host();
  // Saved once, because the loop changes the object's rectangle while each step is measured from
  // the start.
  const CPoint from{object.rect.left, object.rect.top};
  // Where the object stood is repainted too, or its first image would stay behind.
  c.AddDirty(ObjectArea(page, object).Inflated(1));
  for (int32_t k = 1; k <= steps; ++k) {
    // Taken before the move, so the time spent on the step counts towards its 6 milliseconds; the
    // default 100 steps thus take about 0.6 seconds or more.
    uint32_t stepStart = window.TickCount();
    MoveObjectTo(page, object, MoveStepPosition(from, target, k, steps, easing));
    c.AddDirty(ObjectArea(page, object).Inflated(1));
    // A page change or a new project while waiting ends the run before the object is touched again.
    if (!WaitSince(c.executor, stepStart, kMoveStepMs)) return CommandOutcome::kEndRun;
    window.Invalidate(c.dirty);
  }
  // Puts the object exactly on the target, whatever the truncated steps came to and even if no
  // step ran.
  MoveObjectTo(page, object, target);
  c.AddDirty(ObjectArea(page, object).Inflated(1));
  window.Invalidate(c.dirty);
  return CommandOutcome::kContinue;
}

// The reference Grid[col,row] names the cell.
bool CellOfLine(CommandContext& c, int32_t& column, int32_t& row) {
  if (!c.object || c.line.argumentText.empty()) return false;
  TextPair index = MatrixIndexTexts(c.reference);
  // A missing index counts as 0: "Grid[2]" means column 2, row 0, and a reference without brackets
  // means the first cell of both.
  column = index.first.empty() ? 0 : Evaluate(c, index.first);
  row = index.second.empty() ? 0 : Evaluate(c, index.second);
  return true;
}

CommandOutcome MatrixGet(CommandContext& c, IObjectCommandHost&) {
  int32_t column = 0, row = 0;
  if (!CellOfLine(c, column, row)) return CommandOutcome::kContinue;
  // If the kind returns no value for this cell, the variable keeps what it had.
  if (std::optional<int32_t> value = KindOf(*c.object).ReadCell(*c.object, column, row))
    c.evaluator.SetNumber(c.line.argumentText, *value);
  return CommandOutcome::kContinue;
}

CommandOutcome MatrixSet(CommandContext& c, IObjectCommandHost&) {
  int32_t column = 0, row = 0;
  if (!CellOfLine(c, column, row)) return CommandOutcome::kContinue;
  // The repaint depends on the write being accepted; a refused write leaves the dirty region as it
  // was.
  if (KindOf(*c.object).WriteCell(*c.object, column, row, Evaluate(c, c.line.argumentText)))
    c.AddDirty(c.object->rect);
  return CommandOutcome::kContinue;
}

}  // namespace

void BindObjectCommands(CCommandDispatch& commands, IObjectCommandHost& host) {
// Each handler bound this way needs the common signature of context and host, even where the host
// goes unused, as in MatrixGet.
#define PICTORUN_BIND_Object(name) commands.Bind<name>(Op::name, host);
#include "player/script/command_binding.inc"
}

}  // namespace pictorun
