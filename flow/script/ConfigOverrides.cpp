#include "flow/script/ConfigOverrides.h"

#include <cfloat>
#include <map>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/object/App.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"
#include "game/state/DebugManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameConstConfigs.h"
#include "runtime/config/features/LevelConfigs.h"

namespace pourwell::replay {

namespace {

using engine::ScriptLine;
using engine::json::Json;

constexpr std::string_view kConstsPrefix = "GameConstConfigs.";
constexpr std::string_view kDebugPrefix = "DebugManager.";
// The coin level's settings, the special-level schedule among them: a script
// plays special levels on a schedule of its own.
constexpr std::string_view kSpecialPrefix = "SpecialLevelConfigs_Gold.";

enum class Kind { Int, Real, Bool, Text, Mode };

// A value of a kind, from the line's text after NAME.
std::optional<Json> ReadValue(Kind kind, const ScriptLine& line) {
  const std::string text = line.TextAfter(1);
  switch (kind) {
    case Kind::Int:
      if (auto v = engine::script::ParseInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return Json(*v);
      return std::nullopt;
    case Kind::Real:
      if (auto v = engine::script::ParseReal(text, -FLT_MAX, FLT_MAX)) return Json(*v);
      return std::nullopt;
    case Kind::Bool:
      if (text == "true" || text == "false") return Json(text == "true");
      return std::nullopt;
    case Kind::Text:
      return Json(text);
    case Kind::Mode:
      for (const auto& entry : engine::EnumEntries<GameMode>())
        if (entry.name == text) return Json(static_cast<int>(entry.value));
      return std::nullopt;
  }
  return std::nullopt;
}

const char* KindText(Kind kind) {
  switch (kind) {
    case Kind::Int: return "a whole number within an int";
    case Kind::Real: return "a finite number";
    case Kind::Bool: return "true or false";
    case Kind::Text: return "a text";
    case Kind::Mode: return "a game mode's name (None, Normal, SpecialLevel_Gold, ...)";
  }
  return "?";
}

// A record's fields and their kinds, from a fresh record's JSON.
std::optional<Kind> FieldKind(const engine::json::OrderedJson& fresh, const std::string& field) {
  auto it = fresh.find(field);
  if (it == fresh.end()) return std::nullopt;
  if (it->is_boolean()) return Kind::Bool;
  if (it->is_number_integer()) return Kind::Int;
  if (it->is_number()) return Kind::Real;
  return Kind::Text;
}

std::optional<Kind> ConstsFieldKind(const std::string& field) {
  static const engine::json::OrderedJson fresh = engine::json::ToJson(GameConstConfigs{});
  return FieldKind(fresh, field);
}

std::optional<Kind> SpecialFieldKind(const std::string& field) {
  static const engine::json::OrderedJson fresh = engine::json::ToJson(SpecialLevelConfigs_Gold{});
  return FieldKind(fresh, field);
}

// The development switches a script may set.
struct DebugField {
  Kind kind;
  std::function<void(DebugManager&, const Json&)> set;
  bool devAidOnly = false;  // refused in builds without development aids
};

template <class M>
DebugField Switch(Kind kind, M DebugManager::*member, bool devAidOnly = false) {
  return {kind, [member](DebugManager& d, const Json& v) { d.*member = v.get<M>(); }, devAidOnly};
}

const std::map<std::string, DebugField, std::less<>>& DebugFields() {
  static const std::map<std::string, DebugField, std::less<>> fields = {
      {"IsDebug", Switch(Kind::Bool, &DebugManager::IsDebug, true)},
      {"Level", Switch(Kind::Int, &DebugManager::Level, true)},
      {"SpecialMode",
       {Kind::Mode, [](DebugManager& d, const Json& v) { d.SpecialMode = static_cast<GameMode>(v.get<int>()); }}},
      {"LevelIndex_Difficult", Switch(Kind::Int, &DebugManager::LevelIndex_Difficult)},
      {"isWinPourWaterOneTime", Switch(Kind::Bool, &DebugManager::isWinPourWaterOneTime)},
      {"IsGetJourneyBgItemReward", Switch(Kind::Bool, &DebugManager::IsGetJourneyBgItemReward)},
      {"IsGetAllFinishedJourneyReward", Switch(Kind::Bool, &DebugManager::IsGetAllFinishedJourneyReward)},
      {"levelTest", Switch(Kind::Bool, &DebugManager::levelTest)},
      {"IsUseTestLevelData", Switch(Kind::Bool, &DebugManager::IsUseTestLevelData)},
      {"testLevelData", Switch(Kind::Text, &DebugManager::testLevelData)},
      {"resetDailyQuestData", Switch(Kind::Bool, &DebugManager::resetDailyQuestData)},
      {"isUnLimitedUseProp", Switch(Kind::Bool, &DebugManager::isUnLimitedUseProp)},
      {"NotchScreenDebug", Switch(Kind::Bool, &DebugManager::NotchScreenDebug)},
      {"IsGetJourneyPropItemReward", Switch(Kind::Bool, &DebugManager::IsGetJourneyPropItemReward)},
      {"IsTestFireStore", Switch(Kind::Bool, &DebugManager::IsTestFireStore)},
      {"Language", Switch(Kind::Text, &DebugManager::Language)},
  };
  return fields;
}

// What NAME sets: its kind, or the reason it is not a name we know.
struct Target {
  std::optional<Kind> kind;
  bool consts = false;
  bool special = false;
  std::string field;
};

Target Resolve(const std::string& name) {
  Target target;
  if (name.rfind(kConstsPrefix, 0) == 0) {
    target.consts = true;
    target.field = name.substr(kConstsPrefix.size());
    target.kind = ConstsFieldKind(target.field);
  } else if (name.rfind(kSpecialPrefix, 0) == 0) {
    target.special = true;
    target.field = name.substr(kSpecialPrefix.size());
    target.kind = SpecialFieldKind(target.field);
  } else if (name.rfind(kDebugPrefix, 0) == 0) {
    target.field = name.substr(kDebugPrefix.size());
    if (auto it = DebugFields().find(target.field); it != DebugFields().end()) target.kind = it->second.kind;
  }
  return target;
}

void Apply(const ScriptLine& line) {
  const Target target = Resolve(line.args[0]);
  const Json value = *ReadValue(*target.kind, line);
  if (target.consts) {
    auto& hub = GameResourceManager::I()->GameCommonConfigs;
    std::string error;
    if (!hub || !engine::json::FromJson(Json{{target.field, value}}, *hub->GameConstConfigs, &error))
      engine::Debug::LogError("[pourwell] set-config " + line.args[0] + " was not applied: " + error);
    return;
  }
  if (target.special) {
    auto& levels = GameResourceManager::I()->LevelConfigs;
    std::string error;
    if (!levels || !engine::json::FromJson(Json{{target.field, value}}, levels->specialLevelConfigs, &error))
      engine::Debug::LogError("[pourwell] set-config " + line.args[0] + " was not applied: " + error);
    return;
  }
  const DebugField& field = DebugFields().find(target.field)->second;
  if (field.devAidOnly && !DebugManager::DevelopmentAidsBuilt()) {
    DebugManager::LogIgnoredInRelease("set-config " + line.args[0]);
    return;
  }
  field.set(*DebugManager::I(), value);
}

}  // namespace

std::string CheckConfigLine(const ScriptLine& line) {
  if (line.args.size() < 2) return "set-config needs NAME VALUE";
  const Target target = Resolve(line.args[0]);
  if (!target.kind)
    return "set-config: unknown name '" + line.args[0] +
           "' (GameConstConfigs.<field>, SpecialLevelConfigs_Gold.<field> or DebugManager.<field>)";
  if (!ReadValue(*target.kind, line)) return "set-config: " + line.args[0] + " takes " + KindText(*target.kind);
  return "";
}

void ApplyConfigLines(const std::vector<ScriptLine>& lines) {
  for (const auto& line : lines)
    if (line.command == "set-config") Apply(line);
}

void ApplyConfigLinesBeforeLaunch(const std::vector<ScriptLine>& lines) {
  std::vector<ScriptLine> configs;
  for (const auto& line : lines)
    if (line.command == "set-config") configs.push_back(line);
  if (configs.empty()) return;
  engine::App::AddBeforeFirstSceneHook([configs] { ApplyConfigLines(configs); });
}

}  // namespace pourwell::replay
