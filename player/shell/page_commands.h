#pragma once
// The commands that scripts use to navigate and to talk to the user: FirstPage,
// LastPage, NextPage, PrevPage, Page, RunVLD, Exit, Minimize and Message.

#include <optional>
#include <string>

#include "player/script/command_dispatch.h"
#include "player/shell/command_files.h"
#include "player/shell/page_navigator.h"

namespace pictorun {

class IPageCommandHost {
 public:
  virtual ~IPageCommandHost() = default;
  // The window-level page change: by name (ignoring case) or by navigation code.
  virtual void ChangePage(const std::optional<std::string>& name, NavigationCode code) = 0;
  // Runs the current page's leave script and replaces the project with the
  // file's, entering `page` (when not empty) or the project's start page and
  // starting its enter script. False when the file does not load.
  virtual bool PlayProject(const std::string& file, const std::string& page) = 0;
  virtual void Minimize() = 0;
  virtual CommandFiles Files() = 0;
};

void BindPageCommands(CCommandDispatch& commands, IPageCommandHost& host);

}  // namespace pictorun
