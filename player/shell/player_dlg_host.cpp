// What the player window gives the script engine, the page switch and the
// built-in values, and how it answers other players of its instance.

#include <thread>

#include "player/platform/codepage.h"
#include "player/kinds/kind_table.h"
#include "player/kinds/page_kinds.h"
#include "player/shell/player_dlg.h"

namespace pictorun {

void CPlayerDlg::ShowMessage(const std::string& text) {
  platform_.Dialogs().MessageBox(Utf8(text), kPlayerCaption, MessageBoxButtons::kOk);
}

bool CPlayerDlg::AskYesNo(const std::string& text) {
  return platform_.Dialogs().MessageBox(Utf8(text), kPlayerCaption, MessageBoxButtons::kYesNo) == MessageBoxResult::kYes;
}

// False only when the run was stopped. A closed window still gives true here and reaches the
// script through runState_.stop instead.
bool CPlayerDlg::DispatchMessages() {
  PollInstanceMessages();
  // A pump lasts a millisecond and handles everything that falls due in it:
  // a waiting script sees the timers it waits for, and an endless For loop
  // cannot hold the virtual clock still.
  CEventLoop& events = platform_.Events();
  // Fixed once before the loop. Taken anew for each event, the limit would keep moving and a
  // steady stream of events could hold the script here for good.
  const int64_t until = events.Now() + 1;
  for (PlatformEvent event = events.Next(until); event.kind != EventKind::kNone; event = events.Next(until)) {
    Dispatch(event);
    // Leaves at once, without the paint below.
    if (stopped_) return false;
  }
  PaintIfNeeded();
  return !stopped_;
}

void CPlayerDlg::YieldTimeSlice() {
  // Only the processor is given up: a handler run here would change the page
  // between two pumps, where the waiting script could not see it.
  std::this_thread::yield();
}

// Uses the event loop's clock, so scripts measure the same time as their timers. The value is cut
// to 32 bits and wraps after about 49.7 days of milliseconds; differences stay right only in
// unsigned arithmetic.
uint32_t CPlayerDlg::TickCount() { return static_cast<uint32_t>(platform_.Events().Now()); }

// A negative id turns into a large unsigned one, -1 into 4294967295. StopTimer converts the same
// way, so the pair still matches.
void CPlayerDlg::StartTimer(int32_t id, uint32_t periodMs) {
  platform_.Events().SetTimer(static_cast<uint32_t>(id), periodMs);
}

void CPlayerDlg::StopTimer(int32_t id) { platform_.Events().KillTimer(static_cast<uint32_t>(id)); }

// The rectangle is ignored: a change to one object recomposes and presents the whole frame, just
// as InvalidateAll does.
void CPlayerDlg::Invalidate(const CRect&) {
  needsPaint_ = true;
  frameStale_ = true;
}

void CPlayerDlg::InvalidateAll() {
  needsPaint_ = true;
  frameStale_ = true;
}

CPoint CPlayerDlg::CursorPosition() { return platform_.Events().CursorPosition(); }

bool CPlayerDlg::IsMouseButtonDown(MouseButton button) {
  // Any button other than left or right is asked for as the middle one.
  PointerButton b = button == MouseButton::kLeft    ? PointerButton::kLeft
                    : button == MouseButton::kRight ? PointerButton::kRight
                                                    : PointerButton::kMiddle;
  return platform_.Events().IsButtonDown(b);
}

WindowMetrics CPlayerDlg::Window() {
  WindowMetrics m;
  m.outer = platform_.Window().Frame();
  m.clientWidth = platform_.Window().Layout().clientWidth;  // SysCommand may have resized it
  m.clientHeight = platform_.Window().Layout().clientHeight;
  m.minimized = platform_.Window().IsMinimized();
  return m;
}

ScreenMetrics CPlayerDlg::Screen() {
  DisplayInfo d = platform_.Display();
  return ScreenMetrics{d.width, d.height, d.workArea.Width(), d.workArea.Height(), d.bitsPerPixel};
}

// The object's kind answers first, and the common answers below apply only where it gives none. An
// unknown object gives no value, which differs from an object whose value is 0.
std::optional<double> CPlayerDlg::ObjectValue(std::string_view reference, ObjectQuery query) {
  const CPageObject* object = executor_.FindObject(reference, true);
  if (!object) return std::nullopt;
  if (std::optional<double> value = KindOf(*object).Value(*object, query)) return value;
  // Image sizes come from the first image, whichever one the object is showing.
  const CImageBuffer& image = object->image[0].image;
  switch (query) {
    case ObjectQuery::kVisible:
      return object->hidden ? 0.0 : 1.0;
    case ObjectQuery::kLeft:
      return object->rect.left;
    case ObjectQuery::kTop:
      return object->rect.top;
    case ObjectQuery::kWidth:
      return object->rect.Width();
    case ObjectQuery::kHeight:
      return object->rect.Height();
    case ObjectQuery::kImageScrollX:
      return object->scrollOffset.x;
    case ObjectQuery::kImageScrollY:
      return object->scrollOffset.y;
    case ObjectQuery::kImageWidth:
      return image.width;
    case ObjectQuery::kImageHeight:
      return image.height;
    case ObjectQuery::kScrollbarSize:
      return 0.0;  // no scroll bars but those a kind answers for
  }
  return std::nullopt;
}

std::string CPlayerDlg::ShowFolder() { return services_.macros.Expand("<SrcDir>"); }

// An empty string means the path has no place on this machine or may not be reached; callers have
// to test for it.
std::string CPlayerDlg::LocalFilePath(std::string_view projectPath) {
  return services_.paths.ToHostPath(projectPath).value_or(std::string());
}

// The owner is found by comparing addresses, since objects on different pages may share a name.
// The master layer is searched first, then the master page, then the pages. Script 2 of START on
// page MENU gives "MENU::START 2"; an object found nowhere gives "::START 2". The early return
// spares this search when tracing is off.
void CPlayerDlg::TraceObjectScript(const CPageObject& object, int number) {
  if (!services_.trace.Enabled()) return;
  CPageManager& pages = project_->pageManager;
  auto holds = [&](const CPage& page) {
    for (const auto& o : page.objects)
      if (o.get() == &object) return true;
    return false;
  };
  const CPage* owner = holds(*pages.masterLayer) ? pages.masterLayer.get()
                       : holds(*pages.masterPage) ? pages.masterPage.get()
                                                  : nullptr;
  for (const auto& page : pages.pages)
    if (!owner && holds(*page)) owner = page.get();
  services_.trace.ScriptRun((owner ? owner->name : std::string()) + "::" + object.name + " " + std::to_string(number));
}

void CPlayerDlg::ClosePage(CPage& page) { LeavePageObjects(*this, page); }

void CPlayerDlg::RunLeaveScript(CPage& page) {
  services_.trace.PageLeave(page.name);
  if (page.leaveScript.Empty()) return;
  services_.trace.ScriptRun(page.name + " leave");
  // Copied because the script may load another project, which destroys the page that owns it. The
  // page must not be used after the run.
  CScript script = page.leaveScript;
  RunPageScript(script);
}

void CPlayerDlg::EnterObjects(CPage& page) {
  // The script timers A to C, text scrolling and the video position of the
  // page shown before would fire on this one.
  for (int32_t id : {int32_t(kTimerAId), int32_t(kTimerBId), int32_t(kTimerCId), int32_t(kTextScrollTimerId),
                     int32_t(kVideoPositionTimerId)})
    StopTimer(id);
  // Interaction state left from an earlier visit is cleared before the objects enter, so they
  // start afresh.
  page.interaction = CPageInteraction{};
  EnterPageObjects(*this, page);
}

void CPlayerDlg::PrepareMaster(CPage&) {}

void CPlayerDlg::PageEntered(CPage& page) {
  services_.trace.PageEnter(page.name);
  PublishText(evaluator_.Variables(), this, BuiltinValue::kPageName, page.name);
  // An error value never set counts as 0. The conversion below drops the fraction, so 2.7 is shown
  // as 2.
  double error = evaluator_.GetNumber("CBK_Error").value_or(0);
  if (HasObject("CBK_Error")) SetObjectText("CBK_Error", std::to_string(static_cast<int64_t>(error)));
}

bool CPlayerDlg::HasObject(std::string_view name) { return executor_.FindObject(name, true) != nullptr; }

void CPlayerDlg::ShowValue(std::string_view name, std::string_view text) { SetObjectText(name, std::string(text)); }

// A name that matches no object is passed over silently. Otherwise the text is replaced and a
// repaint requested, even if the text is the same.
void CPlayerDlg::SetObjectText(std::string_view name, const std::string& text) {
  if (CPageObject* object = executor_.FindObject(name, true)) {
    object->text = text;
    Invalidate(object->rect);
  }
}

// Called from the modal loop and from DispatchMessages, so another instance is also answered while
// a script is pumping.
void CPlayerDlg::PollInstanceMessages() {
  if (!services_.instance) return;
  for (const auto& message : services_.instance->Poll()) OnInstanceMessage(message);
}

void CPlayerDlg::OnInstanceMessage(const InstanceMessage& message) {
  // A plain activation, or a message without a path, leaves the variables as they were and only
  // raises the window.
  if (message.kind != InstanceMessage::Kind::kActivate && !message.path.empty()) {
    const std::string& full = message.path;
    size_t slash = full.rfind('\\');
    std::string file, folder;
    // C:\Shows\a.txt splits into a.txt and C:\Shows\, the folder keeping its final backslash. With
    // no backslash, or with the only one at the very start, both parts stay empty while OpenFile$
    // still receives the full path.
    if (slash != std::string::npos && slash > 0) {
      file = full.substr(slash + 1);
      folder = full.substr(0, slash + 1);
    }
    evaluator_.SetText("CBK_OpenFile", file);
    evaluator_.SetText("CBK_OpenDir", folder);
    evaluator_.SetText("OpenFile$", full);
    if (HasObject("CBK_OpenFile")) SetObjectText("CBK_OpenFile", file);
    if (HasObject("CBK_OpenDir")) SetObjectText("CBK_OpenDir", folder);
  }
  platform_.Window().BringToFront();
  // Takes the same posted route as a video named on the command line, so both end in OnPosted.
  if (message.kind == InstanceMessage::Kind::kPlayVideo && !message.path.empty())
    platform_.Events().PostMessage(kPlayVideoMessage, message.path);
}

void CPlayerDlg::OnPosted(const PlatformEvent& event) {
  if (event.message == kPlayVideoMessage) {
    // Video objects play with the media support; until then the request is only noted.
    platform_.Notices().Notice("video", "video playback is not available yet; " + event.payload + " was not played");
  }
}

}  // namespace pictorun
