// pictorun: plays a VLD presentation project.

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "player/platform/message_sink.h"
#include "player/shell/player_app.h"

int main(int argc, char** argv) {
  // Nothing escapes as an abort: what start-up could not report itself is said here.
  try {
    return pictorun::RunPlayer(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "pictorun: %s\n", pictorun::kOutOfMemoryMessage);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pictorun: stopped by an unexpected error: %s\n", e.what());
  }
  return 1;
}
