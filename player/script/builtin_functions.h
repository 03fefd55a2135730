#pragma once
// The built-in functions of script expressions: one row per function, all
// generated from the list below (name, how its arguments are read, how many raw
// arguments, whether it needs the player).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "player/script/evaluator_host.h"
#include "player/script/evaluator_path_macros.h"
#include "player/script/evaluator_random.h"
#include "player/script/variable_store.h"

namespace pictorun {

enum class BuiltinKind : uint8_t { kNumber, kText };

enum class BuiltinArguments : uint8_t {
  kExpression,      // one parenthesised numeric expression
  kTextExpression,  // one text expression followed by ")"
  kRaw,             // raw argument list cut at commas
};

enum class BuiltinNeeds : uint8_t {
  kNothing,  // computed in every evaluator
  kPlayer,   // neutral value (0 or empty text) in an evaluator without a host
};

// NUMBER(name, arguments, raw count, needs) and TEXT(...) rows, in the order
// numeric built-ins and then text built-ins; names are matched without regard
// to case.
#define PICTORUN_BUILTIN_FUNCTIONS(NUMBER, TEXT)  \
  NUMBER(rnd, kExpression, 0, kNothing)           \
  NUMBER(int, kExpression, 0, kNothing)           \
  NUMBER(abs, kExpression, 0, kNothing)           \
  NUMBER(val, kTextExpression, 0, kNothing)       \
  NUMBER(ord, kRaw, 1, kPlayer)                   \
  NUMBER(len, kRaw, 1, kPlayer)                   \
  NUMBER(pos, kRaw, 2, kPlayer)                   \
  NUMBER(mousex, kRaw, 0, kPlayer)                \
  NUMBER(mousey, kRaw, 0, kPlayer)                \
  NUMBER(mouselbutton, kRaw, 0, kPlayer)          \
  NUMBER(mouserbutton, kRaw, 0, kPlayer)          \
  NUMBER(mousembutton, kRaw, 0, kPlayer)          \
  NUMBER(getarraynum, kRaw, 2, kPlayer)           \
  NUMBER(pubwidth, kRaw, 0, kPlayer)              \
  NUMBER(pubheight, kRaw, 0, kPlayer)             \
  NUMBER(clientwidth, kRaw, 0, kPlayer)           \
  NUMBER(clientheight, kRaw, 0, kPlayer)          \
  NUMBER(pubx, kRaw, 0, kPlayer)                  \
  NUMBER(puby, kRaw, 0, kPlayer)                  \
  NUMBER(screenwidth, kRaw, 0, kPlayer)           \
  NUMBER(screenheight, kRaw, 0, kPlayer)          \
  NUMBER(workareawidth, kRaw, 0, kPlayer)         \
  NUMBER(workareaheight, kRaw, 0, kPlayer)        \
  NUMBER(isminimized, kRaw, 0, kPlayer)           \
  NUMBER(screencolors, kRaw, 0, kNothing)         \
  NUMBER(usingwinnt, kRaw, 0, kPlayer)            \
  NUMBER(nol, kRaw, 1, kPlayer)                   \
  NUMBER(strtofile, kRaw, 4, kPlayer)             \
  NUMBER(procfreq, kRaw, 0, kPlayer)              \
  NUMBER(isvisible, kRaw, 1, kPlayer)             \
  NUMBER(objectx, kRaw, 1, kPlayer)               \
  NUMBER(objecty, kRaw, 1, kPlayer)               \
  NUMBER(objectwidth, kRaw, 1, kPlayer)           \
  NUMBER(objectheight, kRaw, 1, kPlayer)          \
  NUMBER(imagescrollx, kRaw, 1, kPlayer)          \
  NUMBER(imagescrolly, kRaw, 1, kPlayer)          \
  NUMBER(imagewidth, kRaw, 1, kPlayer)            \
  NUMBER(imageheight, kRaw, 1, kPlayer)           \
  NUMBER(scrollbarsize, kRaw, 1, kPlayer)         \
  TEXT(char, kRaw, 1, kPlayer)                    \
  TEXT(chr, kRaw, 1, kPlayer)                     \
  TEXT(getarrayitem, kRaw, 3, kPlayer)            \
  TEXT(winver, kRaw, 0, kPlayer)                  \
  TEXT(extractdrive, kRaw, 1, kPlayer)            \
  TEXT(extractdir, kRaw, 1, kPlayer)              \
  TEXT(extractname, kRaw, 1, kPlayer)             \
  TEXT(extractext, kRaw, 1, kPlayer)              \
  TEXT(low, kRaw, 1, kPlayer)                     \
  TEXT(upp, kRaw, 1, kPlayer)                     \
  TEXT(strcopy, kRaw, 3, kPlayer)                 \
  TEXT(strdel, kRaw, 3, kPlayer)                  \
  TEXT(strins, kRaw, 3, kPlayer)                  \
  TEXT(strchange, kRaw, 3, kPlayer)               \
  TEXT(strget, kRaw, 2, kPlayer)                  \
  TEXT(strset, kRaw, 3, kPlayer)                  \
  TEXT(strofchar, kRaw, 2, kPlayer)               \
  TEXT(getmemory, kRaw, 0, kPlayer)               \
  TEXT(proctype, kRaw, 0, kPlayer)                \
  TEXT(strfromfile, kRaw, 3, kPlayer)

// What a built-in gets: its arguments and the evaluator's surroundings. The
// host is present whenever a row that needs the player is called.
struct BuiltinContext {
  const CVariableStore& variables;
  IEvaluatorHost* host;
  const IPathMacros& macros;
  CScriptRandom& random;
  double number = 0;                    // the expression argument
  std::string_view text;                // the text expression argument
  std::span<const std::string> raw;     // the raw arguments, unquoted and trimmed

  // The text variable named by the raw argument, or the argument itself.
  std::string TextOrLiteral(size_t i) const;
  // The text variable named by the raw argument, or the empty text.
  std::string TextOnly(size_t i) const;
  // The numeric variable named by the raw argument, or its leading integer.
  double Number(size_t i) const;
  // Number(i) truncated toward zero.
  int32_t Integer(size_t i) const;
};

using NumberBuiltin = double (*)(const BuiltinContext&);
using TextBuiltin = std::string (*)(const BuiltinContext&);

struct BuiltinFunction {
  std::string_view name;
  BuiltinKind kind;
  BuiltinArguments arguments;
  int32_t rawCount;
  BuiltinNeeds needs;
  NumberBuiltin number;
  TextBuiltin text;
};

std::span<const BuiltinFunction> BuiltinFunctions();
// The row index of the built-in of that kind with that name (any case), or -1.
int32_t FindBuiltin(std::string_view name, BuiltinKind kind);

#define PICTORUN_DECLARE_NUMBER_BUILTIN(name, ...) double BuiltinNumber_##name(const BuiltinContext&);
#define PICTORUN_DECLARE_TEXT_BUILTIN(name, ...) std::string BuiltinText_##name(const BuiltinContext&);
PICTORUN_BUILTIN_FUNCTIONS(PICTORUN_DECLARE_NUMBER_BUILTIN, PICTORUN_DECLARE_TEXT_BUILTIN)
#undef PICTORUN_DECLARE_NUMBER_BUILTIN
#undef PICTORUN_DECLARE_TEXT_BUILTIN

}  // namespace pictorun
