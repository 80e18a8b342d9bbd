/*
 * Opens card packs one after another. InitWithData takes the drawn results for all packs and has
 * to run before Init, which ends in OnShow. OnShow picks the first result and starts PackFlow,
 * which lays the cards out and plays the pack's skeleton; its events reach OnPackEvent, which
 * deals and turns the cards. The Claim button then starts ClaimFlow, which sends the cards to the
 * album and either starts PackFlow on the next result or closes. The flows share
 * _curPackageResult, nextResult_, _packCount and dealt_.
 */
#include "collections/card/ui/CardPackOpenUI.h"

#include <algorithm>
#include <functional>

#include "collections/card/CardManager.h"
#include "collections/card/CardSkeletonAuthoring.h"
#include "collections/card/view/CardBackItemView.h"
#include "collections/card/view/CardItemView.h"
#include "collections/card/view/CardViewUtil.h"
#include "core/log/LogUtils.h"
#include "core/message/MessageHandler.h"
#include "core/rig/RigUtil.h"
#include "core/util/GameUtil.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "puzzle/board/SkeletonDrawer.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/art/Art.h"
#include "ui/popup/PopupContinuation.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using Card::Data::ECardPackageQuality;
using Card::Data::ECardShowType;
using ScriptsCode::PropType;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::UI::RigUtil;

