#pragma once
// The pages of a project with the master page, the master layer, the window
// shape and the embedded-file store.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/platform/geometry.h"
#include "player/project/embedded_file.h"
#include "player/project/page.h"

namespace pictorun {

struct CWindowShapeMask {
  int32_t flag = 0;
  int32_t width = 0, height = 0;
  std::vector<uint8_t> bytes;  // one byte per pixel, rows top to bottom
  int32_t tolerance = 5;       // not stored
};

class CPageManager {
 public:
  CPageManager();

  std::vector<std::unique_ptr<CPage>> pages;
  std::unique_ptr<CPage> masterPage, masterLayer;
  CPage* currentPage = nullptr;
  std::string previousPageName;
  std::vector<CPoint> shapePolygon;
  CWindowShapeMask shapeMask;
  std::vector<CEmbeddedFile> embeddedFiles;

  // Empties the pages and puts fresh default master records in place.
  void Reset();
  CPage* FindPage(std::string_view name, bool ignoreCase) const;
  const CEmbeddedFile* FindEmbeddedFile(std::string_view name) const;

  // References of the form Page::Object; without "::" the page is the current
  // one. Both first give the master records their fixed names.
  // The page part is compared exactly: "Master Page", "Master Layer", their
  // fixed names, or a page name.
  CPage* FindPageForReference(std::string_view reference);
  // Here "master page" and "master layer" are also taken in any case, page
  // names are compared without regard to case, and so is the object name.
  CPageObject* FindObjectForReference(std::string_view reference);

  static constexpr const char* kMasterPageName = "Master Page 000";
  static constexpr const char* kMasterLayerName = "Master Layer 000";

 private:
  void NameMasterRecords();
  std::string_view ReferencePagePart(std::string_view reference) const;
};

}  // namespace pictorun
