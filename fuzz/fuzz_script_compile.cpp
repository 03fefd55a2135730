// Compiles arbitrary script text. Besides not crashing, every line the
// compiler produces must survive being formatted as text and parsed again.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "player/script/script_compiler.h"
#include "player/script/script_format.h"

namespace {

using namespace pictorun;

// Rejects expressions that hold a "#", so the error paths run as well. Like a
// scratch evaluator, its answer depends on the text alone.
class CHashRejectingChecker final : public IExpressionChecker {
 public:
  std::optional<ExpressionError> CheckStatement(std::string_view text) override { return Check(text); }
  std::optional<ExpressionError> CheckCondition(std::string_view text) override { return Check(text); }

 private:
  static std::optional<ExpressionError> Check(std::string_view text) {
    if (text.find('#') == std::string_view::npos) return std::nullopt;
    return ExpressionError{"Syntax Error ", std::string(text) + " ?????"};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CHashRejectingChecker checker;
  size_t messages = 0;
  CScriptCompiler compiler(checker, [&messages](const std::string&) { ++messages; });

  CScript script;
  compiler.Compile(script, text);
  // At most one line per "\r\n" cut, and one message per line plus a balance message.
  if (script.lines.size() > size / 2 + 1 || messages > script.lines.size() + 1) abort();

  for (const CScriptLine& line : script.lines) {
    CScriptLine back;
    if (!compiler.Parse(back, FormatScriptLine(line)) || !back.SameStoredFields(line)) abort();
  }
  return 0;
}