namespace {

namespace packart = Card::View::CardSkeletonAuthoring;

// The template builds this many edges, backs and faces; LayOutCards logs and stops when a result
// has more cards than that.
constexpr int kSlots = packart::MaxCards;
constexpr float kPackY = 100;  // the pack's place; it rests at kPackY + OpenedPackY once open
constexpr float kDealSeconds = 0.28f;
// One half of a turn. The back closes in 0.16 s and the face opens in another 0.16 s, so a card
// takes 0.32 s.
constexpr float kTurnSeconds = 0.16f;

void Play(const std::string& path) { RewardFeedback::PlaySound(path); }
const ScriptsCode::SoundResourcesConfigs& Sounds() { return RewardFeedback::Sounds(); }

// Where card i of n lies: one row up to three, two rows above.
engine::Vector2 SlotPosition(int i, int n) {
  // n must be above 0, as perRow is a divisor below; the callers ensure it by checking the index
  // against the card count first. For n = 5, perRow is 3, so cards 0 to 2 form the upper row and
  // cards 3 and 4 the lower.
  const int perRow = n <= 3 ? n : (n + 1) / 2;
  const int row = i / perRow;
  const int inRow = row == 0 ? std::min(perRow, n) : n - perRow;
  const int col = i % perRow;
  // Centres each row on x = 0 with 300 between cards. A row of three lies at -300, 0 and 300, a
  // row of two at -150 and 150.
  const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * 300;
  const float y = n <= 3 ? 230.f : (row == 0 ? 430.f : 50.f);
  return {x, y};
}

// Accepts null, so callers can pass the outcome of a conditional or a Ref without testing it
// themselves.
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// Maps the pack's quality to a skin name for RigUtil::ChangeSkin. The names have to agree with the
// skins in the pack skeleton, so rename them in both places. Qualities outside these four, None
// included, take the default branch.
std::string CardPackOpenUI::SkinOf(ECardPackageQuality quality) {
  switch (quality) {
    case ECardPackageQuality::Green: return "lv";
    case ECardPackageQuality::Blue: return "lan";
    case ECardPackageQuality::Purple: return "zi";
    case ECardPackageQuality::Orange: return "ju";
    default: return "";
  }
}

void CardPackOpenUI::InitWithData(const std::vector<ScriptsCode::PropData>& cardPacks,
                                  std::function<void()> closeAction, std::function<void()> openAction_,
                                  engine::GameObject* translateCardPackGO_) {
  // The opener hears back once, however the window ends.
  _closeAction = ScriptsCode::Manager::RunOnce(std::move(closeAction));
  openAction = std::move(openAction_);
  translateCardPackGO = translateCardPackGO_;
  _preFetchedResults.clear();
  // Exactly one entry is accepted, and its Count says how many packs to open. On any other size
  // the results stay empty, so PackFlow later finds no result and closes the window.
  if (cardPacks.size() != 1) {
    LogUtils::LogError("CardPacks参数非法, CardPackOpenUI仅接受Count为1的List<PropData>");
    return;
  }
  _cardPackData = cardPacks.front();
  _packCount = _cardPackData->Count;
  Card::Logic::CardManager* cards = Card::View::Cards();
  // Takes the results of all packs at once; from here on the flows just walk this list.
  const int taken = cards ? cards->TakePackageDrawResults(_packCount, _preFetchedResults) : 0;
  // A shortfall is logged but does not stop the window. With 3 packs wanted and 2 taken, both are
  // opened; after the second claim _packCount is still 1, the next result is null, and PackFlow
  // closes.
  if (taken < _packCount) {
    engine::Debug::LogError(engine::Format("开卡结果预取不足: 需要{0}包, 队列实际只有{1}包, 请检查入队链路", _packCount, taken));
  }
}

void CardPackOpenUI::Init() {
  UI_WindowBase::Init();
  ScriptsCode::Pipe::InstallSkeletonDrawer();
  if (cardPackRig) {
    // Comes before state() is read, so the rig is set up when the event handler is added.
    RigUtil::InitRig(cardPackRig.get(), true);
    if (auto* state = cardPackRig->state()) {
      state->Event.Add(this, &CardPackOpenUI::OnPackEvent);
      // Remembers that the handler was added, so OnDestroy removes it only in that case.
      subscribed_ = true;
    }
    // The pack stays hidden until PackFlow has set its skin.
    cardPackRig->gameObject()->SetActive(false);
  }
  if (Btn_Claim) {
    Btn_Claim->onClick.Add(this, &CardPackOpenUI::StartClaimFlow);
    // Hidden until PackFlow has dealt and turned every card; a claim before that would run against
    // a pack still opening.
    Btn_Claim->gameObject()->SetActive(false);
  }
  // Last, because it starts the flow, which needs the rig and the handlers set up above.
  OnShow();
}

void CardPackOpenUI::OnShow() {
  UI_WindowBase::OnShow();
  if (openUIAnimation) openUIAnimation->Play(openUIAnimationName);
  // The opener's own pack object moves under this window's root and is seen there until PackFlow
  // switches that root off.
  if (translateCardPackGO && translateCardPackRoot) {
    translateCardPackGO->transform()->SetParent(translateCardPackRoot->transform(), true);
  }
  // Called once the object has been taken over, so the opener can change its own screen without
  // the pack going along.
  if (openAction) openAction();
  Play(Sounds().Sound_CardPackUIOpen);
  // A new show starts again at the first result. If there are none, the pointer becomes null and
  // PackFlow deals with that.
  nextResult_ = 0;
  _curPackageResult = nextResult_ < _preFetchedResults.size() ? _preFetchedResults[nextResult_++] : nullptr;
  StartPackFlow();
}

void CardPackOpenUI::OnHide() { UI_WindowBase::OnHide(); }

void CardPackOpenUI::OnClose() {
  UI_WindowBase::OnClose();
  // Tells OnDestroy that the opener is being served here and needs no second call.
  handled_ = true;
  engine::Debug::Log("[CardPackOpenUI] closed");
  Card::Logic::CardManager* cards = Card::View::Cards();
  // Read before the messages go out, so nothing a listener does can change which branch is taken
  // below.
  const bool rewards = cards && cards->IsHaveRewards();
  MessageHandler::Dispatch(MessageType::UpdateCardUIRedTips);
  MessageHandler::Dispatch(MessageType::UpdateCardUIInfo);
  // What the box tied to its own end came on to this window: it goes on with
  // the close action, after the completion popups, not when this window goes.
  std::vector<std::function<void()>> pending = ScriptsCode::Manager::TakePendingContinuations(this);
  // Holds copies of the action and the list instead of this, because the popups may run it after
  // the window is gone.
  std::function<void()> done = [close = _closeAction, pending] {
    if (close) close();
    for (const auto& next : pending) next();
  };
  if (rewards) {
    // The popups run done when they are finished; with no rewards waiting it runs at once.
    ScriptsCode::Manager::UIPopupManager::Instance()->OpenCardCompletePopUIs(std::move(done));
  } else {
    done();
  }
}

void CardPackOpenUI::OnDestroy() {
  // The rig may already be gone at this point, so it is tested again along with its state.
  if (subscribed_ && cardPackRig && cardPackRig->state()) cardPackRig->state()->Event.Remove(this, &CardPackOpenUI::OnPackEvent);
  // A flow that resumed after this would work on a destroyed window.
  StopAllCoroutines();
  // Taken down without closing (a cleared layer, a scene load): the opener
  // still hears back, on the next frame; not while the app quits.
  if (!handled_ && _closeAction && !engine::App::quitting()) {
    engine::TweenManager::DelayedCall(0, _closeAction, true);
  }
  UI_WindowBase::OnDestroy();
}

void CardPackOpenUI::ClearUIComponents() {
  openUIAnimation = {};
  cardPackRig = {};
  _titleRig = {};
  _btnClaimAni = {};
  _collectionAin = {};
  _arriveEffect = {};
  _cardItemViews.clear();
  _cardBackItemViews.clear();
  _cardSideItemViews.clear();
  Img_Collection = {};
  Btn_Claim = {};
  translateCardPackRoot = {};
}

// Gives 0 when there is no result, so loops over the cards simply do not run.
int CardPackOpenUI::CardsInResult() const {
  return _curPackageResult ? static_cast<int>(_curPackageResult->Cards.size()) : 0;
}

// Plays on track 0 and returns the new entry, or null without a rig; PlayAndWait takes null to
// mean there is nothing to wait for.
engine::TrackEntry* CardPackOpenUI::PlayRig(engine::SkeletonGraphic* rig, const std::string& name, bool loop) {
  if (!rig) return nullptr;
  engine::Debug::Log("[CardPackOpenUI] play " + name);
  engine::TrackEntry* entry = RigUtil::PlayRig(rig, 0, name, loop);
  // Applies the first pose at once without advancing time, so the old pose is not drawn for
  // another frame.
  rig->Update(0);
  return entry;
}

// Plays an animation and waits for its end. The name is taken by value because callers pass
// temporaries such as a prefix plus a number, and the coroutine needs its own copy while
// suspended.
engine::Routine CardPackOpenUI::PlayAndWait(engine::SkeletonGraphic* rig, std::string name) {
  engine::TrackEntry* entry = PlayRig(rig, name, false);
  if (!entry) co_return;
  // Shared with the listener, which may outlive this coroutine if the flow is stopped midway.
  auto done = std::make_shared<bool>(false);
  entry->Complete.Add([done](engine::TrackEntry*) { *done = true; });
  // An entry that is cleared or replaced may go without reporting completion. Watching it as well
  // ends the wait in that case, which would otherwise last forever.
  engine::Ref<engine::TrackEntry> alive(entry);
  // A named predicate: a capturing lambda made inside the co_await is destroyed twice by g++ 12.
  std::function<bool()> finished = [done, alive] { return *done || !alive; };
  co_await engine::WaitUntil(finished);
}

// ---- the pack flow -------------------------------------------------------------------

void CardPackOpenUI::StartPackFlow() {
  // Two pack flows at once would both change dealt_ and the card views, so the old one is stopped
  // first.
  if (packFlow_) StopCoroutine(packFlow_);
  packFlow_ = StartCoroutine(PackFlow());
}

void CardPackOpenUI::StartClaimFlow() {
  if (claimFlow_) StopCoroutine(claimFlow_);
  claimFlow_ = StartCoroutine(ClaimFlow());
}

engine::Routine CardPackOpenUI::PackFlow() {
  // Reached when no results were taken or fewer than the pack count; closing here leads to
  // OnClose, so the opener still gets its answer.
  if (!_curPackageResult) {
    LogUtils::LogError("获取到的抽卡结果为空");
    Close(true);
    co_return;
  }
  // Counted down at the start of a pack, so ClaimFlow sees how many are still unopened. With 2
  // packs it reads 1 after the first and 0 after the second, which closes the window.
  --_packCount;
  if (_titleRig) {
    // ClaimFlow hides the title after every pack, so it is shown, cleared and played again here.
    _titleRig->gameObject()->SetActive(true);
    RigUtil::ClearRig(_titleRig.get(), 0);
    PlayRig(_titleRig.get(), _titleRigAniName, false);
  }
  if (_cardPackRigDelay > 0) co_await engine::WaitSeconds(_cardPackRigDelay);
  // Has to come before the pack plays: it resets dealt_ and places the backs that the skeleton
  // events will deal.
  LayOutCards();

  // Also selects the animations by name. With 5 cards the flow plays the opening prefix plus 5,
  // then the standing prefix plus 5.
  const int n = CardsInResult();
  // The opener's pack gives way to the skeleton pack, which the template puts at the same spot.
  if (translateCardPackRoot) translateCardPackRoot->SetActive(false);
  engine::SkeletonGraphic* pack = cardPackRig.get();
  if (pack) {
    pack->gameObject()->SetActive(true);
    const std::string skin = SkinOf(_cardPackData ? _cardPackData->CardPackageQuality : ECardPackageQuality::None);
    engine::Debug::Log("[CardPackOpenUI] pack skin " + skin);
    RigUtil::ChangeSkin(pack, skin);
    RigUtil::ClearRig(pack, 0);
  }
  Play(Sounds().Sound_CardPackShow);
  co_await PlayAndWait(pack, showCardPackAniName);
  if (pack) RigUtil::ClearRig(pack, 0);
  // The events for dealing and turning arrive during this wait. Without a pack it ends at once and
  // the lines below do the dealing.
  co_await PlayAndWait(pack, openCardPackAniPrefix + std::to_string(n));

  // Anything the events missed (a skeleton without them) is dealt and turned now.
  while (dealt_ < n) DealCard(dealt_++);
  // Cards already turned by the event are passed over inside TurnCards.
  TurnCards();
  for (int i = 0; i < n && i < static_cast<int>(_cardItemViews.size()); ++i) {
    if (_cardItemViews[static_cast<size_t>(i)]) _cardItemViews[static_cast<size_t>(i)]->PlayShiny();
  }
  if (Btn_Claim) {
    Btn_Claim->gameObject()->SetActive(true);
    Btn_Claim->SetInteractable(true);
  }
  if (_btnClaimAni) _btnClaimAni->Play(_btnClaimAniName);
  // A loop, so it is not awaited; the flow ends here and the pack idles until Claim is tapped.
  PlayRig(pack, showCardPackStandAniPrefix + std::to_string(n), true);
}

void CardPackOpenUI::LayOutCards() {
  const int n = CardsInResult();
  dealt_ = 0;
  Card::Logic::CardManager* cards = Card::View::Cards();
  // Every slot is hidden first, because the previous pack may have held more cards. After a pack
  // of 5, a pack of 3 would otherwise leave two old cards in view.
  for (int i = 0; i < kSlots; ++i) {
    const size_t s = static_cast<size_t>(i);
    auto* face = s < _cardItemViews.size() ? _cardItemViews[s].get() : nullptr;
    auto* back = s < _cardBackItemViews.size() ? _cardBackItemViews[s].get() : nullptr;
    auto* side = s < _cardSideItemViews.size() ? _cardSideItemViews[s].get() : nullptr;
    if (face) face->gameObject()->SetActive(false);
    if (back) back->gameObject()->SetActive(false);
    if (side) side->gameObject()->SetActive(false);
  }
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    // A slot needs both a face and a back; cards past the shorter list are logged and left out.
    if (s >= _cardItemViews.size() || s >= _cardBackItemViews.size()) {
      engine::Debug::LogError(engine::Format("[CardPackOpenUI] {0} cards for {1} slots; the rest are not shown", n,
                                             std::min(_cardItemViews.size(), _cardBackItemViews.size())));
      break;
    }
    const auto& drawn = _curPackageResult->Cards[s];
    // Without a CardManager the backs and edges are refreshed with 0 stars.
    const int stars = cards ? static_cast<int>(cards->GetCardQuality(drawn.CardId)) : 0;
    const engine::Vector2 place = SlotPosition(i, n);
    if (auto* face = _cardItemViews[s].get()) {
      if (cards) {
        if (auto data = cards->GetCardItemDisplayData(drawn.CardId, ECardShowType::ShowOpenCard, drawn.IsFirstUnlock)) {
          face->SetItem(*data, {});
        }
      }
      face->rectTransform()->SetAnchoredPosition(place);
      face->transform()->SetLocalScale({0, 1, 1});  // turned away until the pack's flip
      face->gameObject()->SetActive(true);
    }
    // The backs wait inside the opened pack (drawn under it) until they are dealt.
    if (auto* back = _cardBackItemViews[s].get()) {
      back->RefreshUI(stars);
      back->rectTransform()->SetAnchoredPosition({0, kPackY + packart::OpenedPackY});
      // Small enough to start inside the pack; DealCard brings it to full size on the way out.
      back->transform()->SetLocalScale({0.2f, 0.2f, 1});
      back->gameObject()->SetActive(true);
    }
    if (s < _cardSideItemViews.size()) {
      if (auto* side = _cardSideItemViews[s].get()) {
        side->RefreshUI(stars);
        // The edge lies 128 to the right of the card's centre and 6 below it. A single card at (0,
        // 230) has its edge at (128, 224). It stays hidden until the back has landed.
        side->rectTransform()->SetAnchoredPosition({place.x + 128, place.y - 6});
        side->gameObject()->SetActive(false);
      }
    }
  }
}

