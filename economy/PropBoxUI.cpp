#include "economy/PropBoxUI.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "core/extensions/GameObjectExtension.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/rig/RigAnimExtension.h"
#include "core/rig/RigUtil.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "economy/FlyEffects.h"
#include "services/ads/AdManager.h"
#include "ui/framework/UI_Manager.h"
#include "runtime/assets/GameResourceManager.h"
#include "ui/framework/UI_Window.h"
#include "ui/framework/UI_WindowRegisterData.h"
#include "ui/popup/PopupContinuation.h"
#include "ui/popup/PopupWindowParams.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Extension::GameObjectExtension;
using ScriptsCode::Extension::RigAnimExtension;
using ScriptsCode::UI::EBoxType;
using ScriptsCode::UI::RigUtil;

namespace {

ScriptsCode::Manager::PropManager& Store() { return ScriptsCode::Manager::PropManager::Get(); }

int Multiplied(int count, int rate) {
  const int64_t product = static_cast<int64_t>(count) * rate;
  return static_cast<int>(std::clamp<int64_t>(product, INT_MIN, INT_MAX));
}

}  // namespace

void PropBoxUI::Init() {
  UI_WindowBase::Init();
  if (Btn_AD) Btn_AD->onClick.Add(this, &PropBoxUI::OnClickAD);
  if (Btn_GetReward) Btn_GetReward->onClick.Add(this, &PropBoxUI::OnClickGetReward);
  OnShow();
}

void PropBoxUI::OnShow() {
  UI_WindowBase::OnShow();
  ShowSequence();
}

void PropBoxUI::OnHide() { UI_WindowBase::OnHide(); }
void PropBoxUI::OnClose() { UI_WindowBase::OnClose(); }

void PropBoxUI::ClearUIComponents() {
  OpenBoxRigAnim = nullptr;
  BtnRoot = nullptr;
  Btn_AD = nullptr;
  Txt_DoubleReward = nullptr;
  Btn_GetReward = nullptr;
  DisappearPlayable = nullptr;
  Coin = nullptr;
  Props = nullptr;
  Prop1Count = nullptr;
  Prop3Count = nullptr;
  AppearPlayables = nullptr;
  AppearPlayables2 = nullptr;
  AppearPlayables3 = nullptr;
}

void PropBoxUI::SetButtonsEnabled(bool enabled) {
  if (Btn_AD) Btn_AD->SetInteractable(enabled);
  if (Btn_GetReward) Btn_GetReward->SetInteractable(enabled);
}

void PropBoxUI::ShowSequence() {
  SetButtonsEnabled(false);
  const auto& sounds = RewardFeedback::Sounds();
  const size_t n = param.rewards.size();
  if (param.boxType != EBoxType::None) {
    RewardFeedback::PlaySound(sounds.Sound_OpenBox);
  } else {
    RewardFeedback::PlaySound(n == 3 ? sounds.Sound_CommonReward3
                                     : (n == 2 ? sounds.Sound_CommonReward2 : sounds.Sound_CommonReward1));
  }
  _isShowCardPackOpenUI = std::any_of(param.rewards.begin(), param.rewards.end(),
                                      [](const PropData& p) { return p.Type == PropType::CardPackage; });
  if (param.boxType == EBoxType::None) {
    if (OpenBoxRigAnim) GameObjectExtension::SetActiveSafe(OpenBoxRigAnim->gameObject(), false);
    PlayAppearAndFill();
    return;
  }
  if (OpenBoxRigAnim) {
    GameObjectExtension::SetActiveSafe(OpenBoxRigAnim->gameObject(), true);
    RigUtil::InitRig(OpenBoxRigAnim.get(), true);
    RigUtil::ClearRig(OpenBoxRigAnim.get(), 0);
    RigUtil::PlayRig(OpenBoxRigAnim.get(), 0, boxOpenName, false);
    RigUtil::ChangeSkin(OpenBoxRigAnim.get(), engine::EnumToString(param.boxType));
    OpenBoxRigAnim->Update(0);
  }
  StartCoroutine(OpenBoxThenShow());
}

engine::Routine PropBoxUI::OpenBoxThenShow() {
  co_await engine::WaitSeconds(delayTime_ShowProp);
  param.openBoxAction.Invoke();
  PlayAppearAndFill();
}

void PropBoxUI::PlayAppearAndFill() {
  const size_t n = param.rewards.size();
  engine::PlayableDirector* appear =
      n >= 1 && n <= appearPlayablesDirectors.size() ? appearPlayablesDirectors[n - 1].get() : nullptr;
  if (appear) {
    engine::Ref<PropBoxUI> self(this);
    RigAnimExtension::Play(appear, engine::Action<>([self] {
                             if (self) self->SetButtonsEnabled(true);
                           }));
  } else {
    // No close button: without a timeline for this count the player would be stuck.
    engine::Debug::LogWarning(engine::Format("[PropBoxUI] no appear timeline for {0} rewards", n));
    SetButtonsEnabled(true);
  }
  StartCoroutine(FillSlots());
}

