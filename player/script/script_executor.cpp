#include "player/script/script_executor.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "player/script/evaluator.h"
#include "player/script/evaluator_expression_checker.h"
#include "player/script/evaluator_text.h"
#include "player/script/object_reference.h"
#include "player/script/run_commands.h"
#include "player/script/script_compiler.h"
#include "player/script/script_timer_commands.h"

namespace pictorun {

namespace {

const std::string kIfLevelsMessage = "If .. Then reached 50 levels.";
const std::string kRecursionMessage = "Recursion in Script reached 50 levels.";

bool IsControlOpcode(int32_t opcode) { return (opcode >= kOpStatement && opcode <= kOpElse) || opcode == kOpComment; }

bool IsInfinity(const std::string& limit) { return limit == "infinity" || limit == "INFINITY" || limit == "Infinity"; }

// The variable a For line assigns: the text before its first "=", trimmed.
std::string LoopVariable(std::string_view assignment) {
  size_t equals = assignment.find('=');
  if (equals == std::string_view::npos || equals == 0) return {};
  return std::string(TrimBoth(assignment.substr(0, equals)));
}

}  // namespace

// The lines of one top-level run, copied so that nothing a command does can
// pull them away, with the Next lines indexed by name so that a For line finds
// its Next without scanning.
struct CScriptExecutor::RunLines {
  // The host's evaluator, fetched once per run: hosts keep theirs for life.
  CEvaluator& evaluator;
  std::vector<CScriptLine> lines;
  std::unordered_map<std::string, std::vector<size_t>> nextLines;
  bool indexed = false;
  // The compiled argument of each Statement and If line, made when the line
  // first runs. The copied lines never change, so a program kept here always
  // matches its line's text; the next run copies and compiles afresh.
  std::vector<std::shared_ptr<const CExpressionProgram>> programs;

  RunLines(CEvaluator& runEvaluator, const std::vector<CScriptLine>& scriptLines)
      : evaluator(runEvaluator), lines(scriptLines), programs(lines.size()) {}

  const std::shared_ptr<const CExpressionProgram>& Program(size_t index, EvaluationMode mode) {
    std::shared_ptr<const CExpressionProgram>& program = programs[index];
    if (!program) program = evaluator.Prepare(lines[index].argumentText, mode);
    return program;
  }

  // The first Next line whose trimmed name is `name` in [from, end), or end.
  size_t FindNext(size_t from, size_t end, const std::string& name) {
    if (!indexed) {
      for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].opcode == kOpNext) nextLines[std::string(TrimBoth(lines[i].argumentText))].push_back(i);
      indexed = true;
    }
    auto found = nextLines.find(name);
    if (found == nextLines.end()) return end;
    auto at = std::lower_bound(found->second.begin(), found->second.end(), from);
    return at != found->second.end() && *at < end ? *at : end;
  }
};

// One pass over a range of the run's lines: the whole script, or one pass of
// a For body. Frames live on the heap, so deep nesting costs no stack.
struct CScriptExecutor::Frame {
  RunLines* run;
  size_t begin, end, next;
  bool executing = true;
  int32_t depth = 0;
  std::array<bool, kMaxIfDepth + 1> entries{};
  CRect dirty;

  // The loop a For body belongs to.
  bool isBody = false;
  bool endless = false;
  std::string variable;
  VariableSlot variableSlot;
  int64_t counter = 0, limit = 0, step = 1;

  Frame(RunLines& lines, size_t first, size_t last) : run(&lines), begin(first), end(last), next(first) { Restart(); }

  // Entries above the depth are always set before they are read.
  void Restart() {
    next = begin;
    executing = true;
    depth = 0;
    entries[0] = true;
    dirty = CRect{};
  }
};

struct CScriptExecutor::LineTarget {
  std::string reference;
  CPageObject* object = nullptr;
  CPage* page = nullptr;
};

CScriptExecutor::CScriptExecutor(IScriptHost& host, CScriptRunState& state) : host_(host), state_(state) {
  unsupported_.Bind(commands_);
  BindRunCommands(commands_);
  BindTimerCommands(commands_);
}

bool CScriptExecutor::ExecuteScript(const CScript& script) {
  if (!host_.WindowExists() || script.lines.empty()) return false;
  RunLines run(host_.Evaluator(), script.lines);
  return Run(run);
}

