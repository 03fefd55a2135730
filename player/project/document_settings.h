#pragma once
// The project's publication settings: window size, title, frame, z-order,
// backdrop, display mode, priority and the low-colour alternative.

#include <cstdint>
#include <string>

#include "player/platform/geometry.h"
#include "player/project/stored_image.h"

namespace pictorun {

struct CDocumentSettings {
  int32_t dragByBackground = 1;
  int32_t backdropImageMode = 0;  // 0 once at top-left, 1 tiled, 2 stretched
  int32_t backdropFlag = 0;
  ColorRef backdropColour = 0;
  int32_t backdropImageWidth = 0, backdropImageHeight = 0;
  int32_t desktopFlag = 0;
  int32_t coverTaskbar = 0;
  int32_t taskSwitchLock = 0;
  int32_t backdropImagePresent = 0;
  CStoredImage backdropImage;
  std::string title = "Untitled";
  int32_t titleBar = 0;
  int32_t border = 0;
  int32_t shapedWindow = 0;
  int32_t clientWidth = 100, clientHeight = 100;
  int32_t lowColourAction = 0;  // 0 nothing, 1 open project, 2 go to page
  std::string lowColourProject, lowColourPage;
  int32_t zOrderMode = 0;  // non-zero: always on top
  int32_t rememberPosition = 0;
  std::string settingsSection = "VLM";
  int32_t noPalette = 0;
  int32_t noBackground = 0;
  int32_t displayModeSwitch = 0;
  int32_t displayModeForced = 0;
  int32_t displayModeSize = 0;  // 1 800x600, 2 960x720, 3 1024x768, else 640x480
  int32_t priority = 1;         // 0 high, 2 idle, else unchanged
  int32_t minimiseBox = 1;
  int32_t silentFlashInstall = 0;
  int32_t unusedFlag48 = 0;
};

}  // namespace pictorun
