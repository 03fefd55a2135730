#pragma once
// Switches the shown page: by name (with "LASTPAGE"), or first, last, previous
// and next; closes the page left and enters the page shown.

#include <string>

#include "player/project/page_manager.h"

namespace pictorun {

enum class NavigationCode { kFirst = 0, kLast = 1, kPrevious = 2, kNext = 3 };

// What the page switch asks of the rest of the player.
class IPageEvents {
 public:
  virtual ~IPageEvents() = default;
  // The page's windowed and media objects let go of what they hold.
  virtual void ClosePage(CPage& page) = 0;
  virtual void RunLeaveScript(CPage& page) = 0;
  // Per-object entry of a page being shown (states, hidden flags, timers, windows).
  virtual void EnterObjects(CPage& page) = 0;
  // Master records are prepared once (their windowed objects created).
  virtual void PrepareMaster(CPage& master) = 0;
  // The page name is published ("CBK_PageName") and shown by objects of that name.
  virtual void PageEntered(CPage& page) = 0;
};

class CPageNavigator {
 public:
  CPageNavigator(CPageManager& pages, IPageEvents& events) : pages_(&pages), events_(events) {}

  // True when the current page changed (also when the shown page is named again).
  bool GoToPage(std::string name, bool ignoreCase);
  bool Navigate(NavigationCode code);
  void EnterCurrentPage();

  // A newly loaded project: its master records are prepared again.
  void SetPages(CPageManager& pages) {
    pages_ = &pages;
    masterPrepared_ = false;
  }

 private:
  void CloseCurrent();
  bool SwitchTo(CPage* target);

  CPageManager* pages_;
  IPageEvents& events_;
  bool masterPrepared_ = false;
};

}  // namespace pictorun
