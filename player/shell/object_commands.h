#pragma once
// The object commands of scripts: Hide, Show, Invert, DisplayValue, LoadText,
// MoveObject, MoveTo, MatrixSet and MatrixGet.

#include <string>

#include "player/media/song_list.h"
#include "player/present/present_host.h"
#include "player/project/page_manager.h"
#include "player/script/command_dispatch.h"
#include "player/shell/command_files.h"

namespace pictorun {

class IObjectCommandHost {
 public:
  virtual ~IObjectCommandHost() = default;
  virtual CPageManager& Pages() = 0;
  // Showing and hiding objects: fades and repaints.
  virtual IPresentHost& Present() = 0;
  // LoadText's "<List>" items.
  virtual CSongList& SongList() = 0;
  virtual CommandFiles Files() = 0;
  // A message box with the caption "Warning" (a project text).
  virtual void ShowWarning(const std::string& text) = 0;
};

void BindObjectCommands(CCommandDispatch& commands, IObjectCommandHost& host);

}  // namespace pictorun