std::string PropBoxUI::SlotCountText(const PropData& reward, int multiple) const {
  switch (reward.Type) {
    case PropType::CardPackage:
    case PropType::NoAd: return {};
    case PropType::UnlimitPower:
      return ScriptsCode::Manager::FlyEffects::GetUnlimiteTimeText(Multiplied(reward.Count, multiple));
    default: return std::to_string(Multiplied(reward.Count, multiple));
  }
}

engine::Routine PropBoxUI::FillSlots() {
  for (auto& root : propRoots) {
    if (root) root->SetActive(false);
  }
  const bool showAd = param.isShowDoubleAD && Brantle::AdManager::Instance()->HasRewardAd();
  if (Btn_AD && Btn_AD->transform()->parent()) {
    GameObjectExtension::SetActiveSafe(Btn_AD->transform()->parent()->gameObject(), showAd);
  }
  if (Txt_DoubleReward) {
    Txt_DoubleReward->SetText(engine::Format(engine::Localization::Get("collect_double"), param.adRewardRate));
  }
  for (auto& fit : uiImageAutoSizes) {
    if (fit) fit->SetFitSize();
  }
  co_await engine::NextFrame();
  auto& props = Store();
  for (size_t i = 0; i < param.rewards.size() && i < icons_Prop.size(); ++i) {
    const PropData& reward = param.rewards[i];
    if (icons_Prop[i]) icons_Prop[i]->SetSprite(props.GetPropSprite(reward));
    if (i < txt_PropCount.size() && txt_PropCount[i]) txt_PropCount[i]->SetText(SlotCountText(reward, 1));
    if (i < propRoots.size() && propRoots[i]) propRoots[i]->SetActive(true);
  }
}