bool CScriptExecutor::Run(RunLines& run) {
  std::vector<Frame> frames;
  frames.emplace_back(run, 0, run.lines.size());
  for (;;) {
    Frame& frame = frames.back();
    if (frame.next == frame.end) {
      FinishPass(frame);
      if (!frame.isBody) return true;
      switch (NextPass(frame)) {
        case LoopStep::kAgain:
          frame.Restart();
          continue;
        case LoopStep::kDone:
          frames.pop_back();
          continue;
        case LoopStep::kEndRun:
          return false;
      }
    }
    if (linesRun_++ >= lineLimit_) state_.stop = true;
    if (state_.stop) return false;
    size_t index = frame.next++;
    const CScriptLine& line = run.lines[index];
    if (!frame.executing) {
      SkipLine(frame, line);
      continue;
    }
    // Plain statements, the bulk of loop bodies, need none of RunLine's cases.
    if (line.opcode == kOpStatement && line.objectText.empty()) {
      RunStatement(run, index);
      continue;
    }
    // RunLine may add a frame for a For body, so `frame` is not used after it.
    if (RunLine(frame, index, frames) == LineResult::kEndRun) return false;
  }
}

void CScriptExecutor::FinishPass(Frame& frame) {
  if (frame.dirty.Width() < 1) return;
  host_.Invalidate(frame.dirty.Inflated(1));
}

CScriptExecutor::LoopStep CScriptExecutor::NextPass(Frame& body) {
  if (body.endless) {
    host_.InvalidateAll();
    if (!PumpMessages() || state_.stop) return LoopStep::kEndRun;
  } else {
    if (state_.stop) return LoopStep::kEndRun;
    if (body.counter == body.limit) return LoopStep::kDone;
    body.counter += body.step;
    body.run->evaluator.Variables().SetNumber(body.variable, double(body.counter), body.variableSlot);
    if (state_.stop) return LoopStep::kEndRun;
  }
  return host_.WindowExists() ? LoopStep::kAgain : LoopStep::kEndRun;
}

// An End line: back to the enclosing level's flag; at depth 0 nothing happens.
void CScriptExecutor::CloseIf(Frame& frame) {
  if (frame.depth >= 1) {
    frame.executing = frame.entries[size_t(frame.depth - 1)];
    --frame.depth;
  }
}

void CScriptExecutor::SkipLine(Frame& frame, const CScriptLine& line) {
  switch (line.opcode) {
    case kOpIf:
      if (frame.depth < kMaxIfDepth) {
        frame.entries[size_t(++frame.depth)] = false;
      } else {
        host_.ShowMessage(kIfLevelsMessage);
      }
      break;
    case kOpEnd:
      CloseIf(frame);
      break;
    case kOpElse:
      // At depth 0 there is no enclosing level; it counts as not running, so
      // after a stray Else the rest of the run stays skipped.
      if (frame.depth >= 1 && frame.entries[size_t(frame.depth - 1)]) {
        frame.executing = true;
        frame.entries[size_t(frame.depth)] = true;
      }
      break;
    default:
      break;
  }
}

CScriptExecutor::LineResult CScriptExecutor::RunLine(Frame& frame, size_t index, std::vector<Frame>& frames) {
  const CScriptLine& line = frame.run->lines[index];
  if (!IsControlOpcode(line.opcode)) return RunCommand(frame, line, index);
  // Control lines have no use for the object, but resolving a stored object
  // text may evaluate an index, and that must happen as for any line.
  if (!line.objectText.empty()) ResolveTarget(line);
  switch (line.opcode) {
    case kOpStatement:
      RunStatement(*frame.run, index);
      break;
    case kOpIf:
      RunIf(frame, index);
      break;
    case kOpElse:
      frame.executing = false;
      frame.entries[size_t(frame.depth)] = false;
      break;
    case kOpEnd:
      CloseIf(frame);
      break;
    case kOpFor:
      return RunFor(frame, line, frames);
    case kOpNext:
      if (!line.argumentText.empty()) host_.ShowMessage("Script Error: Unused next\nnext " + line.argumentText);
      break;
    default:
      break;
  }
  return LineResult::kNext;
}

void CScriptExecutor::ShowEvaluatorError() {
  CEvaluator& evaluator = host_.Evaluator();
  host_.ShowMessage(evaluator.ErrorText() + "\n" + evaluator.ErrorLocation());
}

void CScriptExecutor::RunStatement(RunLines& run, size_t index) {
  if (run.lines[index].argumentText.empty()) return;
  run.evaluator.EvaluateProgram(run.Program(index, EvaluationMode::kStatement));
  if (run.evaluator.ErrorReported()) ShowEvaluatorError();
}

void CScriptExecutor::RunIf(Frame& frame, size_t index) {
  double value = 0;
  RunLines& run = *frame.run;
  if (!run.lines[index].argumentText.empty()) {
    value = run.evaluator.EvaluateProgram(run.Program(index, EvaluationMode::kCondition));
    if (run.evaluator.ErrorReported()) ShowEvaluatorError();
  }
  if (frame.depth >= kMaxIfDepth) {
    host_.ShowMessage(kIfLevelsMessage);
    return;
  }
  frame.executing = value != 0;
  frame.entries[size_t(++frame.depth)] = frame.executing;
}

