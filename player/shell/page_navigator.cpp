/*
 * Moves the current-page pointer in a fixed order: close the old page, find the target, run the
 * leave script while the old page is still current, then switch. Entering is a separate call,
 * EnterCurrentPage, made once the pointer has moved. A call that returns false leaves the pointer
 * unchanged, though ClosePage has already been sent.
 */
#include "player/shell/page_navigator.h"

#include "player/platform/text_compare.h"

namespace pictorun {

void CPageNavigator::CloseCurrent() {
  if (pages_->currentPage) events_.ClosePage(*pages_->currentPage);
}

bool CPageNavigator::SwitchTo(CPage* target) {
  CPage* current = pages_->currentPage;
  pages_->previousPageName = current ? current->name : std::string();
  if (current) events_.RunLeaveScript(*current);
  pages_->currentPage = target;
  return true;
}

bool CPageNavigator::GoToPage(std::string name, bool ignoreCase) {
  CloseCurrent();
  // Going from A to B stores "A", so "LASTPAGE" on B returns to A and stores "B": repeated use
  // alternates between the two.
  if (name == "LASTPAGE") name = pages_->previousPageName;
  CPage* target = pages_->FindPage(name, ignoreCase);
  if (!target) return false;
  return SwitchTo(target);
}

bool CPageNavigator::Navigate(NavigationCode code) {
  CloseCurrent();
  auto& list = pages_->pages;
  if (list.empty()) return false;
  size_t index = 0;
  // The list size means "not in the list". Previous and next then fail, while first and last still
  // work.
  size_t current = list.size();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == pages_->currentPage) current = i;
  switch (code) {
    case NavigationCode::kFirst:
      index = 0;
      break;
    case NavigationCode::kLast:
      index = list.size() - 1;
      break;
    case NavigationCode::kPrevious:
      if (current == list.size() || current == 0) return false;
      index = current - 1;
      break;
    case NavigationCode::kNext:
      if (current == list.size() || current + 1 >= list.size()) return false;
      index = current + 1;
      break;
  }
  // Asking for the page already shown runs no leave script here, unlike naming it through
  // GoToPage.
  if (list[index].get() == pages_->currentPage) return false;
  return SwitchTo(list[index].get());
}

void CPageNavigator::EnterCurrentPage() {
  if (!masterPrepared_) {
    events_.PrepareMaster(*pages_->masterPage);
    events_.PrepareMaster(*pages_->masterLayer);
    masterPrepared_ = true;
  }
  if (!pages_->currentPage) return;
  events_.EnterObjects(*pages_->currentPage);
  events_.PageEntered(*pages_->currentPage);
}

}  // namespace pictorun
