/*
 * Steps through an expression one character at a time, raw or skipping blanks, and classifies the
 * current token.
 */
#include "player/script/evaluator_lexer.h"

namespace pictorun {

namespace {
constexpr std::string_view kSpecialCharacters = "0123456789(){}[]<>+-*/=&^%$#@?!:.,;'|~`\\";
}

void CEvaluatorLexer::NextRaw() {
  if (position_ < expression_.size()) {
    token_ = expression_[position_++];
    atEnd_ = false;
  } else {
    // position_ stays at the length, so further calls change nothing and Rest() gives an empty
    // view.
    token_ = 0;
    atEnd_ = true;
  }
}

void CEvaluatorLexer::Next() {
  do NextRaw();
  while (!atEnd_ && (token_ == ' ' || token_ == '\t'));
}

bool CEvaluatorLexer::IsOneOf(std::string_view characters) const {
  return !atEnd_ && characters.find(token_) != std::string_view::npos;
}

bool CEvaluatorLexer::IsNameCharacter() const {
  return !atEnd_ && kSpecialCharacters.find(token_) == std::string_view::npos;
}

}  // namespace pictorun