void CardPackOpenUI::DealCard(int index) {
  const size_t s = static_cast<size_t>(index);
  // An index past the result or the slots is ignored, so a skeleton that sends more deal events
  // than there are cards changes nothing on screen.
  if (index >= CardsInResult() || s >= _cardBackItemViews.size()) return;
  auto* back = _cardBackItemViews[s].get();
  if (!back) return;
  const engine::Vector2 place = SlotPosition(index, CardsInResult());
  // OutBack carries the card slightly past its place and back. SetLink ends the tween together
  // with the card's object.
  engine::Tweens::LocalMove(back->transform(), {place.x, place.y, 0}, kDealSeconds)
      ->SetEase(engine::Ease::OutBack)
      .SetLink(back->gameObject());
  engine::Tweens::Scale(back->transform(), 1.0f, kDealSeconds)->SetLink(back->gameObject());
  if (s < _cardSideItemViews.size() && _cardSideItemViews[s]) {
    engine::Ref<engine::GameObject> side(_cardSideItemViews[s]->gameObject());
    // The edge does not fly with the back, so it appears after 0.28 s, when the back arrives.
    engine::TweenManager::DelayedCall(kDealSeconds, [side] { SetShown(side.get(), true); })->SetLink(gameObject());
  }
}

// Turns every card that still shows its back. It is called by the skeleton event and again at the
// end of PackFlow, so it has to cope with cards already turned.
void CardPackOpenUI::TurnCards() {
  const int n = CardsInResult();
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (s >= _cardItemViews.size() || s >= _cardBackItemViews.size()) break;
    auto* back = _cardBackItemViews[s].get();
    auto* face = _cardItemViews[s].get();
    // The face's x scale serves as the marker: LayOutCards sets it to 0 and the turn brings it to
    // 1, so a value above 0.5 means the card is already open.
    if (!back || !face || face->transform()->localScale().x > 0.5f) continue;
    // The completion callback runs later, so it holds Refs that can be tested and not the raw
    // pointers.
    engine::Ref<Card::View::CardItemView> faceRef(face);
    engine::Ref<engine::GameObject> backGo(back->gameObject());
    engine::Ref<engine::GameObject> sideGo(s < _cardSideItemViews.size() && _cardSideItemViews[s]
                                               ? _cardSideItemViews[s]->gameObject()
                                               : nullptr);
    // A flat card cannot really rotate, so the back narrows to zero width, is hidden with its
    // edge, and then the face widens from zero in its place.
    engine::Tweens::Scale(back->transform(), {0, 1, 1}, kTurnSeconds)
        ->OnComplete([faceRef, backGo, sideGo] {
          SetShown(backGo.get(), false);
          SetShown(sideGo.get(), false);
          if (faceRef) engine::Tweens::Scale(faceRef->transform(), 1.0f, kTurnSeconds)->SetLink(faceRef->gameObject());
        })
        .SetLink(back->gameObject());
  }
}

