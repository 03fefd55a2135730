// What the player window gives the command families, and their binding.

#include "player/platform/codepage.h"
#include "player/shell/player_dlg.h"

namespace pictorun {

// The one window is host to all six families, each seeing it through its own interface. A family
// left out here would leave its commands without a handler.
void CPlayerDlg::BindCommandFamilies() {
  CCommandDispatch& commands = executor_.Commands();
  BindPageCommands(commands, *this);
  BindProgramCommands(commands, *this);
  BindObjectCommands(commands, *this);
  BindWindowCommands(commands, *this);
  BindFileCommands(commands, *this);
  BindSettingsCommands(commands, *this);
}

bool CPlayerDlg::PlayProject(const std::string& file, const std::string& page) {
  // The leave script runs while the old project still exists. It may close the window, hence the
  // check below. If the load then fails, the leave script has run but the old page stays.
  if (CPage* current = project_->pageManager.currentPage) RunLeaveScript(*current);
  if (closed_ || !LoadProject(file)) return false;
  if (!page.empty()) navigator_.GoToPage(page, true);
  navigator_.EnterCurrentPage();
  InvalidateAll();
  StartEnterScript(1);
  return true;
}

void CPlayerDlg::Minimize() { platform_.Window().Minimize(); }

void CPlayerDlg::ShowWarning(const std::string& text) { platform_.Dialogs().MessageBox(Utf8(text), "Warning"); }

// The wait cursor is not remembered: switching it off works out the object's or page's cursor
// afresh. The size check covers calls made before LoadCursors has filled the table.
void CPlayerDlg::ShowWaitCursor(bool on) {
  if (!on) {
    UpdateCursor();
  } else if (cursors_.size() > kWaitCursorEntry) {
    platform_.Window().SetCursor(cursors_[kWaitCursorEntry]);
  }
}

void CPlayerDlg::Notice(std::string_view kind, std::string_view text) {
  platform_.Notices().Notice(kind, Utf8(text));
}

}  // namespace pictorun
