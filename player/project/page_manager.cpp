#include "player/project/page_manager.h"

#include "player/platform/text_compare.h"

namespace pictorun {

CPageManager::CPageManager() { Reset(); }

void CPageManager::Reset() {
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

}  // namespace pictorun
