/*
 * Runs a show in its window, from the first page to the saved window position at the end. RunModal
 * sets the window up once, then alternates between painting, polling other instances and
 * dispatching one event until closed_ or stopped_ is set. A page change stops the page and script
 * timers, switches, enters the page, marks the frame for repainting and then starts the enter
 * script. Scripts run inside event handling and may change the page, replace project_ or close the
 * window, so pointers to pages, objects or settings taken before a script may be dead after it.
 */
#include "player/shell/player_dlg.h"

#include <sys/resource.h>

#include "player/platform/codepage.h"
#include "player/platform/virtual_keys.h"
#include "player/present/metafile_object.h"

namespace pictorun {
namespace {

constexpr uint32_t kClockPeriodMs = 500;

// The three opcodes whose enter scripts wait until the window is shown.
bool WaitsForWindow(const CScript& script) {
  for (const auto& line : script.lines)
    if (line.opcode == Op::VideoPlay || line.opcode == Op::MoveTo || line.opcode == Op::Refresh) return true;
  return false;
}

}  // namespace

// The project must not be null: navigator_ is built from its page manager, which also relies on
// project_ being declared ahead of navigator_. The command families are bound in the body, once
// the members exist.
CPlayerDlg::CPlayerDlg(PlayerServices services, std::unique_ptr<CProject> project)
    : services_(services),
      platform_(services.platform),
      project_(std::move(project)),
      executor_(*this, runState_),
      navigator_(project_->pageManager, *this) {
  evaluator_.SetHost(this);
  evaluator_.SetPathMacros(services_.macros);
  BindCommandFamilies();
}

// evaluator_ is a member and outlives this body, so it lets go of the window before the window's
// parts are torn down.
CPlayerDlg::~CPlayerDlg() { evaluator_.SetHost(nullptr); }

std::string CPlayerDlg::Utf8(std::string_view projectText) const { return Cp1252ToUtf8(projectText); }

// Painting comes before the wait, so the first frame does not depend on an event arriving. The
// result stays kStopped unless FinishClosing sets another.
DialogResult CPlayerDlg::RunModal(const std::string& startPage, const std::string& videoPath) {
  Initialise(startPage, videoPath);
  while (!closed_ && !stopped_) {
    PaintIfNeeded();
    PollInstanceMessages();
    // Instance messages arrive outside the event loop: wake up now and then for them.
    int64_t deadline = services_.instance ? platform_.Events().Now() + 100 : CEventLoop::kNoDeadline;
    // A wait that runs out yields kNone, which Dispatch ignores, so the loop just comes round and
    // polls again.
    PlatformEvent event = platform_.Events().Next(deadline);
    Dispatch(event);
  }
  // A close has already written its own trace entry in FinishClosing, so only a stop without a
  // close is recorded here.
  if (stopped_ && !closed_) services_.trace.Stop();
  return result_;
}

void CPlayerDlg::Initialise(const std::string& startPage, const std::string& videoPath) {
  CDocumentSettings& s = project_->settings;
  // Changed in the project's settings before CreateWindow reads them: a desktop window goes to the
  // bottom and cannot be topmost as well.
  if (s.desktopFlag) s.zOrderMode = 0;
  CreateWindow();
  if (s.shapedWindow && !s.titleBar)
    platform_.Notices().Notice("window-shape", "shaped windows are shown as rectangles on this platform");
  // The page is chosen before EnterCurrentPage runs. On a display of 8 bits per pixel or fewer,
  // the low-colour page can still replace this one.
  if (!startPage.empty()) navigator_.GoToPage(startPage, true);
  ApplyPriority();
  LoadCursors();
  if (s.lowColourAction != 0 && platform_.Display().bitsPerPixel <= 8) {
    if (s.lowColourAction == 1) LoadProject(services_.macros.Expand(s.lowColourProject));
    else if (s.lowColourAction == 2) navigator_.GoToPage(s.lowColourPage, true);
  }
  navigator_.EnterCurrentPage();
  PublishClockValues(evaluator_.Variables(), *this, LocalTm());
  if (s.taskSwitchLock)
    platform_.Notices().Notice("task-switch-lock", "task switching cannot be locked on this platform");
  platform_.Window().Show();
  // Posted, not handled on the spot, so the request reaches OnPosted through event dispatch, after
  // the window is shown.
  if (!videoPath.empty()) platform_.Events().PostMessage(kPlayVideoMessage, videoPath);
  StartEnterScript(10);
  platform_.Events().SetTimer(kClockTimerId, kClockPeriodMs);
}

void CPlayerDlg::CreateWindow() {
  const CDocumentSettings& s = project_->settings;
  WindowLayout layout;
  layout.clientWidth = s.clientWidth;
  layout.clientHeight = s.clientHeight;
  layout.title = Utf8(s.title);
  layout.titleBar = s.titleBar != 0;
  layout.minimizeBox = s.minimiseBox != 0;
  platform_.Window().Create(layout);
  frame_.Resize(s.clientWidth, s.clientHeight);
  platform_.Window().SetZOrder(s.desktopFlag ? ZOrder::kBottom : s.zOrderMode ? ZOrder::kTopmost : ZOrder::kNormal);
  PlaceWindow();
  if (services_.fullScreen || SwitchesDisplayMode()) platform_.Window().SetFullScreen(true);
}

// Sizes 0 to 3 mean widths 640, 800, 960 and 1024, and a number outside that range counts as 0.
// Size 3 on a screen 1920 wide gives true, since 1024 fits; on one 800 wide it gives true only
// when forced. A screen already at the target width gives false even when forced.
bool CPlayerDlg::SwitchesDisplayMode() {
  // The show asked for a screen of its own size: the page fills the screen instead.
  const CDocumentSettings& s = project_->settings;
  if (!s.displayModeSwitch) return false;
  static constexpr int32_t kWidths[] = {640, 800, 960, 1024};
  int32_t target = kWidths[s.displayModeSize >= 1 && s.displayModeSize <= 3 ? s.displayModeSize : 0];
  int32_t screen = platform_.Display().width;
  if (screen == target) return false;
  return s.displayModeForced || target <= screen;
}

void CPlayerDlg::PlaceWindow() {
  const CDocumentSettings& s = project_->settings;
  CWindow& window = platform_.Window();
  if (s.rememberPosition) {
    int32_t x = platform_.Settings().GetProfileInt(s.settingsSection, "X", -1);
    int32_t y = platform_.Settings().GetProfileInt(s.settingsSection, "Y", -1);
    // -1 stands for a value not stored yet. Both coordinates must be zero or more, so a window
    // saved at x = -8 is centred next time.
    if (x > -1 && y > -1) {
      window.MoveTo({x, y});
      return;
    }
  }
  window.CenterOnScreen();
}

void CPlayerDlg::ApplyPriority() {
  int32_t priority = project_->settings.priority;
  // 2 asks for the lowest priority and 0 for a raised one; other values leave the process as it
  // is. Raising usually needs privileges, so only that call is checked, and a refusal is reported
  // without stopping the show.
  if (priority == 2) {
    ::setpriority(PRIO_PROCESS, 0, 19);
  } else if (priority == 0 && ::setpriority(PRIO_PROCESS, 0, -10) != 0) {
    platform_.Notices().Notice("priority", "the show asks for high priority, which this user may not give");
  }
}

void CPlayerDlg::LoadCursors() {
  // Entries 1 to 11 and 17 are the player's own cursors, 12 to 16 the project's.
  static constexpr BuiltinCursor kBuiltins[] = {
      BuiltinCursor::kHand,      BuiltinCursor::kOpenHand,  BuiltinCursor::kClosedHand, BuiltinCursor::kMove,
      BuiltinCursor::kArrowUp,   BuiltinCursor::kArrowDown, BuiltinCursor::kArrowLeft,  BuiltinCursor::kArrowRight,
      BuiltinCursor::kMagnifier, BuiltinCursor::kCross,     BuiltinCursor::kHelp};
  // The table is rebuilt from empty, so a newly loaded project does not inherit cursors from the
  // one before. Entry 0 stays null.
  cursors_.assign(18, nullptr);
  for (int i = 0; i < 11; ++i) cursors_[1 + i] = GetBuiltinCursor(kBuiltins[i]);
  cursors_[kWaitCursorEntry] = GetBuiltinCursor(BuiltinCursor::kWait);
  for (int i = 1; i <= 5; ++i) {
    // CURSOR_1.CUR to CURSOR_5.CUR fill entries 12 to 16, so CURSOR_3.CUR becomes entry 14. A file
    // that is absent, unreachable or unreadable leaves its entry null.
    std::string name = "CURSOR_" + std::to_string(i) + ".CUR";
    if (!project_->pageManager.FindEmbeddedFile(name)) continue;
    auto path = services_.paths.ToHostPath(services_.macros.Expand("<Embedded>\\" + name));
    if (!path) continue;
    if (auto cursor = LoadCursorFile(*path)) cursors_[11 + i] = std::make_shared<const CCursor>(std::move(*cursor));
  }
}

void CPlayerDlg::Dispatch(const PlatformEvent& event) {
  switch (event.kind) {
    // Two flags are needed: stopped_ ends the modal loop and the message pump, while
    // runState_.stop ends the script that may be running at the moment.
    case EventKind::kStop:
      stopped_ = true;
      runState_.stop = true;
      break;
    case EventKind::kTimer:
      OnTimer(event.timerId);
      break;
    case EventKind::kKeyDown:
      OnKeyDown(event);
      break;
    case EventKind::kClose:
      CloseAsCancel();
      break;
    case EventKind::kPosted:
      OnPosted(event);
      break;
    case EventKind::kMouseMove:
    case EventKind::kMouseDown:
    case EventKind::kMouseUp:
    case EventKind::kMouseDoubleClick:
      OnMouse(event);
      break;
    default:
      break;
  }
}

void CPlayerDlg::UpdateCursor() {
  const CPage* page = project_->pageManager.currentPage;
  int32_t number = page ? page->cursorNumber : 0;
  // The object's cursor wins over the page's only if its entry is filled. An object asking for
  // entry 14 in a project without CURSOR_3.CUR therefore shows the page's cursor. A page number
  // outside the table passes null to the window.
  if (objectCursor_ > 0 && objectCursor_ < int32_t(cursors_.size()) && cursors_[objectCursor_]) number = objectCursor_;
  platform_.Window().SetCursor(number > 0 && number < int32_t(cursors_.size()) ? cursors_[number] : nullptr);
}

void CPlayerDlg::OnKeyDown(const PlatformEvent& event) {
  // Keyboard objects see every key first; Enter goes nowhere else, so it never closes the window.
  interaction_.KeyDown(event.key);
  // A keyboard object's script may have closed the window during the call above.
  if (closed_) return;
  if (event.key == vk::kF1 + 10) {
    platform_.Window().ToggleFullScreen();
    InvalidateAll();
  } else if (event.key == vk::kEscape) {
    CloseAsCancel();
  }
}

void CPlayerDlg::StartEnterScript(uint32_t periodMs) {
  CPage* page = project_->pageManager.currentPage;
  if (!page) return;
  // One such line anywhere in the script delays the whole script, not just that line.
  if (WaitsForWindow(page->enterScript)) {
    platform_.Events().SetTimer(kEnterScriptTimerId, periodMs);
  } else {
    RunEnterScriptNow();
  }
}

void CPlayerDlg::RunEnterScriptNow() {
  CPage* page = project_->pageManager.currentPage;
  if (!page) return;
  services_.trace.ScriptRun(page->name + " enter");
  CScript script = page->enterScript;  // the run may replace the project
  RunPageScript(script);
}

void CPlayerDlg::RunPageScript(const CScript& script) {
  // A page change runs the next page's scripts inside the running one, so pages
  // that send each other back and forth nest without end. At the limit the whole
  // chain unwinds: were each level that returns to start the next round, the
  // chain would take exponential time instead.
  executor_.RunCounted(script, pageScripts_);
}

// The page is entered and repainted even when the switch reports no change, but its enter script
// runs only after a real change.
void CPlayerDlg::ChangePage(const std::optional<std::string>& name, NavigationCode code) {
  const bool changed = SwitchPage(name, code);
  navigator_.EnterCurrentPage();
  InvalidateAll();
  if (changed) StartEnterScript(1);
}

bool CPlayerDlg::SwitchPage(const std::optional<std::string>& name, NavigationCode code) {
  runState_.Navigated();
  StopTimer(kPageTimerId);
  StopTimer(kScriptTimerId);
  runState_.pageTimerMode = PageTimerMode::kNone;
  // A given name takes precedence, and the navigation code is then ignored.
  return name ? navigator_.GoToPage(*name, true) : navigator_.Navigate(code);
}

bool CPlayerDlg::LoadProject(const std::string& projectPath) {
  auto host = services_.paths.ToHostPath(projectPath);
  // Comes before the path and load checks, so a request that fails still counts as navigation for
  // the running script.
  runState_.Navigated();
  // A path that names no file of this machine (or none the run may reach) is
  // not tried as it stands: it would be read relative to the player's folder.
  if (!host) {
    ShowMessage("Cannot find the file\n" + projectPath);
    return false;
  }
  CProjectLoader loader([&](const std::string& m) { ShowMessage(m); });
  std::unique_ptr<CProject> loaded = loader.LoadFile(*host);
  // Until here the old project is untouched: after a failed load its page stays current and its
  // timers keep running.
  if (!loaded) return false;
  StopTimer(kPageTimerId);
  StopTimer(kScriptTimerId);
  runState_.pageTimerMode = PageTimerMode::kNone;
  // Written before LoadCursors below, which reads the new project's cursor files through the
  // <Embedded> folder.
  services_.embedded.WriteAll(loaded->pageManager.embeddedFiles);
  // The window and the variable store survive; everything of the old project
  // goes, its shown page given up first so that its kinds stop their timers.
  if (CPage* shown = project_->pageManager.currentPage) ClosePage(*shown);
  // Destroys the old project with its pages, objects and scripts. The steps below drop or renew
  // what still refers to it: the interaction state, the object cursor, the navigator's page
  // manager and the cursor table. Entering a page is left to the caller.
  project_ = std::move(loaded);
  ++projectLoads_;
  interaction_.Forget();
  objectCursor_ = 0;
  navigator_.SetPages(project_->pageManager);
  LoadCursors();
  return true;
}

// An object named CBK_EXIT on the master layer takes over the close: it is made visible and its
// script runs, and the window stays open unless that script closes it. Without such an object the
// window closes as Cancel.
void CPlayerDlg::CloseAsCancel() {
  CPage* layer = project_->pageManager.masterLayer.get();
  for (const auto& object : layer->objects) {
    if (object->name == "CBK_EXIT") {
      object->hidden = 0;
      // Traced script numbers count from 1 and the array from 0, so script 2 is script[1].
      TraceObjectScript(*object, 2);
      CScript script = object->script[1];
      executor_.ExecuteScript(script);
      Invalidate(object->rect.Inflated(1));
      return;
    }
  }
  FinishClosing(DialogResult::kCancel);
}

void CPlayerDlg::CloseAsOk() { FinishClosing(DialogResult::kOk); }

void CPlayerDlg::FinishClosing(DialogResult result) {
  // The first close decides the result; a later one changes nothing.
  if (closed_) return;
  runState_.Navigated();
  runState_.stop = true;
  const CDocumentSettings& s = project_->settings;
  if (project_->pageManager.currentPage) ClosePage(*project_->pageManager.currentPage);
  // The same section and keys that PlaceWindow reads at the next start.
  if (s.rememberPosition) {
    CPoint at = platform_.Window().Position();
    platform_.Settings().WriteProfileInt(s.settingsSection, "X", at.x);
    platform_.Settings().WriteProfileInt(s.settingsSection, "Y", at.y);
  }
  // From here WindowExists answers false, painting stops and RunModal leaves its loop.
  closed_ = true;
  result_ = result;
  services_.trace.Exit();
}

void CPlayerDlg::PaintIfNeeded() {
  if (!needsPaint_ || closed_) return;
  needsPaint_ = false;
  if (platform_.Window().IsVisible()) platform_.Window().Present(ComposeFrame().View());
}

// Two flags keep composing and showing apart. frameStale_ lets Frame() reuse the composed picture
// until something is invalidated, while needsPaint_ stays set until PaintIfNeeded takes it up,
// even if Frame() has composed in between.
const CPageFrame& CPlayerDlg::ComposeFrame() {
  if (frameStale_) {
    // The order is the stacking order: background, objects, then the border over both.
    if (!project_->settings.noBackground) frame_.ComposeBackground(project_->pageManager);
    frame_.ComposeObjects(project_->pageManager);
    if (const CSkippedRecords undrawn = TakeUndrawnMetafileRecords(); !undrawn.Empty())
      platform_.Notices().Notice("metafile", "metafile: " + undrawn.Describe());
    if (project_->settings.border) frame_.DrawBorder();
    frameStale_ = false;
  }
  return frame_;
}

}  // namespace pictorun
