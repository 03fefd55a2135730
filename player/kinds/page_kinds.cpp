/*
 * Both walks visit the page's objects in list order; entry releases the old run-time object before
 * the kind's hook, exit only after it.
 */
#include "player/kinds/page_kinds.h"

#include "player/kinds/kind_table.h"

namespace pictorun {

void EnterPageObjects(IKindHost& host, CPage& page) {
  for (auto& object : page.objects) {
    object->state = 0;
    object->hidden = object->hiddenAtStart;
    object->runtime.Release();
    KindOf(*object).EnterPage(host, *object);
  }
}

void LeavePageObjects(IKindHost& host, CPage& page) {
  for (auto& object : page.objects) {
    KindOf(*object).LeavePage(host, *object);
    object->runtime.Release();
  }
}

}  // namespace pictorun
