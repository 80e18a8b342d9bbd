/*
 * Builds the window of gift slots, plays a claim on it and then brings the views back in step with
 * the manager's list. OnShow makes the views; a claim message starts ClaimAnimation, the reward
 * boxes' callback leads on to MoveChain, and ReseatViews ends the run. DoingAni on the manager
 * spans that path and holds the close button back, while IsVisitingUI stays up from Init until the
 * window closes or is destroyed. The move clip finds its anchors by name, so the template's anchor
 * names, their order in _rootGroup and AnchorPosition have to agree.
 */
#include "economy/gift/EndlessGiftUI.h"

#include <algorithm>

#include "core/extensions/UIImageAutoSize.h"
#include "core/message/MessageHandler.h"
#include "core/util/GameUtil.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "economy/gift/EndlessGiftItemView.h"
#include "economy/gift/EndlessGiftManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/routine/Waits.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "puzzle/board/SkeletonDrawer.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowRegisterData.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ZelmoCoreEx::UI_Manager;

namespace {

// Can be null, so callers test it before use.
EndlessGiftManager* Gifts() { return GameManager::Instance()->EndlessGiftManager.get(); }

constexpr int kTipSlots = 4;
// Distance between the centres of two tip cells; the template's starting row is spaced by 124 as
// well, so change both together.
constexpr float kTipCell = 124;

}  // namespace

EndlessGiftUI* EndlessGiftUI::Open(std::function<void()> closeAction) {
  auto* window =
      UI_Manager::GetInstance()->CreateAndAddWindowByName<EndlessGiftUI>(NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
  // The close action is stored on the new window; when none could be made it is dropped without
  // being run.
  if (window) window->InitWithData(std::move(closeAction));
  return window;
}

void EndlessGiftUI::Init() {
  UI_WindowBase::Init();
  // The padlocks are skeletons, drawn once the board's drawer is in (the home page may come first).
  ScriptsCode::Pipe::InstallSkeletonDrawer();
  if (EndlessGiftManager* gifts = Gifts()) {
    // Clears what an interrupted claim may have left, since a raised flag would make OnClickClose
    // ignore the button.
    gifts->DoingAni = false;
    gifts->IsVisitingUI = true;
  }
  engine::Ref<EndlessGiftUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->OnClickClose();
  });
  MessageHandler::Add(MessageType::EndlessGiftSuccGet, this, &EndlessGiftUI::OnGiftClaimed);
  // Remembers that the handler was added, so OnDestroy removes it just when Init got this far.
  subscribed_ = true;
  OnShow();
}

void EndlessGiftUI::OnShow() {
  UI_WindowBase::OnShow();
  // Old views go first, so showing the window again leaves one set of slots and not two.
  for (auto& view : _itemViews) {
    if (view) engine::GameObject::Destroy(view->gameObject());
  }
  _itemViews.clear();
  EndlessGiftManager* gifts = Gifts();
  // An empty list with static lifetime gives the reference below something to bind to when there
  // is no manager, without copying the real list.
  static const EndlessGiftManager::ItemList kNone;
  const EndlessGiftManager::ItemList& items = gifts ? gifts->GetAllEndlessGiftItemData() : kNone;
  for (size_t i = 0; i < _rootGroup.size(); ++i) {
    if (!_rootGroup[i]) continue;
    engine::GameObject* go = engine::Templates::Instantiate(_nodeTemplate, _rootGroup[i]->gameObject());
    auto* view = go ? go->GetComponent<EndlessGiftItemView>() : nullptr;
    if (!view) continue;
    view->Init(this, i < items.size() ? items[i] : nullptr);
    // Fewer gifts than anchors (a shortened list): the rest stay empty.
    go->SetActive(i < items.size());
    _itemViews.emplace_back(view);
  }
  if (_tips) _tips->SetActive(false);
}

void EndlessGiftUI::OnClose() {
  UI_WindowBase::OnClose();
  // Lowered before the close action runs, so whatever that action does already finds the window
  // marked as closed.
  if (EndlessGiftManager* gifts = Gifts()) gifts->IsVisitingUI = false;
  if (_closeAction) _closeAction();
}

void EndlessGiftUI::OnDestroy() {
  // Also when taken down without closing: a flag left set would refuse every
  // new season for the rest of the run.
  if (EndlessGiftManager* gifts = Gifts()) {
    gifts->DoingAni = false;
    gifts->IsVisitingUI = false;
  }
  if (subscribed_) MessageHandler::Remove(MessageType::EndlessGiftSuccGet, this, &EndlessGiftUI::OnGiftClaimed);
  subscribed_ = false;
  UI_WindowBase::OnDestroy();
}

