#include "player/draw/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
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

// A font file opened at one size, with the metrics of that size. Shared by
// every face of the same file and size, whatever their glyphs' turn.
struct CSizedFile {
  explicit CSizedFile(FT_Face f) : face(f) {}
  ~CSizedFile() { FT_Done_Face(face); }
  CSizedFile(const CSizedFile&) = delete;
  CSizedFile& operator=(const CSizedFile&) = delete;

  FT_Face face;
  CTextMetrics metrics;
  int32_t underlineOffset = 1, lineThickness = 1, strikeOutOffset = 0;
};

namespace {

// The average character width as the faces of older Windows count it: the
// lowercase letters and the space, weighted by how often English uses them.
// 0 when the face lacks one of them.
double ClassicAverageWidth(FT_Face face) {
  static constexpr std::pair<char, int> kWeights[] = {
      {' ', 166}, {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42},
      {'i', 63},  {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},
      {'r', 49},  {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2}};
  double sum = 0;
  for (const auto& [c, weight] : kWeights) {
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    FT_Fixed advance = 0;
    if (index == 0 || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    sum += double(advance) * weight;
  }
  return sum / 1000;
}

// Sizes the file: `stretch` widens the glyphs of a level font beyond what
// the width asks.
bool SetSize(CSizedFile& sized, const CFontFile& file, int32_t height, int32_t width, double stretch) {
  FT_Face face = sized.face;
  CTextMetrics& metrics = sized.metrics;
  if (height == 0) height = kDefaultCellHeight;
  if (std::abs(int64_t(height)) > kMaxPixelSize || std::abs(int64_t(width)) > kMaxPixelSize) return false;
  if (!FT_IS_SCALABLE(face)) {
    // Bitmap faces: the strike nearest to the height asked for.
    if (face->num_fixed_sizes <= 0) return false;
    int best = 0;
    int64_t bestDistance = INT64_MAX;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      const FT_Bitmap_Size& size = face->available_sizes[i];
      const int64_t have = height > 0 ? size.height : (size.y_ppem + 32) >> 6;
      const int64_t distance = std::llabs(have - std::llabs(height));
      if (distance < bestDistance) bestDistance = distance, best = i;
    }
    if (FT_Select_Size(face, best) != 0) return false;
    metrics.ascent = int32_t((face->size->metrics.ascender + 32) >> 6);
    metrics.height = face->available_sizes[best].height;
    metrics.descent = std::max(0, metrics.height - metrics.ascent);
    sized.strikeOutOffset = metrics.ascent / 3;
    sized.underlineOffset = metrics.descent > 1 ? 1 : 0;
    return true;
  }
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double upem = face->units_per_EM ? face->units_per_EM : 2048;
  double ascender = face->ascender, descender = -face->descender;
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascender = os2->usWinAscent;
    descender = os2->usWinDescent;
  }
  if (ascender + descender <= 0) return false;
  const int32_t ppem = std::max(1, height < 0 ? -height : Round(height * upem / (ascender + descender)));
  double xppem = ppem;
  if (width != 0 && os2 && os2->xAvgCharWidth > 0) {
    const double classic = file.classicAverage ? ClassicAverageWidth(face) : 0;
    xppem = std::abs(width) * upem / (classic > 0 ? classic : os2->xAvgCharWidth);
  }
  xppem *= stretch;
  if (ppem > kMaxPixelSize || !(xppem <= kMaxPixelSize)) return false;
  if (FT_Set_Pixel_Sizes(face, FT_UInt(std::max(1, Round(xppem))), FT_UInt(ppem)) != 0) return false;
  const double scale = ppem / upem;
  metrics.ascent = Round(ascender * scale);
  metrics.descent = Round(descender * scale);
  metrics.height = metrics.ascent + metrics.descent;
  sized.underlineOffset = std::max(1, Round(-face->underline_position * scale));
  sized.lineThickness = std::max(1, Round(face->underline_thickness * scale));
  sized.strikeOutOffset = os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0
                              ? Round(os2->yStrikeoutPosition * scale)
                              : metrics.ascent / 3;
  return true;
}

