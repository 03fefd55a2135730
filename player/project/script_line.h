#pragma once
// One line of a script: a control line or a command line bound to a row of the
// command table by its opcode.

#include <cstdint>
#include <string>

namespace pictorun {

// Control opcodes; command opcodes come from the command table.
enum ControlOpcode : int32_t {
  kOpStatement = 99,
  kOpIf = 100,
  kOpEnd = 101,
  kOpFor = 102,
  kOpNext = 103,
  kOpElse = 104,
  kOpComment = 200,
};

struct CScriptLine {
  int32_t opcode = 0;
  std::string objectText;
  std::string argumentText;
  std::string limitText;
  // Stored and copied with the line, never interpreted.
  std::string furtherText;
  int32_t furtherInt1 = 0;
  int32_t argumentCount = 0;
  int32_t furtherInt2 = 0;
  int32_t furtherInt3 = 0;
  // Last compiler message for this line; never stored, never copied.
  std::string errorText;

  CScriptLine() = default;
  CScriptLine(const CScriptLine& other) { CopyFrom(other); }
  CScriptLine& operator=(const CScriptLine& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  CScriptLine(CScriptLine&&) = default;
  CScriptLine& operator=(CScriptLine&&) = default;

  bool SameStoredFields(const CScriptLine& o) const {
    return opcode == o.opcode && objectText == o.objectText && argumentText == o.argumentText &&
           limitText == o.limitText && furtherText == o.furtherText && furtherInt1 == o.furtherInt1 &&
           argumentCount == o.argumentCount && furtherInt2 == o.furtherInt2 &&
           furtherInt3 == o.furtherInt3;
  }

 private:
  void CopyFrom(const CScriptLine& o) {
    opcode = o.opcode;
    objectText = o.objectText;
    argumentText = o.argumentText;
    limitText = o.limitText;
    furtherText = o.furtherText;
    furtherInt1 = o.furtherInt1;
    argumentCount = o.argumentCount;
    furtherInt2 = o.furtherInt2;
    furtherInt3 = o.furtherInt3;
    errorText.clear();
  }
};

}  // namespace pictorun
