/*
 * Turns the player's argument words into a PlayerOptions. ParsePlayerOptions walks the words with
 * one index, which its value helper also advances, and stops at the first word that is not an
 * option; the words left over become the show's command line. The first bad option ends the parse
 * with an error text, returned together with the options read before it.
 */
#include "player/shell/player_options.h"

#include <charconv>
#include <cstdio>

namespace pictorun {

// The defaults named here repeat the initial values in PlayerOptions, so the two must change
// together.
const char* const kPlayerUsage =
    "usage: pictorun [OPTIONS] [PROJECT[$#PAGE] | MEDIA-FILE]\n"
    "Plays a VLD presentation project (or a standalone player .exe).\n"
    "\n"
    "  --fullscreen          start in full screen (F11 toggles)\n"
    "  --headless            no window and no sound; time is virtual\n"
    "  --run-for MS          headless: stop when the virtual clock reaches MS\n"
    "  --events FILE         headless: input events, one per line (- for stdin)\n"
    "  --screenshot FILE     write the composed frame as PNG when the run stops\n"
    "  --dump-vars FILE      write the variables as JSON when the run stops (- for stdout)\n"
    "  --trace FILE          write a line per page change, script run, message (- for stderr)\n"
    "  --answer yes|no       how headless Yes/No message boxes are answered (default yes)\n"
    "  --config-dir DIR      where per-user settings are kept for this run\n"
    "  --screen WxH          headless: the virtual screen size (default 1920x1080)\n"
    "  --seed N              headless: seed of the script random numbers (default 0)\n"
    "  --now 'YYYY-MM-DD HH:MM:SS'  headless: the date and time at virtual time 0\n"
    "  --help, --version\n";

namespace {

// The whole text must be the number: "12ms" fails because end stops at the m, while empty or
// out-of-range text fails through ec.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ValidNow(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The widths in the format are only maximums, so length and tail work together: "2024-1-05
  // 10:20:300" has 19 characters, but the last 0 lands in tail, sscanf returns 7 and the text is
  // refused.
  return text.size() == 19 &&
         std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) == 6 &&
         mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h < 24 && mi < 60 && s < 61;
}

}  // namespace

OptionsParse ParsePlayerOptions(const std::vector<std::string>& args) {
  OptionsParse result;
  PlayerOptions& o = result.options;
  size_t i = 0;
  // Moves the shared index onto the value, so the loop's own ++i then steps past it. The next word
  // is taken even when it starts with "--".
  auto value = [&](const std::string& name, std::string& out) {
    if (i + 1 >= args.size()) {
      result.error = name + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) break;
    std::string v;
    // The "--" itself is dropped, which lets later words that start with "--" reach the show.
    if (a == "--") {
      ++i;
      break;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--run-for") {
      int64_t ms;
      if (!value(a, v)) return result;
      // Zero is accepted and stays distinct from an absent option, because runFor is optional.
      if (!ParseNumber(v, ms) || ms < 0) return {o, "--run-for needs a number of milliseconds"};
      o.runFor = ms;
    } else if (a == "--events") {
      if (!value(a, o.eventsFile)) return result;
    } else if (a == "--screenshot") {
      if (!value(a, o.screenshotFile)) return result;
    } else if (a == "--dump-vars") {
      if (!value(a, o.dumpVarsFile)) return result;
    } else if (a == "--trace") {
      if (!value(a, o.traceFile)) return result;
    } else if (a == "--config-dir") {
      if (!value(a, o.configDir)) return result;
    } else if (a == "--answer") {
      if (!value(a, v)) return result;
      if (v != "yes" && v != "no") return {o, "--answer takes yes or no"};
      o.answerYes = v == "yes";
    } else if (a == "--screen") {
      if (!value(a, v)) return result;
      size_t x = v.find('x');
      // "800x600" splits at index 3 into 800 and 600; "800x600x2" fails because "600x2" is not
      // wholly a number.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.screenWidth) ||
          !ParseNumber(v.substr(x + 1), o.screenHeight) || o.screenWidth < 1 || o.screenHeight < 1 ||
          o.screenWidth > 16384 || o.screenHeight > 16384)
        return {o, "--screen takes WIDTHxHEIGHT, such as 1920x1080"};
    } else if (a == "--seed") {
      if (!value(a, v)) return result;
      if (!ParseNumber(v, o.seed)) return {o, "--seed needs a number"};
    } else if (a == "--now") {
      if (!value(a, v)) return result;
      if (!ValidNow(v)) return {o, "--now takes 'YYYY-MM-DD HH:MM:SS'"};
      o.now = v;
    } else {
      return {o, "unknown option " + a};
    }
  }
  // Comparing with first keeps a space from leading the text. hasCommandLine tells a single empty
  // word from no words at all.
  for (size_t first = i; i < args.size(); ++i) {
    if (i > first) o.commandLine += ' ';
    o.commandLine += args[i];
    o.hasCommandLine = true;
  }
  return result;
}

}  // namespace pictorun
