#pragma once
// Finds the font file for a Windows face name through fontconfig. The classic
// Windows faces come from the Wine font folder, added as application fonts;
// metric-compatible faces stand in for others: Liberation for Arial, Times New
// Roman and Courier New, Carlito for Calibri and Caladea for Cambria.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pictorun {

struct CFontFile {
  std::string path;
  int32_t index = 0;
  std::string family;  // the family actually found
  bool bold = false;   // the file's own weight and slant, so that the
  bool italic = false; // caller synthesises only what is missing
  // The file stands in for a face whose average character width counts the
  // lowercase letters and the space by how often English uses them, as the
  // faces of older Windows do; the file's own average counts all its glyphs.
  bool classicAverage = false;
};

// The Wine font folder of Debian's fonts-wine package.
inline constexpr const char* kClassicFontFolder = "/usr/share/wine/fonts";

// The file for a face, weight and slant. Fontconfig always offers something,
// so its answer is only taken when the family is the one asked for (or its
// metric-compatible stand-in). Otherwise the fallback is chosen by the pitch
// and family byte: roman faces get Liberation Serif, modern or fixed-pitch
// faces Liberation Mono, all others Liberation Sans, which is what Windows
// shows for an unknown face in most projects (they were made with Arial).
// Empty path only when the system has no font at all.
CFontFile FindFontFile(std::string_view faceName, bool bold, bool italic, uint8_t pitchAndFamily);

// Changes whenever the files that face names find may have changed (a show
// installed fonts or let them go), so that what was kept from drawing with
// the fonts before can tell that it is out of date.
uint64_t FontFilesGeneration();

// Font files a show installs for itself: fontconfig application fonts, which
// exist only inside this process, so nothing outlives the player even when it
// is killed. FindFontFile sees them at once; the destructor takes them away.
class CApplicationFonts {
 public:
  CApplicationFonts() = default;
  ~CApplicationFonts();
  CApplicationFonts(const CApplicationFonts&) = delete;
  CApplicationFonts& operator=(const CApplicationFonts&) = delete;

  // False when fontconfig cannot read the file as a font.
  bool Add(const std::string& path);

 private:
  std::vector<std::string> files_;
};

}  // namespace pictorun
