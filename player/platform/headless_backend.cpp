/*
 * Runs the player without a real screen or input devices: the window only keeps geometry and
 * flags, input comes from a parsed script and dialogs are answered from queued replies. The three
 * drivers share one HeadlessMachine, filled before they are made. Its clock moves only inside
 * CHeadlessInput::Wait, which jumps it forward and never sleeps. Both the inputs and the replies
 * are measured against that clock, so what is due doesn't depend on the speed of the host.
 */
#include "player/platform/headless_backend.h"

#include <algorithm>
#include <charconv>

#include <SDL_hints.h>

#include "player/platform/text_compare.h"

namespace pictorun {
namespace {

// The virtual machine shared by the parts: the clock, the events file and
// its queued replies.
struct HeadlessMachine {
  EventScript script;
  size_t nextInput = 0;
  size_t nextAnswer = 0;
  size_t nextDialog = 0;
  int64_t now = 0;
  int64_t end = 0;  // nothing is delivered after this time
  bool stopped = false;
  CalendarTime start;
  DisplayInfo display;

  // The next reply of a box or dialog shown now, when one is queued.
  const ScriptedReply* TakeReply(const std::vector<ScriptedReply>& replies, size_t& next) {
    // Replies are used strictly from the front, each once. One queued at 500 stays in place for a
    // box shown at 300, which gets null and falls back to its default.
    if (next >= replies.size() || replies[next].time > now) return nullptr;
    return &replies[next++];
  }
};

class CHeadlessInput final : public IInputSource {
 public:
  explicit CHeadlessInput(std::shared_ptr<HeadlessMachine> m) : m_(std::move(m)) {}

  int64_t Now() override { return m_->now; }
  CalendarTime LocalTime() override { return AddMilliseconds(m_->start, m_->now); }

  // The clock jumps: to the next input when it is due by the deadline, else to
  // the deadline, or to the end of the run when the deadline lies beyond it.
  PlatformEvent Wait(int64_t deadline) override {
    HeadlessMachine& m = *m_;
    PlatformEvent event;
    if (!m.stopped) {
      const int64_t target = std::max(deadline, m.now);
      const auto& inputs = m.script.inputs;
      // With the clock at 40, a deadline of 100 and the end at 200, an input at 70 is returned at
      // 70; if the next one is at 150, the clock goes to 100 and kNone is returned. An input
      // exactly at the end is still delivered.
      if (m.nextInput < inputs.size() && inputs[m.nextInput].time <= std::min(target, m.end)) {
        event = inputs[m.nextInput++];
        m.now = std::max(m.now, event.time);
        event.time = m.now;
        return event;
      }
      if (target <= m.end) {
        m.now = target;
        event.time = m.now;
        return event;
      }
      // Reached when the deadline lies past the end and no input is left before it, so a wait
      // without a deadline ends the run instead of hanging.
      m.now = std::max(m.now, m.end);
      m.stopped = true;
    }
    event.kind = EventKind::kStop;
    event.time = m.now;
    return event;
  }

 private:
  std::shared_ptr<HeadlessMachine> m_;
};

// Classic Windows frame: 3-pixel borders and a 19-pixel caption.
constexpr int32_t kBorder = 3, kCaption = 19;

class CHeadlessWindow final : public IWindowDriver {
 public:
  explicit CHeadlessWindow(std::shared_ptr<HeadlessMachine> m) : m_(std::move(m)) {}

  bool Create(const WindowLayout& layout) override {
    const int32_t frame = layout.titleBar ? kBorder : 0;
    // The four fields hold edge widths, not a position. With a title bar they are 3, 22, 3 and 3,
    // so an 800 by 600 client gets an 806 by 625 frame, placed at 557, 228 on a 1920 by 1080
    // screen.
    insets_ = CRect{frame, layout.titleBar ? kBorder + kCaption : 0, frame, frame};
    const int32_t w = layout.clientWidth + insets_.left + insets_.right;
    const int32_t h = layout.clientHeight + insets_.top + insets_.bottom;
    const CPoint at{m_->display.width / 2 - w / 2, m_->display.height / 2 - h / 2};
    frame_ = CRect{at.x, at.y, at.x + w, at.y + h};
    return true;
  }
  void SetTitle(std::string_view) override {}
  CRect Frame() override { return fullScreen_ ? CRect{0, 0, m_->display.width, m_->display.height} : frame_; }
  CPoint ClientOrigin() override {
    if (fullScreen_) return CPoint{0, 0};
    return CPoint{frame_.left + insets_.left, frame_.top + insets_.top};
  }
  void MoveTo(CPoint p) override {
    // The new rectangle is complete before it is assigned, so Width and Height still read the old
    // frame.
    frame_ = CRect{p.x, p.y, p.x + frame_.Width(), p.y + frame_.Height()};
  }
  void Show() override { visible_ = true; }
  bool IsVisible() override { return visible_; }
  void Minimize() override { minimized_ = true; }
  bool IsMinimized() override { return minimized_; }
  // The player keeps the composed frame itself (for screenshots); there is
  // nothing to show it on.
  void Present(const FrameView&) override {}
  void SetCursor(std::shared_ptr<const CCursor>) override {}
  bool SetZOrder(ZOrder) override { return true; }
  bool SetFullScreen(bool on) override {
    // frame_ is left alone, so the window has its old place and size again when full screen ends.
    fullScreen_ = on;
    return true;
  }
  bool BringToFront() override { return true; }
  bool SetClientSize(int32_t width, int32_t height) override {
    // The top left corner stays put; only the right and bottom edges move.
    frame_.right = frame_.left + width + insets_.left + insets_.right;
    frame_.bottom = frame_.top + height + insets_.top + insets_.bottom;
    return true;
  }