void EndlessGiftUI::ClearUIComponents() {
  Txt_title = nullptr;
  Btn_Close = nullptr;
}

void EndlessGiftUI::Update() {
  // A tip opened in this frame is left alone; otherwise a press still reported for the same frame
  // would hide it as soon as it appeared.
  if (!TipsShown() || engine::Time::frameCount() <= openFrame) return;
  if (engine::Input::GetMouseButtonDown(0)) _tips->SetActive(false);
}

bool EndlessGiftUI::TipsShown() const { return _tips && _tips->activeSelf(); }

void EndlessGiftUI::OnClickClose() {
  EndlessGiftManager* gifts = Gifts();
  // Closing waits for the chain to settle; ReseatViews lowers the flag at the end of a claim.
  if (gifts && gifts->DoingAni) return;
  Close(true);
}

// Fills the cells from the rewards, sizes the bubble to the cells in use, places it at the anchor
// and then pulls it back on the screen. Without a bubble it does nothing; without an anchor the
// bubble keeps its last place.
void EndlessGiftUI::ShowTips(const std::vector<ScriptsCode::PropData>& rewards, engine::Transform* anchor) {
  if (!_tips) return;
  openFrame = engine::Time::frameCount();
  auto& props = ScriptsCode::Manager::PropManager::Get();
  // Rewards past the last cell are left out: five rewards on four cells show the first four.
  const size_t shown = std::min(rewards.size(), _tipsRewardImgs.size());
  for (size_t i = 0; i < _tipsRewardImgs.size(); ++i) {
    const bool used = i < shown;
    if (!_tipsRewardImgs[i]) continue;
    // The parent cell holds both the icon and the count, so switching it hides the two together.
    engine::Transform* cell = _tipsRewardImgs[i]->transform()->parent();
    cell->gameObject()->SetActive(used);
    if (!used) continue;
    // The shown cells sit centred on the bubble.
    if (auto* rect = cell->gameObject()->rectTransform()) {
      // With three shown the cells stand at -124, 0 and 124; with two, at -62 and 62.
      rect->SetAnchoredPosition({kTipCell * (static_cast<float>(i) - (static_cast<float>(shown) - 1) / 2), 0});
    }
    _tipsRewardImgs[i]->SetSprite(props.GetPropSprite(rewards[i]));
    if (i < _tipsRewardTxts.size() && _tipsRewardTxts[i]) {
      _tipsRewardTxts[i]->SetText(props.GetPropCountText(rewards[i], ""));
    }
    // Fitted after SetSprite, so that the size is worked out from the new picture and not the last
    // one.
    if (i < _tipsAutoSizes.size() && _tipsAutoSizes[i]) _tipsAutoSizes[i]->SetFitSize();
  }
  auto* bubble = _tips->rectTransform();
  // Three cells give 3 * 124 + 40 = 412. An empty list is sized as one cell, 164, so the bubble
  // does not shrink to its margin.
  const float width = kTipCell * static_cast<float>(std::max<size_t>(shown, 1)) + 40;
  if (bubble) bubble->SetSizeDelta({width, bubble->sizeDelta().y});
  if (anchor) _tips->transform()->SetPosition(anchor->position());
  // Kept on the screen whichever side its slot is on.
  if (bubble) {
    const engine::Vector2 at = bubble->anchoredPosition();
    // Four cells make the bubble 536 wide and the limit 252. std::clamp needs a limit of zero or
    // more, which holds up to eight cells; nine would give -58, so widen the range before adding
    // that many.
    const float limit = 520 - width / 2;
    bubble->SetAnchoredPosition({std::clamp(at.x, -limit, limit), at.y});
  }
  _tips->SetActive(true);
}

void EndlessGiftUI::OnGiftClaimed() {
  EndlessGiftManager* gifts = Gifts();
  if (!gifts) return;
  // Raised before the coroutine starts, so the close button is blocked from the first frame of the
  // claim.
  gifts->DoingAni = true;
  std::vector<ScriptsCode::PropData> rewards;
  // Copied, because the animation runs over many frames and the manager's current gift may change
  // meanwhile.
  if (const auto& gift = gifts->curProcessGiftData()) rewards = gift->RewardData;
  StartCoroutine(ClaimAnimation(std::move(rewards)));
}

