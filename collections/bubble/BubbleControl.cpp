/*
 * Shows a floating bubble that holds one reward on a page, and pays the reward when it is tapped.
 * The saved record says which reward waits, on which page and whether it is taken (state 0
 * waiting, 1 taken), while the configuration gives the reward's type and count. RegisterTemplate
 * has to run before Create, which returns a hidden bubble; Init then decides whether it shows on
 * the given page. A tap marks the record, adds the prop and opens a reward box, whose closing
 * starts the flight animation.
 */
#include "collections/bubble/BubbleControl.h"

#include <memory>

#include "collections/card/CardManager.h"
#include "collections/rank/RankManager.h"
#include "core/detail/Convert.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/message/MessageHandler.h"
#include "economy/FlyEffects.h"
#include "economy/PropManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/BubbleLocalData.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/features/BubbleConfigsParameter.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/popup/PropBoxUIParameter.h"
#include "ui/popup/RewardAnimationPara.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::UI::ENavigationType;

// Gives a pointer into the live save, not a copy, so writes through it change the stored record.
// Null while the save root or its bubble record is absent, so callers check it.
ScriptsCode::BubbleLocalData* BubbleControl::Record() {
  auto& root = ScriptsCode::StoreDataControl::Instance;
  return root && root->BubbleLocalData ? &*root->BubbleLocalData : nullptr;
}

const ScriptsCode::BubbleConfigsParameter* BubbleControl::Config() {
  const auto* hub = GameManager::GameCommonConfigs();
  return hub ? &hub->BubbleConfigs : nullptr;
}

// Feeds the record the configuration and whether the rank and card features are open; a manager
// that does not exist counts as closed.
void BubbleControl::UpdateRecord() {
  auto* record = Record();
  const auto* config = Config();
  if (!record || !config) return;
  auto* game = GameManager::Instance();
  const bool rankOpen = game->RankManager && game->RankManager->IsUnlock();
  const bool cardOpen = game->CardManager && game->CardManager->IsFunctionOpen();
  record->UpdateData(*config, rankOpen, cardOpen);
}

bool BubbleControl::IsWaitingOn(ENavigationType page) {
  const auto* record = Record();
  const auto* config = Config();
  return record && config && record->IsWaitingOn(page, *config);
}

void BubbleControl::Awake() {
  if (btn_Get) {
    // The handler holds a Ref and tests it before the call, where a captured raw this could not be
    // tested.
    engine::Ref<BubbleControl> self(this);
    btn_Get->onClick.Add([self] {
      if (self) self->OnClickGetButton();
    });
  }
  if (animation) animation->wrapMode = engine::WrapMode::Loop;
}

void BubbleControl::Init(ENavigationType pageType) {
  type = pageType;
  auto* record = Record();
  const auto* config = Config();
  // Only an untaken reward meant for this very page counts; otherwise entry stays null and the
  // bubble is hidden below.
  const bool here = record && record->state == 0 && record->uiType == pageType;
  const ScriptsCode::BubbleData* entry = here && config ? config->GetBubbleData(record->id) : nullptr;
  if (here && !entry) {
    // The reward is gone from the configuration: taken, until the next day brings another.
    engine::Debug::LogError("[BubbleControl] bubble reward " + std::to_string(record->id) +
                            " is not configured; the bubble stays hidden until the next day");
    record->state = 1;
  }
  gameObject()->SetActive(entry != nullptr);
  if (!entry) return;
  // Refresh draws from this member and OnClickGetButton pays from it, so the amount shown is the
  // amount paid.
  data = PropData(entry->propData.Type, entry->propData.Count);
  Refresh();
  if (animation) animation->Play(kIdleClip);
}

void BubbleControl::Refresh() {
  if (Image_Reward) Image_Reward->SetSprite(ScriptsCode::Manager::PropManager::Get().GetPropSprite(data));
  if (Txt_RewardNumber) {
    // For UnlimitPower the count is a length of time, so it is shown as time text and not as a
    // bare number.
    Txt_RewardNumber->SetText(data.Type == PropType::UnlimitPower
                                  ? ScriptsCode::Manager::FlyEffects::GetUnlimiteTimeText(data.Count)
                                  : std::to_string(data.Count));
  }
  // Comes after SetSprite, so that the fit works on the new picture.
  if (ImageAutoSize) ImageAutoSize->SetFitSize();
}

