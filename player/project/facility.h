#pragma once
// What a show may ask of this machine beyond drawing its pages. Object kinds
// and commands each name the facility they use, so that a report can tell a
// user, before playing, what the show needs.

#include <cstdint>
#include <string_view>

namespace pictorun {

enum class Facility : uint8_t { kNone, kVideo, kSound, kWeb, kFlash, kPlugins, kSpeech, kPrinting };

// "video", "sound", "web", "Flash", "plug-ins", "speech", "printing"; empty for kNone.
std::string_view FacilityName(Facility facility);

}  // namespace pictorun
