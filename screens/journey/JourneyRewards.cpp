/*
 * Hands out the reward of a reached node along two paths. A small node closes the journey window,
 * opens the reward box and reports the props through PostArrived when the box closes. A big node
 * plays its clip while the main screen opens at once, and the theme window follows after the
 * clip's length. Windows are looked up by name, so closing one that is not open does nothing.
 */
#include "screens/journey/JourneyRewards.h"

#include "core/message/MessageHandler.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "game/state/GameManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "modes/winstreak/WinStreakClips.h"
#include "screens/GameUIHelper.h"
#include "screens/journey/JourneyItemComponent.h"
#include "services/analytics/LogServer.h"
#include "ui/framework/EUILayer.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/popup/PropBoxUIParameter.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo::JourneyRewards {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ZelmoCoreEx::UI_Manager;

namespace {
// The box offers its advertisement double only past the early levels.
constexpr int kDoubleAdAfterLevel = 15;
}  // namespace

bool IsOpen(const char* window) { return UI_Manager::GetInstance()->IsWindowExist(window); }

void CloseWindow(const char* window) {
  if (auto* open = UI_Manager::GetInstance()->GetWindow<ZelmoCoreEx::UI_WindowBase>(window)) open->Close(true);
}

void PostArrived(const std::vector<ScriptsCode::PropData>& rewards) {
  MessageHandler::Dispatch(MessageType::OnGetJourneyPropItemReward, rewards);
}

void HandOutSmall(const JourneyItemData& node) {
  // Copied before the window closes: node is a reference and may live in a cell of that very
  // window.
  const std::vector<ScriptsCode::PropData> rewards = node.config.propReward;
  CloseWindow(kJourneyUI);
  PropBoxUIParameter parameter;
  parameter.rewards = rewards;
  // Strictly greater, so level 15 gets no offer and level 16 is the first that does.
  parameter.isShowDoubleAD = GameManager::Instance()->currentLevel > kDoubleAdAfterLevel;
  // Read now because parameter is moved into the popup call below, while the closing callback
  // still needs the rate. With a rate of 2, a watched advertisement turns a count of 3 into 6.
  const int rate = parameter.adRewardRate;
  parameter.closeAction = engine::Action<bool>([rewards, rate](bool watched) {
    std::vector<ScriptsCode::PropData> arrived = rewards;
    if (watched) {
      for (auto& reward : arrived) reward.Count *= rate;
    }
    PostArrived(arrived);
  });
  if (!ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUI(std::move(parameter),
                                                                        ScriptsCode::UI::EUILayer::TopUI)) {
    PostArrived(rewards);
  }
}

bool OpenThemeWindow() {
  if (IsOpen(kJourneyRewardUI)) return true;
  return UI_Manager::GetInstance()->CreateAndAddWindowObject(kJourneyRewardUI, "PopupUI",
                                                             UI_Manager::UIAddType::eSuperposition, "") != nullptr;
}

void StartBig(JourneyItemComponent& cell) {
  winstreak::PlaySound(RewardFeedback::Sounds().Sound_JourneyBgItemAin);
  const float length = winstreak::PlayClip(cell.animation.get(), cell.bgItemCompletedAniName);
  ScriptsCode::Manager::GameUIHelper::Instance()->OpenMainUI();
  auto* jm = JourneyManager::Instance();
  ScriptsCode::LogServer::Journey_GetBgTrace(jm->GetBGItemIndex(cell.data.config));
  engine::Ref<JourneyItemComponent> self(&cell);
  // Linked to the cell's object, and the Ref is checked as well, because the list or its window
  // can go away while the clip plays.
  engine::TweenManager::DelayedCall(length, [self] {
    if (!self) return;
    OpenThemeWindow();
    self->PlayUnlockParticles();
  })->SetTarget(&cell).SetLink(cell.gameObject());
}

}  // namespace Zelmo::JourneyRewards
