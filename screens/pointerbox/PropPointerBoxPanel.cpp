/*
 * Runs a gift box window: the box opens, the gifts fly out, and a swinging pointer offers a
 * multiple for watching a video. Init connects buttons and pointer, records the original colours
 * and calls OnShow, which resets the widgets and starts PlayShowAnimation; that sequence reveals
 * gifts, particles, buttons and pointer in turn. Pointer reports update currentSelectIndex and
 * RewardMultiple, which OnRewardBtnClick uses for the highlight and the payout. Collect and
 * Continue both end in ClosePanel, where closing_ blocks a second close. Delayed work holds a Ref
 * to the panel and tests it before use.
 */
#include "screens/pointerbox/PropPointerBoxPanel.h"

#include "core/rig/RigUtil.h"
#include "economy/PropManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "runtime/audio/VibrateManager.h"
#include "screens/GameUIHelper.h"
#include "screens/ScreenData.h"
#include "screens/pointerbox/PointerComponent.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"

namespace Zelmo {

using ScriptsCode::PropData;
using ScriptsCode::Manager::GameUIHelper;

namespace {

bool AdReady() { return Brantle::AdManager::Instance()->HasRewardAd(); }

void Shown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

template <class C>
void Shown(const engine::Ref<C>& c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace


void PropPointerBoxPanel::Init() {
  UI_WindowBase::Init();
  engine::Ref<PropPointerBoxPanel> self(this);
  auto bind = [self](const engine::Ref<engine::Button>& button, void (PropPointerBoxPanel::*handler)()) {
    if (button) button->onClick.Add([self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  bind(Btn_Collect, &PropPointerBoxPanel::OnCollectBtnClick);
  bind(Btn_Continue, &PropPointerBoxPanel::OneClickContinueBtn);
  bind(RewardBtnBtn, &PropPointerBoxPanel::OnRewardBtnClick);
  // Both advertisement buttons lead to one handler; OnShow shows at most one of them, by layout
  // variant.
  bind(rewardBtn_AB, &PropPointerBoxPanel::OnRewardBtnClick);
  if (boxRig) ScriptsCode::UI::RigUtil::InitRig(boxRig.get(), true);
  // Also used for the two-gift counts, which have no default colour of their own.
  if (singleGiftCount) countTextColor_default = singleGiftCount->color();
  if (pointerComponent) {
    pointerComponent->selectAction = [self](int index) {
      if (self) self->OnSelectPointer(index);
    };
  }
  // Must precede OnShow, whose Restore writes these colours back.
  pointercells::Capture(*this);
  OnShow();
}

void PropPointerBoxPanel::OnShow() {
  UI_WindowBase::OnShow();
  isShowPointer = false;
  if (pointerComponent) pointerComponent->isHide = false;
  for (auto& effect : effects_OnWatchAD) Shown(effect.get(), true);
  pointercells::ShowOnly(*this, 0);
  RewardMultiple = -1;
  const int variant = param.ui_gameend_box_type;
  for (auto& go : AB_1) Shown(go.get(), variant == 1);
  for (auto& go : AB_2) Shown(go.get(), variant == 2);
  for (auto& text : multipleCountText) {
    if (text) text->SetText(engine::Format("{0}", RewardMultiple));
  }
  if (TitleText) TitleText->SetText(param.Title);
  Shown(boxRig, false);
  Shown(singleGift.get(), false);
  Shown(twoGifts.get(), false);
  for (auto& mark : doubleRewardMarks) Shown(mark.get(), false);
  auto& props = ScriptsCode::Manager::PropManager::Get();
  if (singleGiftCount) singleGiftCount->SetColor(countTextColor_default);
  for (auto& count : twoGiftCounts) {
    if (count) count->SetColor(countTextColor_default);
  }
  const auto& gifts = param.Gifts;
  // One gift has its own layout; other counts use the two-gift layout, where the loop stops at the
  // icons available.
  if (gifts.size() == 1) {
    if (singleGiftIcon) singleGiftIcon->SetSprite(props.GetPropSprite(gifts[0]));
  } else {
    for (size_t i = 0; i < gifts.size() && i < twoGiftIcons.size(); ++i) {
      if (twoGiftIcons[i]) twoGiftIcons[i]->SetSprite(props.GetPropSprite(gifts[i]));
    }
  }
  SetCounts(1);
  Shown(btnArea.get(), false);
  Shown(pointerComponent, false);
  Shown(Btn_Collect, true);
  Shown(Btn_Continue, false);
  if (content) content->SetAlpha(1);
  // Needs a ready video and a gift count other than 3; the variant then decides which button
  // carries the offer, and a variant other than 1 or 2 shows neither.
  const bool offer = AdReady() && gifts.size() != 3;
  Shown(RewardBtnBtn, offer && variant == 1);
  Shown(rewardBtn_AB, offer && variant == 2);
  if (offer) ScriptsCode::LogServer::TraceButtonShow("PropBoxRewardButton");
  pointercells::Restore(*this);
  PlayShowAnimation();
}

// Changes the texts and grants nothing: a count of 10 with multiple 3 reads 30.
void PropPointerBoxPanel::SetCounts(int multiple) {
  const auto& gifts = param.Gifts;
  auto text = [multiple](const PropData& gift) { return std::to_string(gift.Count * multiple); };
  if (gifts.size() == 1) {
    if (singleGiftCount) singleGiftCount->SetText(text(gifts[0]));
    return;
  }
  for (size_t i = 0; i < gifts.size() && i < twoGiftCounts.size(); ++i) {
    if (twoGiftCounts[i]) twoGiftCounts[i]->SetText(text(gifts[i]));
  }
}

void PropPointerBoxPanel::PlayShowAnimation() {
  // Ends a sequence still running from an earlier show; it is found through the SetTarget call at
  // the end of this function.
  engine::TweenManager::KillTarget(this);
  if (boxRig) {
    Shown(boxRig, true);
    ScriptsCode::UI::RigUtil::InitRig(boxRig.get(), true);
    ScriptsCode::UI::RigUtil::ClearRig(boxRig.get(), 0);
    ScriptsCode::UI::RigUtil::PlayRig(boxRig.get(), 0, boxOpenName_1, false);
    // A zero step applies the opening pose at once, before time moves on.
    boxRig->Update(0);
  }
  engine::Ref<PropPointerBoxPanel> self(this);
  auto seq = engine::TweenManager::CreateSequence();
  // The sequence is timed from delayTime_ShowProp: gifts at that moment, particles 0.25 seconds
  // later, buttons and pointer 0.39 seconds later.
  seq->InsertCallback(delayTime_ShowProp, [self] {
    if (!self) return;
    // The gifts fly out of the box to their places.
    engine::GameObject* group = self->param.Gifts.size() == 1 ? self->singleGift.get() : self->twoGifts.get();
    Shown(group, true);
    // Without a start position the gifts simply appear in their places.
    if (group && self->GiftStartPos) {
      for (size_t i = 0; i < group->transform()->childCount(); ++i) {
        engine::Transform* gift = group->transform()->GetChild(i);
        // The resting place and size are read before they are overwritten, as they are the targets
        // of the tweens below. The place is local but the start is a world position, because
        // GiftStartPos lies under another parent.
        const engine::Vector3 place = gift->localPosition();
        gift->SetPosition(self->GiftStartPos->position());
        const engine::Vector3 size = gift->localScale();
        gift->SetLocalScale(size * 0.3f);
        // Children without a CanvasGroup take part in the flight but are not faded.
        if (auto* fade = gift->gameObject()->GetComponent<engine::CanvasGroup>()) {
          fade->SetAlpha(0);
          engine::Ref<engine::CanvasGroup> f(fade);
          engine::TweenManager::To<float>([f] { return f ? f->alpha() : 1.f; }, [f](float a) {
            if (f) f->SetAlpha(a);
          }, 1, 0.05f)->SetLink(gift->gameObject());
        }
        engine::Tweens::LocalMove(gift, place, 0.25f)->SetLink(gift->gameObject());
        // The scale goes from 0.3 to 1.05 at 0.2 seconds, to 0.95 at 0.35 and to 1 at 0.55, so the
        // bounce outlasts the 0.25-second flight.
        auto pop = engine::TweenManager::CreateSequence();
        pop->Insert(0, engine::Tweens::Scale(gift, size * 1.05f, 0.2f));
        pop->Insert(0.2f, engine::Tweens::Scale(gift, size * 0.95f, 0.15f));
        pop->Insert(0.35f, engine::Tweens::Scale(gift, size, 0.2f));
        pop->SetLink(gift->gameObject());
      }
    }
    if (auto& vibrate = GameManager::Instance()->VibrateManager) vibrate->PlayVibrateDefault();
  });
  // The offset equals the flight time, so the particles start as the gifts arrive.
  seq->InsertCallback(delayTime_ShowProp + 0.25f, [self] {
    if (!self) return;
    for (auto& ps : self->giftParticles) {
      if (ps) ps->Play();
    }
  });
  seq->InsertCallback(delayTime_ShowProp + 0.39f, [self] {
    if (!self) return;
    if (self->btnArea) {
      Shown(self->btnArea.get(), true);
      engine::Transform* area = self->btnArea->transform();
      area->SetLocalScale({0.6f, 0.6f, 1});
      engine::Tweens::Scale(area, 1, 0.5f)->SetLink(area->gameObject());
    }
    // Asked again because readiness can change during the opening; without a video the row stays
    // hidden.
    if (!AdReady() || !self->pointerComponent) return;
    Shown(self->pointerComponent, true);
    self->pointerComponent->ResetAnimation();
    engine::Transform* pointerRow = self->pointerComponent->transform();
    pointerRow->SetLocalScale({0.6f, 0.6f, 1});
    engine::Tweens::Scale(pointerRow, 1, 0.5f)
        ->OnComplete([self] {
          // ClosePanel may have stopped the pointer during the half second of growth; starting it
          // here would undo that.
          if (!self || self->closing_) return;
          // Comes before PlayAnimator so that the report of cell 1 at time 0 is accepted.
          self->isShowPointer = true;
          self->pointerComponent->PlayAnimator();
        })
        .SetLink(pointerRow->gameObject());
  });
  // The target lets KillTarget find the sequence; the link ties it to the life of the window's
  // object.
  seq->SetTarget(this);
  seq->SetLink(gameObject());
}

void PropPointerBoxPanel::OnShowAnimComplete() {
  if (pointerComponent) pointerComponent->StopAnimator();
}

void PropPointerBoxPanel::OnSelectPointer(int index) {
  if (!isShowPointer) return;
  currentSelectIndex = index;
  if (const auto multiple = pointercells::MultipleOf(index)) {
    RewardMultiple = *multiple;
    RefreshTextCount(*multiple, false);
  }
}

void PropPointerBoxPanel::RefreshTextCount(int count, bool all) {
  const int variant = param.ui_gameend_box_type;
  // Variant 2 shows the running multiple on the button and leaves the gift counts alone unless all
  // is true; variant 1 changes the counts themselves.
  if (variant == 2) {
    for (auto& text : multipleCountText) {
      if (text) text->SetText(engine::Format("x{0}", count));
    }
  }
  if (all || variant == 1) SetCounts(count);
}

void PropPointerBoxPanel::OnRewardBtnClick() {
  ScriptsCode::LogServer::TraceButtonClick("PropBoxRewardButton");
  GameUIHelper::Instance()->ShieldToushes(true);
  // Records that the shield is up, so OnDestroy can lift it if the delayed call below is dropped
  // with the window.
  shieldOn_ = true;
  // Stopping ends the reports, which fixes currentSelectIndex and RewardMultiple at the last cell
  // entered.
  if (pointerComponent) pointerComponent->StopAnimator();
  pointercells::ShowOnly(*this, currentSelectIndex);
  engine::Ref<PropPointerBoxPanel> self(this);
  engine::TweenManager::DelayedCall(delayTime, [self] {
    if (self) pointercells::Highlight(*self.get(), self->currentSelectIndex, self->playTime, self->gameObject());
  })->SetLink(gameObject());
  engine::TweenManager::DelayedCall(waitTimeShowAD, [self] {
    if (!self) return;
    engine::Debug::LogWarning(engine::Format("currentSelectIndex== {0}", self->currentSelectIndex));
    GameUIHelper::Instance()->ShieldToushes(false);
    self->shieldOn_ = false;
    // The callback gets its own copies, since it can run after the window has been destroyed and
    // its param with it.
    const std::vector<PropData> gifts = self->param.Gifts;
    const int multiple = self->RewardMultiple;
    Brantle::AdManager::Instance()->ShowRewardVideo(self->param.RewardAdPosition, [self, gifts, multiple] {
      // A multiple of 1 or less has nothing more to give.
      if (multiple > 1) {
        auto& props = ScriptsCode::Manager::PropManager::Get();
        for (const PropData& gift : gifts) {
          props.AddProp(gift.Type, gift.Count * (multiple - 1), ScriptsCode::GameEnum::EFromPlace::None);
        }
      }
      // Checked after the props are added, so that losing the window costs the display but not the
      // grant.
      if (!self) return;
      if (self->param.CollectAction) self->param.CollectAction();
      Shown(self->Btn_Continue, true);
      Shown(self->RewardBtnBtn, false);
      Shown(self->Btn_Collect, false);
      Shown(self->rewardBtn_AB, false);
      for (auto& effect : self->effects_OnWatchAD) {
        if (!effect) continue;
        effect->SetActive(true);
        if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
      }
      // -1 would print negative counts, so anything up to 1 shows the plain ones.
      self->SetCounts(multiple > 1 ? multiple : 1);
    }, {});
  })->SetLink(gameObject());
}

void PropPointerBoxPanel::OnCollectBtnClick() {
  ScriptsCode::Manager::PropManager::Get().AddProps(param.Gifts, ScriptsCode::GameEnum::EFromPlace::LevelCoin);
  if (param.CollectAction) param.CollectAction();
  ClosePanel();
}

// Offered after a paid video, so it closes without granting.
void PropPointerBoxPanel::OneClickContinueBtn() { ClosePanel(); }

void PropPointerBoxPanel::ClosePanel() {
  if (closing_) return;
  // Set first: a second press during the fade returns above, and the growth callback no longer
  // starts the pointer.
  closing_ = true;
  if (pointerComponent) {
    pointerComponent->StopAnimator();
    pointerComponent->isHide = true;
  }
  for (auto& effect : effects_OnWatchAD) Shown(effect.get(), false);
  if (content) {
    engine::Ref<engine::CanvasGroup> group = content;
    engine::TweenManager::To<float>([group] { return group ? group->alpha() : 0.f; }, [group](float a) {
      if (group) group->SetAlpha(a);
    }, 0, 0.5f)->SetLink(gameObject());
  }
  engine::Ref<PropPointerBoxPanel> self(this);
  // Waits as long as the fade above, then tells the caller before the window itself closes.
  engine::TweenManager::DelayedCall(0.5f, [self] {
    if (!self) return;
    if (self->param.CloseAction) self->param.CloseAction();
    self->Close(true);
  })->SetLink(gameObject());
}

void PropPointerBoxPanel::PlayDoubleCountAddAnim() { SetCounts(RewardMultiple); }

// Builds the source word from the box type: RankBox gives rankbox, or rankboxad for a video. Box
// types without a word give an empty string, with no suffix either.
std::string PropPointerBoxPanel::GetPropEarnedSource(bool isAd) const {
  std::string word;
  switch (param.PropBoxType) {
    case PropBoxType::LevelBox: word = "levelbox"; break;
    case PropBoxType::RankBox: word = "rankbox"; break;
    case PropBoxType::DailyTaskBox1: word = "dailytaskbox1"; break;
    case PropBoxType::DailyTaskBox2: word = "dailytaskbox2"; break;
    case PropBoxType::DailyTaskBox3: word = "dailytaskbox3"; break;
    case PropBoxType::JourneyBox: word = "journeybox"; break;
    case PropBoxType::DiePropBox: word = "diepropbox"; break;
    default: return {};
  }
  return isAd ? word + "ad" : word;
}

void PropPointerBoxPanel::OnDestroy() {
  // Taken down inside the half second before the advertisement: let touches through again.
  if (shieldOn_) GameUIHelper::Instance()->ShieldToushes(false);
  shieldOn_ = false;
  UI_WindowBase::OnDestroy();
}

// ---- template ------------------------------------------------------------------------------

namespace {

// Printed on the cells, while the multiple paid comes from the configuration through MultipleOf;
// the two have to agree cell by cell.
constexpr int kCellMultiples[] = {2, 3, 5, 3, 2};
constexpr float kCellWidth = 170;

engine::Image* GiftIcon(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                        engine::Text** count) {
  auto* gift = art::Node(parent, name, pos, {220, 260});
  // PlayShowAnimation looks for this group to fade the gift in.
  gift->AddComponent<engine::CanvasGroup>();
  auto* icon = art::Picture(gift, "Icon", nullptr, {0, 30}, {170, 170});
  *count = art::Label(gift, "Count", "", 56, art::kWhite, {0, -100}, {220, 70});
  return icon;
}

}  // namespace

void PropPointerBoxPanel::RegisterTemplate() {
  engine::SkeletonData::RegisterAssetKind();
  // Clip events find PointerIndex by name, so it is registered before the template can be
  // instantiated.
  Brantle::GameUI::PointerComponent::RegisterMethods();
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.75f, "PopupUI");
        auto* ui = root.AddComponent<PropPointerBoxPanel>();
        auto* content = Stretch(&root, "Content");
        ui->content = content->AddComponent<engine::CanvasGroup>();
        ui->TitleText = Label(content, "TitleText", "", 72, kWhite, {0, 640}, {960, 110});

        auto* glow = Icon(content, "WatchGlow", "glow", {0, 120}, {640, 640}, {1, 0.85f, 0.4f, 0.55f});
        ui->effects_OnWatchAD.emplace_back(glow->gameObject());
        auto* burst = Sparkle(content, "WatchBurst", {0, 120}, 22);
        ui->effects_OnWatchAD.emplace_back(burst->gameObject());

        auto* box = Node(&root, "BoxRig", {0, 300}, {10, 10});
        ui->boxRig = box->AddComponent<engine::SkeletonGraphic>();
        ui->boxRig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>("Spine/RewardBox"));
        ui->GiftStartPos = Node(content, "GiftStartPos", {0, 330}, {10, 10})->rectTransform();

        // The single gift sits in a wrapper because PlayShowAnimation moves the children of the
        // group, not the group itself.
        auto* single = Node(content, "SingleGift", {0, 60}, {300, 300});
        engine::Text* count = nullptr;
        ui->singleGiftIcon = GiftIcon(single, "Gift", {0, 0}, &count);
        ui->singleGiftCount = count;
        ui->singleGift = single;
        auto* two = Node(content, "TwoGifts", {0, 60}, {600, 300});
        for (int i = 0; i < 2; ++i) {
          // The two gifts stand at -150 and 150; count is overwritten by each call, so it is
          // stored before the next.
          ui->twoGiftIcons.emplace_back(GiftIcon(two, engine::Format("Gift{0}", i + 1), {-150.f + 300.f * i, 0}, &count));
          ui->twoGiftCounts.emplace_back(count);
          auto* mark = Icon(two, engine::Format("Double{0}", i + 1), "icon_star", {-60.f + 300.f * i, 110}, {60, 60});
          ui->doubleRewardMarks.emplace_back(mark->gameObject());
        }
        ui->twoGifts = two;
        ui->giftParticles.emplace_back(Sparkle(content, "GiftParticle", {0, 80}, 22));

        ui->AB_1.emplace_back(
            Label(content, "AB_1_Hint", screendata::Text("pointer_hint"), 40, kWhite, {0, -130}, {900, 60})->gameObject());

        // Holds the cells as well as the pointer component, so showing or hiding the component's
        // object affects both.
        auto* row = Node(content, "PointerRow", {0, -270}, {900, 220});
        const std::vector<int> multiples(std::begin(kCellMultiples), std::end(kCellMultiples));
        pointercells::BuildRow(*ui, row, multiples, kCellWidth, std::vector<engine::Color>(multiples.size(), {0.7f, 0.82f, 1.0f, 1}));
        const int cells = static_cast<int>(multiples.size());
        ui->pointerComponent = Brantle::GameUI::PointerComponent::Build(row, cells, kCellWidth, 1.6f);

        auto* area = Node(content, "BtnArea", {0, -520}, {960, 170});
        auto* buttons = area->AddComponent<engine::HorizontalLayoutGroup>();
        buttons->SetSpacing(40);
        buttons->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        // The group only places the buttons; they keep their own 400 by 150 size.
        buttons->childControlWidth = buttons->childControlHeight = false;
        buttons->childForceExpandWidth = buttons->childForceExpandHeight = false;
        ui->btnArea = area;
        engine::Text* caption = nullptr;
        ui->RewardBtnBtn = PillButton(area, "RewardBtnBtn", "btn_orange", screendata::Text("pointer_ad"), {0, 0},
                                      {400, 150}, &caption);
        Icon(ui->RewardBtnBtn->gameObject(), "Video", "icon_video", {-130, 4}, {84, 84});
        if (caption) caption->rectTransform()->SetAnchoredPosition({40, 0});
        // Its caption starts empty and is written later through multipleCountText; from here on
        // caption points to this button's text, not the first one's.
        ui->rewardBtn_AB = PillButton(area, "rewardBtn_AB", "btn_orange", "", {0, 0}, {400, 150}, &caption, 64);
        Icon(ui->rewardBtn_AB->gameObject(), "Video", "icon_video", {-130, 4}, {84, 84});
        if (caption) caption->rectTransform()->SetAnchoredPosition({40, 0});
        ui->multipleCountText.emplace_back(caption);
        // These two are alternatives: OnShow starts with Collect, and a paid video swaps in
        // Continue.
        ui->Btn_Collect = PillButton(area, "Btn_Collect", "btn_green", screendata::Text("pointer_claim"), {0, 0}, {400, 150});
        ui->Btn_Continue = PillButton(area, "Btn_Continue", "btn_green", screendata::Text("btn_continue"), {0, 0}, {400, 150});
      },
      true);
}

}  // namespace Zelmo
