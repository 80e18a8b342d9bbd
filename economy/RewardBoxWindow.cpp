/*
 * The common body of the reward popups: it builds their layout and runs the show, fill,
 * advertisement and collect steps, while the derived window supplies the rewards, the box type and
 * the hooks. RunShowSequence locks the buttons, opens the box if there is one and then starts the
 * slot timeline together with the fill; the buttons wake when the timeline ends. Collecting plays
 * the disappear timeline, reports to the opener and closes. The timelines find their targets by
 * object path, so the names in BuildLayout, AddAppear and AddDisappear have to agree.
 */
#include "economy/RewardBoxWindow.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "core/detail/Convert.h"
#include "core/extensions/GameObjectExtension.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/rig/RigAnimExtension.h"
#include "core/rig/RigUtil.h"
#include "economy/FlyEffects.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Format.h"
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
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "services/ads/AdManager.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Window.h"

namespace Zelmo {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Extension::GameObjectExtension;
using ScriptsCode::Extension::RigAnimExtension;
using ScriptsCode::UI::EBoxType;
using ScriptsCode::UI::RigUtil;

// Saturating, so a large reward times the rate stops at the int limit instead of wrapping to a
// negative count.
int RewardBoxWindow::Multiplied(int count, int rate) { return core::detail::SaturatingMul(count, rate); }

void RewardBoxWindow::SetBtnEnable(bool enabled) {
  if (Btn_AD) Btn_AD->SetInteractable(enabled);
  if (Btn_GetReward) Btn_GetReward->SetInteractable(enabled);
}

void RewardBoxWindow::SetADBtnState(bool shown) {
  if (!Btn_AD || !Btn_AD->transform()->parent()) return;
  // The button's parent is switched, not the button, so the row keeps no empty place for it. The
  // rebuild then moves the remaining button to the centre at once.
  GameObjectExtension::SetActiveSafe(Btn_AD->transform()->parent()->gameObject(), shown);
  if (BtnRoot && BtnRoot->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(BtnRoot->rectTransform());
}

std::string RewardBoxWindow::SlotCountText(const PropData& reward, int multiple) {
  switch (reward.Type) {
    case PropType::CardPackage:
    // Packs and the no-ads marker show their icon alone; a number would say nothing there.
    case PropType::NoAd: return {};
    case PropType::UnlimitPower:
      // The count is multiplied before it becomes a time text, so the label shows the total
      // duration.
      return ScriptsCode::Manager::FlyEffects::GetUnlimiteTimeText(Multiplied(reward.Count, multiple));
    default: return std::to_string(Multiplied(reward.Count, multiple));
  }
}

void RewardBoxWindow::RefreshSlotCounts(int multiple) {
  const auto& rewards = ShownRewards();
  // Stops at the shorter list, so rewards without a slot are passed over.
  for (size_t i = 0; i < rewards.size() && i < txt_PropCount.size(); ++i) {
    if (txt_PropCount[i]) txt_PropCount[i]->SetText(CountText(rewards[i], multiple));
  }
}

void RewardBoxWindow::RunShowSequence() {
  // Locked from the start so that nothing can be collected before it is seen. PlayAppearAndFill
  // unlocks the buttons again on both of its paths.
  SetBtnEnable(false);
  const auto& sounds = RewardFeedback::Sounds();
  const size_t n = ShownRewards().size();
  const EBoxType boxType = ShownBoxType();
  if (boxType != EBoxType::None) {
    RewardFeedback::PlaySound(sounds.Sound_OpenBox);
  } else {
    // Two and three rewards have sounds of their own; any other number, including none or four,
    // takes the single-reward sound.
    RewardFeedback::PlaySound(n == 3 ? sounds.Sound_CommonReward3
                                     : (n == 2 ? sounds.Sound_CommonReward2 : sounds.Sound_CommonReward1));
  }
  if (boxType == EBoxType::None) {
    if (OpenBoxRigAnim) GameObjectExtension::SetActiveSafe(OpenBoxRigAnim->gameObject(), false);
    PlayAppearAndFill();
    return;
  }
  if (OpenBoxRigAnim) {
    GameObjectExtension::SetActiveSafe(OpenBoxRigAnim->gameObject(), true);
    OpenBoxRig(boxType);
  }
  // Runs even when there is no rig to animate, so OnBoxOpened is still called after the same delay
  // and the opener's box action is not skipped.
  StartCoroutine(OpenBoxThenShow());
}

void RewardBoxWindow::OpenBoxRig(EBoxType boxType) {
  RigUtil::InitRig(OpenBoxRigAnim.get(), true);
  RigUtil::ClearRig(OpenBoxRigAnim.get(), 0);
  RigUtil::PlayRig(OpenBoxRigAnim.get(), 0, BoxOpenName(), false);
  // The skin is looked up by the enum's text, so the names of EBoxType values and the skeleton's
  // skins must stay the same.
  RigUtil::ChangeSkin(OpenBoxRigAnim.get(), engine::EnumToString(boxType));
  // Advancing by zero applies the new animation and skin now, so the first frame drawn does not
  // show the previous pose.
  OpenBoxRigAnim->Update(0);
}

engine::Routine RewardBoxWindow::OpenBoxThenShow() {
  // A fixed delay, not the end of the opening animation. If the animation's length changes, this
  // value has to follow.
  co_await engine::WaitSeconds(delayTime_ShowProp);
  OnBoxOpened();
  PlayAppearAndFill();
}

void RewardBoxWindow::PlayAppearAndFill() {
  const size_t n = ShownRewards().size();
  // The timeline for n rewards sits at index n - 1: three rewards use index 2. No rewards, or more
  // than there are timelines, gives null and takes the branch that unlocks at once.
  engine::PlayableDirector* appear =
      n >= 1 && n <= appearPlayablesDirectors.size() ? appearPlayablesDirectors[n - 1].get() : nullptr;
  if (appear) {
    // The timeline may end after the window is gone, so the callback tests its reference before
    // unlocking.
    engine::Ref<RewardBoxWindow> self(this);
    RigAnimExtension::Play(appear, engine::Action<>([self] {
                             if (self) self->SetBtnEnable(true);
                           }));
  } else {
    // No close button: without a timeline for this count the player would be stuck.
    engine::Debug::LogWarning(engine::Format("[{0}] no appear timeline for {1} rewards", GetWindowName(), n));
    SetBtnEnable(true);
  }
  // Starts alongside the timeline. The slots are hidden right away and come back one frame later
  // with their icons set.
  StartCoroutine(FillSlots());
}

engine::Routine RewardBoxWindow::FillSlots() {
  for (auto& root : propRoots) {
    if (root) root->SetActive(false);
  }
  // Asked at fill time, not when the template is built, because whether an advertisement is ready
  // changes from one show to the next.
  const bool showAd = ShowAdButton();
  if (Btn_AD && Btn_AD->transform()->parent()) {
    GameObjectExtension::SetActiveSafe(Btn_AD->transform()->parent()->gameObject(), showAd);
  }
  for (auto& fit : uiImageAutoSizes) {
    if (fit) fit->SetFitSize();
  }
  co_await engine::NextFrame();
  auto& props = ScriptsCode::Manager::PropManager::Get();
  // Fetched after the wait, so a record replaced during that frame is the one drawn.
  const auto& rewards = ShownRewards();
  // Slots past the last reward stay hidden, and rewards past the last icon are not drawn. Text and
  // root have bounds checks of their own.
  for (size_t i = 0; i < rewards.size() && i < icons_Prop.size(); ++i) {
    const PropData& reward = rewards[i];
    if (icons_Prop[i]) icons_Prop[i]->SetSprite(props.GetPropSprite(reward));
    if (i < txt_PropCount.size() && txt_PropCount[i]) txt_PropCount[i]->SetText(CountText(reward, 1));
    if (i < propRoots.size() && propRoots[i]) propRoots[i]->SetActive(true);
  }
}

void RewardBoxWindow::PlayDisappear(engine::Action<> finish) {
  SetBtnEnable(false);
  // finish runs on both paths, after the timeline or immediately without one, so closing does not
  // depend on the template having a timeline.
  if (DisappearPlayable) {
    RigAnimExtension::Play(DisappearPlayable.get(), std::move(finish));
  } else {
    finish.Invoke();
  }
}

void RewardBoxWindow::ClearBoxParts() {
  OpenBoxRigAnim = nullptr;
  BtnRoot = nullptr;
  Btn_AD = nullptr;
  Btn_GetReward = nullptr;
  DisappearPlayable = nullptr;
}

void RewardBoxWindow::CollectAndClose(engine::Action<bool> closeAction) {
  engine::Ref<RewardBoxWindow> self(this);
  PlayDisappear(engine::Action<>([self, closeAction] {
    if (!self) return;
    // The opener hears first, while the window still exists and its watched flag can be read;
    // Close comes last.
    closeAction.Invoke(self->isWatchedAd);
    self->Close(true);
  }));
}

void RewardBoxWindow::ShowAdDouble(int rate, bool skipCardPacks) {
  // With no advertisement ready the button stays, so the player can try again.
  auto* ads = Brantle::AdManager::Instance();
  // Hidden at once so it cannot be pressed twice.
  if (ads->HasRewardAd()) SetADBtnState(false);
  engine::Ref<RewardBoxWindow> self(this);
  // A copy, because the video can outlast the window and its record. The grant below must not read
  // from either.
  const std::vector<PropData> rewards = ShownRewards();
  std::function<void()> success = [self, rewards, rate, skipCardPacks] {
    // The extra share is the player's even when the popup is gone.
    auto& props = ScriptsCode::Manager::PropManager::Get();
    for (const PropData& reward : rewards) {
      if (skipCardPacks && reward.Type == PropType::CardPackage) continue;
      // The first share was granted before the popup opened, so only rate - 1 shares are added: 50
      // coins at a rate of 2 bring 50 more, at 3 they bring 100. AddProp caps lives and adds
      // unlimited time as usual.
      props.AddProp(reward.Type, Multiplied(reward.Count, rate - 1), ScriptsCode::GameEnum::EFromPlace::ADDouble);
    }
    // Only the redraw depends on the window; the grant above has already happened.
    if (self) self->OnAdDoubled();
  };
  ads->ShowRewardVideo(Brantle::RewardAdPosition::LevelFinishBoxReward, std::move(success), {});
}

// ---- layout -----------------------------------------------------------------------------

namespace {

constexpr const char* kBoxSkeleton = "Spine/RewardBox";
// Also the number of appear timelines, one for each count from 1 to 4. PropBoxUI's template reads
// slots and timelines up to index 2, so this cannot go below 3.
constexpr int kSlotCount = 4;

constexpr float kSlotPop = 0.3f;     // one slot's pop
constexpr float kSlotStagger = 0.1f;  // between two slots' pops

// The appear timeline for n rewards: the slots pop up one after another (the
// buttons wake when it ends).
engine::PlayableDirector* AddAppear(engine::GameObject& root, const std::string& name, int n) {
  std::vector<art::Curve> curves;
  for (int k = 0; k < n; ++k) {
    // Each slot is held at scale 0 until its turn. The third (k = 2) starts at 0.2, overshoots to
    // 1.18 at 0.395 and settles at 0.5 seconds.
    const float at = kSlotStagger * static_cast<float>(k);
    art::AddScale(curves, engine::Format("Props/Prop{0}", k + 1),
                  {{0, 0}, {at, 0}, {at + kSlotPop * 0.65f, 1.18f}, {at + kSlotPop, 1}});
  }
  // The length is the last slot's start plus one pop: for n = 3, 0.2 + 0.3 = 0.5, just when that
  // slot settles. The buttons wake at this moment.
  return art::Director(&root, name, kSlotStagger * static_cast<float>(n - 1) + kSlotPop, {}, nullptr, curves);
}

// Collecting: the box, the slots and the buttons shrink away, the card and
// the backdrop fade.
engine::PlayableDirector* AddDisappear(engine::GameObject& root) {
  std::vector<art::Curve> curves;
  // Each part swells to 1.06 before it shrinks to nothing. All last keys lie at 0.3, the length
  // given to the director below, so the two change together.
  for (const char* part : {"OpenBoxRigAnim", "Props", "BtnRoot"}) art::AddScale(curves, part, {{0, 1}, {0.1f, 1.06f}, {0.3f, 0}});
  art::AddScale(curves, "Panel", {{0, 1}, {0.1f, 1.04f}, {0.3f, 0.7f}});
  curves.push_back({"Panel", "CanvasGroup.m_Alpha", {{0, 1}, {0.1f, 1}, {0.3f, 0}}});
  curves.push_back({"Bg", "CanvasGroup.m_Alpha", {{0, 1}, {0.3f, 0}}});
  return art::Director(&root, "DisappearPlayable", 0.3, {}, nullptr, curves);
}

engine::Button* AddButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                          const std::string& caption, engine::Text** label) {
  auto* go = engine::GameObject::CreateUI(name, &parent);
  go->rectTransform()->SetSizeDelta({360, 140});
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(ScriptsCode::Manager::PropManager::kAtlas,
                                                                           sprite));
  image->SetType(engine::Image::Type::Sliced);
  // The image is what receives the press for the button, so it has to be a raycast target.
  image->SetRaycastTarget(true);
  auto* button = go->AddComponent<engine::Button>();
  auto* textGo = engine::GameObject::CreateUI("Text", go);
  textGo->rectTransform()->StretchToParent();
  auto* text = textGo->AddComponent<engine::Text>();
  text->SetFontSize(44);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetText(caption);
  // The caption's text is handed back only when the caller wants to change it later, as with the
  // advertisement button.
  if (label) *label = text;
  return button;
}

}  // namespace

