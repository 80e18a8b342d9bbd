/*
 * Shows the sign-in steps and plays the reward sequence after a claim. SetView copies the
 * manager's info into _data, and SetRewardInfo and RefreshUI draw from that copy. Either button
 * asks ShopManager for a step, and both callbacks meet in SuccSignIn, which reads the info again
 * and opens the reward, from the second step on by way of the PlayArrival coroutine.
 * OnRewardsShown then tells the other screens to update. Build creates the layout and fills the
 * lists that these methods index by step.
 */
#include "screens/main/ShopSignInView.h"

#include "core/message/MessageHandler.h"
#include "core/log/LogUtils.h"
#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "screens/ScreenData.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/framework/EUIPanelName.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ScriptsCode::PropData;
using ScriptsCode::Manager::ShopManager;
using ScriptsCode::Manager::ShopSignInInfo;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

// Gives null past the end of a list, which SetShown and the callers' tests then skip, so lists of
// different lengths can be walked with one index.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

float ShopSignInView::BarValue(int progress) {
  // The bar begins at the first step's middle, so reaching step 1 covers no distance. Progress 3
  // gives 2 * 0.33333334, about 0.67, and progress 4 fills the bar.
  return progress <= 1 ? 0.f : static_cast<float>(progress - 1) * kStepScale;
}

void ShopSignInView::Start() {
  engine::Ref<ShopSignInView> self(this);
  if (_btnSignIn) _btnSignIn->onClick.Add([self] {
    if (self) self->OnClickSignIn();
  });
  if (_btnWatchAd) _btnWatchAd->onClick.Add([self] {
    if (self) self->OnClickWatchAd();
  });
}

void ShopSignInView::SetView(const ShopSignInInfo* info) {
  if (!info) {
    LogUtils::LogWarning("[ShopSignInView] no sign-in info");
    return;
  }
  // Copied because the caller's info may be a local, as it is in ShopPanel::Init, while the
  // countdown and later refreshes need it long afterwards.
  _data = *info;
  // A closed sign-in hides the whole view; the parts are then left undrawn until a later SetView
  // finds it open.
  if (!ShopManager::Instance()->IsSignInOpen()) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  SetRewardInfo();
  RefreshUI();
}

void ShopSignInView::SetRewardInfo() {
  if (!_data) return;
  if (_cardPackImgs.empty()) {
    LogUtils::LogWarning("[ShopSignInView] no reward icons");
    return;
  }
  const auto& rewards = _data->RewardDatas;
  // Surplus rewards are merely reported: At yields null for their slots and the loop below passes
  // over them.
  if (rewards.size() > _cardPackImgs.size()) {
    engine::Debug::LogWarning(engine::Format("[ShopSignInView] {0} steps, {1} slots: the rest are not shown",
                                             rewards.size(), _cardPackImgs.size()));
  }
  auto& props = ScriptsCode::Manager::PropManager::Get();
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (auto* icon = At(_cardPackImgs, i)) icon->SetSprite(props.GetPropSprite(rewards[i]));
    if (auto* text = At(_cardPackTexts, i)) text->SetText(props.GetPropCountText(rewards[i], "x"));
  }
}

void ShopSignInView::RefreshUI() {
  if (!_data) return;
  const ShopSignInInfo& info = *_data;
  // The advertisement button needs both the manager's consent and an ad ready at this moment;
  // readiness is not asked again until the next refresh.
  SetShown(_btnWatchAd.get(), info.IsShowAdBtn && Brantle::AdManager::Instance()->HasRewardAd());
  SetShown(_btnSignIn.get(), info.IsShowSignInBtn);
  // Exact opposite of the line above, so the claim button and its greyed copy take turns.
  SetShown(_btnSignInUnuse.get(), !info.IsShowSignInBtn);
  if (_signInSlider) _signInSlider->SetValueWithoutNotify(BarValue(info.CurProgress));
  const size_t steps = std::max(_finishedObj.size(), _particals.size());
  for (size_t i = 0; i < steps; ++i) {
    // CurProgress counts collected steps while i starts at 0. With a progress of 2, steps 0 and 1
    // are marked finished and step 2 is highlighted; with 4 of 4, nothing is highlighted.
    SetShown(At(_finishedObj, i), static_cast<int>(i) < info.CurProgress);
    SetShown(At(_particals, i), static_cast<int>(i) == info.CurProgress);
  }
  // Restarting the second here and writing the text at once keeps a newly shown greyed button from
  // carrying an old caption until the next tick.
  timeCount = 0;
  RefreshCountdown();
}