void PropBoxUI::OnClickAD() {
  auto* ads = Brantle::AdManager::Instance();
  if (ads->HasRewardAd() && Btn_AD && Btn_AD->transform()->parent()) {
    // Hidden at once so it cannot be pressed twice.
    GameObjectExtension::SetActiveSafe(Btn_AD->transform()->parent()->gameObject(), false);
    if (BtnRoot && BtnRoot->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(BtnRoot->rectTransform());
  }
  engine::Ref<PropBoxUI> self(this);
  const std::vector<PropData> rewards = param.rewards;
  const int rate = param.adRewardRate;
  std::function<void()> success = [self, rewards, rate] {
    // The extra share is the player's even when the popup is gone.
    auto& props = Store();
    for (const PropData& reward : rewards) {
      if (reward.Type == PropType::CardPackage) continue;
      props.AddProp(reward.Type, Multiplied(reward.Count, rate - 1), ScriptsCode::GameEnum::EFromPlace::ADDouble);
    }
    if (self) self->OnAdSuccess();
  };
  ads->ShowRewardVideo(Brantle::RewardAdPosition::LevelFinishBoxReward, std::move(success), {});
}

void PropBoxUI::OnAdSuccess() {
  isWatchedAd = true;
  auto& props = Store();
  for (size_t i = 0; i < param.rewards.size(); ++i) {
    const PropData& reward = param.rewards[i];
    if (reward.Type == PropType::CardPackage) {
      engine::Debug::LogError("卡包不应参与观看广告道具双倍");
      continue;
    }
    if (i < txt_PropCount.size() && txt_PropCount[i]) {
      txt_PropCount[i]->SetText(SlotCountText(reward, param.adRewardRate));
    }
    if (i < icons_Prop.size() && icons_Prop[i]) icons_Prop[i]->SetSprite(props.GetPropSprite(reward));
  }
}

void PropBoxUI::OnClickGetReward() {
  SetButtonsEnabled(false);
  if (_isShowCardPackOpenUI) {
    HandOverToCardPackOpen();
    return;
  }
  engine::Ref<PropBoxUI> self(this);
  engine::Action<> finish([self] {
    if (!self) return;
    self->param.closeAction.Invoke(self->isWatchedAd);
    self->Close(true);
  });
  if (DisappearPlayable) {
    RigAnimExtension::Play(DisappearPlayable.get(), std::move(finish));
  } else {
    finish.Invoke();
  }
}

void PropBoxUI::HandOverToCardPackOpen() {
  for (auto& obj : cardTranslateState) {
    if (obj) obj->SetActive(false);
  }
  // The pack window takes one pack entry; the box's other rewards were
  // granted and shown here.
  size_t pack = param.rewards.size();
  int packs = 0;
  for (size_t i = 0; i < param.rewards.size(); ++i) {
    if (param.rewards[i].Type != PropType::CardPackage) continue;
    if (packs++ == 0) pack = i;
  }
  if (packs > 1) {
    engine::Debug::LogError(engine::Format("[PropBoxUI] a box of {0} card packs opens only its first", packs));
  }
  // The icon of the pack's own slot flies on (the first slot may hold coins).
  engine::GameObject* packCopy = nullptr;
  if (pack < icons_Prop.size() && icons_Prop[pack]) {
    engine::GameObject* icon = icons_Prop[pack]->gameObject();
    packCopy = engine::Instantiate(*icon, icon->parent());
    if (packCopy) {
      packCopy->transform()->SetPosition(icon->transform()->position());
      packCopy->transform()->SetLocalScale(icon->transform()->localScale());
    }
  } else {
    engine::Debug::LogError("抽卡失败, 没有卡包");
  }
  std::vector<PropData> cardPacks;
  if (pack < param.rewards.size()) cardPacks.push_back(param.rewards[pack]);
  engine::Ref<PropBoxUI> self(this);
  engine::Action<bool> closeAction = param.closeAction;
  const bool watched = isWatchedAd;
  engine::GameObject* packWindow = ScriptsCode::Manager::UIPopupManager::Instance()->OpenCardPackOpenUI(
      ScriptsCode::UI::EUILayer::TopUI, cardPacks, [closeAction, watched] { closeAction.Invoke(watched); },
      [self] {
        if (self) self->Close(true);
      },
      packCopy);
  if (!packWindow) {
    if (packCopy) engine::GameObject::Destroy(packCopy);
    param.closeAction.Invoke(isWatchedAd);
    Close(true);
    return;
  }
  // What the box's opener tied to the box's end now waits for the pack
  // window: the box closes as the pack window shows.
  ScriptsCode::Manager::MovePendingContinuations(this, packWindow->GetComponent<ZelmoCoreEx::UI_WindowBase>());
}

// ---- template -------------------------------------------------------------------

namespace {

constexpr const char* kBoxSkeleton = "Spine/RewardBox";
constexpr int kSlotCount = 4;

std::shared_ptr<engine::TimelineAsset> Timeline(const std::string& name, double seconds) {
  auto asset = std::make_shared<engine::TimelineAsset>(name);
  asset->SetDuration(seconds);
  return asset;
}

engine::PlayableDirector* AddDirector(engine::GameObject& parent, const std::string& name, double seconds) {
  auto* go = engine::GameObject::CreateUI(name, &parent);
  auto* director = go->AddComponent<engine::PlayableDirector>();
  director->playOnAwake = false;
  director->playableAsset = Timeline(name, seconds);
  return director;
}

engine::Button* AddButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                          const std::string& caption, engine::Text** label) {
  auto* go = engine::GameObject::CreateUI(name, &parent);
  go->rectTransform()->SetSizeDelta({360, 140});
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(ScriptsCode::Manager::PropManager::kAtlas,
                                                                           sprite));
  image->SetType(engine::Image::Type::Sliced);
  image->SetRaycastTarget(true);
  auto* button = go->AddComponent<engine::Button>();
  auto* textGo = engine::GameObject::CreateUI("Text", go);
  textGo->rectTransform()->StretchToParent();
  auto* text = textGo->AddComponent<engine::Text>();
  text->SetFontSize(44);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetText(caption);
  if (label) *label = text;
  return button;
}

}  // namespace

