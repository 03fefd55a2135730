// The page manager's Page::Object lookups, which give a script line its page.

#include "player/project/page_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pictorun {
namespace {

// Four objects share the name Logo, one on each of two pages and one on each master, so a lookup
// can be judged only by the page it lands on.
class PageManagerReference : public ::testing::Test {
 protected:
  PageManagerReference() {
    for (const char* name : {"Menu", "Help"}) {
      auto& page = pages.pages.emplace_back(std::make_unique<CPage>(name));
      page->objects.emplace_back(std::make_unique<CPageObject>())->name = "Logo";
    }
    // Help is second in the list, so a plain "Logo" that resolves to Help proves the current page
    // was used and not the first one.
    pages.currentPage = pages.pages[1].get();
    // References go by the fixed master names: "Stored Master::Logo" is expected to find nothing.
    pages.masterPage->name = "Stored Master";
    pages.masterPage->objects.emplace_back(std::make_unique<CPageObject>())->name = "Logo";
    pages.masterLayer->objects.emplace_back(std::make_unique<CPageObject>())->name = "Logo";
  }

  std::string PageOf(const char* reference) {
    const CPage* page = pages.FindPageForReference(reference);
    return page ? page->name : "none";
  }

  // Tells the equally named objects apart by address, so it works only for references that end in
  // Logo.
  std::string ObjectOf(const char* reference) {
    const CPageObject* object = pages.FindObjectForReference(reference);
    if (!object) return "none";
    for (const CPage* page : {pages.masterPage.get(), pages.masterLayer.get(), pages.pages[0].get(),
                              pages.pages[1].get()})
      if (page->FindObject("Logo", false) == object) return page->name;
    return "elsewhere";
  }

  CPageManager pages;
};

// The object part is not checked here: "Master Layer::X" yields the layer although it holds no X.
// An empty page part, as in "::Logo", does not fall back to the current page.
TEST_F(PageManagerReference, FindPageTakesOnlyExactNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"Master Page::Logo", "Master Page 000"}, {"Master Page 000::Logo", "Master Page 000"},
      {"master page::Logo", "none"},           {"Master Layer::X", "Master Layer 000"},
      {"Master Layer 000::X", "Master Layer 000"}, {"Menu::Logo", "Menu"},
      {"menu::Logo", "none"},                  {"Logo", "Help"},
      {"::Logo", "none"},                      {"Stored Master::Logo", "none"},
  };
  for (const auto& [reference, page] : cases) EXPECT_EQ(PageOf(reference), page) << reference;
}

// Here both parts must exist, so "Menu::Missing" gives none, while "MASTER PAGE::Logo" passes
// despite its case.
TEST_F(PageManagerReference, FindObjectAlsoTakesLowerCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"Master Page::Logo", "Master Page 000"}, {"master page::logo", "Master Page 000"},
      {"MASTER PAGE::Logo", "Master Page 000"}, {"Master Page 000::Logo", "Master Page 000"},
      {"master layer::LOGO", "Master Layer 000"}, {"menu::logo", "Menu"},
      {"Logo", "Help"},                        {"Nowhere::Logo", "none"},
      {"Menu::Missing", "none"},
  };
  for (const auto& [reference, page] : cases) EXPECT_EQ(ObjectOf(reference), page) << reference;
}

// Only names without a page part depend on the current page; "Menu::Logo" still resolves.
TEST_F(PageManagerReference, NoCurrentPageLeavesPlainNamesUnresolved) {
  pages.currentPage = nullptr;
  EXPECT_EQ(PageOf("Logo"), "none");
  EXPECT_EQ(ObjectOf("Logo"), "none");
  EXPECT_EQ(ObjectOf("Menu::Logo"), "Menu");
}

}  // namespace
}  // namespace pictorun
