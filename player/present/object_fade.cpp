/*
 * Dims objects step by step on a page timer and hides them at the end. StartFadeOut marks an
 * object and counts it on its page; each tick then works through the marked ones, and the count
 * tells when the timer can stop.
 */
#include "player/present/object_fade.h"

#include "player/present/object_visibility.h"

namespace pictorun {

namespace {

constexpr uint32_t kFadePeriodMs = 100;
constexpr double kFadeFactor = 0.7142857142857143;  // 5/7 per tick
constexpr double kFadeEnd = 0.1;

}  // namespace

int32_t FadeTimerId(const CPage& page) {
  if (page.name == "Master Page 000") return 5;
  if (page.name == "Master Layer 000") return 6;
  return 1;
}

void StartFadeOut(IPresentHost& host, CPage& page, CPageObject& object) {
  if (object.fading) return;
  object.savedOpacity = object.opacity;
  object.fadeOpacity = object.opacity;
  object.fading = true;
  ++page.fadingCount;
  host.StartTimer(FadeTimerId(page), kFadePeriodMs);
}

void FadeTimerTick(IPresentHost& host, CPage& page) {
  // The last fade ends further down, after this test, so the timer stops one tick later.
  if (page.fadingCount == 0) host.StopTimer(FadeTimerId(page));
  for (auto& owned : page.objects) {
    CPageObject& object = *owned;
    if (!object.fading) continue;
    // From opacity 1, six ticks leave 0.133 and the seventh 0.095, so the eighth hides the object.
    if (object.fadeOpacity > kFadeEnd) {
      object.fadeOpacity *= kFadeFactor;
      object.opacity = object.fadeOpacity;
      host.Invalidate(object.rect.Inflated(1));
    } else {
      object.opacity = object.savedOpacity;
      object.fading = false;
      --page.fadingCount;
      host.Invalidate(object.rect.Inflated(1));
      ShowOrHideObject(host, page, object, true, false);
    }
  }
}

}  // namespace pictorun
