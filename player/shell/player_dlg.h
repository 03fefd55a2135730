#pragma once
// The player window: holds the loaded project, applies its publication
// settings, runs the modal loop (events, timers, paint), changes pages, runs
// scripts and closes as the project says.

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/media/song_list.h"
#include "player/draw/font_catalog.h"
#include "player/platform/platform.h"
#include "player/platform/single_instance.h"
#include "player/present/interaction.h"
#include "player/present/interaction_host.h"
#include "player/kinds/object_kind.h"
#include "player/project/project.h"
#include "player/project/project_loader.h"
#include "player/script/builtin_values.h"
#include "player/script/evaluator.h"
#include "player/script/evaluator_host.h"
#include "player/script/script_executor.h"
#include "player/script/script_host.h"
#include "player/script/script_run_state.h"
#include "player/shell/embedded_files.h"
#include "player/shell/file_commands.h"
#include "player/shell/object_commands.h"
#include "player/shell/page_commands.h"
#include "player/shell/page_frame.h"
#include "player/shell/page_navigator.h"
#include "player/shell/path_macros.h"
#include "player/shell/path_mapper.h"
#include "player/shell/program_commands.h"
#include "player/shell/run_trace.h"
#include "player/shell/settings_commands.h"
#include "player/shell/window_commands.h"

