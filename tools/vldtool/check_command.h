#pragma once
// vldtool check: compiles a script text file as the player compiles script
// text, with the evaluator checking every expression, and prints what the
// compiler says, each message after the number of the line it is about.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pictorun {

// The text in code page 1252; lines end with "\n" or "\r\n". Prints
// "LINE: message" for each message (a message may span lines); a balance
// message goes with the last line. Returns 1 when the compile failed, else 0.
int CheckScriptText(std::string_view text, std::ostream& out);

// args: FILE, a UTF-8 text file. Exit status 1 when anything failed, 2 for
// bad arguments.
int CheckCommand(const std::vector<std::string>& args);

}  // namespace pictorun
