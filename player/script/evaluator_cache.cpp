/*
 * Returns the compiled program of a text in a mode, compiling it on a miss.
 */
#include "player/script/evaluator_cache.h"

#include "player/script/evaluator_parser.h"

namespace pictorun {

std::shared_ptr<const CExpressionProgram> CExpressionCache::Get(std::string_view text, EvaluationMode mode) {
  if (text.size() > kMaxCachedText)
    return std::make_shared<const CExpressionProgram>(CompileExpression(text, mode));
  // The mode leads the key, as one text compiles differently per mode.
  key_.assign(1, char('0' + int(mode)));
  key_.append(text);
  auto it = programs_.find(key_);
  if (it != programs_.end()) return it->second;
  // A full table is emptied whole; programs still held elsewhere live on through their shared
  // pointers.
  if (programs_.size() >= kMaxPrograms) programs_.clear();
  auto program = std::make_shared<const CExpressionProgram>(CompileExpression(text, mode));
  programs_.emplace(key_, program);
  return program;
}

}  // namespace pictorun
