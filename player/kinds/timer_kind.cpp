// Timer objects: no look; while shown they run a window timer of their own
// choosing (width mode: the identifier, option value: the period). A tick
// means what the window gives that identifier.

#include <algorithm>

#include "player/kinds/kinds.h"

namespace pictorun {
namespace {

class CTimerKind final : public IObjectKind {
 public:
  void ShownOrHidden(IPresentHost& host, CPageObject& object, bool hide) const override {
    if (hide)
      host.StopTimer(object.widthMode);
    else
      host.StartTimer(object.widthMode, uint32_t(std::max(object.optionValue, 0)));
  }
  // The page shown before may have left it running; showing starts it again.
  void EnterPage(IKindHost& host, CPageObject& object) const override { host.StopTimer(object.widthMode); }
  void LeavePage(IKindHost& host, CPageObject& object) const override { host.StopTimer(object.widthMode); }
};

}  // namespace

const IObjectKind& TimerKind() { return TheKind<CTimerKind>(); }

}  // namespace pictorun
