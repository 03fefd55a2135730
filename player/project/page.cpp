/*
 * Finds an object by walking the page's list; the page keeps ownership, so the pointer lasts no
 * longer than the object.
 */
#include "player/project/page.h"

#include "player/platform/text_compare.h"

namespace pictorun {

CPageObject* CPage::FindObject(std::string_view objectName, bool ignoreCase) const {
  for (const auto& object : objects) {
    if (ignoreCase ? EqualsNoCase(object->name, objectName) : object->name == objectName)
      return object.get();
  }
  return nullptr;
}

}  // namespace pictorun