// The slant FreeType gives synthesised italics: x moves by this much of y.
constexpr double kObliqueSlant = 0x0366A / 65536.0;

FT_Fixed Fixed(double v) { return FT_Fixed(std::lround(v * 65536)); }

}  // namespace

// A sized file drawn in one synthesis and turn, with its glyphs cached.
class CFontFace {
 public:
  CFontFace(std::shared_ptr<CSizedFile> sized, const CFontFile& file, bool bold, bool italic, const CGlyphTurn& turn)
      : sized_(std::move(sized)), family_(file.family), embolden_(bold && !file.bold),
        oblique_(italic && !file.italic) {
    FT_Face face = sized_->face;
    symbolMap_ = face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
    // A level glyph needs no transform; a turned one carries the slant of a
    // synthesised italic in its transform, before the turn.
    turned_ = FT_IS_SCALABLE(face) && !(turn.baseY == 0 && turn.upX == 0 && turn.upY == -1 && turn.baseX > 0);
    if (turned_) {
      const double slant = oblique_ ? kObliqueSlant : 0;
      matrix_ = FT_Matrix{Fixed(turn.baseX), Fixed(turn.baseX * slant + turn.upX), Fixed(-turn.baseY),
                          Fixed(-(turn.baseY * slant + turn.upY))};
    }
  }

  const CSizedFile& Sized() const { return *sized_; }
  const std::shared_ptr<CSizedFile>& SizedShared() const { return sized_; }
  const std::string& Family() const { return family_; }
  const CGlyph& Glyph(unsigned char byte);
  const CGlyph& GlyphNumber(uint32_t number);

 private:
  void Render(FT_UInt index, CGlyph& glyph);

  std::shared_ptr<CSizedFile> sized_;
  std::string family_;
  bool embolden_, oblique_, symbolMap_ = false, turned_ = false;
  FT_Matrix matrix_{};
  std::array<std::optional<CGlyph>, 256> glyphs_;
  std::unordered_map<uint32_t, CGlyph> numbered_;  // node-based: references stay valid
};

const CGlyph& CFontFace::Glyph(unsigned char byte) {
  std::optional<CGlyph>& slot = glyphs_[byte];
  if (slot) return *slot;
  FT_Face face = sized_->face;
  FT_UInt index = FT_Get_Char_Index(face, Cp1252ToCodePoint(byte));
  if (index == 0 && symbolMap_) index = FT_Get_Char_Index(face, 0xF000u + byte);
  Render(index, slot.emplace());
  return *slot;
}

const CGlyph& CFontFace::GlyphNumber(uint32_t number) {
  if (auto it = numbered_.find(number); it != numbered_.end()) return it->second;
  CGlyph& glyph = numbered_[number];
  Render(number < FT_ULong(sized_->face->num_glyphs) ? FT_UInt(number) : 0, glyph);
  return glyph;
}

void CFontFace::Render(FT_UInt index, CGlyph& glyph) {
  FT_Face face = sized_->face;
  // Faces of other turns share the file.
  FT_Set_Transform(face, turned_ ? &matrix_ : nullptr, nullptr);
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return;
  FT_GlyphSlot g = face->glyph;
  if (oblique_ && !turned_) FT_GlyphSlot_Oblique(g);
  if (embolden_) FT_GlyphSlot_Embolden(g);
  if (g->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(g, FT_RENDER_MODE_MONO) != 0) return;
  glyph.advance = turned_ ? Round(std::hypot(double(g->advance.x), double(g->advance.y)) / 64)
                          : int32_t((g->advance.x + 32) >> 6);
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
}

