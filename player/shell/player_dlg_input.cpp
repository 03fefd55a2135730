// The player window's side of the mouse and keyboard handling: routing the
// left button and moves to the interaction, and what the interaction asks of
// the window (scripts, actions, window dragging, cursors, key state).

#include "player/shell/player_dlg.h"

namespace pictorun {

void CPlayerDlg::OnMouse(const PlatformEvent& event) {
  if (closed_) return;
  // Right and middle buttons belong to plug-in objects.
  if (event.kind != EventKind::kMouseMove && event.button != PointerButton::kLeft) return;
  switch (event.kind) {
    case EventKind::kMouseMove:
      interaction_.MouseMove(event.point);
      if (!closed_) UpdateCursor();
      break;
    case EventKind::kMouseDown:
      interaction_.MouseDown(event.point);
      break;
    case EventKind::kMouseUp:
      interaction_.MouseUp(event.point);
      break;
    case EventKind::kMouseDoubleClick:
      interaction_.DoubleClick(event.point);
      break;
    default:
      break;
  }
}

void CPlayerDlg::RunObjectScript(CPageObject& object, int32_t number) {
  const CScript& script = object.script[size_t(number - 1)];
  if (script.Empty()) return;
  TraceObjectScript(object, number);
  executor_.ExecuteScript(script);
}

void CPlayerDlg::RunKeyboardScript(CPageObject& object) {
  TraceObjectScript(object, 2);
  executor_.RunObjectScript(object);
}

bool CPlayerDlg::PerformAction(int32_t actionKind, const std::string& text) {
  const uint32_t loads = projectLoads_;
  switch (actionKind) {
    case 5:
      // When the file does not load, the release goes on with the click script.
      PlayProject(services_.macros.Expand(text), "");
      break;
    case 6:
      CloseAsOk();
      break;
    case 7:
      ChangePage(std::nullopt, NavigationCode::kFirst);
      break;
    case 8:
      ChangePage(std::nullopt, NavigationCode::kLast);
      break;
    case 9:
      ChangePage(std::nullopt, NavigationCode::kNext);
      break;
    case 10:
      ChangePage(std::nullopt, NavigationCode::kPrevious);
      break;
    case 11:
      ChangePage(text, NavigationCode::kFirst);
      break;
    case 12:
      Minimize();
      break;
    default:
      break;
  }
  return !closed_ && projectLoads_ == loads;
}

void CPlayerDlg::RunOpenRequest(const std::string& file, const std::string& parameters, int32_t mode) {
  RunAndOpen(file, parameters, mode);
}

void CPlayerDlg::CancelIdlePageTimer() {
  if (runState_.pageTimerMode != PageTimerMode::kShowPage || runState_.pageTimerTarget != "IF_IDLE") return;
  StopTimer(kPageTimerId);
  runState_.pageTimerMode = PageTimerMode::kNone;
}

void CPlayerDlg::VideoPressAction(CPageObject&, int32_t) {
  platform_.Notices().Notice("video", "video playback is not available yet; a button's video action did nothing");
}

bool CPlayerDlg::WindowDragEnabled() {
  const CDocumentSettings& s = project_->settings;
  return s.dragByBackground != 0 && s.titleBar == 0;
}

CPoint CPlayerDlg::ClientToScreen(CPoint client) { return platform_.Window().ClientToScreen(client); }

CPoint CPlayerDlg::WindowPosition() { return platform_.Window().Position(); }

void CPlayerDlg::MoveWindow(CPoint outerTopLeft) { platform_.Window().MoveTo(outerTopLeft); }

bool CPlayerDlg::IsKeyDown(uint8_t key) { return platform_.Events().IsKeyDown(key); }

}  // namespace pictorun
