/*
 * Builds the table of script built-ins at compile time and looks rows up by name and kind. Each
 * entry of the header's list becomes one row pointing at its function. Such a function can read
 * its raw arguments through the BuiltinContext methods, which try a variable of that name first
 * and then fall back.
 */
#include "player/script/builtin_functions.h"

#include <array>

#include "player/platform/text_compare.h"
#include "player/script/evaluator_text.h"

namespace pictorun {

namespace {

// NUMBER(nol, kRaw, 1, kPlayer) becomes a row named "nol" with &BuiltinNumber_nol as number and a
// null text pointer.
#define PICTORUN_NUMBER_ROW(name, arguments, count, needs)                                     \
  BuiltinFunction{#name, BuiltinKind::kNumber, BuiltinArguments::arguments, count, BuiltinNeeds::needs, \
                  &BuiltinNumber_##name, nullptr},
#define PICTORUN_TEXT_ROW(name, arguments, count, needs)                                     \
  BuiltinFunction{#name, BuiltinKind::kText, BuiltinArguments::arguments, count, BuiltinNeeds::needs, \
                  nullptr, &BuiltinText_##name},
constexpr BuiltinFunction kRows[] = {
    PICTORUN_BUILTIN_FUNCTIONS(PICTORUN_NUMBER_ROW, PICTORUN_TEXT_ROW)};
#undef PICTORUN_NUMBER_ROW
#undef PICTORUN_TEXT_ROW

}  // namespace

std::span<const BuiltinFunction> BuiltinFunctions() { return kRows; }

// The index is the place in the header's list: "ABS" gives 2 as kNumber and -1 as kText.
int32_t FindBuiltin(std::string_view name, BuiltinKind kind) {
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (kRows[i].kind == kind && EqualsNoCase(kRows[i].name, name)) return int32_t(i);
  return -1;
}

std::string BuiltinContext::TextOrLiteral(size_t i) const {
  std::optional<std::string> text = variables.GetText(raw[i]);
  return text ? *text : raw[i];
}

std::string BuiltinContext::TextOnly(size_t i) const {
  std::optional<std::string> text = variables.GetText(raw[i]);
  return text ? *text : std::string();
}

// A variable keeps its fraction, while a literal passes through an integer conversion.
double BuiltinContext::Number(size_t i) const {
  std::optional<double> number = variables.GetNumber(raw[i]);
  return number ? *number : double(TextToInt(raw[i]));
}

int32_t BuiltinContext::Integer(size_t i) const { return TruncateToInt32(Number(i)); }

}  // namespace pictorun
