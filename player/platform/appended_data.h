#pragma once
// Whether a program file carries data appended after its own image: a
// standalone player is the player program with a project appended.

#include <string>

namespace pictorun {

// True when `program` holds bytes past the end of its ELF image (its headers,
// sections and segments), or when it is no ELF file this reader knows, so that
// such a file is still read as a standalone player. False for the plain
// player and for a file that cannot be read.
bool HasAppendedData(const std::string& program);

}  // namespace pictorun