 private:
  std::shared_ptr<HeadlessMachine> m_;
  CRect frame_;
  CRect insets_;
  bool visible_ = false;
  bool minimized_ = false;
  bool fullScreen_ = false;
};

std::optional<ColorRef> ParseColour(std::string_view text) {
  int values[3];
  size_t at = 0;
  for (int& v : values) {
    while (at < text.size() && text[at] == ' ') ++at;
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + text.size(), v);
    // `ec` must be tested first, because a failed conversion leaves `v` unset. "255 128 0" gives
    // 0x000080FF, while a fourth number is caught by the check for leftover text.
    if (ec != std::errc() || v < 0 || v > 255) return std::nullopt;
    at = size_t(ptr - text.data());
  }
  while (at < text.size() && text[at] == ' ') ++at;
  if (at != text.size()) return std::nullopt;
  return Rgb(uint8_t(values[0]), uint8_t(values[1]), uint8_t(values[2]));
}

class CHeadlessDialogs final : public IDialogDriver {
 public:
  CHeadlessDialogs(std::shared_ptr<HeadlessMachine> m, MessageBoxResult answer, CNotices& notices)
      : m_(std::move(m)), answer_(answer), notices_(notices) {}

  std::optional<MessageBoxResult> ShowMessageBox(std::string_view text, std::string_view,
                                                 MessageBoxButtons buttons) override {
    notices_.Out().error(MessageErrorLine(text));
    // A box with only an OK button uses up no reply, so queued answers are kept for the questions.
    if (buttons == MessageBoxButtons::kOk) return MessageBoxResult::kOk;
    if (const ScriptedReply* reply = m_->TakeReply(m_->script.answers, m_->nextAnswer))
      return reply->text == "yes" ? MessageBoxResult::kYes : MessageBoxResult::kNo;
    return answer_;
  }

  std::optional<std::optional<std::string>> ChooseFile(const FileDialogRequest&) override {
    const ScriptedReply* reply = m_->TakeReply(m_->script.dialogs, m_->nextDialog);
    // The outer optional is set and the inner one empty, which means the dialog was shown and
    // cancelled. Having no reply due counts as the same.
    if (!reply || EqualsNoCase(reply->text, "cancel")) return std::optional<std::string>{};
    return std::optional<std::string>{reply->text};
  }

  std::optional<std::optional<ColorRef>> ChooseColour(ColorRef) override {
    // Colour and file dialogs draw on the same queue, so the script must list their replies in the
    // order the dialogs appear, whatever their kind.
    const ScriptedReply* reply = m_->TakeReply(m_->script.dialogs, m_->nextDialog);
    if (!reply || EqualsNoCase(reply->text, "cancel")) return std::optional<ColorRef>{};
    const std::optional<ColorRef> colour = ParseColour(reply->text);
    if (!colour)
      notices_.Notice("dialog-colour", "a colour dialog was answered with \"" + reply->text +
                                           "\", not \"R G B\"; it counts as cancelled");
    return colour;
  }

 private:
  std::shared_ptr<HeadlessMachine> m_;
  MessageBoxResult answer_;
  CNotices& notices_;
};

}  // namespace

CPlatform::Backend MakeHeadlessBackend(const PlatformOptions& options, CNotices& notices) {
  // SDL reads these hints when its video and audio subsystems start, so they must be set before
  // that.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");

  auto machine = std::make_shared<HeadlessMachine>();
  machine->script = options.events;
  // A given run time wins over the end of the script, even when it cuts off later events; a
  // negative one counts as 0.
  machine->end = options.runFor ? std::max<int64_t>(*options.runFor, 0) : options.events.endTime;
  machine->start = options.startTime ? *options.startTime : CurrentLocalTime();
  const int32_t w = std::max(options.screenWidth, 1), h = std::max(options.screenHeight, 1);
  machine->display = DisplayInfo{w, h, CRect{0, 0, w, h}, 32};

  CPlatform::Backend backend;
  backend.window = std::make_unique<CHeadlessWindow>(machine);
  backend.input = std::make_unique<CHeadlessInput>(machine);
  backend.dialogs = std::make_unique<CHeadlessDialogs>(machine, options.answer, notices);
  // The lambda holds its own share of the machine, so it can be called even after the drivers are
  // gone.
  backend.display = [machine] { return machine->display; };
  backend.keepAlive = machine;
  return backend;
}

}  // namespace pictorun
