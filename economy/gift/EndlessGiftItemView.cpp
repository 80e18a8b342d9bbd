/*
 * Fills one gift slot from its data and turns presses into a claim or a contents tip. The template
 * builds the widgets and wires the fields, Init stores the window and calls Refresh, and Refresh
 * can run again when the slot takes another gift. A press on an unlocked gift goes to
 * EndlessGiftManager, whose DoingAni flag holds claims back while it is set. The Play methods
 * start one step each and return its length at once, leaving the waiting and the order to their
 * caller.
 */
#include "economy/gift/EndlessGiftItemView.h"

#include <algorithm>

#include "core/extensions/UIImageAutoSize.h"
#include "core/rig/RigUtil.h"
#include "core/util/GameUtil.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "economy/gift/EndlessGiftManager.h"
#include "economy/gift/EndlessGiftUI.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameLanguageConfigs.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "runtime/assets/GameResourceManager.h"
#include "ui/art/Art.h"
#include "ui/toast/ToastPanelUI.h"

namespace Zelmo {

using ScriptsCode::Common::GameUtil;
using ScriptsCode::UI::RigUtil;

namespace {

EndlessGiftManager* Gifts() { return GameManager::Instance()->EndlessGiftManager.get(); }

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

constexpr const char* kTeachAtlas = "Atlas/Teach";
constexpr const char* kUnlockSkeleton = "Spine/EndlessGiftLock";

}  // namespace

// The listeners capture a Ref and test it on each press, so a press arriving after the slot is
// gone does nothing.
void EndlessGiftItemView::Awake() {
  engine::Ref<EndlessGiftItemView> self(this);
  if (_buyBtn) _buyBtn->onClick.Add([self] {
    if (self) self->OnClickBuy();
  });
  for (const auto& button : {_boxInfoBtn, _boxBtn}) {
    if (button) button->onClick.Add([self] {
      if (self) self->OnClickBox();
    });
  }
}

void EndlessGiftItemView::Init(EndlessGiftUI* ui, std::shared_ptr<EndlessGiftItemData> data) {
  _ui = ui;
  Refresh(std::move(data));
}

// Null data is stored and the widgets stay as they were; both click handlers then return early
// because _data is null.
void EndlessGiftItemView::Refresh(std::shared_ptr<EndlessGiftItemData> data) {
  _data = std::move(data);
  if (!_data) return;
  const bool prop = _data->RewardType == EEndlessRewardType::Prop;
  const bool box = IsBoxReward(_data->RewardType);
  auto& props = ScriptsCode::Manager::PropManager::Get();
  if (prop && !_data->RewardData.empty()) {
    const ScriptsCode::PropData& first = _data->RewardData.front();
    if (_rewardIcon) _rewardIcon->SetSprite(props.GetPropSprite(first));
    if (_rewardText) _rewardText->SetText(props.GetPropCountText(first, "x"));
    if (_rewardIconSize) _rewardIconSize->SetFitSize();
  } else if (box) {
    const EndlessGiftManager* gifts = Gifts();
    const EndlessGiftConfig* config = gifts ? gifts->config() : nullptr;
    // Box reward types are numbered from 2 and the pictures from 0, so type 2 takes BoxImgName[0]
    // and type 3 takes BoxImgName[1]. A value below 2 would wrap to a huge size_t and fail the
    // bounds check.
    const size_t at = static_cast<size_t>(static_cast<int>(_data->RewardType) - 2);
    if (config && at < config->BoxImgName.size() && _boxRewardIcon) {
      _boxRewardIcon->SetSprite(GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(kTeachAtlas,
                                                                                        config->BoxImgName[at]));
    }
    if (_boxRewardIconSize) _boxRewardIconSize->SetFitSize();
  }
  const bool locked = _data->State == EEndlessGiftItemState::Lock;
  // PlayUnlock leaves the rig in its open animation, so a slot that is locked again has the track
  // cleared and the skeleton put back in its setup pose before the lock is shown.
  if (locked && _unlockRig) {
    RigUtil::ClearRig(_unlockRig.get(), 0);
    if (auto* skeleton = _unlockRig->skeleton()) skeleton->SetToSetupPose();
  }
  Show(_lockObj, locked);
  Show(_freeObj, _data->GType == EEndlessGiftItemType::Free);
  Show(_adIconObj, _data->GType == EEndlessGiftItemType::Video);
  if (_boxInfoBtn) _boxInfoBtn->gameObject()->SetActive(box);
  // In the template this button shares its object with the box picture, so the component is
  // switched and not the object.
  if (_boxBtn) _boxBtn->SetEnabled(box);
  Show(_boxRewardObj, !prop);
  Show(_rewardObj, prop);
  Show(_redDot, _data->IsShowRedDot);
}

void EndlessGiftItemView::OnClickBuy() {
  EndlessGiftManager* gifts = Gifts();
  if (!_data || !gifts) return;
  // A free gift skips the network check; the others stop here when the check answers true, even
  // while still locked.
  if (_data->GType != EEndlessGiftItemType::Free && GameUtil::TryShowNoNetworkTips()) return;
  if (gifts->DoingAni) return;
  if (_data->State == EEndlessGiftItemState::Unlock) {
    gifts->TryGetGift();
    return;
  }
  std::string notice = "Claim previous offer to unlock";
  if (auto* hub = GameResourceManager::I(); hub && hub->GameCommonConfigs) {
    notice = hub->GameCommonConfigs->GameLanguageConfigs.cantGetEndlessGiftNotice;
  }
  ToastPanelUI::Show(notice, notice);
  if (_lockAni) _lockAni->Play(_stilllockAniName1);
}

void EndlessGiftItemView::OnClickBox() {
  if (!_data) return;
  if (!_ui) {
    engine::Debug::Log("[EndlessGiftItemView] no window for the tip");
    return;
  }
  _ui->ShowTips(_data->RewardData, _tipsObj ? _tipsObj->transform() : transform());
}

// The dot goes and the sound plays even when there is no clip; the 0 returned then lets a caller
// go on without waiting. The template's clip has its last key at 0.5 s.
float EndlessGiftItemView::PlayBuySuccess() {
  Show(_redDot, false);
  RewardFeedback::PlaySound(RewardFeedback::Sounds().Sound_EndlessGiftSuccBuyAni);
  if (!_itemBuySuccAni || !_itemBuySuccAni->Play(_buySuccAniName)) return 0;
  return GameUtil::GetClipLength(*_itemBuySuccAni, _buySuccAniName);
}

float EndlessGiftItemView::PlayEffect() {
  if (!_effect) return 0;
  _effect->Play();
  return _effect->main.duration;
}

// Track 0 is cleared first so that the animation starts afresh, played once without looping. The
// length comes from the skeleton asset, so a missing asset gives 0, though the sound has already
// been asked for.
float EndlessGiftItemView::PlayUnlock() {
  RewardFeedback::PlaySound(RewardFeedback::Sounds().Sound_EndlessGiftSmallLockUnlockAni);
  if (!_unlockRig || !_unlockRig->skeletonDataAsset) return 0;
  RigUtil::ClearRig(_unlockRig.get(), 0);
  if (!RigUtil::PlayRig(_unlockRig.get(), 0, _unlockRigName, false)) return 0;
  return _unlockRig->skeletonDataAsset->AnimationDuration(_unlockRigName);
}

// The template's opening clip ends with Body at scale 0, so a slot reused for the next gift would
// stay invisible without this. The rewind brings back the first frame, at scale 1, before the
// animation is stopped.
void EndlessGiftItemView::RewindBuySuccess() {
  if (!_itemBuySuccAni) return;
  GameUtil::RestartAnimationToFirstFrame(*_itemBuySuccAni, _buySuccAniName);
  _itemBuySuccAni->Stop();
}

// ---- template -----------------------------------------------------------------------

namespace {

// The same keys drive x and y, so the node keeps its proportions. The path is looked up from the
// object that holds the Animation.
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, const std::string& path,
                                                 std::vector<engine::Keyframe> keys) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve(path, "m_LocalScale.x", engine::AnimationCurve(keys));
  clip->SetCurve(path, "m_LocalScale.y", engine::AnimationCurve(keys));
  clip->wrapMode = engine::WrapMode::Once;
  return clip;
}

}  // namespace