void PropBoxUI::RegisterTemplate() {
  engine::SkeletonData::RegisterAssetKind();
  engine::Templates::Register(
      kWindowName,
      [](engine::GameObject& root) {
        root.rectTransform()->StretchToParent();
        root.AddComponent<engine::Canvas>();
        engine::CanvasScaler::AddFitting(root, {1080, 1920});
        root.AddComponent<engine::GraphicRaycaster>();
        root.AddComponent<ZelmoCoreEx::UI_Window>()->registerLayerName_ = "TopUI";
        auto* ui = root.AddComponent<PropBoxUI>();

        auto* dim = engine::GameObject::CreateUI("Bg", &root);
        dim->rectTransform()->StretchToParent();
        auto* dimImage = dim->AddComponent<engine::Image>();
        dimImage->SetColor({0, 0, 0, 0.7f});
        dimImage->SetRaycastTarget(true);

        // The rewards and buttons sit on a card of their own, the box above it.
        auto* panel = engine::GameObject::CreateUI("Panel", &root);
        panel->rectTransform()->SetSizeDelta({920, 760});
        panel->rectTransform()->SetAnchoredPosition({0, -170});
        auto* panelImage = panel->AddComponent<engine::Image>();
        panelImage->SetSprite(GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(
            ScriptsCode::Manager::PropManager::kAtlas, "panel_dark"));
        panelImage->SetType(engine::Image::Type::Sliced);
        panelImage->SetRaycastTarget(false);

        auto* box = engine::GameObject::CreateUI("OpenBoxRigAnim", &root);
        box->rectTransform()->SetAnchoredPosition({0, 380});
        auto* rig = box->AddComponent<engine::SkeletonGraphic>();
        rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kBoxSkeleton));
        ui->OpenBoxRigAnim = rig;

        auto* props = engine::GameObject::CreateUI("Props", &root);
        props->rectTransform()->SetSizeDelta({900, 260});
        // The shown slots sit centred, however many rewards there are.
        auto* slots = props->AddComponent<engine::HorizontalLayoutGroup>();
        slots->SetSpacing(20);
        slots->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        slots->childControlWidth = slots->childControlHeight = false;
        slots->childForceExpandWidth = slots->childForceExpandHeight = false;
        ui->Props = props;
        for (int i = 0; i < kSlotCount; ++i) {
          auto* slot = engine::GameObject::CreateUI(engine::Format("Prop{0}", i + 1), props);
          slot->rectTransform()->SetSizeDelta({200, 240});
          slot->rectTransform()->SetAnchoredPosition({-330.f + 220.f * static_cast<float>(i), 0});
          auto* iconGo = engine::GameObject::CreateUI("Icon", slot);
          iconGo->rectTransform()->SetSizeDelta({160, 160});
          iconGo->rectTransform()->SetAnchoredPosition({0, 30});
          auto* icon = iconGo->AddComponent<engine::Image>();
          auto* fit = iconGo->AddComponent<UIImageAutoSize>();
          fit->size = {160, 160};
          auto* countGo = engine::GameObject::CreateUI("Count", slot);
          countGo->rectTransform()->SetSizeDelta({200, 60});
          countGo->rectTransform()->SetAnchoredPosition({0, -90});
          auto* count = countGo->AddComponent<engine::Text>();
          count->SetFontSize(48);
          count->SetAlignment(engine::TextAnchor::MiddleCenter);
          slot->SetActive(false);
          ui->propRoots.emplace_back(slot);
          ui->icons_Prop.emplace_back(icon);
          ui->txt_PropCount.emplace_back(count);
          ui->uiImageAutoSizes.emplace_back(fit);
        }
        ui->Coin = ui->propRoots[0];
        ui->Prop1Count = ui->txt_PropCount[0];
        ui->Prop3Count = ui->txt_PropCount[2];

        for (int i = 0; i < kSlotCount; ++i) {
          auto* director = AddDirector(root, i == 0 ? "AppearPlayables" : engine::Format("AppearPlayables{0}", i + 1),
                                       0.5);
          ui->appearPlayablesDirectors.emplace_back(director);
        }
        ui->AppearPlayables = ui->appearPlayablesDirectors[0];
        ui->AppearPlayables2 = ui->appearPlayablesDirectors[1];
        ui->AppearPlayables3 = ui->appearPlayablesDirectors[2];
        ui->DisappearPlayable = AddDirector(root, "DisappearPlayable", 0.3);

        auto* buttons = engine::GameObject::CreateUI("BtnRoot", &root);
        buttons->rectTransform()->SetSizeDelta({800, 160});
        buttons->rectTransform()->SetAnchoredPosition({0, -420});
        auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(40);
        row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        ui->BtnRoot = buttons;
        auto* adRoot = engine::GameObject::CreateUI("ADRoot", buttons);
        adRoot->rectTransform()->SetSizeDelta({360, 140});
        engine::Text* adCaption = nullptr;
        ui->Btn_AD = AddButton(*adRoot, "Btn_AD", "btn_orange", "", &adCaption);
        ui->Txt_DoubleReward = adCaption;
        ui->Btn_GetReward = AddButton(*buttons, "Btn_GetReward", "btn_green", "Collect", nullptr);
        ui->cardTranslateState.emplace_back(buttons);
      },
      true);
  // How the popup manager hands this window its record.
  ScriptsCode::Manager::WindowParamSetter<PropBoxUIParameter>::Set(
      [](engine::GameObject* go, const PropBoxUIParameter& parameter) {
        if (auto* box = go->GetComponent<PropBoxUI>()) box->InitWithData(parameter);
      });
  // The layer list and window list are read once at engine start; a
  // registration added after that is seen by the next start.
  if (auto windows = ZelmoCoreEx::UI_WindowRegisterData::getData()) {
    windows->AddNewAtomData(kWindowName, "reward box", kWindowName);
  }
}

}  // namespace Zelmo
