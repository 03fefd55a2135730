/*
 * Holds a project's pages and resolves Page::Object references to a page or an object. Both
 * reference lookups first restore the master records' names, then split off the page part and try
 * master page, master layer and pages in that order. The pointers handed out lead into the
 * manager's own records and are dead at the latest after Reset.
 */
#include "player/project/page_manager.h"

#include "player/platform/text_compare.h"

namespace pictorun {

CPageManager::CPageManager() { Reset(); }

void CPageManager::Reset() {
  // Cleared first, since the page it points to may be destroyed by the next step.
  currentPage = nullptr;
  pages.clear();
  masterPage = std::make_unique<CPage>(kMasterPageName);
  masterLayer = std::make_unique<CPage>(kMasterLayerName);
  previousPageName.clear();
  shapePolygon.clear();
  shapeMask = CWindowShapeMask{};
  embeddedFiles.clear();
}

CPage* CPageManager::FindPage(std::string_view name, bool ignoreCase) const {
  for (const auto& page : pages)
    if (ignoreCase ? EqualsNoCase(page->name, name) : page->name == name) return page.get();
  return nullptr;
}

const CEmbeddedFile* CPageManager::FindEmbeddedFile(std::string_view name) const {
  for (const auto& file : embeddedFiles)
    if (EqualsNoCase(file.name, name)) return &file;
  return nullptr;
}

void CPageManager::NameMasterRecords() {
  if (masterPage) masterPage->name = kMasterPageName;
  if (masterLayer) masterLayer->name = kMasterLayerName;
}

// The result is a view into the reference or into the current page's name and must not outlive
// either. "Intro::Logo" gives "Intro"; "::Logo" gives an empty part, not the current page.
std::string_view CPageManager::ReferencePagePart(std::string_view reference) const {
  size_t separator = reference.find("::");
  if (separator != std::string_view::npos) return reference.substr(0, separator);
  return currentPage ? std::string_view(currentPage->name) : std::string_view();
}

CPage* CPageManager::FindPageForReference(std::string_view reference) {
  // Must come before the part is taken: loading can give a master record another name, and
  // renaming one that is also the current page would spoil a view of its name.
  NameMasterRecords();
  std::string_view part = ReferencePagePart(reference);
  if (masterPage && (part == masterPage->name || part == "Master Page")) return masterPage.get();
  if (masterLayer && (part == masterLayer->name || part == "Master Layer")) return masterLayer.get();
  return FindPage(part, false);
}

CPageObject* CPageManager::FindObjectForReference(std::string_view reference) {
  NameMasterRecords();
  size_t separator = reference.find("::");
  // Only the first "::" splits, so "A::B::C" asks page A for the object "B::C".
  std::string_view objectPart = separator == std::string_view::npos ? reference : reference.substr(separator + 2);
  std::string_view part = ReferencePagePart(reference);
  std::string lower = ToLowerAscii(part);
  CPage* page = nullptr;
  if (part == kMasterPageName || part == "Master Page" || lower == "master page") page = masterPage.get();
  else if (part == kMasterLayerName || part == "Master Layer" || lower == "master layer") page = masterLayer.get();
  else page = FindPage(part, true);
  return page ? page->FindObject(objectPart, true) : nullptr;
}

}  // namespace pictorun
