#pragma once
// What the built-in functions ask of the player: the window, the pointer, the
// screen, page objects and the machine. The player window provides it; an
// evaluator without one (the checker's scratch evaluator) gives neutral values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player/platform/geometry.h"

namespace pictorun {

enum class MouseButton : uint8_t { kLeft, kRight, kMiddle };

// Per-object readings of the object built-ins, in the order of their names:
// isvisible, objectx, objecty, objectwidth, objectheight, imagescrollx,
// imagescrolly, imagewidth, imageheight, scrollbarsize.
enum class ObjectQuery : uint8_t {
  kVisible,
  kLeft,
  kTop,
  kWidth,
  kHeight,
  kImageScrollX,
  kImageScrollY,
  kImageWidth,
  kImageHeight,
  kScrollbarSize,
};

struct WindowMetrics {
  CRect outer;  // screen coordinates of the outer edges
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  bool minimized = false;
};

struct ScreenMetrics {
  int32_t width = 0;
  int32_t height = 0;
  int32_t workAreaWidth = 0;
  int32_t workAreaHeight = 0;
  int32_t bitsPerPixel = 32;
};

struct MemoryStatus {
  uint64_t totalBytes = 0;
  uint64_t availableBytes = 0;
};

// The platform version scripts see (winver, usingwinnt).
struct PlatformVersion {
  int32_t major = 0;
  int32_t minor = 0;
  uint32_t build = 0;
  bool ntFamily = false;
};

class IEvaluatorHost {
 public:
  virtual ~IEvaluatorHost() = default;

  // Client coordinates of the player window.
  virtual CPoint CursorPosition() = 0;
  virtual bool IsMouseButtonDown(MouseButton button) = 0;
  virtual WindowMetrics Window() = 0;
  virtual ScreenMetrics Screen() = 0;
  // The reading for the object that FindObject gives for the reference, or
  // nothing when there is no such object.
  virtual std::optional<double> ObjectValue(std::string_view reference, ObjectQuery query) = 0;

  // The file of this machine that a project path (macros already expanded)
  // stands for.
  virtual std::string LocalFilePath(std::string_view projectPath) { return std::string(projectPath); }

  // This machine's readings by default.
  virtual MemoryStatus Memory();
  virtual std::string ProcessorDescription();
  virtual int32_t ProcessorFrequencyMhz();
  virtual PlatformVersion Platform();
};

}  // namespace pictorun
