#pragma once
// Keyboard objects: the name a key-down goes by and the object that answers it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "player/kinds/object_kind.h"
#include "player/project/page_manager.h"
#include "player/project/page_object.h"

namespace pictorun {

// The key's character (none below 32); a held arrow key overrides it (down,
// then up, left and right, the last held winning); the named keys TAB,
// ENTER, ESC, SPACE, END, HOME, INSERT, DELETE and F1 override both. Upper case.
std::string KeyName(uint8_t key, const std::function<bool(uint8_t)>& isKeyDown);

// The first object of the current page, then of the master layer, whose kind
// answers the key (an active keyboard object whose key name equals `name`
// exactly and whose Shift, Control and Alt settings match what is held);
// nullptr when none.
CPageObject* FindKeyboardObject(CPageManager& pages, std::string_view name, HeldModifiers held);

}  // namespace pictorun
