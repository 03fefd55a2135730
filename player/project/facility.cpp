/*
 * Turns a facility into its display word. The switch has no default, so a value outside the
 * enumeration reaches the final return and gives an empty string.
 */
#include "player/project/facility.h"

namespace pictorun {

std::string_view FacilityName(Facility facility) {
  switch (facility) {
    case Facility::kNone: return "";
    case Facility::kVideo: return "video";
    case Facility::kSound: return "sound";
    case Facility::kWeb: return "web";
    case Facility::kFlash: return "Flash";
    case Facility::kPlugins: return "plug-ins";
    case Facility::kSpeech: return "speech";
    case Facility::kPrinting: return "printing";
  }
  return "";
}

}  // namespace pictorun