namespace pictorun {

// What start-up hands the window.
struct PlayerServices {
  CPlatform& platform;
  CRunTrace& trace;
  CPathMapper& paths;
  PathMacroValues& macroValues;
  CPathMacros& macros;
  CEmbeddedFileWriter& embedded;
  CSingleInstance* instance = nullptr;  // the single-instance listener, if any
  bool fullScreen = false;              // --fullscreen
  // Options a new player started by the show gets too (the settings folder).
  std::vector<std::string> playerOptions{};
};

enum class DialogResult { kOk, kCancel, kStopped };

// The caption of the player's message boxes.
inline constexpr const char* kPlayerCaption = "Velmarine Player";

// Messages the window posts to itself.
enum PostedMessage : uint32_t {
  kPlayVideoMessage = 1,  // payload: the video path named on the command line
};

// Window timer identifiers the window itself owns.
enum WindowTimerId : uint32_t {
  kEnterScriptTimerId = 105,
  kTextScrollTimerId = 200,
  kVideoPositionTimerId = 502,
  kClockTimerId = 600,
};

class CPlayerDlg final : public IScriptHost,
                         public IEvaluatorHost,
                         public IPageEvents,
                         public IValueDisplay,
                         public IKindHost,
                         public IInteractionHost,
                         public IPageCommandHost,
                         public IProgramCommandHost,
                         public IObjectCommandHost,
                         public IWindowCommandHost,
                         public IFileCommandHost,
                         public ISettingsCommandHost {
 public:
  CPlayerDlg(PlayerServices services, std::unique_ptr<CProject> project);
  ~CPlayerDlg() override;

  // Runs until the project closes the window or a headless run ends.
  DialogResult RunModal(const std::string& startPage, const std::string& videoPath);

  CEvaluator& Evaluator() override { return evaluator_; }
  CPageManager& PageManager() override { return project_->pageManager; }
  CScriptExecutor& Executor() { return executor_; }
  const CPageFrame& Frame() { return ComposeFrame(); }

  // Replaces the project (RunVLD); false when the file does not load.
  bool LoadProject(const std::string& projectPath);
  // Runs the current page's enter script now, or from timer 105 when the
  // script waits for the window (VideoPlay, MoveTo, Refresh).
  void StartEnterScript(uint32_t periodMs);
  // Close as Cancel: Escape and the title bar's close button.
  void CloseAsCancel();

  // IScriptHost (StartTimer, StopTimer and Invalidate serve IKindHost too).
  bool WindowExists() override { return !closed_; }
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  bool DispatchMessages() override;
  void YieldTimeSlice() override;
  void Notice(std::string_view kind, std::string_view text) override;
  uint32_t TickCount() override;
  void StartTimer(int32_t id, uint32_t periodMs) override;
  void StopTimer(int32_t id) override;
  void Invalidate(const CRect& rect) override;
  void InvalidateAll() override;
  void CloseAsOk() override;

  // IKindHost (LocalFilePath, ShowMessage and the timers serve the others too).
  void SetNumber(const std::string& name, double value) override { evaluator_.SetNumber(name, value); }
  std::string ShowFolder() override;

  // IEvaluatorHost.
  CPoint CursorPosition() override;
  bool IsMouseButtonDown(MouseButton button) override;
  WindowMetrics Window() override;
  ScreenMetrics Screen() override;
  std::optional<double> ObjectValue(std::string_view reference, ObjectQuery query) override;
  std::string LocalFilePath(std::string_view projectPath) override;

  // IPageEvents.
  void ClosePage(CPage& page) override;
  void RunLeaveScript(CPage& page) override;
  void EnterObjects(CPage& page) override;
  void PrepareMaster(CPage& master) override;
  void PageEntered(CPage& page) override;

  // IValueDisplay.
  bool HasObject(std::string_view name) override;
  void ShowValue(std::string_view name, std::string_view text) override;

  // IInteractionHost (InvalidateAll serves it too).
  CPageManager& Pages() override { return project_->pageManager; }
  void RunObjectScript(CPageObject& object, int32_t number) override;
  void RunKeyboardScript(CPageObject& object) override;
  bool PerformAction(int32_t actionKind, const std::string& text) override;
  void RunOpenRequest(const std::string& file, const std::string& parameters, int32_t mode) override;
  void CancelIdlePageTimer() override;
  void VideoPressAction(CPageObject& video, int32_t pressAction) override;
  bool WindowDragEnabled() override;
  CPoint ClientToScreen(CPoint client) override;
  CPoint WindowPosition() override;
  void MoveWindow(CPoint outerTopLeft) override;
  void SetObjectCursor(int32_t number) override { objectCursor_ = number; }
  bool IsKeyDown(uint8_t key) override;

  // The hosts of the command families (Pages serves them too).
  void ChangePage(const std::optional<std::string>& name, NavigationCode code) override;
  bool PlayProject(const std::string& file, const std::string& page) override;
  void Minimize() override;
  CommandFiles Files() override { return {services_.paths, services_.macros, services_.macroValues}; }
  uint32_t RunAndOpen(const std::string& file, const std::string& parameters, int32_t mode) override;
  IValueDisplay& Values() override { return *this; }
  IPresentHost& Present() override { return *this; }
  CSongList& SongList() override { return songList_; }
  void ShowWarning(const std::string& text) override;
  CWindow& PlayerWindow() override { return platform_.Window(); }
  CUserDialogs& Dialogs() override { return platform_.Dialogs(); }
  void ShowWaitCursor(bool on) override;
  CProfileSettings& Settings() override { return platform_.Settings(); }
  std::string SettingsSection() override { return project_->settings.settingsSection; }
  IClipboard& Clipboard() override { return platform_.Clipboard(); }
  bool InstallFont(const std::string& hostPath) override { return fonts_.Add(hostPath); }

 private:
  void Initialise(const std::string& startPage, const std::string& videoPath);
  void CreateWindow();
  void PlaceWindow();
  void ApplyPriority();
  void LoadCursors();
  void UpdateCursor();
  bool SwitchesDisplayMode();
  void Dispatch(const PlatformEvent& event);
  void OnTimer(uint32_t id);
  void OnPageTimer();
  // The start of every window-level page change: the running script stops at
  // its next pump, the page and script timers stop, then the page switches.
  // True when the page manager reports a change.
  bool SwitchPage(const std::optional<std::string>& name, NavigationCode code);
  std::tm LocalTm();
  void OnKeyDown(const PlatformEvent& event);
  void OnMouse(const PlatformEvent& event);
  void OnPosted(const PlatformEvent& event);
  void OnInstanceMessage(const InstanceMessage& message);
  void PollInstanceMessages();
  void RunEnterScriptNow();
  void RunPageScript(const CScript& script);
  void SetObjectText(std::string_view name, const std::string& text);
  // "script-run PAGE::OBJECT N" in the trace.
  void TraceObjectScript(const CPageObject& object, int number);
  void FinishClosing(DialogResult result);
  void PaintIfNeeded();
  const CPageFrame& ComposeFrame();
  std::string Utf8(std::string_view projectText) const;
  void BindCommandFamilies();

  // The cursor table's wait cursor.
  static constexpr size_t kWaitCursorEntry = 17;

  PlayerServices services_;
  CPlatform& platform_;
  std::unique_ptr<CProject> project_;
  CEvaluator evaluator_;
  CScriptRunState runState_;
  CScriptExecutor executor_;
  CPageNavigator navigator_;
  CPageFrame frame_;
  std::vector<std::shared_ptr<const CCursor>> cursors_;  // index 1 to 17; 0 unused
  CSongList songList_;
  CApplicationFonts fonts_;  // fonts the show installed, gone with the window
  CInteraction interaction_{*this, *this};
  int32_t objectCursor_ = 0;   // cursor entry of the object under the mouse, 0 for none
  uint32_t projectLoads_ = 0;  // projects loaded in place: a mouse action learns its objects are gone
  CNesting pageScripts_;  // enter and leave scripts nested through page changes

  bool closed_ = false;
  bool stopped_ = false;
  bool needsPaint_ = true;
  bool frameStale_ = true;
  DialogResult result_ = DialogResult::kStopped;
};

}  // namespace pictorun
