#pragma once
// Where the tests find the checkout and the build, as the build was configured.

#include <filesystem>

namespace pictorun::testing {

// The checkout's top folder.
std::filesystem::path SourceDir();
// The build's top folder.
std::filesystem::path BinaryDir();

}  // namespace pictorun::testing
