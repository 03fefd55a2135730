#pragma once
// Plays the EMF+ records of a metafile that is drawn from them (see
// DrawsEmfPlus): shapes filled and outlined with brushes and pens, paths,
// regions, images and text, through world and page transforms, clipped, and
// anti-aliased where the metafile asks for it. The classic playback hands
// over each comment record holding EMF+ records, and lends its context, the
// box it draws in and its work budget.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "player/draw/dc.h"
#include "player/draw/font.h"
#include "player/present/metafile_plus_objects.h"
#include "player/present/metafile_plus_paint.h"
#include "player/present/metafile_skipped.h"
#include "player/present/metafile_state.h"

namespace pictorun {

class CEmfPlusPlayer {
 public:
  struct CHost {
    CDC& dc;
    CRect box;          // drawing stays inside
    CXform refToDest;   // reference device pixels to the context's
    size_t metafileBytes = 0;
    CPlusSpend spend;   // false once the budget is spent
    std::function<int64_t()> budgetLeft;
  };
  explicit CEmfPlusPlayer(CHost host);
  ~CEmfPlusPlayer();

  // Plays the EMF+ records of one comment record; those not drawn are counted.
  void Play(const CEmfRecord& comment, CSkippedRecords& skipped);
  // Classic records draw only between a GetDC record and the next EMF+
  // record: elsewhere they are the picture for readers of classic records.
  bool ClassicRecordsDraw() const { return classicDraws_; }

 private:
  struct CState {
    CXform world;
    uint32_t pageUnit = kPlusUnitPixel;
    double pageScale = 1;
    std::optional<CRegion> clip;  // device pixels; none: the whole box
    bool antialias = false;
    bool centred = true;  // pixel centres lie on whole coordinates, not halfway
  };
  using Rings = std::vector<std::vector<CPointD>>;
  // The picture's clip on the context while a record draws.
  class CClipScope {
   public:
    CClipScope(CDC& dc, const std::optional<CRegion>& clip) : dc_(dc), level_(dc.SaveDC()) {
      if (clip) dc.IntersectClipRgn(*clip);
    }
    ~CClipScope() { dc_.RestoreDC(level_); }
    CClipScope(const CClipScope&) = delete;
    CClipScope& operator=(const CClipScope&) = delete;

   private:
    CDC& dc_;
    int level_;
  };

  // Each handler returns false for a record it did not draw.
  bool Record(const CEmfPlusRecord& r);
  bool Header(const CEmfPlusRecord& r);
  bool TransformRecord(const CEmfPlusRecord& r);
  bool StateRecord(const CEmfPlusRecord& r);
  bool ClipRecord(const CEmfPlusRecord& r);

  // Mapping (metafile_plus_player.cpp).
  void UpdateTransform();
  double UnitPixels(uint32_t unit, bool vertical) const;
  CPointD ToDevice(CPointD p) const { return toDevice_.Apply(p); }
  std::vector<CPointD> ToDevice(const std::vector<CPointD>& points) const;
  std::vector<CPointD> RectRing(const CRectD& r) const;
  bool Exhausted() const { return host_.budgetLeft() < 0; }

  // Clipping (metafile_plus_clip.cpp).
  CRegion FigureRegion(const std::vector<CEmfFigure>& figures) const;
  CRegion RectRegion(const CRectD& rect) const;
  CRegion RegionOf(const CPlusRegion& region) const;
  bool CombineClip(const CRegion& region, uint32_t mode);
  CRegion Whole() const { return CRegion(host_.box); }
  // The pixel edge nearest a device coordinate, by where pixel centres lie.
  int32_t PixelEdge(double v) const;

  // Shapes (metafile_plus_draw.cpp).
  bool FillRecord(const CEmfPlusRecord& r);
  bool DrawRecord(const CEmfPlusRecord& r);
  std::optional<CPlusBrush> BrushOf(const CEmfPlusRecord& r, uint32_t field) const;
  // Rings of whole pixels (regions, the whole box) are filled as they are.
  void Fill(const Rings& rings, bool winding, const CPlusPaint& paint, bool wholePixels = false);
  void FillWith(const Rings& rings, bool winding, const CPlusBrush& brush);
  void Stroke(const std::vector<CEmfFigure>& figures, const CPlusPen& pen);
  double PenPixels(const CPlusPen& pen) const;
  bool FillRegion(const CEmfPlusRecord& r);
  bool DrawImage(const CEmfPlusRecord& r);
  bool DrawMetafileImage(const std::vector<uint8_t>& bits, const std::vector<CPointD>& corners);
  int ArcPieces(const CRectD& box, double sweep) const;

  // Text (metafile_plus_text.cpp).
  // How a transform lays text on the context: the images of a world unit
  // along the baseline and up the glyphs, and their lengths.
  struct CTextFrame {
    CPointD base, up;
    double baseScale = 0, upScale = 0;
    bool flat = true;  // the text is squeezed to nothing
  };
  bool DrawString(const CEmfPlusRecord& r);
  bool DrawDriverString(const CEmfPlusRecord& r);
  CTextFrame TextFrame(const CXform& toDevice) const;
  // The font at its size and turn in the frame; nothing once too many were made.
  const CFont* RealiseFont(const CPlusFont& font, const CTextFrame& frame);
  // Glyphs of the text with their baseline origins on the context.
  void DrawGlyphs(const CFont& font, std::string_view text, const std::vector<CPointD>& pens, const CPlusPaint& paint);

  CHost host_;
  CPlusObjectTable objects_;
  double dpiX_ = 96, dpiY_ = 96;
  bool video_ = true;  // the reference device is a screen
  CState state_;
  bool classicDraws_ = false;
  std::vector<std::pair<uint32_t, CState>> saved_;  // by stack index
  CXform toDevice_;  // world units to the context's pixels
  struct CRealisedFont {
    CLogFont logFont;
    CGlyphTurn turn;
    std::unique_ptr<CFont> font;
  };
  std::vector<CRealisedFont> fonts_;
  std::set<std::tuple<std::string, int32_t, uint8_t>> facesLooked_;
  int fontsMade_ = 0;
};

}  // namespace pictorun
