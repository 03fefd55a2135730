#pragma once
// Turns expression text into the evaluator's program (evaluator_program.h),
// reading it exactly as the evaluator always has: character by character, with
// every quirk of the grammar kept.

#include <string_view>

#include "player/script/evaluator_program.h"

namespace pictorun {

// The text is trimmed at both ends and read up to its first NUL byte.
CExpressionProgram CompileExpression(std::string_view text, EvaluationMode mode);

// The same program with reading resumed elsewhere after the given built-in
// calls (see ResumePoint); its steps up to each resume are those of the
// program without it.
CExpressionProgram CompileExpression(std::string_view text, EvaluationMode mode, std::vector<ResumePoint> resumes);

// Deeper nesting than this (brackets, indexes, chained assignments) is a
// syntax error rather than a risk to the stack.
inline constexpr int kMaxExpressionNesting = 200;

}  // namespace pictorun
