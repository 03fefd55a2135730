#include "player/draw/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "player/platform/codepage.h"
#include "player/draw/font_catalog.h"
#include "player/platform/saturating.h"

namespace pictorun {
namespace {

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return FT_Library(nullptr);
    return lib;
  }();
  return library;
}

// Sizes beyond any screen are refused rather than rasterised.
constexpr int32_t kMaxPixelSize = 2000;
// Windows' size for a logical font of height 0.
constexpr int32_t kDefaultCellHeight = 16;

int32_t Round(double v) { return int32_t(std::lround(v)); }

}  // namespace

// A font file opened at one size, with its glyphs cached. Shared by every
// CFont of the same file, size and synthesis.
class CFontFace {
 public:
  CFontFace(FT_Face face, const CFontFile& file, bool bold, bool italic) : face_(face), family_(file.family),
        embolden_(bold && !file.bold), oblique_(italic && !file.italic) {
    symbolMap_ = face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
  }
  ~CFontFace() { FT_Done_Face(face_); }

  bool SetSize(int32_t height, int32_t width);
  const CGlyph& Glyph(unsigned char byte);

  FT_Face face_;
  std::string family_;
  CTextMetrics metrics_;
  int32_t underlineOffset_ = 1, lineThickness_ = 1, strikeOutOffset_ = 0;

 private:
  bool embolden_, oblique_, symbolMap_ = false;
  std::array<std::optional<CGlyph>, 256> glyphs_;
};

bool CFontFace::SetSize(int32_t height, int32_t width) {
  if (height == 0) height = kDefaultCellHeight;
  if (std::abs(int64_t(height)) > kMaxPixelSize || std::abs(int64_t(width)) > kMaxPixelSize) return false;
  if (!FT_IS_SCALABLE(face_)) {
    // Bitmap faces: the strike nearest to the height asked for.
    if (face_->num_fixed_sizes <= 0) return false;
    int best = 0;
    int64_t bestDistance = INT64_MAX;
    for (int i = 0; i < face_->num_fixed_sizes; ++i) {
      const FT_Bitmap_Size& size = face_->available_sizes[i];
      const int64_t have = height > 0 ? size.height : (size.y_ppem + 32) >> 6;
      const int64_t distance = std::llabs(have - std::llabs(height));
      if (distance < bestDistance) bestDistance = distance, best = i;
    }
    if (FT_Select_Size(face_, best) != 0) return false;
    metrics_.ascent = int32_t((face_->size->metrics.ascender + 32) >> 6);
    metrics_.height = face_->available_sizes[best].height;
    metrics_.descent = std::max(0, metrics_.height - metrics_.ascent);
    strikeOutOffset_ = metrics_.ascent / 3;
    underlineOffset_ = metrics_.descent > 1 ? 1 : 0;
    return true;
  }
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  const double upem = face_->units_per_EM ? face_->units_per_EM : 2048;
  double ascender = face_->ascender, descender = -face_->descender;
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascender = os2->usWinAscent;
    descender = os2->usWinDescent;
  }
  if (ascender + descender <= 0) return false;
  const int32_t ppem = std::max(1, height < 0 ? -height : Round(height * upem / (ascender + descender)));
  int32_t xppem = ppem;
  if (width != 0 && os2 && os2->xAvgCharWidth > 0) xppem = std::max(1, Round(std::abs(width) * upem / os2->xAvgCharWidth));
  if (ppem > kMaxPixelSize || xppem > kMaxPixelSize) return false;
  if (FT_Set_Pixel_Sizes(face_, FT_UInt(xppem), FT_UInt(ppem)) != 0) return false;
  const double scale = ppem / upem;
  metrics_.ascent = Round(ascender * scale);
  metrics_.descent = Round(descender * scale);
  metrics_.height = metrics_.ascent + metrics_.descent;
  underlineOffset_ = std::max(1, Round(-face_->underline_position * scale));
  lineThickness_ = std::max(1, Round(face_->underline_thickness * scale));
  strikeOutOffset_ = os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0 ? Round(os2->yStrikeoutPosition * scale)
                                                                                  : metrics_.ascent / 3;
  return true;
}

