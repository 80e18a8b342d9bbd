/*
 * Draws the leaderboard window: two tabs of recycled rows, the player's own row pinned at the foot
 * when it lies further down, and buttons that jump to either end. Opening or switching a tab
 * copies pointers to the board's first entries from the rank manager, and that tab's list binds
 * its cells to them by index. The pinned row's active flag decides the list's mask padding and the
 * lower jump button's place, so it is set before those two. While a jump runs, one flag holds off
 * the per-frame check and the scroll listener. The static builders assemble the nodes and fill the
 * references the other methods use.
 */
#include "collections/rank/ui/RankViews.h"

#include <algorithm>
#include <cmath>

#include "collections/profile/ProfileManager.h"
#include "collections/profile/ProfileWindows.h"
#include "collections/rank/RankManager.h"
#include "core/extensions/GameObjectExtension.h"
#include "core/message/MessageHandler.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/features/RankConfigs.h"
#include "services/analytics/LogServer.h"
#include "services/sdk/DeviceDefine.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/framework/EUIPanelName.h"

namespace {

using Brantle::GameUI::ERankType;
using Brantle::GameUI::NetworkingRankItemView;
using Brantle::GameUI::RankCellItem;
using Brantle::GameUI::RankListView;
using ScriptsCode::Extension::GameObjectExtension;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using UI::Window::Profile::ProfileManager;
namespace art = Zelmo::art;

constexpr const char* kHeadAtlas = ProfileManager::kHeadAtlas;
const engine::Color kOwnerRow{1.0f, 0.78f, 0.36f, 1};
const engine::Color kMuted{0.45f, 0.5f, 0.62f, 1};

Zelmo::RankManager* Ranks() {
  auto* game = GameManager::Instance();
  return game ? game->RankManager.get() : nullptr;
}

// The most rows a tab shows: the configured count, or 300 when there is no configuration hub.
// FillList cuts it further to the board's size.
int ShowCount() {
  const auto* hub = GameManager::GameCommonConfigs();
  return hub ? hub->RankConfigs->allRankCount_ShowUI : 300;
}

std::string Term(const char* key) { return engine::Localization::Get(key); }

}  // namespace