// Turns events of the pack skeleton into sounds and card moves. The names are compared as text and
// have to match those in the skeleton; other events are ignored.
void CardPackOpenUI::OnPackEvent(engine::TrackEntry* /*entry*/, const engine::SkeletonEvent& event) {
  const std::string& name = event.name();
  if (name == "open") {
    Play(Sounds().Sound_CardPackOpen);
  } else if (name == "chuka") {
    Play(Sounds().Sound_SendCard);
    // Each event deals one card and moves the counter on, so the third event deals index 2.
    // PackFlow reads the same counter to find cards not yet dealt.
    DealCard(dealt_++);
  } else if (name == "fanpai") {
    Play(Sounds().Sound_CardFilpOpen);
    TurnCards();
  }
}

// ---- the claim flow ----------------------------------------------------------------

engine::Routine CardPackOpenUI::ClaimFlow() {
  // Goes first, so a second tap cannot restart the flow; PackFlow shows the button again for the
  // next pack.
  SetShown(Btn_Claim ? Btn_Claim->gameObject() : nullptr, false);
  SetShown(_titleRig ? _titleRig->gameObject() : nullptr, false);
  if (_collectionAin) {
    _collectionAin->Play(_collectionInAimName);
    // Waits for the album's whole opening clip, so it is ready before the cards set off.
    co_await engine::WaitSeconds(ScriptsCode::Common::GameUtil::GetClipLength(*_collectionAin, _collectionInAimName));
  }
  Play(Sounds().Sound_CardPackFly);
  // The cards go down into the collection with the pack.
  const int n = CardsInResult();
  if (Img_Collection) {
    // A world position, used with Move and not LocalMove, because the cards and the album hang
    // under different parents.
    const engine::Vector3 target = Img_Collection->transform()->position();
    for (int i = 0; i < n && i < static_cast<int>(_cardItemViews.size()); ++i) {
      if (auto* face = _cardItemViews[static_cast<size_t>(i)].get()) {
        // InQuad starts slowly and speeds up, as if the album pulled the card in. These tweens are
        // not awaited; they run alongside the pack's animation below.
        engine::Tweens::Move(face->transform(), target, 0.45f)->SetEase(engine::Ease::InQuad).SetLink(face->gameObject());
        engine::Tweens::Scale(face->transform(), 0.1f, 0.45f)->SetLink(face->gameObject());
      }
    }
  }
  // The leaving animation has the standing one's name plus a suffix, so with 5 cards the name ends
  // in 5_1. Its length sets the moment of arrival.
  co_await PlayAndWait(cardPackRig.get(), showCardPackStandAniPrefix + std::to_string(n) + "_1");
  Play(Sounds().Sound_CardArriveCollection);
  if (_arriveEffect) _arriveEffect->Play();
  SetShown(cardPackRig ? cardPackRig->gameObject() : nullptr, false);
  for (auto& face : _cardItemViews) {
    // The faces are now tiny and lie on the album. LayOutCards gives them a new place and scale
    // for the next pack.
    if (face) face->gameObject()->SetActive(false);
  }
  if (_collectionAin) {
    _collectionAin->Play(_collectionOutAimName);
    // The predicate is asked again on later frames, so it keeps its own Ref and name. The wait
    // also ends if the animation object goes away.
    engine::Ref<engine::Animation> ani = _collectionAin;
    const std::string name = _collectionOutAimName;
    std::function<bool()> playing = [ani, name] { return ani && ani->IsPlaying(name); };
    co_await engine::WaitWhile(playing);
  }
  // The last pack leads to OnClose, which takes care of the completion popups and the opener's
  // callback.
  if (_packCount <= 0) {
    Close(true);
    co_return;
  }
  // Null when fewer results were taken than packs promised; PackFlow then closes the window.
  _curPackageResult = nextResult_ < _preFetchedResults.size() ? _preFetchedResults[nextResult_++] : nullptr;
  co_await engine::WaitSeconds(_openCardInterval);
  // Starts a coroutine of its own, so this claim flow can end while the next pack plays.
  StartPackFlow();
}