namespace {

bool Level(const CGlyphTurn& turn) { return turn.baseY == 0 && turn.upX == 0 && turn.upY == -1 && turn.baseX > 0; }

double TurnScale(const CGlyphTurn& turn) {
  return std::max(std::hypot(turn.baseX, turn.baseY), std::hypot(turn.upX, turn.upY));
}

// Turns that stretch glyphs beyond this are refused with the font.
constexpr double kMaxTurnScale = 64;

std::shared_ptr<CFontFace> FindAndOpenFace(const CLogFont& logFont, std::string_view name, bool bold, bool italic,
                                           const CGlyphTurn& turn) {
  const CFontFile file = FindFontFile(name, bold, italic, logFont.pitchAndFamily);
  if (file.path.empty() || !Library()) return nullptr;
  // Paints build the same few fonts again and again; keep the recent faces.
  // Level glyphs are stretched by sizing the file; turned ones by their transform.
  const double stretch = Level(turn) ? turn.baseX : 1;
  using SizeKey = std::tuple<std::string, int32_t, bool, int32_t, int32_t, double>;
  const SizeKey sizeKey{file.path, file.index, file.classicAverage, logFont.height, logFont.width, stretch};
  static std::map<std::tuple<SizeKey, bool, bool, double, double, double, double>, std::shared_ptr<CFontFace>> cache;
  const auto key = std::make_tuple(sizeKey, bold, italic, turn.baseX, turn.baseY, turn.upX, turn.upY);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Faces of the same size in other turns share the opened file.
  std::shared_ptr<CSizedFile> sized;
  for (const auto& [other, face] : cache)
    if (std::get<0>(other) == sizeKey) sized = face->SizedShared();
  if (!sized) {
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), file.path.c_str(), file.index, &face) != 0) return nullptr;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
    sized = std::make_shared<CSizedFile>(face);
    if (!SetSize(*sized, file, logFont.height, logFont.width, stretch)) return nullptr;
  }
  if (!Level(turn) && TurnScale(turn) * double(sized->face->size->metrics.y_ppem) > kMaxPixelSize) return nullptr;
  auto made = std::make_shared<CFontFace>(sized, file, bold, italic, turn);
  if (cache.size() >= 64) cache.clear();
  cache.emplace(key, made);
  return made;
}

// The face of each logical font asked for lately, while the font files stay
// as they were: every paint makes the same few fonts again, and looking the
// logical font up here copies no names and asks no catalogue.
struct RecentFont {
  std::string name;
  bool bold, italic;
  uint8_t pitchAndFamily;
  int32_t height, width;
  CGlyphTurn turn;
  std::shared_ptr<CFontFace> face;
};

std::shared_ptr<CFontFace> OpenFace(const CLogFont& logFont, const CGlyphTurn& turn) {
  if (!(TurnScale(turn) <= kMaxTurnScale)) return nullptr;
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
        font.pitchAndFamily == logFont.pitchAndFamily && font.turn == turn && font.name == name)
      return font.face;
  std::shared_ptr<CFontFace> face = FindAndOpenFace(logFont, name, bold, italic, turn);
  if (!face) return nullptr;
  if (recent.size() >= 64) recent.clear();
  recent.push_back({std::string(name), bold, italic, logFont.pitchAndFamily, logFont.height, logFont.width, turn, face});
  return face;
}

}  // namespace

CFont::CFont(const CLogFont& logFont, const CGlyphTurn& turn)
    : face_(OpenFace(logFont, turn)), underline_(logFont.underline != 0), strikeOut_(logFont.strikeOut != 0) {}

CFont::~CFont() = default;

CTextMetrics CFont::Metrics() const { return face_ ? face_->Sized().metrics : CTextMetrics{}; }

const std::string& CFont::Family() const {
  static const std::string none;
  return face_ ? face_->Family() : none;
}

int32_t CFont::UnderlineOffset() const { return face_ ? face_->Sized().underlineOffset : 0; }
int32_t CFont::LineThickness() const { return face_ ? face_->Sized().lineThickness : 0; }
int32_t CFont::StrikeOutOffset() const { return face_ ? face_->Sized().strikeOutOffset : 0; }

const CGlyph& CFont::Glyph(unsigned char byte) const {
  static const CGlyph empty;
  return face_ ? face_->Glyph(byte) : empty;
}

const CGlyph& CFont::GlyphNumber(uint32_t number) const {
  static const CGlyph empty;
  return face_ ? face_->GlyphNumber(number) : empty;
}

int32_t CFont::TextWidth(std::string_view text) const {
  int64_t width = 0;
  for (char c : text) width += Glyph(static_cast<unsigned char>(c)).advance;
  return Saturated(width);
}

}  // namespace pictorun
