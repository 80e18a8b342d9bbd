/*
 * Turns the command line into an Options value, with parsing and help text both driven by one
 * table of option rows. ParseOptions finds the row for an argument, settles where its value comes
 * from, and lets the row's callback check and store it. The first callback that answers with an
 * error text ends the parse with earlier settings still in the result, so a caller must look at
 * error before using options. UsageText prints the same rows, so a row added to the table is both
 * parsed and documented.
 */
#include "Options.h"

#include <limits>

#include "engine/script/Script.h"

namespace pourwell {

namespace {
// One row per option: name, whether it takes a value, and what it sets.
struct OptionSpec {
  const char* name;
  const char* shortName;  // or null
  bool takesValue;
  const char* help;
  // Returns an empty string on success, otherwise the message ParseOptions hands back as its
  // error. A row that takes no value is passed an empty string.
  std::function<std::string(Options&, const std::string&)> apply;
};

const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
      {"--headless", nullptr, false, "run without a window on a simulated clock",
       [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--frames", nullptr, true, "stop after N frames (0 to 2147483647)",
       [](Options& o, const std::string& v) {
         auto n = engine::script::ParseInt(v, 0, std::numeric_limits<int>::max());
         if (!n) return "--frames needs a whole number from 0 to 2147483647, got '" + v + "'";
         o.frames = *n;
         // Spelled as std::string because the lambda's return type is deduced: a bare "" would
         // clash with the string returned on error and not compile.
         return std::string();
       }},
      {"--script", nullptr, true, "replay the commands of FILE",
       [](Options& o, const std::string& v) { o.scriptPath = v; return std::string(); }},
      {"--data-dir", nullptr, true, "keep the save and preferences in DIR",
       [](Options& o, const std::string& v) { o.dataDir = v; return std::string(); }},
      {"--save", nullptr, true,
       "start from the save in FILE (its JSON, as dump-save writes it), written into the data directory "
       "through the game's own save writer; the directory must hold no save yet",
       [](Options& o, const std::string& v) { o.savePath = v; return std::string(); }},
      {"--sdk", nullptr, true, "the publisher SDK: none (default) or sim, the desktop simulator",
       [](Options& o, const std::string& v) {
         o.sdk = v;
         return v == "none" || v == "sim" ? std::string() : "--sdk takes none or sim, got '" + v + "'";
       }},
      {"--screen", nullptr, true, "headless runs: draw on a WIDTHxHEIGHT screen (100 to 8192 each; default 1080x1920)",
       [](Options& o, const std::string& v) {
         const auto x = v.find('x');
         std::optional<int> w, h;
         // 800x600 splits at index 3 into 800 and 600; without an x both numbers stay unset and
         // the check below fails.
         if (x != std::string::npos) {
           w = engine::script::ParseInt(v.substr(0, x), 100, 8192);
           h = engine::script::ParseInt(v.substr(x + 1), 100, 8192);
         }
         if (!w || !h) return "--screen needs WIDTHxHEIGHT, each 100 to 8192, got '" + v + "'";
         // Stored only once both sides passed, since main tests the width alone before using the
         // pair.
         o.screenWidth = *w;
         o.screenHeight = *h;
         return std::string();
       }},
      {"--debug", nullptr, false,
       "development builds: turn the debug switch on (the test panel, the debug switches) without moving the "
       "saved level; release builds log that it is ignored",
       [](Options& o, const std::string&) { o.debug = true; return std::string(); }},
      {"--help", "-h", false, "show this text", [](Options& o, const std::string&) { o.help = true; return std::string(); }},
  };
  return specs;
}
}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Only arguments starting with -- are split, at the first =, so --data-dir=a=b gives the value
    // a=b, while -h=1 stays whole and matches no row.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const OptionSpec* spec = nullptr;
    for (auto& s : Specs()) {
      if (arg == s.name || (s.shortName && arg == s.shortName)) spec = &s;
    }
    if (!spec) {
      result.error = "unknown option '" + args[i] + "'";
      return result;
    }
    if (spec->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        result.error = std::string(spec->name) + " needs a value";
        return result;
      }
      // Takes the next argument as it stands, even one starting with --, and steps i past it so it
      // is not parsed as an option.
      value = args[++i];
    } else if (!spec->takesValue && inlineValue) {
      result.error = std::string(spec->name) + " takes no value";
      return result;
    }
    result.error = spec->apply(result.options, value);
    if (!result.error.empty()) return result;
  }
  return result;
}

std::string UsageText() {
  std::string text = "usage: pourwell [options]\n";
  for (auto& s : Specs()) {
    // A null shortName must not reach the string concatenation, hence the test first.
    text += "  " + std::string(s.name) + (s.shortName ? std::string(", ") + s.shortName : std::string()) +
            (s.takesValue ? " VALUE" : "") + "\n      " + s.help + "\n";
  }
  return text;
}

}  // namespace pourwell