// ---- template --------------------------------------------------------------------------

namespace {

// Makes a clip that scales the animated object itself, with the same keys on x and y so it keeps
// its shape. The length is set explicitly only when one above 0 is given.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, std::vector<engine::Keyframe> scale, float length = 0) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "m_LocalScale.x", engine::AnimationCurve(scale));
  clip->SetCurve("", "m_LocalScale.y", engine::AnimationCurve(scale));
  if (length > 0) clip->SetLength(length);
  return clip;
}

engine::Animation* Clips(engine::GameObject* go, std::vector<std::shared_ptr<engine::AnimationClip>> clips) {
  auto* animation = go->AddComponent<engine::Animation>();
  // The flows start each clip by name at the right moment. A clip is registered under its own
  // name, so the name members of the window have to match those in the template.
  animation->playAutomatically = false;
  for (auto& clip : clips) animation->AddClip(clip, clip->name);
  return animation;
}

// The back or the edge of a dealt card, gold and silver.
template <class View>
View* GoldOrSilver(engine::GameObject* parent, const std::string& name, const char* gold, const char* silver,
                   engine::Vector2 size) {
  using namespace art;
  // Both pictures are built at the same place and size. The View type must have the two fields set
  // below, which its RefreshUI can then work with.
  auto* node = Node(parent, name, {0, 0}, size);
  auto* view = node->AddComponent<View>();
  view->_cardBackGold = Picture(node, "Gold", Card::View::CardSprite(gold), {0, 0}, size)->gameObject();
  view->_cardSilverBack = Picture(node, "Silver", Card::View::CardSprite(silver), {0, 0}, size)->gameObject();
  node->SetActive(false);
  return view;
}

}  // namespace