void BubbleControl::OnClickGetButton() {
  auto* record = Record();
  // Stops a second tap from paying again, since the first one sets state to 1.
  if (!record || record->state != 0) return;
  ScriptsCode::LogServer::TraceButtonClick("bubble");
  gameObject()->SetActive(false);
  // Set before the dispatch, so listeners that refresh the red tips already find the reward taken.
  record->state = 1;
  MessageHandler::Dispatch(MessageType::UpdateMainUIRedTips, record->uiType);
  // The base amount is paid here, before the box opens; the close action below only plays the
  // flight.
  ScriptsCode::Manager::PropManager::Get().AddProp(data.Type, data.Count,
                                                   ScriptsCode::GameEnum::EFromPlace::BubbleCoin);
  Zelmo::PropBoxUIParameter param;
  param.rewards = {data};
  param.isShowDoubleAD = true;
  param.adRewardRate = 2;
  // Copied by value for the callback, which runs after this method and so must not depend on the
  // bubble or on param, which is moved away.
  const PropData paid = data;
  const int rate = param.adRewardRate;
  // The box pays the advertisement's extra itself; the flight shows the whole.
  auto fly = std::make_shared<bool>(false);
  // The flag is shared so that copies of the callback see the same value, and the flight plays
  // once even if the action fires again.
  param.closeAction.Add([paid, rate, fly](bool watchedAd) {
    if (*fly) return;
    *fly = true;
    RewardAnimationPara para;
    // With a count of 50 and a rate of 2, the flight shows 100 after the advertisement and 50
    // without it.
    para.propDatas = {PropData(paid.Type, watchedAd ? core::detail::SaturatingMul(paid.Count, rate) : paid.Count)};
    MessageHandler::Dispatch(MessageType::PlayGetRewardAnimation, para);
  });
  if (!ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUI(std::move(param),
                                                                       ScriptsCode::UI::EUILayer::TopUI)) {
    // Without the box the reward still arrives.
    RewardAnimationPara para;
    // Uses the copy, because param was already handed over with std::move.
    para.propDatas = {paid};
    MessageHandler::Dispatch(MessageType::PlayGetRewardAnimation, para);
  }
}

// Returns null when the template cannot be instantiated. The bubble starts inactive and stays so
// until Init finds a reward for its page.
BubbleControl* BubbleControl::Create(engine::GameObject* parent, engine::Vector2 position) {
  engine::GameObject* go = engine::Templates::Instantiate(kTemplate, parent);
  if (!go) return nullptr;
  go->rectTransform()->SetAnchoredPosition(position);
  go->SetActive(false);
  return go->GetComponent<BubbleControl>();
}

void BubbleControl::RegisterTemplate() {
  engine::Templates::Register(
      kTemplate,
      [](engine::GameObject& root) {
        root.rectTransform()->SetSizeDelta({210, 210});
        auto* bubble = root.AddComponent<BubbleControl>();
        // A soft glass sphere: rim, body and a shine, over a tap area the size of the bubble.
        auto* body = art::Node(&root, "Body", {0, 0}, {210, 210});
        art::Paint(body, "glow", {0.75f, 0.93f, 1, 0.95f}, true);
        art::Icon(body, "Inner", "circle", {0, 0}, {176, 176}, {0.55f, 0.82f, 1, 0.55f});
        art::Icon(body, "Rim", "ring", {0, 0}, {200, 200}, {1, 1, 1, 0.9f});
        // The coin sprite, like the "0" label below, is a placeholder that Refresh replaces.
        auto* icon = art::Icon(body, "Image_Reward", "icon_coin", {0, 14}, {110, 110});
        bubble->Image_Reward = icon;
        auto* fit = icon->gameObject()->AddComponent<UIImageAutoSize>();
        fit->size = {110, 110};
        bubble->ImageAutoSize = fit;
        art::Icon(body, "Shine", "circle", {-48, 52}, {46, 30}, {1, 1, 1, 0.8f});
        auto* countBack = art::Node(body, "CountBack", {0, -62}, {130, 54});
        art::Paint(countBack, "panel_dark", {1, 1, 1, 0.9f});
        bubble->Txt_RewardNumber = art::Label(countBack, "Txt_RewardNumber", "0", 40, art::kWhite, {0, 2}, {124, 50});
        // The button sits on Body, the node the clip moves, so the tap area follows the bobbing
        // picture.
        bubble->btn_Get = body->AddComponent<engine::Button>();

        // Idle: the bubble bobs and breathes.
        auto clip = std::make_shared<engine::AnimationClip>(kIdleClip);
        // The curves find their node by the name "Body", so renaming it would stop the motion.
        // They move the child and leave the root where Create placed it. At 0.9 s the body is 14
        // up, 1.04 wide and 0.97 high; at 1.8 s it is back at its start values, so the loop has no
        // jump.
        clip->SetCurve("Body", "m_LocalPosition.y", engine::AnimationCurve({{0, 0}, {0.9f, 14}, {1.8f, 0}}));
        clip->SetCurve("Body", "m_LocalScale.x", engine::AnimationCurve({{0, 1}, {0.9f, 1.04f}, {1.8f, 1}}));
        clip->SetCurve("Body", "m_LocalScale.y", engine::AnimationCurve({{0, 1}, {0.9f, 0.97f}, {1.8f, 1}}));
        clip->wrapMode = engine::WrapMode::Loop;
        auto* anim = root.AddComponent<engine::Animation>();
        // Init starts the clip itself, once there is a reward to show.
        anim->playAutomatically = false;
        anim->AddClip(clip, kIdleClip);
        anim->clip = clip;
        bubble->animation = anim;
      },
      true);
}

}  // namespace Zelmo
