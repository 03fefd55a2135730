#pragma once
// vldtool report: what a show asks that this player cannot give yet, page by
// page (object kinds it does not show, commands it does not run), and the
// facilities the show needs (video, sound, web, Flash, plug-ins by name,
// speech, printing), so that a user sees before playing what will be missing.
// What the player cannot do comes from the command table and the kind table,
// the same rows the player itself runs by.

#include <ostream>
#include <string>
#include <vector>

#include "player/project/project.h"

namespace pictorun {

// Texts are written as UTF-8.
void WriteReport(const CProject& project, std::ostream& out);

// args: FILE, a project or standalone player. Exit status 1 when it does not
// load, 2 for bad arguments.
int ReportCommand(const std::vector<std::string>& args);

}  // namespace pictorun