void ShopSignInView::RefreshCountdown() {
  // The countdown is the greyed button's caption, so there is nothing to write while the claim
  // button is shown.
  if (!_data || !_txtCooldown || _data->IsShowSignInBtn) return;
  _txtCooldown->SetText(ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(
      _data->SignInBtnRefreshTime, {}, false, "finished"));
}

// Rewrites the text about once a second. Dropping the part beyond 1 does no harm, since the text
// is worked out from the refresh time and not from timeCount. The buttons themselves change in
// RefreshUI, not here.
void ShopSignInView::Update() {
  timeCount += engine::Time::deltaTime();
  if (timeCount < 1) return;
  timeCount = 0;
  RefreshCountdown();
}

void ShopSignInView::OnClickSignIn() {
  ScriptsCode::LogServer::TraceButtonClick("cardSign");
  engine::Ref<ShopSignInView> self(this);
  ShopManager::Instance()->SignIn([self] {
    if (self) self->SuccSignIn();
  });
}

void ShopSignInView::OnClickWatchAd() {
  engine::Ref<ShopSignInView> self(this);
  ShopManager::Instance()->AdSignIn([self] {
    if (self) self->SuccSignIn();
  });
}

void ShopSignInView::SuccSignIn() {
  // _data is a copy from before the claim, so the new progress has to be fetched from the manager.
  _data = ShopManager::Instance()->GetSignInInfo();
  const int progress = _data->CurProgress;
  ScriptsCode::LogServer::CardShopTrace(progress);
  // Sent before the range check and the animation, so the tab's red dot does not wait for either.
  MessageHandler::Dispatch(MessageType::UpdateMainUIRedTips, ScriptsCode::UI::ENavigationType::Shop);
  if (progress < 1 || progress > static_cast<int>(_data->RewardDatas.size())) {
    engine::Debug::LogError(engine::Format("[ShopSignInView] no reward for step {0}", progress));
    RefreshUI();
    return;
  }
  // Progress counts from 1 and the list from 0: progress 3 pays RewardDatas[2]. The check above
  // keeps the index inside the list.
  const PropData reward = _data->RewardDatas[static_cast<size_t>(progress - 1)];
  // The first step does not move the bar, as BarValue is 0 for it, so the reward opens at once
  // without the arrival sequence.
  if (progress < 2) {
    OpenReward(reward);
    RefreshUI();
    return;
  }
  // RefreshUI is left to the coroutine's end; called here, it would set the bar and the marks to
  // their final state before the animation.
  StartCoroutine(PlayArrival(reward, progress));
}