namespace Brantle::GameUI {

// ---- the list ---------------------------------------------------------------------------------

engine::Routine RankListView::RepeatedlyScrollTo(int targetIndex, float time, int refreshItemCount,
                                                 std::function<void()> endAction) {
  // The distance is taken from the last live cell. With that cell at index 12, a jump to index 1
  // is 11 away and takes the short 0.2 scroll; a jump to 299 is 287 away and goes to the base
  // class, which gets the caller's time and item count.
  auto* cells = GetAllShowItem();
  if (cells && !cells->empty() && std::abs(targetIndex - cells->back()->Index) < 100) {
    StartCoroutine(SmoothScrollTo(targetIndex, 0.2f, endAction));
    if (endAction) endAction();
    co_return;
  }
  co_await Base::RepeatedlyScrollTo(targetIndex, time, refreshItemCount, std::move(endAction));
}

std::unique_ptr<RankCellItem> RankListView::CreateCell(engine::RectTransform* rectTransform, int index) {
  if (rectTransform) rectTransform->gameObject()->set_name(engine::Format("Cell{0}", index));
  return std::make_unique<RankCellItem>(rectTransform, index);
}

// ---- a row ----------------------------------------------------------------------------------------

void NetworkingRankItemView::Awake() {
  // The flag records that the listener was added, so OnDestroy removes it only then, and only
  // once.
  MessageHandler::Add(MessageType::OnPlayerInfoChanged, this, &NetworkingRankItemView::OnPlayerInfoChanged);
  subscribed_ = true;
  if (Btn_goProfile) {
    engine::Ref<NetworkingRankItemView> self(this);
    Btn_goProfile->onClick.Add([self] {
      if (self) self->OnGoToProfileBtnClicked();
    });
  }
}

void NetworkingRankItemView::OnDestroy() {
  if (subscribed_) MessageHandler::Remove(MessageType::OnPlayerInfoChanged, this, &NetworkingRankItemView::OnPlayerInfoChanged);
  subscribed_ = false;
}

// Both backgrounds carry a name text of their own, so both are written and the name is right
// whichever of them RefreshUI shows.
void NetworkingRankItemView::ShowName(const std::string& name) {
  if (userName_owner) userName_owner->SetText(name);
  if (userName_other) userName_other->SetText(name);
  if (playerNameView_own) playerNameView_own->SetPlayerName(1, "");
  for (auto& view : playerNameViews_other) {
    if (view) view->SetPlayerName(1, "");
  }
}

// Binds the row to one entry for the given board, since the same entry can hold a different rank
// on each. A null entry leaves the row as it was. Ranks 1 to 3 show their badge and hide the
// number; rank 17 shows "17" and no badge; a rank of 0 or less shows neither.
void NetworkingRankItemView::RefreshUI(const Zelmo::RankItemPtr& data, ERankType rankType) {
  if (!data) return;
  itemData = data;
  const int rank = data->GetRank(rankType);
  GameObjectExtension::SetActiveSafe(rank1Item.get(), rank == 1);
  GameObjectExtension::SetActiveSafe(rank2Item.get(), rank == 2);
  GameObjectExtension::SetActiveSafe(rank3Item.get(), rank == 3);
  for (auto& text : rankTexts) {
    if (!text) continue;
    text->gameObject()->SetActive(rank > 3);
    text->SetText(std::to_string(rank));
  }
  // The backgrounds are switched before the level is written: the loop at the end fills only level
  // texts that are active in the hierarchy, and each background holds one of them.
  GameObjectExtension::SetActiveSafe(ownerBG.get(), data->IsOwner);
  GameObjectExtension::SetActiveSafe(otherBG.get(), !data->IsOwner);
  if (auto* ranks = Ranks(); ranks && userIcon) {
    // A null sprite leaves the current picture in place.
    if (auto sprite = ranks->GetRankIcon(data->IconId)) userIcon->SetSprite(sprite);
  }
  ShowName(data->Name);
  for (auto& text : levelTexts) {
    if (text && text->gameObject()->activeInHierarchy()) text->SetText(std::to_string(data->level));
  }
}

// Takes over just the player's icon and name from the manager. Rank, level, background and
// itemData stay as the last RefreshUI left them.
void NetworkingRankItemView::UpdateUI() {
  auto* ranks = Ranks();
  if (!ranks) return;
  const Zelmo::RankItemPtr user = ranks->GetUserData();
  if (!user) return;
  if (userIcon) {
    if (auto sprite = ranks->GetRankIcon(user->IconId)) userIcon->SetSprite(sprite);
  }
  ShowName(user->Name);
}

// Slides the content in from one row width to the right while it fades in. An 880 wide row starts
// at x 880 with alpha 0, waits out the delay there, then runs to x 0 and alpha 1 together. The
// start values are set at once, before the sequence is built, so the row does not stand in its
// final place during the delay.
void NetworkingRankItemView::PlayEnterAnim(float duration, float delay) {
  if (!contentTransform) return;
  engine::Ref<engine::RectTransform> content = contentTransform;
  engine::Ref<engine::CanvasGroup> group = contentCanvasGroup;
  if (group) group->SetAlpha(0);
  const float width = content->rect().width;
  content->SetAnchoredPosition({width, content->anchoredPosition().y});
  auto move = engine::TweenManager::To<float>([content] { return content ? content->anchoredPosition().x : 0.f; },
                                              [content](float x) {
                                                if (content) content->SetAnchoredPosition({x, content->anchoredPosition().y});
                                              },
                                              0.f, duration);
  move->SetEase(engine::Ease::OutQuint);
  auto sequence = engine::TweenManager::CreateSequence();
  sequence->AppendInterval(delay).Append(move);
  if (group) {
    sequence->Join(engine::TweenManager::To<float>([group] { return group ? group->alpha() : 1.f; },
                                                   [group](float a) {
                                                     if (group) group->SetAlpha(a);
                                                   },
                                                   1.f, duration));
  }
  // Ties the sequence to the row's object; the getters and setters also test their references, as
  // a list can drop rows at any time.
  sequence->SetLink(gameObject());
}

void NetworkingRankItemView::SetOnClickAction(std::function<void()> enter, std::function<void()> rank) {
  enterAction_ = std::move(enter);
  rankAction_ = std::move(rank);
}

void NetworkingRankItemView::OnEnterClick() {
  // Calling an empty std::function throws, and the actions stay empty until SetOnClickAction is
  // called, hence the test.
  if (enterAction_) enterAction_();
}

// Opens the profile of the entry last bound by RefreshUI; a row never bound ignores the click. The
// player's own row copies the stored profile, an opponent's row logs the click and asks for a
// profile made from its entry. If either profile is null, the window still opens with the
// parameter's default data.
void NetworkingRankItemView::OnGoToProfileBtnClicked() {
  if (!itemData) return;
  Zelmo::ProfileUIParameter parameter;
  auto* pm = ProfileManager::Instance();
  if (itemData->IsOwner) {
    parameter.type = Zelmo::EProfileType::Owner;
    if (auto* own = pm->GetProfileData()) parameter.profileData = *own;
  } else {
    ScriptsCode::LogServer::TraceButtonClick("rankNPC");
    parameter.type = Zelmo::EProfileType::NPC;
    if (auto npc = pm->GetRandomProfileDataByRankItemData(itemData.get())) parameter.profileData = *npc;
  }
  UI::Window::ProfileUI::ProfileUI::Open(std::move(parameter));
}

// Builds one row, used both as the template the lists clone and as the pinned row. The visible
// parts hang under Content and not under the row itself, so PlayEnterAnim can move and fade them
// while the row keeps the place its list gave it.
engine::GameObject* NetworkingRankItemView::Build(engine::GameObject* parent, const std::string& name) {
  auto* row = art::Node(parent, name, {0, 0}, {880, 140});
  auto* view = row->AddComponent<NetworkingRankItemView>();
  auto* content = art::Node(row, "Content", {0, 0}, {880, 140});
  view->contentTransform = content->rectTransform();
  view->contentCanvasGroup = content->AddComponent<engine::CanvasGroup>();

  auto* other = art::Node(content, "otherBG", {0, 0}, {880, 132});
  art::PaintLarge(other, "panel", art::kWhite);
  auto* owner = art::Node(content, "ownerBG", {0, 0}, {880, 132});
  art::PaintLarge(owner, "panel", kOwnerRow);
  view->otherBG = other;
  view->ownerBG = owner;

  // The three badges and the rank number share the spot at x -372; RefreshUI shows at most one of
  // them.
  auto badge = [&](int rank) {
    return art::Picture(content, engine::Format("rank{0}Item", rank),
                        art::AtlasSprite(kHeadAtlas, engine::Format("rank_badge_{0}", rank)), {-372, 2}, {104, 104})
        ->gameObject();
  };
  view->rank1Item = badge(1);
  view->rank2Item = badge(2);
  view->rank3Item = badge(3);
  auto* rankText = art::FitLabel(content, "rankText", "", 48, art::kInk, {-372, 0}, {120, 80}, 28);
  view->rankTexts.emplace_back(rankText);

  auto* ring = art::Node(content, "Head", {-255, 0}, {112, 112});
  art::Paint(ring, "circle", {0.85f, 0.89f, 0.96f, 1});
  view->userIcon = art::Picture(ring, "userIcon", art::AtlasSprite(kHeadAtlas, "head_1"), {0, 0}, {100, 100});

  // Each background holds its own name and level texts.
  auto names = [&](engine::GameObject* bg, const char* nameNode, engine::Color nameColor) {
    auto* text = art::FitLabel(bg, nameNode, "", 44, nameColor, {-5, 0}, {360, 80}, 26);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* style = text->gameObject()->AddComponent<Zelmo::PlayerNameView>();
    style->userName = text;
    auto* levelBox = art::Node(bg, "Level", {315, 0}, {190, 100});
    art::Label(levelBox, "Caption", Term("profile_level"), 30, kMuted, {0, 24}, {190, 40});
    // Called once for each background, this leaves two entries in levelTexts, of which RefreshUI
    // writes the one on the active background.
    view->levelTexts.emplace_back(art::Label(levelBox, "levelText", "", 46, art::kDeepSky, {0, -16}, {190, 56}));
    return std::pair{text, style};
  };
  auto [ownName, ownStyle] = names(owner, "userName_owner", {0.55f, 0.3f, 0.05f, 1});
  auto [otherName, otherStyle] = names(other, "userName_other", art::kInk);
  view->userName_owner = ownName;
  view->userName_other = otherName;
  view->playerNameView_own = ownStyle;
  view->playerNameViews_other.emplace_back(otherStyle);

  // The head and name open the profile.
  auto* go = art::Node(content, "Btn_goProfile", {-150, 0}, {460, 132});
  // Painted with alpha 0 so that it takes clicks unseen. Centred on -150 and 460 wide, it spans x
  // -380 to 80: the whole head, from -311 to -199, and the name box from its left edge at -185 up
  // to 80.
  art::Paint(go, "", {1, 1, 1, 0}, true);
  view->Btn_goProfile = go->AddComponent<engine::Button>();
  return row;
}

}  // namespace Brantle::GameUI

