/*
 * Sets the hidden flag on an object and, for a group, its members, keeping the fade state and each
 * kind's running parts in step.
 */
#include "player/present/object_visibility.h"

#include "player/kinds/kind_table.h"
#include "player/present/group_members.h"

namespace pictorun {

void ShowOrHideObject(IPresentHost& host, CPage& page, CPageObject& object, bool hide, bool alsoInitial) {
  for (CPageObject* o : ObjectAndMembers(&page, object)) {
    if (!hide && o->fading) {
      o->fading = false;
      // The value StartFadeOut stored, since the ticks have lowered the opacity itself.
      o->opacity = o->savedOpacity;
      if (page.fadingCount > 0) --page.fadingCount;
    }
    o->hidden = hide ? 1 : 0;
    if (alsoInitial) o->hiddenAtStart = o->hidden;
    KindOf(*o).ShownOrHidden(host, *o, hide);
  }
}

}  // namespace pictorun