CScriptExecutor::LineResult CScriptExecutor::RunFor(Frame& frame, const CScriptLine& line,
                                                    std::vector<Frame>& frames) {
  if (line.argumentText.empty() || line.limitText.empty()) return LineResult::kNext;
  CEvaluator& evaluator = host_.Evaluator();
  int64_t start = TruncateToInt32(evaluator.EvaluateStatement(line.argumentText));
  std::string variable = LoopVariable(line.argumentText);
  bool endless = IsInfinity(line.limitText);
  int64_t limit = endless ? 0 : TruncateToInt32(evaluator.EvaluateStatement(line.limitText));

  // The body runs up to the Next of this loop's variable; other Next lines
  // belong to nested loops and are part of the body.
  size_t first = frame.next;
  size_t next = frame.run->FindNext(first, frame.end, variable);
  frame.next = next == frame.end ? next : next + 1;
  if (next == frame.end) {
    if (!host_.AskYesNo("Script Error: Cannot find 'next' for identifier '" + variable +
                        "'\nDo you want to continue?"))
      host_.CloseAsOk();
    return LineResult::kNext;
  }

  if (endless) {
    if (state_.stop) return LineResult::kNext;
  } else {
    evaluator.SetNumber(variable, double(start));
    if (state_.stop) return LineResult::kEndRun;
  }
  // Running an empty body ends the run, as running any empty script does.
  if (next == first || !host_.WindowExists()) return LineResult::kEndRun;

  Frame& pass = frames.emplace_back(*frame.run, first, next);
  pass.isBody = true;
  pass.endless = endless;
  pass.variable = std::move(variable);
  pass.counter = start;
  pass.limit = limit;
  pass.step = limit >= start ? 1 : -1;
  return LineResult::kEnterBody;
}

CScriptExecutor::LineTarget CScriptExecutor::ResolveTarget(const CScriptLine& line) {
  CEvaluator& evaluator = host_.Evaluator();
  LineTarget target;
  target.reference = evaluator.ExpandArgument(line.objectText);
  size_t separator = target.reference.find("::");
  if (separator != std::string::npos && separator >= 1)
    target.page = host_.PageManager().FindPageForReference(target.reference);
  bool useIndex = line.opcode != Op::MatrixSet && line.opcode != Op::MatrixGet;
  target.object = pictorun::FindObject(host_.PageManager(), evaluator, target.reference, useIndex);
  return target;
}

CScriptExecutor::LineResult CScriptExecutor::RunCommand(Frame& frame, const CScriptLine& line, size_t index) {
  LineTarget target = ResolveTarget(line);
  CommandContext context{
      *this, host_.Evaluator(), line, target.reference, index + 1, target.object, target.page, frame.dirty};
  return commands_.Dispatch(context) == CommandOutcome::kEndRun ? LineResult::kEndRun : LineResult::kNext;
}

void CScriptExecutor::RunObjectScript(const CPageObject& object) {
  // The lines are copied before the run starts, so the object may go away
  // during it; it is not touched afterwards.
  RunCounted(object.script[1], state_.runScripts);
}

void CScriptExecutor::RunCounted(const CScript& script, CNesting& nesting) {
  if (nesting.refused) return;
  if (++nesting.depth >= kMaxRunScriptDepth) {
    nesting.refused = true;
    host_.ShowMessage(kRecursionMessage);
  } else {
    ExecuteScript(script);
  }
  if (--nesting.depth == 0) nesting.refused = false;
}

bool CScriptExecutor::RunTimerScript(int32_t timerId) {
  std::string* slot = state_.TimerScriptName(timerId);
  if (!slot) return false;
  host_.StopTimer(timerId);
  std::string name = *slot;
  if (name.empty()) return true;
  if (CPageObject* object = FindObject(name, true)) RunObjectScript(*object);
  return true;
}

bool CScriptExecutor::RunScriptText(std::string_view text) {
  EvaluatorExpressionChecker checker;
  CScriptCompiler compiler(checker, [this](const std::string& message) { host_.ShowMessage(message); });
  CScript script;
  compiler.Compile(script, text);
  return ExecuteScript(script);
}

bool CScriptExecutor::PumpMessages() {
  const uint64_t before = state_.navigations;
  if (!host_.DispatchMessages()) return false;
  return state_.navigations == before;
}

CPageObject* CScriptExecutor::FindObject(std::string_view reference, bool useIndex) {
  return pictorun::FindObject(host_.PageManager(), host_.Evaluator(), reference, useIndex);
}

}  // namespace pictorun
