// The player window's timers: page and exit timer, script timers, the deferred
// enter script, the clock values and the repeat of a held scroll bar.

#include "player/kinds/kind_table.h"
#include "player/present/object_fade.h"
#include "player/shell/player_dlg.h"

namespace pictorun {

std::tm CPlayerDlg::LocalTm() {
  CalendarTime t = platform_.Events().LocalTime();
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_wday = t.weekday;
  return tm;
}

void CPlayerDlg::OnTimer(uint32_t id) {
  if (const std::string* name = runState_.TimerScriptName(static_cast<int32_t>(id)); name && !name->empty())
    if (const CPageObject* object = executor_.FindObject(*name, true)) TraceObjectScript(*object, 2);
  if (executor_.RunTimerScript(static_cast<int32_t>(id))) return;
  switch (id) {
    case kPageTimerId:
      OnPageTimer();
      return;
    case kEnterScriptTimerId:
      if (platform_.Window().IsVisible()) {
        StopTimer(kEnterScriptTimerId);
        RunEnterScriptNow();
      }
      return;
    case kClockTimerId:
      PublishClockValues(evaluator_.Variables(), *this, LocalTm());
      break;
    case 8:
      StopTimer(8);
      return;
    case 1:
      if (CPage* page = project_->pageManager.currentPage) FadeTimerTick(*this, *page);
      return;
    case 5:
      if (CPage* page = project_->pageManager.masterPage.get()) FadeTimerTick(*this, *page);
      return;
    case 6:
      if (CPage* page = project_->pageManager.masterLayer.get()) FadeTimerTick(*this, *page);
      return;
    case uint32_t(kScrollRepeatTimerId):
      interaction_.ScrollRepeatTick();
      return;
    default:
      break;
  }
  // Timers of objects, and the clock, which objects may follow: their kinds
  // know them.
  OfferTickToKinds(*this, project_->pageManager, int32_t(id));
}

void CPlayerDlg::OnPageTimer() {
  const PageTimerMode mode = runState_.pageTimerMode;
  if (mode != PageTimerMode::kExit && mode != PageTimerMode::kShowPage) return;
  StopTimer(kPageTimerId);
  StopTimer(kScriptTimerId);
  runState_.pageTimerMode = PageTimerMode::kNone;
  if (mode == PageTimerMode::kExit) {
    CloseAsOk();
    return;
  }
  const std::string target = runState_.pageTimerTarget;
  if (target.empty() || target == "IF_IDLE") {
    ChangePage(std::nullopt, NavigationCode::kNext);
  } else if (target == "THIS_SCRIPT") {
    StartEnterScript(1);
  } else if (target == "THIS_PAGE") {
    navigator_.EnterCurrentPage();
    StartEnterScript(1);
    InvalidateAll();
  } else {
    // Unlike the other page changes, a page that stays current is not entered again.
    CPage* before = project_->pageManager.currentPage;
    const bool changed = SwitchPage(target, NavigationCode::kFirst);
    if (project_->pageManager.currentPage != before) {
      navigator_.EnterCurrentPage();
      InvalidateAll();
      if (changed) StartEnterScript(1);
    }
  }
}

}  // namespace pictorun
