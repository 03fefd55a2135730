#pragma once
// An executor over the fake host, with scripts written as text and pages
// built from names.

#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "player/script/evaluator_expression_checker.h"
#include "player/script/script_compiler.h"
#include "player/script/script_executor.h"
#include "player/script/tests/executor_fake_host.h"
#include "player/script/value_format.h"

namespace pictorun::testing {

class CExecutorFixture {
 public:
  CFakeScriptHost host;
  CScriptExecutor executor{host, host.state};
  // What the compiler said about the scripts the fixture compiled, and how
  // many of their lines it turned into error comments.
  std::vector<std::string> compileMessages;
  int failedLines = 0;

  // Lines separated by "\n".
  CScript Compile(std::string_view text) {
    std::string crlf;
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    EvaluatorExpressionChecker checker(FixedRandom());
    CScriptCompiler compiler(checker, [this](const std::string& m) { compileMessages.push_back(m); });
    CScript script;
    compiler.Compile(script, crlf);
    for (const CScriptLine& line : script.lines)
      if (line.opcode == kOpComment && line.argumentText.starts_with("** Error ")) ++failedLines;
    return script;
  }

  bool RunText(std::string_view text) { return executor.ExecuteScript(Compile(text)); }

  // The first page added becomes the current page.
  CPage& AddPage(const std::string& name) {
    CPage& page = *host.pages.pages.emplace_back(std::make_unique<CPage>(name));
    if (!host.pages.currentPage) host.pages.currentPage = &page;
    return page;
  }

  CPageObject& AddObject(CPage& page, const std::string& name, std::string_view clickScript = {},
                         CRect rect = {}) {
    CPageObject& object = *page.objects.emplace_back(std::make_unique<CPageObject>());
    object.name = name;
    object.rect = rect;
    object.script[1] = Compile(clickScript);
    return object;
  }

  // "x=3;name$=abc;gone=-" for the names that `expected` lists, in the same
  // form, so a test compares whole texts; "-" marks a missing variable.
  std::string Variables(std::string_view expected) {
    std::string out;
    std::stringstream in{std::string(expected)};
    std::string item;
    while (std::getline(in, item, ';')) {
      std::string name = item.substr(0, item.find('='));
      if (!out.empty()) out += ';';
      out += name + "=";
      if (!name.empty() && name.back() == '$') {
        auto text = host.evaluator.GetText(name);
        out += text ? *text : "-";
      } else {
        auto number = host.evaluator.GetNumber(name);
        out += number ? FormatNumber(*number) : "-";
      }
    }
    return out;
  }

  static std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ";" : "") + items[i];
    return out;
  }
};

// A case description as a test name: letters and digits kept, the rest "_".
inline std::string CaseName(const char* description) {
  std::string name;
  for (const char* p = description; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

}  // namespace pictorun::testing