const CGlyph& CFontFace::Glyph(unsigned char byte) {
  std::optional<CGlyph>& slot = glyphs_[byte];
  if (slot) return *slot;
  slot.emplace();
  FT_UInt index = FT_Get_Char_Index(face_, Cp1252ToCodePoint(byte));
  if (index == 0 && symbolMap_) index = FT_Get_Char_Index(face_, 0xF000u + byte);
  if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return *slot;
  FT_GlyphSlot g = face_->glyph;
  if (oblique_) FT_GlyphSlot_Oblique(g);
  if (embolden_) FT_GlyphSlot_Embolden(g);
  if (g->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(g, FT_RENDER_MODE_MONO) != 0) return *slot;
  CGlyph& glyph = *slot;
  glyph.advance = int32_t((g->advance.x + 32) >> 6);
  glyph.left = g->bitmap_left;
  glyph.top = g->bitmap_top;
  const FT_Bitmap& bitmap = g->bitmap;
  glyph.width = int32_t(bitmap.width);
  glyph.rows = int32_t(bitmap.rows);
  glyph.rowInk.reserve(size_t(glyph.rows) + 1);
  for (int32_t y = 0; y < glyph.rows; ++y) {
    glyph.rowInk.push_back(uint32_t(glyph.ink.size()));
    const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
    const auto ink = [&](int32_t x) {
      return bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0 : row[x] >= 128;
    };
    for (int32_t x = 0; x < glyph.width;) {
      if (!ink(x)) {
        ++x;
        continue;
      }
      const int32_t start = x;
      while (x < glyph.width && ink(x)) ++x;
      glyph.ink.push_back({start, x});
    }
  }
  glyph.rowInk.push_back(uint32_t(glyph.ink.size()));
  return glyph;
}

namespace {

std::shared_ptr<CFontFace> FindAndOpenFace(const CLogFont& logFont, std::string_view name, bool bold, bool italic) {
  const CFontFile file = FindFontFile(name, bold, italic, logFont.pitchAndFamily);
  if (file.path.empty() || !Library()) return nullptr;
  // Paints build the same few fonts again and again; keep the recent faces.
  static std::map<std::tuple<std::string, int32_t, bool, bool, int32_t, int32_t>, std::shared_ptr<CFontFace>> cache;
  const auto key = std::make_tuple(file.path, file.index, bold, italic, logFont.height, logFont.width);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), file.path.c_str(), file.index, &face) != 0) return nullptr;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
  auto sized = std::make_shared<CFontFace>(face, file, bold, italic);
  if (!sized->SetSize(logFont.height, logFont.width)) return nullptr;
  if (cache.size() >= 64) cache.clear();
  cache.emplace(key, sized);
  return sized;
}

// The face of each logical font asked for lately, while the font files stay
// as they were: every paint makes the same few fonts again, and looking the
// logical font up here copies no names and asks no catalogue.
struct RecentFont {
  std::string name;
  bool bold, italic;
  uint8_t pitchAndFamily;
  int32_t height, width;
  std::shared_ptr<CFontFace> face;
};

std::shared_ptr<CFontFace> OpenFace(const CLogFont& logFont) {
  const bool bold = logFont.weight >= 600, italic = logFont.italic != 0;
  // A logical font uses at most 31 characters of its face name.
  const std::string_view name = std::string_view(logFont.faceName).substr(0, 31);
  static std::vector<RecentFont> recent;
  static uint64_t fontFiles = FontFilesGeneration();
  if (fontFiles != FontFilesGeneration()) {
    recent.clear();
    fontFiles = FontFilesGeneration();
  }
  for (const RecentFont& font : recent)
    if (font.height == logFont.height && font.width == logFont.width && font.bold == bold && font.italic == italic &&
        font.pitchAndFamily == logFont.pitchAndFamily && font.name == name)
      return font.face;
  std::shared_ptr<CFontFace> face = FindAndOpenFace(logFont, name, bold, italic);
  if (!face) return nullptr;
  if (recent.size() >= 64) recent.clear();
  recent.push_back({std::string(name), bold, italic, logFont.pitchAndFamily, logFont.height, logFont.width, face});
  return face;
}

}  // namespace

CFont::CFont(const CLogFont& logFont)
    : face_(OpenFace(logFont)), underline_(logFont.underline != 0), strikeOut_(logFont.strikeOut != 0) {}

CFont::~CFont() = default;

CTextMetrics CFont::Metrics() const { return face_ ? face_->metrics_ : CTextMetrics{}; }

const std::string& CFont::Family() const {
  static const std::string none;
  return face_ ? face_->family_ : none;
}

int32_t CFont::UnderlineOffset() const { return face_ ? face_->underlineOffset_ : 0; }
int32_t CFont::LineThickness() const { return face_ ? face_->lineThickness_ : 0; }
int32_t CFont::StrikeOutOffset() const { return face_ ? face_->strikeOutOffset_ : 0; }

const CGlyph& CFont::Glyph(unsigned char byte) const {
  static const CGlyph empty;
  return face_ ? face_->Glyph(byte) : empty;
}

int32_t CFont::TextWidth(std::string_view text) const {
  int64_t width = 0;
  for (char c : text) width += Glyph(static_cast<unsigned char>(c)).advance;
  return Saturated(width);
}

}  // namespace pictorun
