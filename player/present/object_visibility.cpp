#include "player/present/object_visibility.h"

#include "player/present/object_fade.h"

namespace pictorun {

namespace {

void ShowOrHide(IPresentHost& host, CPage& page, CPageObject& object, bool hide, bool alsoInitial, int depth) {
  // Groups may name each other; a cycle must not recurse forever.
  if (object.kind == kKindGroup && depth < 16) {
    for (const std::string& member : object.stringList)
      if (CPageObject* m = page.FindObject(member, true); m && m != &object)
        ShowOrHide(host, page, *m, hide, alsoInitial, depth + 1);
  }
  if (!hide && object.fading) {
    object.fading = false;
    object.opacity = object.savedOpacity;
    if (page.fadingCount > 0) --page.fadingCount;
  }
  object.hidden = hide ? 1 : 0;
  if (alsoInitial) object.hiddenAtStart = object.hidden;
}

}  // namespace

void ShowOrHideObject(IPresentHost& host, CPage& page, CPageObject& object, bool hide, bool alsoInitial) {
  ShowOrHide(host, page, object, hide, alsoInitial, 0);
}

}  // namespace pictorun