// ---- the panel ------------------------------------------------------------------------------------

namespace Zelmo {

// Runs on each opening. The wiring sits behind isInit, because a second pass would add the
// listeners again and one click would then act twice; the part after it resets the panel to the
// Area tab.
void RankPanel::Init(engine::Component* bgRank) {
  if (!isInit) {
    isInit = true;
    bgRank_ = engine::Ref<engine::Component>(bgRank);
    engine::Ref<RankPanel> self(this);
    // The outer lambda may capture by reference as it is used only inside Init, but the click
    // handler outlives Init and so holds self and action by value.
    auto wire = [&](engine::Ref<engine::Button>& button, void (RankPanel::*action)()) {
      if (!button) return;
      button->onClick.Add([self, action] {
        if (self && action) (self.get()->*action)();
      });
    };
    if (Btn_Back) Btn_Back->onClick.Add([] {});
    wire(Btn_area, &RankPanel::OnClickAreaBtn);
    wire(Btn_world, &RankPanel::OnClickWorldBtn);
    wire(Btn_Top, &RankPanel::OnClickTopBtn);
    wire(Btn_Bottom, &RankPanel::OnClickBottomBtn);
    MessageHandler::Add(MessageType::OnPlayerInfoChanged, this, &RankPanel::OnPlayerInfoChanged);
    subscribed_ = true;
    rankManager = Ranks();
    if (RankItemGo) userItemView = RankItemGo->GetComponent<Brantle::GameUI::NetworkingRankItemView>();
    if (userItemView) userItemView->isDisPlayItem = true;
    for (auto* list : {rankListView_Area.get(), rankListView_World.get()}) {
      if (list) list->SetOnValueChangedAction([self](engine::Vector2 pos) {
          if (self) self->OnScrollValueChange(pos);
        });
    }
    // Keeps the button's built position, its place above the pinned row. It is read once, before
    // OnShow can move the button; read on a later opening, it could pick up the lower place
    // instead.
    if (Btn_Bottom) position_BottomBtn = Btn_Bottom->rectTransform()->anchoredPosition();
  }
  // OnClickAreaBtn returns early when its tab is already current. Without this reset, a panel
  // reopened on the Area tab would keep the rows that OnShow has just cleared.
  rankType = ERankType::None;
  OnShow();
  engine::Debug::Log("Init deviceLanguage== " + Device::DeviceDefine::GetDeviceLanguage());
  // The red-dot state is refreshed before the message goes out, so a listener that reads it gets
  // the new value.
  if (rankManager) rankManager->RefreshRedInfo();
  MessageHandler::Dispatch(MessageType::UpdateMainUIRedTips, ScriptsCode::UI::ENavigationType::Rank);
}

// Brings the panel to its opening state: timeline at its start, jump buttons and pinned row
// hidden, Area tab filled. The loading state goes on here and off again inside OnClickAreaBtn, in
// the same call, because the data is already in memory.
void RankPanel::OnShow() {
  isStartEnd = false;
  rankDataList_Area.clear();
  rankDataList_World.clear();
  if (AppearTimeline) {
    AppearTimeline->SetTime(0);
    AppearTimeline->Evaluate();
  }
  isScrolling = false;
  SetRankBtnState(true);
  GameObjectExtension::SetActiveSafe(loadingState.get(), true);
  GameObjectExtension::SetActiveSafe(completeState.get(), false);
  ShowJumpButtons(false);
  SetPinned(false);
  OnClickAreaBtn();
  RefreshRankState();
  engine::Ref<RankPanel> self(this);
  // For the first 0.6 seconds OnScrollValueChange ignores movement, so placing the list does not
  // bring up the jump buttons.
  engine::TweenManager::DelayedCall(0.6f, [self] {
    if (self) self->isStartEnd = true;
  })->SetLink(gameObject());
}

// Does nothing if Init never ran, and can be called again, as the flag keeps the listener from
// being removed twice. Turning off isAbleToUpdatePlayerRankState stops Update from checking rows
// that are cleared here.
void RankPanel::RemoveEvent() {
  if (!isInit) return;
  if (subscribed_) MessageHandler::Remove(MessageType::OnPlayerInfoChanged, this, &RankPanel::OnPlayerInfoChanged);
  subscribed_ = false;
  isAbleToUpdatePlayerRankState = false;
  rankDataList_Area.clear();
  rankDataList_World.clear();
}

void RankPanel::OnDestroy() { RemoveEvent(); }

bool RankPanel::IsEnterRank(ERankType type) const { return rankManager && rankManager->IsEnterRank(type); }

// Whatever is not World counts as Area, None included; CurrentShown makes the same choice, so the
// list and its rows match.
Brantle::GameUI::RankListView* RankPanel::CurrentList() const {
  return rankType == ERankType::World ? rankListView_World.get() : rankListView_Area.get();
}

const std::vector<RankItemPtr>& RankPanel::CurrentShown() const {
  return rankType == ERankType::World ? rankDataList_World : rankDataList_Area;
}

// Takes a fresh copy of the board's first rows and rebuilds the tab's list from it. With 300 rows
// configured and a board of 120, 120 are shown; a negative setting counts as 0. Without a rank
// manager the list is built empty.
void RankPanel::FillList(ERankType type) {
  auto& shown = type == ERankType::World ? rankDataList_World : rankDataList_Area;
  shown.clear();
  if (rankManager) {
    const auto& board = type == ERankType::World ? rankManager->GetAllWorldData() : rankManager->GetAreaRankData();
    // A board shorter than the shown rows (a bad configuration or save) shows what it holds.
    const auto count = std::min(board.size(), static_cast<size_t>(std::max(0, ShowCount())));
    // Only the pointers are copied. The order is frozen until the next fill, but a change inside
    // an entry is seen by the panel and the board alike.
    shown.assign(board.begin(), board.begin() + static_cast<std::ptrdiff_t>(count));
  }
  auto* list = type == ERankType::World ? rankListView_World.get() : rankListView_Area.get();
  if (!list) return;
  list->SetMaxNum(static_cast<int>(shown.size()));
  engine::Ref<RankPanel> self(this);
  engine::Ref<engine::GameObject> templ = RankItemTemplate;
  list->InitScrollView(
      static_cast<int>(shown.size()),
      [templ]() -> engine::GameObject* {
        if (!templ) return nullptr;
        // The template is inactive and so is its copy, which has to be switched on.
        auto* copy = engine::Instantiate(*templ, templ->parent());
        if (copy) copy->SetActive(true);
        return copy;
      },
      [self, type](RankCellItem& cell) {
        if (!self) return;
        // The rows are looked up when a cell is bound, by the type this list was filled for and
        // not by the current tab. OnShow and RemoveEvent can empty them while cells still exist,
        // hence the index check.
        const auto& rows = type == ERankType::World ? self->rankDataList_World : self->rankDataList_Area;
        if (cell.Index < 0 || cell.Index >= static_cast<int>(rows.size())) return;
        if (auto* view = cell.GetItemView<NetworkingRankItemView>()) view->RefreshUI(rows[static_cast<size_t>(cell.Index)], type);
      },
      false);
  list->ResetItemPosition();
}

// Does nothing if the tab is already up. The order matters: the rows have to be filled before
// RefreshRankState, which searches them for the player's entry and counts live cells.
void RankPanel::OnClickAreaBtn() {
  if (rankType == ERankType::Area) return;
  rankType = ERankType::Area;
  FillList(ERankType::Area);
  isAbleToUpdatePlayerRankState = true;
  RefreshRankState();
  GameObjectExtension::SetActiveSafe(loadingState.get(), false);
  GameObjectExtension::SetActiveSafe(completeState.get(), true);
  ShowJumpButtons(false);
}

void RankPanel::OnClickWorldBtn() {
  if (rankType == ERankType::World) return;
  rankType = ERankType::World;
  // The World list is built inactive, so its root is switched on before the fill. FillList then
  // reads the manager's list directly, which is why the loading state can go off a few lines
  // later.
  SetRankUIState();
  engine::Debug::Log("请求世界排行榜数据");
  FillList(ERankType::World);
  isAbleToUpdatePlayerRankState = true;
  GameObjectExtension::SetActiveSafe(loadingState.get(), false);
  GameObjectExtension::SetActiveSafe(completeState.get(), true);
  RefreshRankState();
  ShowJumpButtons(false);
}

// Each side is compared with its own type, so None switches both tabs and both lists off.
void RankPanel::SetRankUIState() {
  const bool world = rankType == ERankType::World;
  GameObjectExtension::SetActiveSafe(worldStates, world);
  GameObjectExtension::SetActiveSafe(areaStates, rankType == ERankType::Area);
  GameObjectExtension::SetActiveSafe(RankListGo_World.get(), world);
  GameObjectExtension::SetActiveSafe(RankListGo_Area.get(), rankType == ERankType::Area);
}

void RankPanel::RefreshRankState() {
  SetRankUIState();
  for (const auto& entry : CurrentShown()) {
    // Finds the player's entry among the shown rows only and stops at the first; if there is none,
    // the entry found earlier stays.
    if (entry && entry->IsOwner) {
      (rankType == ERankType::World ? curWorldRankData : curAreaRankData) = entry;
      break;
    }
  }
  TryShowPlayerInfoItemByRank(false);
  const RankItemPtr& own = rankType == ERankType::World ? curWorldRankData : curAreaRankData;
  if (userItemView && own) userItemView->RefreshUI(own, rankType);
}

// Decides the pinned row by counting the live cells that rank at or above the player. With live
// cells on ranks 1 to 10, a player on rank 250 counts 10 and one on rank 3 counts 3; the row is
// pinned once the count exceeds rankShowItemCount. This works even when the player's own row has
// no live cell. A missing entry gives rank 0. A player who has not entered the board is never
// pinned.
void RankPanel::TryShowPlayerInfoItemByRank(bool tween) {
  const RankItemPtr& own = rankType == ERankType::World ? curWorldRankData : curAreaRankData;
  const int rank = own ? own->GetRank(rankType) : 0;
  if (!IsEnterRank(rankType)) {
    SetPinned(false);
    UpdateButtonBtnPosition(tween);
    SetMaskSize();
    return;
  }
  int count = 0;
  const auto& shown = CurrentShown();
  if (auto* list = CurrentList()) {
    for (const auto& cell : list->_cellList) {
      if (cell->Index >= 0 && cell->Index < static_cast<int>(shown.size()) &&
          shown[static_cast<size_t>(cell->Index)]->GetRank(rankType) <= rank) {
        ++count;
      }
    }
  }
  SetPinned(count > rankShowItemCount);
  SetMaskSize();
  UpdateButtonBtnPosition(tween);
}

// Called from Update to follow the scrolling. It compares the height of the player's live cell
// with that of the pinned row: above it the pinned row goes, level with it or below it the pinned
// row comes back. If the player's row has no live cell, the state stays as it is.
void RankPanel::TryShowPlayerInfoItemByPosition() {
  if (!IsEnterRank(rankType)) {
    SetPinned(false);
    SetMaskSize();
    UpdateButtonBtnPosition(true);
    return;
  }
  auto* list = CurrentList();
  const auto& shown = CurrentShown();
  if (list && RankItemGo) {
    const float pinnedY = RankItemGo->transform()->position().y;
    for (auto& cell : *list->GetAllShowItem()) {
      if (cell->Index < 0 || cell->Index >= static_cast<int>(shown.size()) || !cell->ItemRect) continue;
      if (!shown[static_cast<size_t>(cell->Index)]->IsOwner) continue;
      const float y = cell->ItemRect->transform()->position().y;
      // Acting only when the state flips keeps the button's move from being restarted at each
      // check.
      if (y > pinnedY && IsPinnedShown()) {
        SetPinned(false);
        UpdateButtonBtnPosition(true);
      } else if (y <= pinnedY && !IsPinnedShown()) {
        SetPinned(true);
        UpdateButtonBtnPosition(true);
      }
    }
  }
  SetMaskSize();
}

// Picks the padding by the pinned row's state, so it has to follow SetPinned.
void RankPanel::SetMaskSize() {
  auto* mask = rankType == ERankType::World ? mask2D_World.get() : mask2D_Area.get();
  if (mask) mask->SetPadding(IsPinnedShown() ? maskSize2 : maskSize1);
}

// Places the lower jump button: at y -470 while the row is pinned, at -590 when it is not, or at
// the first place if the second is not set. A running move is killed first, otherwise two tweens
// would write the same position.
void RankPanel::UpdateButtonBtnPosition(bool tween) {
  if (!Btn_Bottom) return;
  if (tween_BottomMove) tween_BottomMove->Kill();
  tween_BottomMove = nullptr;
  engine::Ref<engine::RectTransform> rect = Btn_Bottom->rectTransform();
  const engine::Vector2 target =
      IsPinnedShown() || !position_BottomBtn2 ? position_BottomBtn : position_BottomBtn2->anchoredPosition();
  if (!tween) {
    rect->SetAnchoredPosition(target);
    return;
  }
  auto move = engine::TweenManager::To<engine::Vector2>([rect] { return rect ? rect->anchoredPosition() : engine::Vector2{}; },
                                                        [rect](engine::Vector2 at) {
                                                          if (rect) rect->SetAnchoredPosition(at);
                                                        },
                                                        target, time_BottomMove);
  move->SetEase(animationCurve_Bottom);
  move->SetLink(gameObject());
  tween_BottomMove = move;
}

// Reads the row's own flag, not the hierarchy's, so the answer holds while a parent is inactive.
// The mask, the button's place and the position check go by this one state.
bool RankPanel::IsPinnedShown() const { return RankItemGo && RankItemGo->activeSelf(); }

bool RankPanel::AreJumpButtonsShown() const { return Btn_Top && Btn_Top->gameObject()->activeSelf(); }

void RankPanel::SetPinned(bool shown) { GameObjectExtension::SetActiveSafe(RankItemGo.get(), shown); }

// Skips a button that is already in the wanted state, as scrolling calls this again and again.
void RankPanel::ShowJumpButtons(bool show) {
  for (auto* button : {Btn_Top.get(), Btn_Bottom.get()}) {
    if (button && button->gameObject()->activeSelf() != show) button->gameObject()->SetActive(show);
  }
}

// A jump locks the tabs as well as the jump buttons, so the lists cannot be switched or refilled
// under a running scroll. MoveTopEnd and MoveBottomEnd unlock them.
void RankPanel::SetRankBtnState(bool enabled) {
  for (auto* button : {Btn_world.get(), Btn_area.get(), Btn_Top.get(), Btn_Bottom.get()}) {
    if (button) button->SetInteractable(enabled);
  }
}

void RankPanel::Update() {
  if (!isAbleToUpdatePlayerRankState || isScrolling) return;
  // Two different clocks: timeCount counts frames and runs the position check on every second one,
  // while timeCount_3S adds up seconds and hides the jump buttons after time_3s without scrolling.
  // Both stand still during a jump.
  ++timeCount;
  timeCount_3S += engine::Time::deltaTime();
  if (timeCount >= 2) {
    timeCount = 0;
    TryShowPlayerInfoItemByPosition();
  }
  if (timeCount_3S >= time_3s) {
    timeCount_3S = 0;
    ShowJumpButtons(false);
  }
}

// Scrolling by the player shows the jump buttons and restarts their hiding time. Movement from a
// jump or from the opening is ignored.
void RankPanel::OnScrollValueChange(engine::Vector2 /*pos*/) {
  if (isScrolling || !isStartEnd) return;
  timeCount_3S = 0;
  ShowJumpButtons(true);
}

void RankPanel::OnClickTopBtn() {
  auto* list = CurrentList();
  if (!list) return;
  timeCount_3S = 0;
  SetRankBtnState(false);
  // Set before the scroll starts, so its own movement is not taken for the player's.
  isScrolling = true;
  engine::Ref<RankPanel> self(this);
  list->StartCoroutine(list->RepeatedlyScrollTo(1, moveTime, moveItemCount, [self] {
    if (self) self->MoveTopEnd();
  }));
  GameObjectExtension::SetActiveSafe(Btn_Top ? Btn_Top->gameObject() : nullptr, false);
}

void RankPanel::OnClickBottomBtn() {
  auto* list = CurrentList();
  if (!list) return;
  timeCount_3S = 0;
  isScrolling = true;
  // The pinned row goes at once and not at the end of the scroll. The mask padding is left alone
  // here; the first position check after the jump sets it.
  SetPinned(false);
  SetRankBtnState(false);
  engine::Ref<RankPanel> self(this);
  // The last index is one less than the count: 299 for 300 rows.
  list->StartCoroutine(list->RepeatedlyScrollTo(static_cast<int>(CurrentShown().size()) - 1, moveTime, moveItemCount, [self] {
    if (self) self->MoveBottomEnd();
  }));
  GameObjectExtension::SetActiveSafe(Btn_Bottom ? Btn_Bottom->gameObject() : nullptr, false);
}

// Holds isScrolling for another 0.3 seconds after the jump, so late scroll events do not bring the
// jump buttons back.
void RankPanel::FinishScrollLater() {
  engine::Ref<RankPanel> self(this);
  engine::TweenManager::DelayedCall(0.3f, [self] {
    if (self) self->isScrolling = false;
  })->SetLink(gameObject());
}

void RankPanel::MoveTopEnd() {
  // Uses the count and not the position: after a jump to the top the player's row may have no live
  // cell, and the position check would then change nothing.
  TryShowPlayerInfoItemByRank(true);
  SetRankBtnState(true);
  // Replaces the tween the line above may have started with a direct move to the same target.
  UpdateButtonBtnPosition(false);
  FinishScrollLater();
}

void RankPanel::MoveBottomEnd() {
  SetPinned(false);
  SetRankBtnState(true);
  UpdateButtonBtnPosition(false);
  FinishScrollLater();
}

// Carries a changed name or head into the pinned row and both tabs. The entries are shared with
// the boards, so the write reaches those too, and RefreshItem then redraws the cells. A tab not
// opened yet has no rows to change.
void RankPanel::OnPlayerInfoChanged() {
  if (userItemView) userItemView->UpdateUI();
  if (!rankManager) return;
  const std::string name = rankManager->GetUserName();
  const int icon = rankManager->GetUserIconId();
  auto refresh = [&](std::vector<RankItemPtr>& shown, Brantle::GameUI::RankListView* list) {
    for (auto& entry : shown) {
      if (entry && entry->IsOwner) {
        entry->Name = name;
        entry->IconId = icon;
      }
    }
    if (list) list->RefreshItem();
  };
  refresh(rankDataList_Area, rankListView_Area.get());
  refresh(rankDataList_World, rankListView_World.get());
}

// ---- the panel's look ---------------------------------------------------------------------------

namespace {

// One tab's list: a masked viewport with a scroll view and the recycling list.
Brantle::GameUI::RankListView* BuildList(engine::GameObject* parent, const char* name, engine::RectMask2D** mask,
                                          engine::GameObject** root) {
  auto* viewport = art::Node(parent, name, {-30, -40}, {900, 1220});
  *root = viewport;
  art::Paint(viewport, "", {1, 1, 1, 0}, true);  // catches the drags that scroll it, unseen
  *mask = viewport->AddComponent<engine::RectMask2D>();
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  auto* content = art::Node(viewport, "Content", {0, 0}, {0, 0});
  // Anchored to the viewport's top edge with its pivot at the top, the content keeps its upper end
  // in place when its height changes.
  content->rectTransform()->SetAnchors({0, 1}, {1, 1});
  content->rectTransform()->SetPivot({0.5f, 1});
  scroll->SetContent(content->rectTransform());
  auto* list = viewport->AddComponent<Brantle::GameUI::RankListView>();
  list->_scrollRect = scroll;
  list->_ySpacing = 12;
  // Runs from 0 to 1 with flat slopes at both ends, so a scroll starts and stops softly.
  list->_animationCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 0, 0)});
  return list;
}

}  // namespace

