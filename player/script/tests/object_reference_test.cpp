// FindObject's rules and SplitArguments' strtok cutting.

#include "player/script/object_reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/script/tests/executor_test_support.h"

namespace pictorun::testing {
namespace {

// Where each object lives, so that a result reads "Page/Object".
class ObjectReference : public ::testing::Test, public CExecutorFixture {
 protected:
  // Menu serves as the current page. Logo exists there and on both masters, so the result shows
  // which place wins.
  ObjectReference() {
    CPage& menu = AddPage("Menu");
    // The object with the empty name makes a lookup of an empty name visible: it reads "Menu/" and
    // not "none".
    for (const char* name : {"Logo", "Button3", "CBK_PageName", "Matrix", ""}) AddObject(menu, name);
    AddObject(AddPage("Help"), "Start");
    AddObject(*host.pages.masterPage, "Logo");
    AddObject(*host.pages.masterPage, "Back");
    AddObject(*host.pages.masterLayer, "Logo");
    AddObject(*host.pages.masterLayer, "CBK_Time");
    host.evaluator.SetNumber("i", 2);
    host.evaluator.SetText("b$", "Logo");
  }

  // Compares addresses, because names repeat across pages. An object outside the masters and the
  // page list reads "elsewhere".
  std::string Where(const CPageObject* object) const {
    if (!object) return "none";
    std::vector<const CPage*> all = {host.pages.masterPage.get(), host.pages.masterLayer.get()};
    for (const auto& page : host.pages.pages) all.push_back(page.get());
    for (const CPage* page : all)
      for (const auto& candidate : page->objects)
        if (candidate.get() == object) return page->name + "/" + object->name;
    return "elsewhere";
  }

  std::string Find(const char* reference, bool useIndex = true) {
    return Where(FindObject(host.pages, host.evaluator, reference, useIndex));
  }
};

// With i at 2, "Button[i+1]" becomes Button3 and text after the closing bracket is dropped, while
// an unclosed bracket finds nothing. A named page is final: "Master Layer::Back" is none although
// the master page has a Back. Ordinary page names match in either case ("help::START"), but
// "master page::Logo" does not.
TEST_F(ObjectReference, FollowsTheRulesInOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"Logo", "Menu/Logo"},
      {"LOGO", "Menu/Logo"},
      {"Master Layer::Logo", "Master Layer 000/Logo"},
      {"Master Layer::Back", "none"},
      {"Master Page::Logo", "Master Page 000/Logo"},
      {"master page::Logo", "none"},
      {"CBK_Time", "Master Layer 000/CBK_Time"},
      {"CBK_PageName", "Menu/CBK_PageName"},
      {"Help::Start", "Help/Start"},
      {"help::START", "Help/Start"},
      {"Nowhere::Start", "none"},
      {"::Logo", "none"},
      {"Start", "none"},
      {"Button[i+1]", "Menu/Button3"},
      {"Button[1+2]tail", "Menu/Button3"},
      {"Button[i", "none"},
      {"b$", "Menu/Logo"},
      {"Help::Button[i+1]", "none"},
  };
  for (const auto& [reference, where] : cases) EXPECT_EQ(Find(reference), where) << reference;
}

// The index is cut off and not added to the name, so "Matrix[3]" and "Matrix[i+1]" both give
// Matrix.
TEST_F(ObjectReference, WithoutTheIndexOnlyTheNameBeforeTheBracketCounts) {
  EXPECT_EQ(Find("Matrix[3]", false), "Menu/Matrix");
  EXPECT_EQ(Find("Matrix[i+1]", false), "Menu/Matrix");
  // A reference without a bracket names no cell: it becomes empty.
  EXPECT_EQ(Find("Matrix", false), "Menu/");
  EXPECT_EQ(Find("b$", false), "Menu/");
}

// Start is found through its page name, and CBK_Time through the master layer, but CBK_PageName
// lives on Menu and needs a current page.
TEST_F(ObjectReference, NoCurrentPageFindsOnlyNamedPagesAndMasters) {
  host.pages.currentPage = nullptr;
  EXPECT_EQ(Find("Logo"), "none");
  EXPECT_EQ(Find("Help::Start"), "Help/Start");
  EXPECT_EQ(Find("CBK_Time"), "Master Layer 000/CBK_Time");
  EXPECT_EQ(Find("CBK_PageName"), "none");
}

// The index is evaluated as a statement: "i=3" yields 3 for the name Button3 and leaves i changed
// from 2 to 3, so a lookup can have side effects on the script.
TEST_F(ObjectReference, IndexEvaluationAssigns) {
  EXPECT_EQ(Find("Button[i=3]"), "Menu/Button3");
  EXPECT_EQ(Variables("i=3"), "i=3");
}

struct SplitCase {
  const char* text;
  size_t maxPieces;
  std::vector<std::string> pieces;
};

// Runs of commas count as one and those at the ends vanish, but blanks stay in the pieces. Pieces
// past the maximum are dropped, not joined to the last one. A text variable is expanded before the
// cutting, so pos$ gives 10 and 20.
TEST_F(ObjectReference, SplitArgumentsCutsAsStrtok) {
  host.evaluator.SetText("pos$", "10,20");
  const SplitCase cases[] = {
      {"a,b,c", 3, {"a", "b", "c"}},
      {"a,,b", 3, {"a", "b"}},
      {",a, b ,", 3, {"a", " b "}},
      {"a,b,c,d", 2, {"a", "b"}},
      {"", 3, {}},
      {",,,", 2, {}},
      {"pos$", 4, {"10", "20"}},
      {"a,b", 0, {}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(SplitArguments(host.evaluator, c.text, c.maxPieces), c.pieces) << c.text;
  // The explicit length of 6 keeps the null character inside the string; cutting ends there, so
  // "c" is never returned.
  EXPECT_EQ(SplitArguments(host.evaluator, std::string("a,b\0,c", 6), 3), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace pictorun::testing
