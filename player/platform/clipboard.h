#pragma once
// The clipboard as plain text (UTF-8). Headless runs have their own, empty at
// start; the window system's is used interactively.

#include <optional>
#include <string>
#include <string_view>

namespace pictorun {

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // Nothing when the clipboard cannot be read or holds no text.
  virtual std::optional<std::string> GetText() = 0;
  // False when the clipboard cannot be written.
  virtual bool SetText(std::string_view text) = 0;
};

class CMemoryClipboard final : public IClipboard {
 public:
  std::optional<std::string> GetText() override { return text_; }
  bool SetText(std::string_view text) override {
    text_ = std::string(text);
    return true;
  }

 private:
  std::optional<std::string> text_;
};

}  // namespace pictorun