// Builds the whole panel and sets the references Init relies on, so it has to run first.
RankPanel* RankPanel::Build(engine::GameObject* parent) {
  auto* root = art::Stretch(parent, "RankPanel");
  auto* panel = root->AddComponent<RankPanel>();
  auto* title = art::Label(root, "Title", Term("rank_title"), 78, art::kWhite, {0, 820}, {900, 110});
  title->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.12f, 0.2f, 0.42f, 1});

  // The tabs: each button shows its bright look while its tab is up.
  auto tab = [&](const char* name, const char* term, float x, std::vector<engine::Ref<engine::GameObject>>& states) {
    auto* node = art::Node(root, name, {x, 690}, {440, 120});
    art::Paint(node, "btn_gray", art::kWhite, true);
    auto* on = art::Node(node, "On", {0, 0}, {440, 120});
    art::Paint(on, "btn_blue", art::kWhite);
    // The blue picture lies over the gray button and goes into the tab's states list, which
    // SetRankUIState switches.
    states.emplace_back(on);
    art::Label(node, "Caption", Term(term), 50, art::kWhite, {0, 4}, {420, 90});
    return node->AddComponent<engine::Button>();
  };
  panel->Btn_area = tab("Btn_area", "rank_area", -230, panel->areaStates);
  panel->Btn_world = tab("Btn_world", "rank_world", 230, panel->worldStates);

  auto* board = art::Node(root, "Board", {-30, -40}, {930, 1250});
  art::PaintLarge(board, "panel_dark", {1, 1, 1, 0.35f});
  engine::RectMask2D* mask = nullptr;
  engine::GameObject* listRoot = nullptr;
  panel->rankListView_Area = BuildList(root, "RankListGo_Area", &mask, &listRoot);
  // BuildList returns the mask and root through the same two locals for both lists, so they are
  // stored before the second call overwrites them.
  panel->mask2D_Area = mask;
  panel->RankListGo_Area = listRoot;
  panel->rankListView_World = BuildList(root, "RankListGo_World", &mask, &listRoot);
  panel->mask2D_World = mask;
  panel->RankListGo_World = listRoot;
  listRoot->SetActive(false);

  // The row the lists clone; it stays hidden itself.
  auto* templ = Brantle::GameUI::NetworkingRankItemView::Build(root, "RankItemTemplate");
  templ->SetActive(false);
  panel->RankItemTemplate = templ;

  // The pinned own row at the list's foot.
  auto* pinned = Brantle::GameUI::NetworkingRankItemView::Build(root, "RankItemGo");
  pinned->rectTransform()->SetAnchoredPosition({-30, -590});
  auto* shade = art::Node(pinned, "Shade", {0, 0}, {910, 150});
  art::PaintLarge(shade, "panel", {0.98f, 0.72f, 0.25f, 1});
  // Moved to the front of the child order, the shade is drawn behind the row's content.
  shade->transform()->SetAsFirstSibling();
  pinned->SetActive(false);
  panel->RankItemGo = pinned;

  auto* loading = art::Label(root, "loadingState", Term("rank_loading"), 48, art::kWhite, {0, 0}, {600, 80});
  panel->loadingState = loading->gameObject();
  panel->completeState = art::Node(root, "completeState", {0, 0}, {0, 0});

  // The jump buttons on the list's right edge; the bottom one drops to its
  // second place while the pinned row is away.
  auto jump = [&](const char* name, float angle, engine::Vector2 at) {
    auto* button = art::IconButton(root, name, "btn_orange", "icon_arrow_right", at, 100);
    // One right-pointing arrow serves both buttons, turned by 90 for the top and by -90 for the
    // bottom.
    if (auto* icon = button->transform()->Find("Icon")) icon->SetLocalEulerAngles({0, 0, angle});
    button->gameObject()->SetActive(false);
    return button;
  };
  panel->Btn_Top = jump("Btn_Top", 90, {478, 470});
  panel->Btn_Bottom = jump("Btn_Bottom", -90, {478, -470});
  panel->position_BottomBtn2 = art::Node(root, "position_BottomBtn2", {478, -590}, {10, 10})->rectTransform();
  panel->AppearTimeline = art::Director(root, "AppearTimeline", 0.5);
  return panel;
}

// ---- RankUI -------------------------------------------------------------------------------------

void RankUI::Init() {
  // The base class is set up first, then the panel is filled; the template has already set
  // rankPanel and Btn_Back by then.
  UI_WindowBase::Init();
  engine::Ref<RankUI> self(this);
  if (Btn_Back)
    Btn_Back->onClick.Add([self] {
      if (self) self->Close(true);
    });
  if (rankPanel) rankPanel->Init(nullptr);
}

void RankUI::RegisterTemplate() {
  // Registers the builder under the window's name; the callback adds the window's parts to the
  // root it is given.
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.85f, "PopupUI");
        auto* ui = root.AddComponent<RankUI>();
        ui->rankPanel = RankPanel::Build(&root);
        ui->Btn_Back = art::CloseButton(&root, {440, 840});
      },
      true);
}

}  // namespace Zelmo
