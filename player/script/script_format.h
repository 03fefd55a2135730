#pragma once
// Script lines as readable script text, for dumps of stored scripts. The text
// compiles back to the same stored fields whenever the language can say them.

#include <string>

#include "player/project/script_line.h"

namespace pictorun {

// One line of text: Name("object","argument") for commands (as many quoted
// arguments as the line's own argument count), the source forms of control
// lines, and "<opcode N>" for an opcode that no command claims.
std::string FormatScriptLine(const CScriptLine& line);

}  // namespace pictorun
