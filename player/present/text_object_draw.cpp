/*
 * Paints text objects in two ways: straight through the device context, or as smooth ink made from
 * a font of twice the height and kept with the object between paints. Both ways split the text
 * into lines, take colour and alignment from the object, and then write the size of the text back
 * into its rectangle, so painting also resizes the object. With widthMode 1 the width stays as set
 * and only the bottom edge moves. Empty text or an unusable font leaves the rectangle as it was.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/draw/font.h"
#include "player/draw/font_catalog.h"
#include "player/draw/text.h"
#include "player/platform/saturating.h"
#include "player/present/object_draw_kinds.h"
#include "player/present/smooth_text_ink.h"
#include "player/present/text_lines.h"

namespace pictorun {
namespace {

ColorRef StateColour(const CPageObject& object) {
  return object.state == 1 ? object.colour[1] : object.state == 2 ? object.colour[2] : object.colour[0];
}

// Style value 1 centre, 2 right, anything else left.
enum class Align { kLeft, kCenter, kRight };
Align AlignmentOf(const CPageObject& object) {
  return object.styleValue == 1 ? Align::kCenter : object.styleValue == 2 ? Align::kRight : Align::kLeft;
}

uint32_t TextAlignOf(Align align) {
  return align == Align::kCenter ? kTaCenter : align == Align::kRight ? kTaRight : kTaLeft;
}

// The smooth ink a text object keeps between paints, with what it was made
// from; it is made again when any of that changes. It goes when the page is
// left, as every run-time object does.
class CSmoothTextKept final : public IKindRuntime {
 public:
  // Keeps the object's own font, not the doubled one the ink was made with, because MadeFor
  // compares against the object.
  CSmoothTextKept(const CPageObject& object, Align align, CSmoothTextInk ink)
      : text_(object.text), font_(object.font), align_(align), fontFiles_(FontFilesGeneration()), ink_(std::move(ink)) {}

  // Colour, position and width mode are left out on purpose of the comparison: they are applied
  // when the ink is mixed onto the page, so changing them needs no new ink. The font file
  // generation is in it because the same font description can give other glyphs once the font
  // files change.
  bool MadeFor(const CPageObject& object, Align align) const {
    return align_ == align && fontFiles_ == FontFilesGeneration() && text_ == object.text && font_ == object.font;
  }
  const CSmoothTextInk& Ink() const { return ink_; }

 private:
  std::string text_;
  CLogFont font_;
  Align align_;
  uint64_t fontFiles_;
  CSmoothTextInk ink_;
};

// Larger ink is made again on each paint rather than kept with the page.
constexpr size_t kMaxKeptInkBytes = size_t(1) << 20;

}  // namespace

void DrawTextObject(CDC& dc, CPageObject& object) {
  if (object.text.empty()) return;
  const CFont font(object.font);
  if (!font.Valid()) return;
  dc.SelectFont(&font);
  dc.SetBkMode(BkMode::kTransparent);
  dc.SetTextColor(StateColour(object));
  const Align align = AlignmentOf(object);
  // The font's line height, without measuring the whole text: its line
  // breaks are never drawn, and their glyphs need not be made.
  const int32_t lineHeight = font.Metrics().height;
  const std::vector<std::string_view> lines = SplitTextObjectLines(object.text);
  // The offset shifts only what is drawn; the rectangle written back below does not include it.
  const CPoint d = object.drawOffset;
  const CRect& r = object.rect;
  int32_t widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CSize size = GetTextExtent(dc, lines[i]);
    widest = std::max(widest, size.cx);
    // Summed in 64 bits and then clamped, so a long text far down the page cannot wrap round to a
    // negative y.
    const int32_t y = Saturated(int64_t(r.top) + int64_t(i) * size.cy + d.y);
    if (object.widthMode == 1) {
      CRect band{SaturatedAdd(r.left, d.x), y, SaturatedAdd(r.right, d.x), SaturatedAdd(y, size.cy)};
      const uint32_t horizontal = align == Align::kCenter ? kDtCenter : align == Align::kRight ? kDtRight : kDtLeft;
      DrawText(dc, lines[i], band, horizontal | kDtSingleLine | kDtVCenter);
    } else {
      dc.SetTextAlign(TextAlignOf(align));
      const int32_t x = align == Align::kCenter ? Midpoint(r.left, r.right) : align == Align::kRight ? r.right : r.left;
      TextOut(dc, SaturatedAdd(x, d.x), y, lines[i]);
    }
  }
  if (object.widthMode != 1) object.rect.right = SaturatedAdd(object.rect.left, widest);
  const int32_t height = Saturated(int64_t(lines.size()) * lineHeight);
  // A line height of zero would leave the rectangle empty, so it gets 10 instead.
  object.rect.bottom = SaturatedAdd(object.rect.top, height == 0 ? 10 : height);
}

void DrawSmoothTextObject(CDC& dc, CPageObject& object) {
  if (object.text.empty()) return;
  const Align align = AlignmentOf(object);
  std::optional<CSmoothTextInk> made;
  const CSmoothTextKept* kept = object.runtime.As<CSmoothTextKept>();
  if (!kept || !kept->MadeFor(object, align)) {
    kept = nullptr;
    CLogFont doubled = object.font;
    doubled.height = SaturatedMul(doubled.height, 2);
    const CFont font(doubled);
    if (!font.Valid()) return;
    const std::vector<std::string_view> lines = SplitTextObjectLines(object.text);
    CSmoothTextInk ink(font, lines, TextAlignOf(align));
    // Ink of up to 1048576 bytes goes into the object's runtime and is found there by the next
    // paint; larger ink lives in the local optional until this paint ends.
    if (ink.Bytes() <= kMaxKeptInkBytes)
      kept = &object.runtime.Make<CSmoothTextKept>(object, align, std::move(ink));
    else
      made.emplace(std::move(ink));
  }
  const CSmoothTextInk& ink = kept ? kept->Ink() : *made;
  const int32_t w = ink.Width(), h = ink.Height();
  if (object.widthMode != 1) object.rect.right = SaturatedAdd(object.rect.left, w);
  object.rect.bottom = SaturatedAdd(object.rect.top, h);
  const CRect& r = object.rect;
  // The rectangle has its new size by now. Outside widthMode 1 it is exactly as wide as the ink,
  // so right alignment also starts at the left edge: left 10 and width 50 give right 60, and 60 -
  // 50 = 10. Alignment moves the block only when the width is fixed.
  const int32_t left = align == Align::kRight    ? SaturatedSub(r.right, w)
                       : align == Align::kCenter ? CentredStart(r.left, r.right, w)
                                                 : r.left;
  ink.MixOnto(dc, SaturatedAdd(left, object.drawOffset.x), SaturatedAdd(r.top, object.drawOffset.y),
              StateColour(object));
}

}  // namespace pictorun
