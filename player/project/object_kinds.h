#pragma once
// The object kinds: their codes, what each is called, and how far this player
// shows them yet.

#include <cstdint>
#include <span>
#include <string_view>

#include "player/project/facility.h"

namespace pictorun {

enum ObjectKind : int32_t {
#define PICTORUN_OBJECT_KIND(name, code, called, support, facility, playedBy, note) kKind##name = code,
#include "player/project/object_kind_list.inc"
#undef PICTORUN_OBJECT_KIND
};

enum class KindSupport : uint8_t {
  kShown,   // drawn and handled as the kind asks
  kPartly,  // the note says what is missing
  kNotYet,  // loaded and kept, but neither drawn nor handled
};

struct ObjectKindRow {
  int32_t code;
  std::string_view name;  // "video", "list box"
  KindSupport support;
  Facility facility;      // what a show with such objects needs
  std::string_view note;  // for kinds shown partly: what is missing
};

// Every kind, in code order.
std::span<const ObjectKindRow> AllObjectKinds();

// The row of a kind code, or nullptr for a code that is no kind.
const ObjectKindRow* FindObjectKind(int32_t code);

}  // namespace pictorun
