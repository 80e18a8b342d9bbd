/*
 * Builds the home page's quest button in code and switches it between its looks. Build makes the
 * nodes and files them in state lists; UpdateTaskState reads the quest manager and the save, then
 * turns whole lists on or off. The outcome is kept in ready_, which RefreshTime checks, so the
 * time text is left alone while the coming-soon look is on. Update refreshes only the time, so
 * UpdateTaskState has to be called after Build and again when the quest state changes.
 */
#include "collections/dailyquest/TaskButtonControl.h"

#include <memory>

#include "collections/dailyquest/DailyQuestManager.h"
#include "core/extensions/GameObjectExtension.h"
#include "core/time/DateTimeExtension.h"
#include "core/util/PathString.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/save/DailyTaskLocalData.h"
#include "game/save/StoreDataControl.h"
#include "ui/art/Art.h"

namespace Zelmo {

using ScriptsCode::Extension::DateTimeExtension;
using ScriptsCode::Extension::GameObjectExtension;

// A true IsReadyOpenDailyTask selects the coming-soon look, and the marks are not evaluated then.
// Otherwise one of the three mark groups shows, and a taken box wins over a waiting one: with both
// true, only noRewardStates is on.
void TaskButtonControl::UpdateTaskState() {
  auto* quests = DailyQuestManager::Instance();
  ready_ = quests->IsReadyOpenDailyTask();
  GameObjectExtension::SetActiveSafe(ReadyStates, ready_);
  GameObjectExtension::SetActiveSafe(openStates, !ready_);
  if (ready_) return;
  auto& root = ScriptsCode::StoreDataControl::Instance;
  const bool taken = root && root->DailyTask && root->DailyTask->IsGetLastReward;
  const bool waiting = quests->IsHaveLastReward();
  GameObjectExtension::SetActiveSafe(noRewardStates, taken);
  GameObjectExtension::SetActiveSafe(rewardStates, !taken && waiting);
  GameObjectExtension::SetActiveSafe(commonStates, !taken && !waiting);
  RefreshTime();
}

void TaskButtonControl::RefreshTime() {
  if (ready_ || !text_Time) return;
  const engine::TimeSpan left = DateTimeExtension::GetRemainingTimeOfToday();
  // At zero or below the text is emptied, so no negative time appears.
  text_Time->SetText(left.Ticks() > 0 ? DateTimeExtension::GetTimeTextStr(left) : std::string());
}

// The counter restarts from zero, so with frames of 0.4 s the refresh comes at 1.2 s. The text is
// worked out afresh from the remaining time, so the overrun does not add up.
void TaskButtonControl::Update() {
  timeCounter += engine::Time::deltaTime();
  if (timeCounter < 1) return;
  timeCounter = 0;
  RefreshTime();
}

void TaskButtonControl::PlayLockAnimation() {
  if (!lockAnimation) return;
  // Stopping first lets a tap in mid-shake start the clip over.
  lockAnimation->Stop();
  lockAnimation->Play(kLockClip);
}

TaskButtonControl* TaskButtonControl::Build(engine::GameObject* parent, engine::Vector2 position,
                                            engine::Button** button) {
  auto* root = art::Node(parent, "TaskRoot", position, {190, 240});
  auto* control = root->AddComponent<TaskButtonControl>();
  auto* body = art::Node(root, "Btn_Task", {0, 30}, {170, 170});
  art::Paint(body, "btn_orange", art::kWhite, true);
  auto* tap = body->AddComponent<engine::Button>();
  if (button) *button = tap;
  art::Picture(body, "Icon", art::AtlasSprite(ScriptsCode::Common::PathString::TaskAtlas, "task_list"), {0, 6},
               {120, 120});
  art::Label(root, "Name", engine::Localization::Get("task_button"), 34, art::kWhite, {0, -72}, {190, 44});

  // Coming soon: a lock and the word, nothing else.
  auto* soon = art::SoonState(root, engine::Localization::Get("task_soon"));
  control->ReadyStates.emplace_back(soon);

  // Open: the day's time left under the button.
  auto* open = art::Node(root, "openStates", {0, -112}, {206, 44});
  art::Paint(open, "panel_dark", {1, 1, 1, 0.9f});
  control->text_Time = art::Label(open, "text_Time", "", 26, art::kWhite, {0, 2}, {198, 40});
  control->openStates.emplace_back(open);

  auto* common = art::Node(body, "commonStates", {0, 0}, {10, 10});
  control->commonStates.emplace_back(common);
  // The box waits: a red dot.
  auto* reward = art::Node(body, "rewardStates", {62, 62}, {50, 50});
  art::Icon(reward, "Dot", "dot", {0, 0}, {50, 50}, art::kRed);
  control->rewardStates.emplace_back(reward);
  // The box was taken today: a check.
  auto* taken = art::Node(body, "noRewardStates", {62, 62}, {56, 56});
  art::Icon(taken, "Badge", "circle", {0, 0}, {56, 56}, {0.3f, 0.75f, 0.42f, 1});
  art::Icon(taken, "Check", "icon_check", {0, 0}, {40, 40});
  control->noRewardStates.emplace_back(taken);

  // The too-early tap: a short shake of the button.
  control->lockAnimation = art::LockShake(root, "Btn_Task", kLockClip);
  // These stay hidden until UpdateTaskState picks among them; the commonStates node is empty, so
  // it has nothing to hide.
  for (auto* go : {soon, open, reward, taken}) go->SetActive(false);
  return control;
}

}  // namespace Zelmo
