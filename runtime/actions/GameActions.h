#pragma once
// The designers' asset of game actions, stored as JSON at
// ZelmoCoreExData/GameActions. Each step keeps its kind and every field, so
// nested sequences survive a write and a read.
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "runtime/actions/GameAction.h"

namespace ZelmoCoreEx {

class GameActions {
public:
  static constexpr const char* DataFilePath = "Resources/ZelmoCoreExData";
  static constexpr const char* DataFileName = "GameActions.asset";

  std::vector<std::shared_ptr<GameAction>> m_Actions;

  // The resource path built from the two constants: "ZelmoCoreExData/GameActions".
  static std::string ResourcePath();
  // The asset, or nothing when it is missing or broken (a broken file logs).
  static std::shared_ptr<GameActions> getData();

  engine::json::OrderedJson ToJson() const;
  // Fills m_Actions from the asset's JSON; false (with why) when the top
  // level is not an action list. A broken action or step is skipped and logged.
  bool FromJson(const engine::json::Json& in, std::string* error);

  // Registers the asset kind with the resource loader (done by getData).
  static void RegisterKind();
};

}  // namespace ZelmoCoreEx
