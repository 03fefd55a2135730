#pragma once
// How scripts name page objects and cut command arguments into pieces.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "player/project/page_manager.h"
#include "player/script/evaluator.h"

namespace pictorun {

// The object a reference names, or nullptr:
//  - with useIndex, an index in brackets is evaluated and written in decimal
//    (Button[i+1] is Button3 while i is 2), then the reference goes through
//    ExpandArgument; without it (MatrixSet, MatrixGet) the reference is cut
//    before its first "[";
//  - "Master Layer::Name" and "Master Page::Name" search those records;
//  - a reference holding "CBK_" searches the master layer, the master page and
//    the current page, in that order;
//  - "Page::Name" searches the page of that name (case ignored);
//  - anything else searches the current page.
// Object names are compared without regard to case.
CPageObject* FindObject(CPageManager& pages, CEvaluator& evaluator, std::string_view reference, bool useIndex);

// ExpandArgument of the text, cut at commas as strtok cuts: empty pieces
// vanish, pieces are not trimmed, and at most maxPieces are taken.
std::vector<std::string> SplitArguments(CEvaluator& evaluator, std::string_view text, size_t maxPieces);

}  // namespace pictorun
