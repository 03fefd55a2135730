/*
 * Turns the text by which a script names an object into a search of one or more pages. The
 * reference is rewritten first, with a bracketed index evaluated on request, and the result is
 * then tested for its possible forms in a fixed order; the first form that matches decides where
 * to look. Rewriting runs the evaluator, so a lookup has whatever effects the index expression
 * has.
 */
#include "player/script/object_reference.h"

#include "player/platform/text_compare.h"
#include "player/script/evaluator_text.h"
#include "player/script/value_format.h"

namespace pictorun {

namespace {

constexpr std::string_view kMasterLayerPrefix = "Master Layer::";
constexpr std::string_view kMasterPagePrefix = "Master Page::";

// Pairs the first "[" with the last "]", so the index of "A[b[1]]" is "b[1]"; text after that last
// "]" is dropped. Without such a pair the reference is only expanded.
std::string IndexedReference(CEvaluator& evaluator, std::string_view reference) {
  size_t open = reference.find('[');
  size_t close = reference.rfind(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    return evaluator.ExpandArgument(reference);
  std::string index(reference.substr(open + 1, close - open - 1));
  std::string resolved = std::string(reference.substr(0, open)) + FormatTruncated(evaluator.EvaluateStatement(index));
  return evaluator.ExpandArgument(resolved);
}

CPageObject* FindOn(const CPage* page, std::string_view name) {
  return page ? page->FindObject(name, true) : nullptr;
}

// The marker must occur in the text, which callers test first. Anything before the marker is
// dropped too.
std::string_view After(std::string_view text, std::string_view marker) {
  return text.substr(text.find(marker) + marker.size());
}

}  // namespace

CPageObject* FindObject(CPageManager& pages, CEvaluator& evaluator, std::string_view reference, bool useIndex) {
  std::string ref;
  if (useIndex) {
    ref = IndexedReference(evaluator, reference);
  } else if (size_t open = reference.find('['); open != std::string_view::npos) {
    // MatrixSet and MatrixGet address cells themselves: only the name counts.
    ref = reference.substr(0, open);
  }

  // Without a master layer this test fails and the reference goes on to the forms below.
  if (pages.masterLayer && ref.find(kMasterLayerPrefix) != std::string::npos)
    return FindOn(pages.masterLayer.get(), After(ref, kMasterLayerPrefix));
  if (pages.masterPage && ref.find(kMasterPagePrefix) != std::string::npos)
    return FindOn(pages.masterPage.get(), After(ref, kMasterPagePrefix));
  if (ref.find("CBK_") != std::string::npos) {
    const CPage* order[] = {pages.masterLayer.get(), pages.masterPage.get(), pages.currentPage};
    for (const CPage* page : order)
      if (CPageObject* object = FindOn(page, ref)) return object;
    return nullptr;
  }
  // A reference that starts with "::" names no page and is looked up whole on the current page.
  // When FindPage gives no page the result is nullptr, without a second try on the current page.
  size_t separator = ref.find("::");
  if (separator != std::string::npos && separator >= 1) {
    std::string_view pageName = std::string_view(ref).substr(0, separator);
    return FindOn(pages.FindPage(pageName, true), std::string_view(ref).substr(separator + 2));
  }
  return FindOn(pages.currentPage, ref);
}

std::vector<std::string> SplitArguments(CEvaluator& evaluator, std::string_view text, size_t maxPieces) {
  std::string expanded = evaluator.ExpandArgument(text);
  // The cursor views the expanded text, so each piece is copied out before that text goes away.
  // With maxPieces 2, "a,b,c" gives "a" and "b", and "c" is dropped.
  CStrtokCursor cursor(UpToNul(expanded));
  std::vector<std::string> pieces;
  std::string_view piece;
  while (pieces.size() < maxPieces && cursor.Next(",", piece)) pieces.emplace_back(piece);
  return pieces;
}

}  // namespace pictorun
