// pictorun: plays a VLD presentation project.

#include <string>
#include <vector>

#include "player/shell/player_app.h"

int main(int argc, char** argv) {
  return pictorun::RunPlayer(std::vector<std::string>(argv + 1, argv + argc));
}
