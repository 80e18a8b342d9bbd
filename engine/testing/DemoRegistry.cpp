/*
 * Keeps a table of named demo functions and exposes it to scripts as the `demo` command. The
 * command comes as two callbacks, one that checks the line and one that shows the demo; both
 * report problems as text, with an empty string for success.
 */
#include "engine/testing/DemoRegistry.h"

#include <exception>
#include <map>

#include "engine/script/Script.h"

namespace engine::testing {

namespace {

std::map<std::string, std::function<void()>>& Demos() {
  // Built on first use, so demos can be registered from static initialisers of other files.
  static std::map<std::string, std::function<void()>> demos;
  return demos;
}

std::string NameList() {
  std::string list;
  for (const auto& [name, show] : Demos()) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none registered" : list;
}

}  // namespace

void RegisterDemo(const std::string& name, std::function<void()> show) { Demos()[name] = std::move(show); }

bool HasDemo(const std::string& name) { return Demos().count(name) > 0; }

void RegisterDemoCommand() {
  if (Script::HasCommand("demo")) return;
  Script::RegisterCommand(
      "demo", {[](const ScriptLine& l) -> std::string {
                 if (l.args.size() != 1) return "demo needs NAME (" + NameList() + ")";
                 if (!HasDemo(l.args[0])) return "demo: no demo \"" + l.args[0] + "\" (" + NameList() + ")";
                 return "";
               },
               [](const ScriptLine& l, ScriptContext&) -> std::string {
                 // Relies on the check above for args[0]. The second test catches a demo
                 // registered with an empty function, which HasDemo still counts as present.
                 auto it = Demos().find(l.args[0]);
                 if (it == Demos().end() || !it->second) return "demo: no demo \"" + l.args[0] + "\"";
                 try {
                   it->second();
                 } catch (const std::exception& e) {
                   return "demo " + l.args[0] + " failed: " + e.what();
                 }
                 return "";
               }});
}

}  // namespace engine::testing
