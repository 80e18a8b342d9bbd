#pragma once
// The screens' fixture with the daily quests at hand: the configuration's
// quest list and box, today's saved quests, and the manager opened at a level.
#include <string>
#include <vector>

#include "collections/dailyquest/DailyQuestManager.h"
#include "engine/text/Localization.h"
#include "engine/ui/Selectable.h"
#include "game/save/DailyTaskLocalData.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/features/DaiyQuestConfig.h"
#include "tests/screens/ScreenTestSupport.h"

namespace questtest {

using Zelmo::DailyQuestManager;
using Zelmo::DailyQuestType;
using Kinds = std::vector<DailyQuestType>;

inline Zelmo::DailyQuestData Quest(DailyQuestType type, const std::string& target,
                                   const std::string& icon = "task_win") {
  Zelmo::DailyQuestData data;
  data.mType_ = type;
  data.mDescription_ = "task_desc_win_level";
  data.mTargetNum_ = target;
  data.atlasPath = "Atlas/Task";
  data.taskIconName = icon;
  return data;
}

class QuestFixture : public screenstest::ScreenFixture {
protected:
  // The configuration hub outlives a test: what a test changes goes back.
  QuestFixture()
      : savedQuests_(hub().DaiyQuestConfig), savedBubbles_(hub().BubbleConfigs), savedOpen_(hub().functionOpenConfigs) {
    // The texts, now that the resources are up (a test run alone has none before).
    Zelmo::ScreenTemplates::LoadLocalization();
    engine::Localization::SetLanguage("English", "en-US");
  }
  ~QuestFixture() override {
    hub().DaiyQuestConfig = savedQuests_;
    hub().BubbleConfigs = savedBubbles_;
    hub().functionOpenConfigs = savedOpen_;
  }

  static GameCommonConfigs& hub() { return *GameResourceManager::I()->GameCommonConfigs; }
  static Zelmo::DaiyQuestConfig& config() { return hub().DaiyQuestConfig; }
  static DailyQuestManager* quests() { return DailyQuestManager::Instance(); }
  // The live save record (a launch replaces the fixture's own).
  static ScriptsCode::StoreDataControl& store() { return *ScriptsCode::StoreDataControl::Instance; }
  static ScriptsCode::DailyTaskLocalData& record() { return *store().DailyTask; }

  // Quests open at level 11 (the shipped "8_10"), bound to today's kinds.
  void OpenWith(const Kinds& kinds, int level = 11) {
    game()->currentLevel = level;
    record().Tasks.clear();
    for (auto kind : kinds) record().Tasks.push_back({kind, 0});
    quests()->Init();
    ASSERT_TRUE(quests()->IsInit);
  }
  // Taps the open reward box's collect button once the box has opened.
  void CollectBox(const std::string& button = "BtnRoot/Btn_GetReward") {
    auto ready = [&button] {
      engine::GameObject* box = ui()->FindWindowObject("PropBoxUI");
      engine::GameObject* go = box ? box->Find(button) : nullptr;
      auto* selectable = go ? go->GetComponent<engine::Selectable>() : nullptr;
      return selectable && selectable->IsInteractable() && go->activeInHierarchy();
    };
    app.Step(2);  // the box disables its buttons on its first frame
    ASSERT_TRUE(app.RunUntil(ready, 5)) << button;
    TapIn("PropBoxUI", button);
  }
  static std::vector<DailyQuestType> Today() {
    std::vector<DailyQuestType> out;
    for (const auto& task : record().Tasks) out.push_back(task.taskType);
    return out;
  }

private:
  Zelmo::DaiyQuestConfig savedQuests_;
  ScriptsCode::BubbleConfigsParameter savedBubbles_;
  Zelmo::FunctionOpenConfigs savedOpen_;
};

}  // namespace questtest