void CardPackOpenUI::RegisterTemplate() {
  // Comes before the template is registered, because building it loads two SkeletonData assets
  // through Resources.
  engine::SkeletonData::RegisterAssetKind();
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.95f, "TopUI");
        auto* ui = root.AddComponent<CardPackOpenUI>();
        auto* content = Stretch(&root, "Content");
        ui->openUIAnimation = Clips(content, {Clip("CardPackOpenUIOpenAnimation", {{0, 0.92f}, {0.25f, 1}})});

        auto* glow = Picture(content, "Glow", Card::View::CardSprite("card_glow"), {0, kPackY + 40}, {900, 900},
                             {1, 1, 1, 0.35f});
        // The glow covers a large area and would otherwise take taps meant for other elements.
        glow->SetRaycastTarget(false);

        auto* title = Node(content, "Title", {0, 740}, {700, 160});
        auto* titleRig = title->AddComponent<engine::SkeletonGraphic>();
        titleRig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kTitleSkeleton));
        ui->_titleRig = titleRig;
        auto* titleText = Label(title, "Text", "Your Cards", 64, kWhite, {0, 4}, {520, 100});
        titleText->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.55f, 0.33f, 0.04f, 1});
        title->SetActive(false);

        // The cards lie under the pack: dealt from inside it, laid out above it.
        auto* cards = Stretch(content, "Cards");
        // Edges come first, then backs, then faces, and later siblings draw over earlier ones. The
        // same index in the three lists belongs to the same card.
        for (int i = 0; i < kSlots; ++i) {
          ui->_cardSideItemViews.emplace_back(GoldOrSilver<Card::View::CardSideItemView>(
              cards, engine::Format("Side{0}", i + 1), "card_side_gold", "card_side_silver", {26, 300}));
        }
        for (int i = 0; i < kSlots; ++i) {
          ui->_cardBackItemViews.emplace_back(GoldOrSilver<Card::View::CardBackItemView>(
              cards, engine::Format("Back{0}", i + 1), "card_back_gold", "card_back_silver",
              {Card::View::CardItemView::kWidth, Card::View::CardItemView::kHeight}));
        }
        for (int i = 0; i < kSlots; ++i) {
          auto* face = engine::Templates::Instantiate(Card::View::CardItemView::kTemplate, cards);
          if (!face) continue;
          face->set_name(engine::Format("Card{0}", i + 1));
          face->SetActive(false);
          ui->_cardItemViews.emplace_back(face->GetComponent<Card::View::CardItemView>());
        }

        // Shares its position with CardPack below, so the change from the opener's pack to the
        // skeleton pack happens on the spot.
        auto* packRoot = Node(content, "translateCardPackRoot", {0, kPackY}, {300, 300});
        ui->translateCardPackRoot = packRoot;
        auto* pack = Node(content, "CardPack", {0, kPackY}, {320, 420});
        auto* packRig = pack->AddComponent<engine::SkeletonGraphic>();
        packRig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kPackSkeleton));
        ui->cardPackRig = packRig;

        engine::Text* claimText = nullptr;
        ui->Btn_Claim = PillButton(content, "Btn_Claim", "btn_green", "Claim", {0, -240}, {420, 140}, &claimText, 56);
        // The button pops from nothing to 1.12 at 0.2 s and settles at 1 at 0.32 s.
        ui->_btnClaimAni = Clips(ui->Btn_Claim->gameObject(), {Clip("Cardopen1", {{0, 0}, {0.2f, 1.12f}, {0.32f, 1}})});
        ui->Btn_Claim->gameObject()->SetActive(false);

        auto* collection = Picture(content, "Img_Collection", Card::View::CardSprite("card_album"), {0, -790}, {170, 170});
        ui->Img_Collection = collection;
        // The first clip ends at 1.3 and the second starts there, so the album stays enlarged
        // while the cards fly in and returns to 1 without a jump.
        ui->_collectionAin = Clips(collection->gameObject(), {Clip("Cardopen2_in", {{0, 1}, {0.25f, 1.3f}}),
                                                              Clip("Cardopen2_out", {{0, 1.3f}, {0.15f, 1.45f}, {0.35f, 1}})});
        auto* burst = Node(collection->gameObject(), "ArriveEffect", {0, 0}, {10, 10});
        auto* particles = burst->AddComponent<engine::ParticleSystem>();
        particles->main.duration = 0.4f;
        particles->main.loop = false;
        particles->main.playOnAwake = false;
        particles->main.startLifetime = 0.5f;
        particles->main.startSpeed = engine::MinMax(200, 420);
        particles->main.startSize = engine::MinMax(14, 28);
        particles->main.startColor = art::kGold;
        // No steady stream: the particles come from the burst below, and with looping off it fires
        // once each time ClaimFlow plays the effect.
        particles->emission.rateOverTime = 0;
        particles->emission.bursts.push_back(engine::ParticleBurst{0, 36, 1, 0.01f});
        ui->_arriveEffect = particles;
      },
      true);
}

}  // namespace Zelmo
