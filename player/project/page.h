#pragma once
// A page, or the master page or master layer: its objects, background, cursor,
// scripts and transition.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/platform/geometry.h"
#include "player/project/page_object.h"
#include "player/project/stored_image.h"
#include "player/project/script.h"

namespace pictorun {

struct CTransitionSettings {
  int32_t type = 0;  // 0 or less: none
  int32_t durationMs = 500;
  int32_t patternWidth = 0, patternHeight = 0;
  std::vector<uint8_t> pattern;  // one byte per pixel
  bool patternCompressed = true;
  int32_t option = 1;
  int32_t invert = 0;
  std::string pluginFile;
};

// What the mouse did on a page; cleared when the page is entered.
struct CPageInteraction {
  CPageObject* hover = nullptr;       // the object last found under the mouse
  CPageObject* pressed = nullptr;     // the button went down on it
  CPageObject* rollover = nullptr;    // a rollover target shown because of hovering
  CPageObject* pressShown = nullptr;  // a press target hidden again at release
  bool mouseDown = false;             // pressed here and not yet released
  CPoint pressOffset;                 // the press point from the pressed object's corner
};

class CPage {
 public:
  explicit CPage(std::string pageName = "Page 1") : name(std::move(pageName)) {}

  std::string name;
  std::vector<std::unique_ptr<CPageObject>> objects;
  int32_t cursorNumber = 0;
  int32_t pictureFlag = 0;
  int32_t useFirstPageBackground = 0;
  CStoredImage picture;
  ColorRef backgroundColour = Rgb(255, 255, 255);
  int32_t tileFlag = 0;
  int32_t useMasterBackground = 0;
  CScript enterScript, leaveScript;
  CTransitionSettings transition;

  // Run-time state, never stored.
  int32_t fadingCount = 0;  // objects of this page whose fade-out runs
  CPageInteraction interaction;

  // First object with that name; with ignoreCase both sides are lower-cased.
  CPageObject* FindObject(std::string_view objectName, bool ignoreCase) const;
};

}  // namespace pictorun
