/*
 * Replaces one macro in a text by its path and joins the remainder with a backslash. Macros are
 * tried in table order, not in order of appearance, and the first one found ends the search. A
 * text without a macro comes back unchanged, outer spaces included.
 */
#include "player/shell/path_macros.h"

namespace pictorun {
namespace {

std::string_view Trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string CPathMacros::Expand(std::string_view text) const {
  const std::string& module = values_.modulePath;
  size_t lastSlash = module.rfind('\\');
  size_t firstSlash = module.find('\\');
  // For "D:\show\a.exe" the folder is "D:\show" and the drive "D:". Without a backslash the folder
  // is empty and the whole path serves as the drive.
  const std::string srcDir = lastSlash == std::string::npos ? std::string() : module.substr(0, lastSlash);
  const std::string srcDrive = firstSlash == std::string::npos ? module : module.substr(0, firstSlash);
  const struct {
    const char* macro;
    const std::string& value;
  } table[] = {
      {"<SrcDir>", srcDir},        {"<SrcDrive>", srcDrive},          {"<CD>", values_.cdDrive},
      {"<File>", values_.file},    {"<Embedded>", values_.tempFolder}, {"<Windows>", values_.windowsFolder},
      {"<System>", values_.systemFolder}, {"<Temp>", values_.tempFolder},
  };
  std::string_view trimmed = Trim(text);
  for (const auto& entry : table) {
    size_t at = trimmed.find(entry.macro);
    if (at == std::string_view::npos) continue;
    // This macro yields the file name alone: text around it is dropped and no backslash is added.
    if (std::string_view(entry.macro) == "<File>") return values_.file;
    std::string prefix(trimmed.substr(0, at));
    std::string_view suffix = trimmed.substr(at + std::char_traits<char>::length(entry.macro));
    // With cdDrive "D:", "<CD>" gives "D:\", while "<CD>\a" and "<CD>a" both give "D:\a".
    if (suffix.empty()) return prefix + entry.value + "\\";
    if (suffix.front() == '\\') return prefix + entry.value + std::string(suffix);
    return prefix + entry.value + "\\" + std::string(suffix);
  }
  return std::string(text);
}

}  // namespace pictorun
