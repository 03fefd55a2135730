#pragma once
// Where quoted literals, "<...>" terms and file names of built-ins get their
// path macros (<SrcDir>, <Temp>, ...) expanded. The shell provides the real
// table; without it texts stay as written. Every macro begins with "<", and a
// text without one must come back unchanged (the evaluator relies on it to skip
// the call).

#include <string>
#include <string_view>

namespace pictorun {

class IPathMacros {
 public:
  virtual ~IPathMacros() = default;
  virtual std::string Expand(std::string_view text) const = 0;
};

class CUnexpandedPathMacros final : public IPathMacros {
 public:
  std::string Expand(std::string_view text) const override { return std::string(text); }
  static const CUnexpandedPathMacros& Instance() {
    static const CUnexpandedPathMacros instance;
    return instance;
  }
};

}  // namespace pictorun