// Takes the reward by value so that it lives in the coroutine across the waits, whatever happens
// to _data meanwhile. With the default times the bar starts moving after 0.5 s, arrives at 1 s,
// and the reward opens at 1.5 s.
engine::Routine ShopSignInView::PlayArrival(PropData reward, int progress) {
  engine::Ref<ShopSignInView> self(this);
  co_await engine::WaitSeconds(_propgressDelay);
  screendata::PlaySound(screendata::Sounds().Sound_SignInProgressIncrease);
  if (engine::Ref<engine::Slider> slider = _signInSlider) {
    // The lambdas hold their own Ref to the slider and test it on use, and the tween is linked to
    // the view's object. It starts from the bar's current value.
    engine::TweenManager::To<float>([slider] { return slider ? slider->value() : 0.f; },
                                    [slider](float v) {
                                      if (slider) slider->SetValueWithoutNotify(v);
                                    },
                                    BarValue(progress), _duration)
        ->SetLink(gameObject());
  }
  // Waits as long as the tween runs, so the burst and the pop coincide with the bar's arrival.
  co_await engine::WaitSeconds(_duration);
  // These two lists have no entry for the first step, hence the shift by 2: progress 2 plays entry
  // 0, which belongs to the second step.
  const size_t arrived = static_cast<size_t>(progress - 2);
  if (auto* burst = At(_arriveParticals, arrived)) burst->Play();
  if (auto* pop = At(_cardPackAnis, arrived)) pop->Play();
  screendata::PlaySound(screendata::Sounds().Sound_SignInCardPackAni);
  co_await engine::WaitSeconds(_showPopDelay);
  // The view may be gone after the waits; the reward window and the refresh are then skipped.
  if (!self) co_return;
  OpenReward(reward);
  RefreshUI();
}

void ShopSignInView::OpenReward(const PropData& reward) {
  ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUIs({reward}, &ShopSignInView::OnRewardsShown, false);
}

// Static, so the popup's callback does not depend on the view still existing. The coin displays
// are told only now, after the reward; the shop message is the one ShopPanel answers with
// SetCoinCount.
void ShopSignInView::OnRewardsShown() {
  MessageHandler::Dispatch(MessageType::UpdateBgHomeCoinAndUnlimitedInfo);
  MessageHandler::Dispatch(MessageType::UpdateGameUICoinAndPropInfo);
  MessageHandler::Dispatch(MessageType::UpdateMainShopCoinInfo);
  // The main window or its home page may be absent, in which case no card guide is tried.
  auto* main = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<CanvasPanel_Main>(CanvasPanel_Main::NAME);
  if (main && main->Bg_Home) main->Bg_Home->TryShowCardGuide();
}

// ---- layout ------------------------------------------------------------------------------

namespace {

// A short pop of a step's icon as the bar reaches it.
std::shared_ptr<engine::AnimationClip> ArrivalClip() {
  auto clip = std::make_shared<engine::AnimationClip>("SignInArrive");
  clip->wrapMode = engine::WrapMode::Once;
  // Starts and ends at scale 1, so the icon is left at its normal size. It ends at 0.4 s, before
  // the default 0.5 s pause in PlayArrival runs out and the reward opens.
  clip->SetCurve("", "m_LocalScale.x", engine::AnimationCurve({{0, 1}, {0.15f, 1.35f}, {0.4f, 1}}));
  clip->SetCurve("", "m_LocalScale.y", engine::AnimationCurve({{0, 1}, {0.15f, 1.35f}, {0.4f, 1}}));
  return clip;
}

}  // namespace

