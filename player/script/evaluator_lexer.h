#pragma once
// Reads an expression one character at a time, as the evaluator sees it: a
// token is exactly one character, spaces and tabs between tokens vanish, and
// quoted text is read raw.

#include <cstddef>
#include <string_view>

namespace pictorun {

class CEvaluatorLexer {
 public:
  explicit CEvaluatorLexer(std::string_view expression) : expression_(expression) {}
  // Reading resumed where another reading stopped.
  CEvaluatorLexer(std::string_view expression, size_t position, char token, bool atEnd)
      : expression_(expression), position_(position), token_(token), atEnd_(atEnd) {}

  // The next token, skipping spaces and tabs.
  void Next();
  // The next character, whatever it is.
  void NextRaw();

  bool AtEnd() const { return atEnd_; }
  char Token() const { return token_; }
  bool Is(char c) const { return !atEnd_ && token_ == c; }
  bool IsOneOf(std::string_view characters) const;
  bool IsDigit() const { return !atEnd_ && token_ >= '0' && token_ <= '9'; }
  // Any token that is not one of the special characters (letters, "_", the
  // double quote, bytes above 127 and the like).
  bool IsNameCharacter() const;

  // Index of the next unread character.
  size_t Position() const { return position_; }
  std::string_view Expression() const { return expression_; }
  // The unread text.
  std::string_view Rest() const { return expression_.substr(position_); }

 private:
  std::string_view expression_;
  size_t position_ = 0;
  char token_ = 0;
  bool atEnd_ = true;
};

}  // namespace pictorun
