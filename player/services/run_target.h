#pragma once
// What a run request names: a Windows program, an address, a program of this
// machine, or else a document or folder for the desktop.

#include <string>
#include <string_view>

namespace pictorun {

// A name ending in ".exe", ".com" or ".bat", in any case: a Windows program,
// which this platform runs through Wine.
bool IsWindowsProgramName(std::string_view file);

// An address such as "http://host/", "mailto:ann@host" or "file:///x": a
// scheme of two or more characters and a colon (a drive letter is one).
bool IsAddress(std::string_view text);

// A regular executable file that is a compiled program (ELF) or a script
// ("#!"). The executable bits alone say little: on FAT sticks and some discs
// every document carries them.
bool IsHostProgram(const std::string& hostPath);

}  // namespace pictorun
