#pragma once
// The file commands of scripts: the open, save, folder and colour dialogs,
// FileExist, FileString and SearchForFiles.

#include "player/media/song_list.h"
#include "player/platform/user_dialogs.h"
#include "player/script/builtin_values.h"
#include "player/script/command_dispatch.h"
#include "player/shell/command_files.h"

namespace pictorun {

class IFileCommandHost {
 public:
  virtual ~IFileCommandHost() = default;
  virtual CUserDialogs& Dialogs() = 0;
  virtual CommandFiles Files() = 0;
  // SearchForFiles fills it.
  virtual CSongList& SongList() = 0;
  // The objects that show built-in values.
  virtual IValueDisplay& Values() = 0;
  // The wait cursor while a search runs; off gives the cursor of the page or
  // the object under the mouse back.
  virtual void ShowWaitCursor(bool on) = 0;
};

void BindFileCommands(CCommandDispatch& commands, IFileCommandHost& host);

}  // namespace pictorun