void EndlessGiftItemView::RegisterTemplate() {
  // Comes before the template, whose builder loads the padlock as SkeletonData.
  engine::SkeletonData::RegisterAssetKind();
  engine::Templates::Register(
      EndlessGiftUI::kItemTemplate,
      [](engine::GameObject& root) {
        using namespace art;
        root.rectTransform()->SetSizeDelta({460, 190});
        auto* view = root.AddComponent<EndlessGiftItemView>();
        // Everything that pops open when the gift is claimed sits on Body.
        auto* body = Node(&root, "Body", {0, 0}, {460, 190});
        Paint(body, "card", kWhite);

        auto* reward = Node(body, "Reward", {-110, 6}, {200, 170});
        view->_rewardObj = reward;
        view->_rewardIcon = Icon(reward, "Icon", "icon_Gold", {0, 16}, {110, 110});
        view->_rewardIconSize = view->_rewardIcon->gameObject()->AddComponent<UIImageAutoSize>();
        view->_rewardIconSize->size = {110, 110};
        view->_rewardText = Label(reward, "Count", "", 40, kInk, {0, -62}, {200, 50});

        auto* boxReward = Node(body, "BoxReward", {-110, 0}, {200, 170});
        view->_boxRewardObj = boxReward;
        view->_boxRewardIcon = Picture(boxReward, "Icon", nullptr, {0, 0}, {150, 150});
        view->_boxRewardIconSize = view->_boxRewardIcon->gameObject()->AddComponent<UIImageAutoSize>();
        view->_boxRewardIconSize->size = {150, 150};
        view->_boxRewardIcon->SetRaycastTarget(true);
        view->_boxBtn = view->_boxRewardIcon->gameObject()->AddComponent<engine::Button>();
        view->_boxInfoBtn = PillButton(boxReward, "BoxInfo", "btn_blue", "i", {-82, 62}, {56, 56}, nullptr, 34);
        view->_tipsObj = Node(body, "TipsAnchor", {-110, 120}, {10, 10});

        // The caption is empty because the Free label and the AdIcon row below stand in for it;
        // Refresh shows the one that fits the gift's type.
        view->_buyBtn = PillButton(body, "BuyBtn", "btn_green", "", {105, 0}, {210, 96}, nullptr, 40);
        auto* free = Label(view->_buyBtn->gameObject(), "Free", engine::Localization::Get("endless_gift_free"), 40,
                           kWhite, {0, 3}, {200, 80});
        view->_freeObj = free->gameObject();
        auto* ad = Node(view->_buyBtn->gameObject(), "AdIcon", {0, 0}, {200, 90});
        Picture(ad, "Icon", AtlasSprite("Atlas/Task", "task_ad"), {-58, 2}, {64, 64});
        Label(ad, "Text", engine::Localization::Get("endless_gift_watch"), 36, kWhite, {28, 3}, {130, 80});
        view->_adIconObj = ad;

        // The lock: a veil over the slot and a padlock over the claim button.
        auto* lock = Stretch(body, "Lock");
        Paint(lock, "card", {0.2f, 0.25f, 0.36f, 0.55f});
        auto* padlock = Node(lock, "Padlock", {105, -10}, {120, 120});
        auto* rig = padlock->AddComponent<engine::SkeletonGraphic>();
        rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kUnlockSkeleton));
        view->_unlockRig = rig;
        view->_lockObj = lock;
        auto shake = std::make_shared<engine::AnimationClip>("lock");
        // The swing goes through 14, -14, 9 and -6 degrees and is back at 0 by 0.38 s, so the
        // padlock ends upright. The path spells the node names from the root down, so renaming
        // Body, Lock or Padlock would break it.
        shake->SetCurve("Body/Lock/Padlock", "localEulerAngles.z",
                        engine::AnimationCurve({{0, 0}, {0.06f, 14}, {0.14f, -14}, {0.22f, 9}, {0.3f, -6}, {0.38f, 0}}));
        shake->wrapMode = engine::WrapMode::Once;

        auto* dot = Icon(body, "RedDot", "dot", {214, 80}, {46, 46}, kRed);
        view->_redDot = dot->gameObject();

        // A child of the root and not of Body, so the burst keeps its size while Body shrinks to
        // 0.
        auto* effectGo = Node(&root, "Effect", {0, 0}, {40, 40});
        auto* effect = effectGo->AddComponent<engine::ParticleSystem>();
        effect->main.duration = 0.45f;
        effect->main.loop = false;
        effect->main.playOnAwake = false;
        effect->main.startLifetime = 0.45f;
        effect->main.startSpeed = engine::MinMax(260, 520);
        effect->main.startSize = engine::MinMax(14, 30);
        effect->main.startColor = engine::Color{1.0f, 0.84f, 0.3f, 1};
        // No steady stream: the burst below is the only source of particles.
        effect->emission.rateOverTime = 0;
        effect->emission.bursts.push_back(engine::ParticleBurst{0, 28, 1, 0.01f});
        view->_effect = effect;

        // Sits on the root because both clips' paths start at Body. One component holds both
        // clips, under names that must match the defaults of _stilllockAniName1 and
        // _buySuccAniName.
        auto* animation = root.AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        animation->AddClip(shake, "lock");
        // The claimed gift swells, then closes up to nothing: its slot is left for the chain to fill.
        animation->AddClip(ScaleClip("GoldenGiftOpen", "Body", {{0, 1}, {0.18f, 1.12f}, {0.3f, 1.06f}, {0.5f, 0}}),
                           "GoldenGiftOpen");
        view->_lockAni = animation;
        view->_itemBuySuccAni = animation;
      },
      true);
}

}  // namespace Zelmo
