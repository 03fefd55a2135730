/*
 * Walks a loaded project once and gathers two results on the way: findings for each page, and one
 * list of needs shared by the whole show. A page is visited scripts first, then its objects with
 * their own scripts, then its transition, and this order decides the order of the needs. Printing
 * waits until the walk has ended. Table rows serve as map keys by address, so they must outlive
 * the findings.
 */
#include "tools/vldtool/report_command.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "player/platform/codepage.h"
#include "player/project/object_kinds.h"
#include "player/project/project_loader.h"
#include "player/script/command_table.h"

namespace pictorun {
namespace {

constexpr int32_t kPluginTransition = 18;

struct PageFindings {
  std::string title;
  // Object names by kind, and uses by command; rows sort in table order.
  std::map<const ObjectKindRow*, std::vector<std::string>> notShown, shownPartly;
  std::map<const CommandRow*, int> notRun;

  bool Empty() const { return notShown.empty() && shownPartly.empty() && notRun.empty(); }
};

// What the show needs, by facility, each item once, in the order met.
class CNeeds {
 public:
  void Add(Facility facility, std::string item) {
    if (facility == Facility::kNone) return;
    std::vector<std::string>& items = items_[facility];
    // The linear search keeps the order of first meeting. Only equal text counts as a repeat, so
    // one file used by two objects stays listed twice, each time with its own object reference.
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(std::move(item));
  }
  const std::map<Facility, std::vector<std::string>>& Items() const { return items_; }

 private:
  std::map<Facility, std::vector<std::string>> items_;
};

std::string Quoted(std::string_view projectText) { return "\"" + Cp1252ToUtf8(projectText) + "\""; }

void VisitScript(const CScript& script, PageFindings& page, CNeeds& needs) {
  for (const CScriptLine& line : script.lines) {
    const CommandRow* row = CommandByOpcode(line.opcode);
    if (!row) continue;
    // Counts script lines: a command met in two lines of a page ends at 2. Inert commands are left
    // out here and marked in the needs instead.
    if (!row->handled && !row->inert) ++page.notRun[row];
    std::string item(row->name);
    if (row->inert) item += " (never played by this player)";
    needs.Add(FamilyInfo(row->family).facility, item);
  }
}

void VisitObject(const CPageObject& object, const std::string& reference, PageFindings& page, CNeeds& needs) {
  // An object whose kind has no row adds no finding or need of its own, but its scripts are still
  // visited below.
  if (const ObjectKindRow* kind = FindObjectKind(object.kind)) {
    const std::string name = Quoted(object.name);
    if (kind->support == KindSupport::kNotYet) page.notShown[kind].push_back(name);
    if (kind->support == KindSupport::kPartly) page.shownPartly[kind].push_back(name);
    // The object's text names its media file, address or plug-in library.
    const std::string where = Cp1252ToUtf8(reference);
    // An object "Clock" on page "Menu" with the text Clock.dll gives "Clock.dll" (Menu::Clock).
    // Kinds that need no facility are dropped inside Add.
    needs.Add(kind->facility,
              object.text.empty() ? "object " + where + " (no file named)" : Quoted(object.text) + " (" + where + ")");
  }
  for (const CScript& script : object.script) VisitScript(script, page, needs);
}

PageFindings VisitPage(const CPage& page, const std::string& title, const std::string& referencePrefix,
                       CNeeds& needs) {
  PageFindings findings{title, {}, {}, {}};
  VisitScript(page.enterScript, findings, needs);
  VisitScript(page.leaveScript, findings, needs);
  // Object slots can be null and are passed over.
  for (const auto& object : page.objects)
    if (object) VisitObject(*object, referencePrefix + "::" + object->name, findings, needs);
  if (page.transition.type == kPluginTransition && !page.transition.pluginFile.empty())
    needs.Add(Facility::kPlugins, Quoted(page.transition.pluginFile) + " (transition of " + title + ")");
  return findings;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

void WritePage(const PageFindings& page, std::ostream& out) {
  out << page.title << "\n";
  for (const auto& [kind, names] : page.notShown)
    out << "  not shown yet: " << kind->name << " " << Join(names) << "\n";
  for (const auto& [kind, names] : page.shownPartly)
    out << "  shown in part: " << kind->name << " " << Join(names) << " (" << kind->note << ")\n";
  if (!page.notRun.empty()) {
    std::vector<std::string> commands;
    for (const auto& [row, lines] : page.notRun)
      commands.push_back(std::string(row->name) + " (" + std::to_string(lines) + (lines == 1 ? " line)" : " lines)"));
    out << "  not run yet: " << Join(commands) << "\n";
  }
}

}  // namespace

void WriteReport(const CProject& project, std::ostream& out) {
  const CPageManager& pages = project.pageManager;
  CNeeds needs;
  std::vector<PageFindings> findings;
  // Pages go before the master page and master layer, which fixes the order of both the findings
  // and the needs.
  for (const auto& page : pages.pages)
    findings.push_back(VisitPage(*page, "page " + Quoted(page->name), Cp1252ToUtf8(page->name), needs));
  if (pages.masterPage) findings.push_back(VisitPage(*pages.masterPage, "master page", "Master Page", needs));
  if (pages.masterLayer) findings.push_back(VisitPage(*pages.masterLayer, "master layer", "Master Layer", needs));

  bool anything = false;
  for (const PageFindings& page : findings) {
    // A page without findings prints no title, though what it needs still appears in the list at
    // the end.
    if (page.Empty()) continue;
    WritePage(page, out);
    anything = true;
  }
  // This speaks of findings alone, so a needs list can still follow it.
  if (!anything) out << "This player shows every object and runs every command of this show.\n";
  if (needs.Items().empty()) return;
  out << "needs\n";
  for (const auto& [facility, items] : needs.Items())
    out << "  " << FacilityName(facility) << ": " << Join(items) << "\n";
}

int ReportCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return 2;
  // Loader messages go to the error stream, so standard output carries nothing but the report.
  CProjectLoader loader([](const std::string& m) { std::cerr << "message: " << Cp1252ToUtf8(m) << "\n"; });
  std::unique_ptr<CProject> project = loader.LoadFile(args[0]);
  if (!project) return 1;
  WriteReport(*project, std::cout);
  return 0;
}

}  // namespace pictorun
