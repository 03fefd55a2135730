#pragma once
// Finds files the way a case-insensitive file system would: each component of
// a path matches an entry of its folder without regard to case. Shows were
// authored on such a file system and name their files in any case.

#include <string>
#include <string_view>

namespace pictorun {

// The existing path that `hostPath` names, component by component without
// regard to case; components that do not exist are kept as written (so a file
// about to be created keeps its name). An exact match always wins; among
// several case-insensitive matches the first in byte order is taken.
std::string ResolveCaseInsensitive(std::string_view hostPath);

}  // namespace pictorun