engine::Routine EndlessGiftUI::ClaimAnimation(std::vector<ScriptsCode::PropData> rewards) {
  EndlessGiftItemView* first = _itemViews.empty() ? nullptr : _itemViews.front().get();
  const float opening = first ? first->PlayBuySuccess() : 0;
  co_await engine::WaitSeconds(opening);
  // Looked up again after the wait, since OnShow may have destroyed and rebuilt the views in
  // between.
  first = _itemViews.empty() ? nullptr : _itemViews.front().get();
  const float effect = first ? first->PlayEffect() : 0;
  co_await engine::WaitSeconds(effect);
  engine::Ref<EndlessGiftUI> self(this);
  ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUIs(
      rewards,
      [self] {
        // A window gone ends the animation.
        if (self) self->StartCoroutine(self->MoveChain());
      },
      false);
}

engine::Routine EndlessGiftUI::MoveChain() {
  MessageHandler::Dispatch(MessageType::UpdateBgHomeCoinAndUnlimitedInfo);
  MessageHandler::Dispatch(MessageType::UpdateMainShopCoinInfo);
  float move = 0;
  // Stays 0 when there is no animation or Play refuses, so the chain goes on to the unlock without
  // waiting for a move.
  if (_itemMoveAin && _itemMoveAin->Play()) move = ScriptsCode::Common::GameUtil::GetClipLength(*_itemMoveAin, _itemMoveAniName);
  RewardFeedback::PlaySound(RewardFeedback::Sounds().Sound_EndlessGiftMoveAni);
  co_await engine::WaitSeconds(move);
  // The second view has just slid into first place but still has index 1; the list is rotated
  // later, in ReseatViews.
  EndlessGiftItemView* second = _itemViews.size() > 1 ? _itemViews[1].get() : nullptr;
  const float unlock = second ? second->PlayUnlock() : 0;
  co_await engine::WaitSeconds(unlock);
  ReseatViews();
}

// Swaps the moved anchors for moved views without a visible jump. After the slide Anchor1 stands
// on Anchor0's place; the views are parked, the anchors rewound, and the view from Anchor1 is put
// under Anchor0, the same spot on the screen.
void EndlessGiftUI::ReseatViews() {
  if (!_itemViews.empty()) {
    if (_itemViews.front()) _itemViews.front()->RewindBuySuccess();
    // A B C D E F G becomes B C D E F G A: the opened view is reused at the end for the gift that
    // joins the chain.
    std::rotate(_itemViews.begin(), _itemViews.begin() + 1, _itemViews.end());
  }
  for (auto& view : _itemViews) {
    // Parked with their world position kept, so rewinding the anchors does not drag the views
    // along.
    if (view && _tempRoot) view->transform()->SetParent(_tempRoot.get(), true);
  }
  if (_itemMoveAin) {
    ScriptsCode::Common::GameUtil::RestartAnimationToFirstFrame(*_itemMoveAin, _itemMoveAniName);
    _itemMoveAin->Stop();
  }
  EndlessGiftManager* gifts = Gifts();
  static const EndlessGiftManager::ItemList kNone;
  const EndlessGiftManager::ItemList& items = gifts ? gifts->GetAllEndlessGiftItemData() : kNone;
  // The shortest of the three lists sets how many slots are filled, so no index below runs past an
  // end; views beyond it are hidden.
  const size_t n = std::min({_itemViews.size(), _rootGroup.size(), items.size()});
  for (size_t i = 0; i < n; ++i) {
    EndlessGiftItemView* view = _itemViews[i].get();
    if (!view || !_rootGroup[i]) continue;
    view->transform()->SetParent(_rootGroup[i].get(), false);
    view->transform()->SetLocalPosition({0, 0, 0});
    view->transform()->SetLocalScale({1, 1, 1});
    view->gameObject()->SetActive(true);
    view->Refresh(items[i]);
  }
  for (size_t i = n; i < _itemViews.size(); ++i) {
    if (_itemViews[i]) _itemViews[i]->gameObject()->SetActive(false);
  }
  // Lowered last, once views and items match again, so closing is not possible halfway through.
  if (gifts) gifts->DoingAni = false;
}

// ---- template -------------------------------------------------------------------------------

