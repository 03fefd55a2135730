#include "player/kinds/kind_table.h"

#include <algorithm>
#include <array>

#include "player/kinds/kinds.h"

namespace pictorun {
namespace {

// Objects whose code is no kind: kept, never drawn, never acted on.
class CNullKind final : public IObjectKind {
 public:
  bool TakesMouse(const CPageObject&) const override { return false; }
  bool Covers(const CPageObject&, CPoint) const override { return false; }
};

// Kinds not played yet: nothing drawn, and like every object they take
// clicks when clickable, so their scripts and actions still run.
class CPlainKind final : public IObjectKind {};

constexpr int32_t kCodes[] = {kKindText, kKindRectangle, kKindPicture, kKindHotSpot, kKindBitmapButton, kKindLine,
                              kKindEllipse, kKindGroup, kKindPushButton, kKindVideo, kKindPolygon, kKindMetafile,
                              kKindTextBox, kKindAnimatedGif, kKindKeyboard, kKindPanorama, kKindMatrix,
                              kKindGeneratedAnimation, kKindPlugin, kKindInputBox, kKindMci, kKindProgramWindow,
                              kKindWebBrowser, kKindFlash, kKindTimer, kKindListBox, kKindPolygonHotSpot};

constexpr size_t kTableSize = 32;

using Table = std::array<const IObjectKind*, kTableSize>;

Table& TheTable() {
  static Table table = [] {
    static const CNullKind null;
    static const CPlainKind plain;
    struct KindRow {
      int32_t code;
      const IObjectKind& kind;
    };

    // One row per kind code that is played; the other codes of the kind list are
    // served by the plain kind.
    const KindRow kRows[] = {
        {kKindText, TextKind()},
        {kKindRectangle, RectangleKind()},
        {kKindPicture, PictureKind()},
        {kKindHotSpot, HotSpotKind()},
        {kKindBitmapButton, BitmapButtonKind()},
        {kKindLine, LineKind()},
        {kKindEllipse, EllipseKind()},
        {kKindGroup, GroupKind()},
        {kKindPushButton, PushButtonKind()},
        {kKindVideo, VideoKind()},
        {kKindPolygon, PolygonKind()},
        {kKindMetafile, MetafileKind()},
        {kKindTextBox, TextBoxKind()},
        {kKindKeyboard, KeyboardKind()},
        {kKindMatrix, MatrixKind()},
        {kKindInputBox, InputBoxKind()},
        {kKindProgramWindow, ProgramWindowKind()},
        {kKindTimer, TimerKind()},
        {kKindPolygonHotSpot, PolygonHotSpotKind()},
    };
    Table t;
    t.fill(&null);
    for (int32_t code : kCodes) t[size_t(code)] = &plain;
    for (const KindRow& row : kRows) t[size_t(row.code)] = &row.kind;
    return t;
  }();
  return table;
}

}  // namespace

const IObjectKind& KindFor(int32_t code) {
  const Table& table = TheTable();
  return *table[code >= 0 && size_t(code) < kTableSize ? size_t(code) : 0];
}

bool OfferTickToKinds(IKindHost& host, CPageManager& pages, int32_t id) {
  const Table table = TheTable();  // a kind's tick may run scripts, never change the table
  for (size_t code = 0; code < kTableSize; ++code) {
    const IObjectKind* kind = table[code];
    // Kinds that serve several codes are asked once.
    if (std::find(table.begin(), table.begin() + code, kind) != table.begin() + code) continue;
    if (kind->Tick(host, pages, id)) return true;
  }
  return false;
}

CKindStandIn::CKindStandIn(int32_t code, const IObjectKind& kind)
    : code_(code), before_(TheTable().at(size_t(code))) {
  TheTable()[size_t(code)] = &kind;
}

CKindStandIn::~CKindStandIn() { TheTable()[size_t(code_)] = before_; }

}  // namespace pictorun
