#include "player/draw/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <optional>
#include <tuple>

#include "player/platform/text_compare.h"

namespace pictorun {
namespace {

struct CStandIn {
  std::string_view family;
  bool classicAverage;
};

// Faces that Windows has and this system replaces by name.
std::optional<CStandIn> StandIn(std::string_view lowerFace) {
  static const std::map<std::string, CStandIn, std::less<>> standIns{
      {"arial", {"Liberation Sans", true}},          {"helvetica", {"Liberation Sans", true}},
      {"arial narrow", {"Liberation Sans Narrow", true}},
      {"times new roman", {"Liberation Serif", true}}, {"times", {"Liberation Serif", true}},
      {"courier new", {"Liberation Mono", true}},    {"calibri", {"Carlito", false}},
      {"cambria", {"Caladea", false}},               {"ms shell dlg", {"MS Sans Serif", false}},
      {"ms shell dlg 2", {"Tahoma", false}},
  };
  auto it = standIns.find(lowerFace);
  if (it == standIns.end()) return std::nullopt;
  return it->second;
}

FcConfig* SystemConfig() {
  static FcConfig* config = [] {
    FcInit();
    return FcConfigGetCurrent();
  }();
  return config;
}

// The classic faces are bitmap strikes, which the system configuration
// usually rejects; they live in a configuration of their own without rules.
FcConfig* ClassicConfig() {
  static FcConfig* config = [] {
    SystemConfig();
    FcConfig* classic = FcConfigCreate();
    // The user's cache folder, so that the folder is scanned once and not on every start.
    FcConfigParseAndLoadFromMemory(
        classic, reinterpret_cast<const FcChar8*>("<fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>"),
        FcFalse);
    FcConfigAppFontAddDir(classic, reinterpret_cast<const FcChar8*>(kClassicFontFolder));
    return classic;
  }();
  return config;
}

std::map<std::tuple<std::string, bool, bool, uint8_t>, CFontFile>& FaceCache() {
  static std::map<std::tuple<std::string, bool, bool, uint8_t>, CFontFile> cache;
  return cache;
}

uint64_t& Generation() {
  static uint64_t generation = 0;
  return generation;
}

// The answers looked up so far may name other files now.
void ForgetFaces() {
  FaceCache().clear();
  ++Generation();
}

bool IsBitmapFontFile(std::string_view path) {
  // Windows .fon resources carry their own code pages; the Wine folder has
  // the same faces as TrueType files, which are taken instead.
  return EndsWithNoCase(path, ".fon");
}

// The best file of the family, or an empty result when fontconfig offers
// only other families.
CFontFile Query(FcConfig* config, std::string_view family, bool bold, bool italic, bool anyFamily) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  CFontFile found;
  for (int i = 0; fonts && i < fonts->nfont && found.path.empty(); ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    const std::string path(reinterpret_cast<const char*>(file));
    if (IsBitmapFontFile(path)) continue;
    FcChar8* fontFamily = nullptr;
    bool match = anyFamily;
    std::string firstFamily;
    for (int f = 0; FcPatternGetString(font, FC_FAMILY, f, &fontFamily) == FcResultMatch; ++f) {
      const std::string_view value(reinterpret_cast<const char*>(fontFamily));
      if (f == 0) firstFamily = value;
      if (EqualsNoCase(value, family)) match = true;
    }
    if (!match) continue;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // The best file of the family may have the wrong weight or slant; that
    // is synthesised later, as Windows does.
    found = CFontFile{path, index, firstFamily, weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN};
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

CFontFile FindFontFile(std::string_view faceName, bool bold, bool italic, uint8_t pitchAndFamily) {
  // Faces are looked up once; the answers change only when fonts are added or removed.
  auto& cache = FaceCache();
  const std::string lower = ToLowerAscii(faceName);
  const auto key = std::make_tuple(lower, bold, italic, pitchAndFamily);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  const std::optional<CStandIn> standIn = StandIn(lower);
  const std::string_view family = standIn ? standIn->family : faceName;
  CFontFile found;
  if (!faceName.empty()) {
    found = Query(ClassicConfig(), family, bold, italic, false);
    if (found.path.empty()) found = Query(SystemConfig(), family, bold, italic, false);
    found.classicAverage = standIn && standIn->classicAverage;
  }
  if (found.path.empty()) {
    const uint8_t familyBits = pitchAndFamily & 0xF0, pitch = pitchAndFamily & 0x03;
    const char* fallback = familyBits == 0x10 ? "Liberation Serif"
                           : (familyBits == 0x30 || pitch == 1) ? "Liberation Mono"
                                                                : "Liberation Sans";
    found = Query(SystemConfig(), fallback, bold, italic, false);
    if (found.path.empty()) found = Query(SystemConfig(), fallback, bold, italic, true);
    // The face it replaces is unknown; most were made when averages were classic.
    found.classicAverage = true;
  }
  cache.emplace(key, found);
  return found;
}

uint64_t FontFilesGeneration() { return Generation(); }

CApplicationFonts::~CApplicationFonts() {
  if (files_.empty()) return;
  // Only shows add application fonts to the system configuration.
  FcConfigAppFontClear(SystemConfig());
  ForgetFaces();
}

bool CApplicationFonts::Add(const std::string& path) {
  if (!FcConfigAppFontAddFile(SystemConfig(), reinterpret_cast<const FcChar8*>(path.c_str()))) return false;
  files_.push_back(path);
  ForgetFaces();
  return true;
}

}  // namespace pictorun