namespace {

constexpr float kSlotStep = 214;

engine::Vector2 AnchorPosition(int i) {
  // Even slots stand left, odd ones right, 214 lower at a time: slot 0 at (-150, 560), slot 1 at
  // (150, 346), slot 6 at (-150, -724).
  return {i % 2 == 0 ? -150.f : 150.f, 560.f - kSlotStep * static_cast<float>(i)};
}

// Every slot slides to the place of the one before it; the first, already
// opened, stays where it is.
std::shared_ptr<engine::AnimationClip> MoveClip(const std::string& name, int anchors) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  constexpr float kLength = 0.45f;
  for (int i = 1; i < anchors; ++i) {
    const engine::Vector2 from = AnchorPosition(i);
    const engine::Vector2 to = AnchorPosition(i - 1);
    // Must equal the anchor names given in RegisterTemplate, relative to the object that carries
    // the animation; a renamed anchor would no longer slide.
    const std::string path = engine::Format("Anchor{0}", i);
    clip->SetCurve(path, "m_LocalPosition.x", engine::AnimationCurve::EaseInOut(0, from.x, kLength, to.x));
    clip->SetCurve(path, "m_LocalPosition.y", engine::AnimationCurve::EaseInOut(0, from.y, kLength, to.y));
  }
  clip->SetLength(kLength);
  clip->wrapMode = engine::WrapMode::Once;
  return clip;
}

}  // namespace

void EndlessGiftUI::RegisterTemplate() {
  EndlessGiftItemView::RegisterTemplate();
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.78f, "PopupUI");
        auto* ui = root.AddComponent<EndlessGiftUI>();
        auto* title = Node(&root, "Title", {0, 800}, {760, 130});
        Paint(title, "btn_purple", kWhite);
        ui->Txt_title = Label(title, "Txt_title", engine::Localization::Get("endless_gift_title"), 60, kWhite, {0, 4},
                              {700, 110});
        ui->Btn_Close = CloseButton(&root, {440, 800});

        // The path the gifts follow, on a board of its own under the slots.
        auto* board = Node(&root, "Board", {0, -100}, {1000, 1560});
        Paint(board, "panel_dark", {1, 1, 1, 0.92f});
        auto* slots = Node(&root, "Slots", {0, -40}, {1080, 1600});
        // Seven slots have six gaps, with three dots in each at a quarter, half and three
        // quarters. Between slots 0 and 1 they fall at (-75, 506.5), (0, 453) and (75, 399.5).
        for (int i = 0; i + 1 < EndlessGiftManager::GIFT_TOTAL_COUNT; ++i) {
          const engine::Vector2 a = AnchorPosition(i), b = AnchorPosition(i + 1);
          for (int k = 1; k < 4; ++k) {
            const float t = static_cast<float>(k) / 4;
            Icon(slots, engine::Format("Path{0}_{1}", i, k), "circle", {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t},
                 {22, 22}, {1, 1, 1, 0.55f});
          }
        }
        for (int i = 0; i < EndlessGiftManager::GIFT_TOTAL_COUNT; ++i) {
          auto* anchor = Node(slots, engine::Format("Anchor{0}", i), AnchorPosition(i), {460, 190});
          ui->_rootGroup.emplace_back(anchor->rectTransform());
        }
        auto* move = slots->AddComponent<engine::Animation>();
        move->playAutomatically = false;
        move->clip = MoveClip(ui->_itemMoveAniName, EndlessGiftManager::GIFT_TOTAL_COUNT);
        // Added under the name that MoveChain measures and ReseatViews rewinds, so the three have
        // to share _itemMoveAniName.
        move->AddClip(move->clip, ui->_itemMoveAniName);
        ui->_itemMoveAin = move;
        // A sibling of the anchors that the clip has no curve for, so views parked here stay
        // still.
        ui->_tempRoot = Node(slots, "TempRoot", {0, 0}, {10, 10})->rectTransform();

        // The box-contents tip: up to four rewards on a dark bubble.
        auto* tips = Node(&root, "Tips", {0, 0}, {520, 200});
        Paint(tips, "panel_dark", {1, 1, 1, 0.96f});
        for (int i = 0; i < kTipSlots; ++i) {
          auto* cell = Node(tips, engine::Format("Reward{0}", i), {-186.f + 124.f * static_cast<float>(i), 0}, {116, 170});
          auto* icon = Icon(cell, "Icon", "icon_Gold", {0, 22}, {90, 90});
          auto* fit = icon->gameObject()->AddComponent<UIImageAutoSize>();
          fit->size = {90, 90};
          // Icon, fitter and count are added in the same pass, so one index in ShowTips reaches
          // the parts of one cell.
          ui->_tipsRewardImgs.emplace_back(icon);
          ui->_tipsAutoSizes.emplace_back(fit);
          ui->_tipsRewardTxts.emplace_back(Label(cell, "Count", "", 34, kWhite, {0, -54}, {116, 44}));
        }
        tips->SetActive(false);
        ui->_tips = tips;
      },
      true);
  if (auto windows = ZelmoCoreEx::UI_WindowRegisterData::getData()) {
    windows->AddNewAtomData(NAME, "endless gift chain", NAME);
  }
}

}  // namespace Zelmo