void RewardBoxWindow::WindowCanvas(engine::GameObject& root, const std::string& layer) {
  root.rectTransform()->StretchToParent();
  root.AddComponent<engine::Canvas>();
  // The sizes and positions in this layout are units of a 1080 by 1920 screen, which the scaler
  // fits to the real one.
  engine::CanvasScaler::AddFitting(root, {1080, 1920});
  root.AddComponent<engine::GraphicRaycaster>();
  root.AddComponent<ZelmoCoreEx::UI_Window>()->registerLayerName_ = layer;
}

RewardBoxWindow::Layout RewardBoxWindow::BuildLayout(engine::GameObject& root, RewardBoxWindow& ui,
                                                     engine::Vector2 cardSize, float cardY, float slotsY,
                                                     float buttonsY) {
  engine::SkeletonData::RegisterAssetKind();
  Layout layout;

  auto* dim = engine::GameObject::CreateUI("Bg", &root);
  dim->rectTransform()->StretchToParent();
  auto* dimImage = dim->AddComponent<engine::Image>();
  dimImage->SetColor({0, 0, 0, 0.85f});
  // The dim layer covers the whole screen and takes the touches, so what lies beneath the popup
  // cannot be pressed.
  dimImage->SetRaycastTarget(true);
  art::EnterWith(dim, art::kDimEnter);

  // The rewards and buttons sit on a card of their own, the box above it.
  auto* panel = engine::GameObject::CreateUI("Panel", &root);
  panel->rectTransform()->SetSizeDelta(cardSize);
  panel->rectTransform()->SetAnchoredPosition({0, cardY});
  auto* panelImage = panel->AddComponent<engine::Image>();
  panelImage->SetSprite(
      GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(ScriptsCode::Manager::PropManager::kAtlas, "panel_dark"));
  panelImage->SetType(engine::Image::Type::Sliced);
  panelImage->SetRaycastTarget(false);
  art::EnterWith(panel, art::kWindowEnter);
  layout.card = panel;

  auto* box = engine::GameObject::CreateUI("OpenBoxRigAnim", &root);
  // 170 above the card's top edge: for a card 680 high at -130 that is -130 + 340 + 170 = 380. The
  // box thus follows the card when a window picks another size.
  box->rectTransform()->SetAnchoredPosition({0, cardY + cardSize.y / 2 + 170});
  auto* rig = box->AddComponent<engine::SkeletonGraphic>();
  rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kBoxSkeleton));
  ui.OpenBoxRigAnim = rig;

  auto* props = engine::GameObject::CreateUI("Props", &root);
  props->rectTransform()->SetSizeDelta({900, 260});
  props->rectTransform()->SetAnchoredPosition({0, slotsY});
  // The shown slots sit centred, however many rewards there are.
  auto* slots = props->AddComponent<engine::HorizontalLayoutGroup>();
  slots->SetSpacing(20);
  slots->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The row only places its slots and does not resize them, so each keeps its 200 by 240.
  slots->childControlWidth = slots->childControlHeight = false;
  slots->childForceExpandWidth = slots->childForceExpandHeight = false;
  // The four lists grow in step, so one index means the same slot in all of them. The names Prop1
  // to Prop4 are the paths AddAppear animates.
  for (int i = 0; i < kSlotCount; ++i) {
    auto* slot = engine::GameObject::CreateUI(engine::Format("Prop{0}", i + 1), props);
    slot->rectTransform()->SetSizeDelta({200, 240});
    // Gives -330, -110, 110 and 330: a step of 220 is the slot's width of 200 plus the row's
    // spacing of 20, centred on zero.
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
    // Hidden until FillSlots has a reward for it, so a slot without one takes no room in the row.
    slot->SetActive(false);
    ui.propRoots.emplace_back(slot);
    ui.icons_Prop.emplace_back(icon);
    ui.txt_PropCount.emplace_back(count);
    ui.uiImageAutoSizes.emplace_back(fit);
  }

  for (int i = 0; i < kSlotCount; ++i) {
    // Built in order of reward count, since PlayAppearAndFill finds the timeline by position. The
    // first name carries no number; the others end in 2 to 4.
    auto* director = AddAppear(root, i == 0 ? "AppearPlayables" : engine::Format("AppearPlayables{0}", i + 1), i + 1);
    ui.appearPlayablesDirectors.emplace_back(director);
  }
  ui.DisappearPlayable = AddDisappear(root);

  auto* buttons = engine::GameObject::CreateUI("BtnRoot", &root);
  buttons->rectTransform()->SetSizeDelta({800, 160});
  buttons->rectTransform()->SetAnchoredPosition({0, buttonsY});
  auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
  row->SetSpacing(40);
  row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  ui.BtnRoot = buttons;
  // A holder around the button, because SetADBtnState and FillSlots switch the button's parent.
  // Putting the button straight into the row would make them hide the whole row.
  auto* adRoot = engine::GameObject::CreateUI("ADRoot", buttons);
  adRoot->rectTransform()->SetSizeDelta({360, 140});
  // Shown by the slots' fill when it has something to offer, not during the box's opening.
  adRoot->SetActive(false);
  layout.adRoot = adRoot;
  // Left without a caption, as the text depends on the rate in the record. The derived window
  // writes it through adCaption.
  ui.Btn_AD = AddButton(*adRoot, "Btn_AD", "btn_orange", "", &layout.adCaption);
  ui.Btn_GetReward = AddButton(*buttons, "Btn_GetReward", "btn_green", "Collect", nullptr);
  return layout;
}

}  // namespace Zelmo
