#pragma once
// Plays an enhanced metafile into a rectangle of a device context: the
// picture's frame is scaled onto the rectangle, so a rectangle whose edges
// are swapped shows it flipped. As on Windows, drawing that lies outside the
// frame is not cut off at the rectangle, only by the context's own clip; and
// records that are not drawn (unknown, unsupported or malformed ones) are
// skipped and counted. The work a metafile may cause is bounded by the area
// it draws on that shows: a picture that would draw far more is cut short.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "player/draw/dc.h"
#include "player/draw/font.h"
#include "player/present/metafile_plus_player.h"
#include "player/present/metafile_reader.h"
#include "player/present/metafile_skipped.h"
#include "player/present/metafile_state.h"
#include "player/present/metafile_text_frame.h"

namespace pictorun {

struct CMetafileResult {
  bool played = false;  // the bytes hold an enhanced metafile with a usable frame
  CSkippedRecords skipped;  // the records not drawn, by type
};

CMetafileResult PlayEnhMetaFile(CDC& dc, std::span<const uint8_t> bits, const CRect& rect);

// The work a playback may do when `pixels` of what it draws show.
int64_t MetafileWorkBudget(int64_t pixels);

// One playback: the record handlers and the state they share.
class CMetafilePlayer {
 public:
  CMetafilePlayer(CDC& dc, const CRect& rect);
  CMetafileResult Play(std::span<const uint8_t> bits);

 private:
  // Each handler returns false for a record it did not draw.
  bool Record(const CEmfRecord& r);
  bool MappingRecord(const CEmfRecord& r);
  bool WorldTransform(const CEmfRecord& r);
  bool RestoreDc(int32_t level);
  bool CreateObject(const CEmfRecord& r);
  bool SelectObject(uint32_t index);
  std::optional<CEmfObject> Object(uint32_t index) const;
  bool PathRecord(const CEmfRecord& r);
  bool RegionRecord(const CEmfRecord& r);
  bool BitmapRecord(const CEmfRecord& r);
  bool GradientFill(const CEmfRecord& r);

  // Mapping (metafile_player.cpp).
  bool SetUpFrame(const CEmfHeader& header);
  void UpdateTransform();
  CPointD ToDevice(CPointD logical) const { return toDevice_.Apply(logical); }
  std::vector<CPointD> ToDevice(const std::vector<CPointD>& logical) const;
  bool Spend(int64_t cost);

  // Shapes (metafile_shapes.cpp).
  bool Poly(const CEmfRecord& r, bool small, bool closed, bool bezier, bool fromCurrent);
  bool PolyPoly(const CEmfRecord& r, bool small, bool closed);
  bool RectangleShape(const CRectL& box);
  bool EllipseShape(const CRectL& box);
  bool ArcShape(const CEmfRecord& r);
  void LineToPoint(CPointD logical);
  // A closed shape, or an open line, given in device pixels.
  void DrawClosed(const std::vector<std::vector<CPointD>>& rings);
  void DrawOpen(const std::vector<CPointD>& points);
  void Fill(const std::vector<std::vector<CPointD>>& rings, bool winding, const CEmfBrush& brush);
  // Brushes (metafile_brush.cpp). The colour a brush paints at a surface
  // pixel, nothing where it leaves the pixel alone; and a run of pixels
  // painted with it, at logical pixel coordinates of the context.
  std::optional<ColorRef> BrushColour(const CEmfBrush& brush, int32_t x, int32_t y) const;
  void PaintSpan(int32_t y, int32_t left, int32_t right, const CEmfBrush& brush);
  void Stroke(const std::vector<CPointD>& points, bool closed);
  void StrokeSolid(const std::vector<CPointD>& points, bool closed);
  double PenWidth() const;
  // The pen's dashes in device pixels; empty for a solid line.
  std::vector<double> DashPattern() const;
  ColorRef ThinPenColour() const;
  // Path building while a path is open.
  void PathMove(CPointD device);
  void PathLine(CPointD device);
  bool PathAdd(std::vector<CPointD> points, bool closed);

  // Clipping (metafile_clip.cpp).
  CRegion Whole() const { return CRegion(baseBox_); }
  CRegion LogicalRectRegion(const CRectL& rect) const;
  CRegion PathRegion() const;
  bool CombineClip(const CRegion& region, uint32_t mode);
  void ApplyClip();

  // Text (metafile_text.cpp).
  struct CEmfText;
  bool ExtTextOut(const CEmfRecord& r, bool wide);
  bool SmallTextOut(const CEmfRecord& r);
  bool DrawTextRecord(const CEmfText& text);
  // The selected font at the device's scale, turned as the text frame asks;
  // nothing once too many were made.
  const CFont* RealiseFont(const CTextFrame& frame);

  // Bitmaps (metafile_bitmaps.cpp).
  struct Blit;
  bool DrawBitmap(const Blit& blit);

  CDC& dc_;
  CRect dest_, baseBox_;
  int startLevel_ = 0, baseLevel_ = 0;
  CXform refToDest_, toDevice_;
  CXform pageToDevice_;  // toDevice_ without the world transform
  double pixelsPerMmX_ = 0, pixelsPerMmY_ = 0;
  CEmfDcState state_;
  std::vector<CEmfDcState> saved_;
  std::map<uint32_t, CEmfObject> objects_;
  bool inPath_ = false, figureOpen_ = false;
  std::vector<CEmfFigure> path_;
  size_t pathPoints_ = 0;
  int64_t budget_ = 0;
  bool exhausted_ = false;
  struct CRealisedFont {
    CLogFont logFont;  // at the device's scale
    CGlyphTurn turn;
    std::unique_ptr<CFont> font;
  };
  std::vector<CRealisedFont> fonts_;
  std::vector<CLogFont> sizesMade_;
  int fontsMade_ = 0, turnsMade_ = 0;
  // The EMF+ records' player, for a metafile drawn from them.
  std::unique_ptr<CEmfPlusPlayer> plus_;
};

}  // namespace pictorun
