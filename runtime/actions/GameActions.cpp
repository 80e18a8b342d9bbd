/*
 * Loads the action asset through the resource system and converts it to and from JSON. getData
 * registers the loader callback and then requests the path; the callback parses the bytes and
 * fills a new GameActions through FromJson, which leaves the steps to ActionKindRegistry. A fault
 * at the top level yields no asset, while a broken entry costs only itself. Step kinds must be
 * registered before the load, since a step of an unknown kind is dropped as it is read.
 */
#include "runtime/actions/GameActions.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "runtime/actions/ActionKindRegistry.h"
#include "runtime/actions/FrameworkAssetPath.h"

namespace ZelmoCoreEx {

std::string GameActions::ResourcePath() {
  return FrameworkAssetPath(DataFilePath, DataFileName);
}

void GameActions::RegisterKind() {
  // getData comes through here on each call, so this check keeps the callback from being
  // registered again.
  if (engine::Resources::IsKindRegistered<GameActions>()) return;
  engine::Resources::RegisterKind<GameActions>({".json"}, [](const std::string& file, const std::string& bytes) -> std::shared_ptr<GameActions> {
    auto parsed = engine::json::Parse(bytes);
    if (!parsed) {
      engine::Debug::LogError("[GameActions] " + file + " is not JSON");
      return nullptr;
    }
    auto asset = std::make_shared<GameActions>();
    std::string error;
    if (!asset->FromJson(*parsed, &error)) {
      engine::Debug::LogError("[GameActions] " + file + ": " + error);
      return nullptr;
    }
    return asset;
  }, engine::ReadLimit::Config);
}

std::shared_ptr<GameActions> GameActions::getData() {
  RegisterKind();
  return engine::Resources::Load<GameActions>(ResourcePath());
}

engine::json::OrderedJson GameActions::ToJson() const {
  engine::json::OrderedJson list = engine::json::OrderedJson::array();
  for (const auto& action : m_Actions) {
    if (!action) continue;
    engine::json::OrderedJson entry = engine::json::OrderedJson::object();
    entry["m_Name"] = action->m_Name;
    entry["m_Description"] = action->m_Description;
    // A missing root is written as null, which FromJson treats like an absent key, so the action
    // returns with an empty root sequence.
    entry["m_Action"] = action->m_Action ? ActionKindRegistry::WriteStep(*action->m_Action) : engine::json::OrderedJson();
    list.push_back(std::move(entry));
  }
  return engine::json::OrderedJson{{"m_Actions", std::move(list)}};
}

bool GameActions::FromJson(const engine::json::Json& in, std::string* error) {
  if (!in.is_object()) {
    if (error) *error = "expected an object with m_Actions";
    return false;
  }
  // Gathered apart from m_Actions, so a failed read leaves the present list untouched.
  std::vector<std::shared_ptr<GameAction>> actions;
  auto list = in.find("m_Actions");
  // An absent or null list is no error: it counts as empty and replaces the present actions with
  // none.
  if (list != in.end() && !list->is_null()) {
    if (!list->is_array()) {
      if (error) *error = "m_Actions: expected a list";
      return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& entry = (*list)[i];
      // For an entry that is not an object, end() stands in for "not found", so find is not called
      // on it. A missing name or description is accepted and stays empty, but one of another type,
      // such as "m_Name": 5, skips the entry.
      auto name = entry.is_object() ? entry.find("m_Name") : entry.end();
      auto des = entry.is_object() ? entry.find("m_Description") : entry.end();
      bool ok = entry.is_object() && (name == entry.end() || name->is_string()) && (des == entry.end() || des->is_string());
      if (!ok) {
        engine::Debug::LogError("[GameActions] action " + std::to_string(i) + " is broken; skipped");
        continue;
      }
      auto action = std::make_shared<GameAction>();
      if (name != entry.end()) action->m_Name = name->get<std::string>();
      if (des != entry.end()) action->m_Description = des->get<std::string>();
      if (auto root = entry.find("m_Action"); root != entry.end() && !root->is_null()) {
        std::unique_ptr<ActionBase> step = ActionKindRegistry::ReadStep(*root);
        auto* sequence = dynamic_cast<ActionSequence*>(step.get());
        // Also true when ReadStep gave null, as the cast of null is null. The action is still
        // listed, with the empty root it was created with.
        if (!sequence) {
          engine::Debug::LogError("[GameActions] action " + action->m_Name + " has no root sequence; it does nothing");
        } else {
          // Ownership passes from the unique_ptr to the shared_ptr; without the release both would
          // delete the sequence.
          step.release();
          action->m_Action.reset(sequence);
        }
      }
      actions.push_back(std::move(action));
    }
  }
  m_Actions = std::move(actions);
  return true;
}

}  // namespace ZelmoCoreEx