ShopSignInView* ShopSignInView::Build(engine::GameObject* parent) {
  using namespace art;
  auto* root = Node(parent, "ShopSignInView", {0, -40}, {960, 940});
  auto* view = root->AddComponent<ShopSignInView>();
  engine::Text* title = nullptr;
  auto* card = Card(root, screendata::Text("shop_sign_in_title"), {960, 940}, &title);
  Label(card, "Hint", screendata::Text("shop_sign_in_hint"), 38, kInk, {0, 300}, {860, 60});

  // The bar runs from the first step's middle to the last one's.
  view->_signInSlider = Bar(card, "_signInSlider", {0, -60}, {660, 34}, {652, 26});

  auto clip = ArrivalClip();
  for (int i = 0; i < 4; ++i) {
    // Centres at -330, -110, 110 and 330 match the ends of the 660-wide bar and its thirds, so
    // BarValue stops right below a step. Changing the number of steps means changing the spacing,
    // the bar and kStepScale together.
    const float x = -330.f + 220.f * static_cast<float>(i);
    // Wider and taller than the slot that shares its centre, so it shows as a rim around it. It is
    // a child of the card, apart from the slot, and stays hidden until RefreshUI picks the next
    // step.
    auto* glow = Icon(card, engine::Format("Highlight{0}", i + 1), "glow", {x, 120}, {300, 300}, {1, 0.9f, 0.45f, 0.9f});
    glow->gameObject()->SetActive(false);
    view->_particals.emplace_back(glow->gameObject());
    auto* slot = Node(card, engine::Format("Step{0}", i + 1), {x, 120}, {190, 250});
    Paint(slot, "panel", kWhite);
    Label(slot, "Day", screendata::Text("shop_day_" + std::to_string(i + 1)), 36, kInk, {0, 92}, {180, 50});
    auto* icon = Picture(slot, "Icon", nullptr, {0, 6}, {112, 112});
    view->_cardPackImgs.emplace_back(icon);
    auto* count = Label(slot, "Count", "", 44, kInk, {0, -86}, {180, 56});
    view->_cardPackTexts.emplace_back(count);
    auto* done = Node(slot, "Finished", {0, 0}, {190, 250});
    Paint(done, "panel_dark", {1, 1, 1, 0.55f});
    auto* mark = Icon(done, "Mark", "circle", {0, 6}, {110, 110}, {0.25f, 0.7f, 0.36f, 1});
    Icon(mark->gameObject(), "Check", "icon_check", {0, 0}, {80, 80});
    done->SetActive(false);
    view->_finishedObj.emplace_back(done);
    // The first step gets no pop or burst because the bar never travels to it. PlayArrival's index
    // depends on this gap.
    if (i > 0) {
      auto* anim = icon->gameObject()->AddComponent<engine::Animation>();
      anim->playAutomatically = false;
      // The clip is shared by the icons and not copied; with automatic play off, it waits for
      // PlayArrival.
      anim->AddClip(clip, clip->name);
      anim->clip = clip;
      view->_cardPackAnis.emplace_back(anim);
      view->_arriveParticals.emplace_back(Sparkle(slot, "ArriveParticle", {0, 10}, 18));
    }
  }

  auto* buttons = Node(card, "Buttons", {0, -250}, {900, 160});
  auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
  // Three buttons sit in the row, but the claim button and its greyed copy are not shown together.
  // At most two are visible: 400 + 40 + 400 = 840, which fits the 900 width.
  row->SetSpacing(40);
  row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The group places the buttons without resizing them, so they keep the 400 by 150 given below.
  row->childControlWidth = row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  view->_btnSignIn = PillButton(buttons, "_btnSignIn", "btn_green", screendata::Text("shop_claim"), {0, 0}, {400, 150});
  engine::Text* cooldown = nullptr;
  view->_btnSignInUnuse =
      PillButton(buttons, "_btnSignInUnuse", "btn_gray", "", {0, 0}, {400, 150}, &cooldown, 52);
  // The greyed button's own caption serves as the countdown text, filled by RefreshCountdown.
  view->_txtCooldown = cooldown;
  engine::Text* adCaption = nullptr;
  view->_btnWatchAd =
      PillButton(buttons, "_btnWatchAd", "btn_orange", screendata::Text("shop_ad_step"), {0, 0}, {400, 150}, &adCaption, 44);
  Icon(view->_btnWatchAd->gameObject(), "Video", "icon_video", {-140, 4}, {80, 80});
  // Moves the caption right to make room for the video icon on the left.
  if (adCaption) adCaption->rectTransform()->SetAnchoredPosition({36, 0});
  // Starting state until the first SetView: claim button visible, the other two hidden.
  view->_btnSignInUnuse->gameObject()->SetActive(false);
  view->_btnWatchAd->gameObject()->SetActive(false);
  Label(card, "Note", screendata::Text("shop_sign_in_note"), 32, {0.4f, 0.44f, 0.55f, 1}, {0, -375}, {860, 50});
  return view;
}

}  // namespace Zelmo
