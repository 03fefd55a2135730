/*
 * Builds the platform object once: the options pick a backend, and its parts are moved into the
 * wrappers the player uses. The notices are made first, because the backend, settings, window and
 * dialogs are all handed a reference or pointer to them. A failed interactive backend ends the
 * build before settings are touched.
 */
#include "player/platform/platform.h"

#include "player/platform/headless_backend.h"
#include "player/platform/sdl_backend.h"

namespace pictorun {

std::unique_ptr<CPlatform> CPlatform::Create(PlatformOptions options, std::string* error) {
  std::unique_ptr<CPlatform> p(new CPlatform);
  p->notices_ = std::make_unique<CNotices>(std::move(options.out));

  Backend backend;
  if (options.headless) {
    backend = MakeHeadlessBackend(options, *p->notices_);
  } else if (std::optional<Backend> sdl = MakeSdlBackend(error)) {
    backend = std::move(*sdl);
  } else {
    return nullptr;
  }

  const std::filesystem::path settingsFile = SettingsFilePath(options.configDir);
  if (settingsFile.empty())
    p->notices_->Notice("settings", "there is no home folder; settings are kept for this run only");
  p->settings_ = std::make_unique<CProfileSettings>(settingsFile, p->notices_.get());
  p->display_ = std::move(backend.display);
  p->keepAlive_ = std::move(backend.keepAlive);
  p->window_ = std::make_unique<CWindow>(std::move(backend.window), p->display_, *p->notices_);
  p->events_ = std::make_unique<CEventLoop>(std::move(backend.input));
  p->dialogs_ = std::make_unique<CUserDialogs>(std::move(backend.dialogs), *p->notices_, options.answer);
  p->processes_ = options.headless ? MakeHeadlessProcessLauncher() : MakeProcessLauncher();
  p->clipboard_ = backend.clipboard ? std::move(backend.clipboard) : std::make_unique<CMemoryClipboard>();
  return p;
}

// Members go in reverse order of declaration, so the window, events, dialogs and clipboard are
// gone before keepAlive_, and the notices go last.
CPlatform::~CPlatform() = default;

}  // namespace pictorun
