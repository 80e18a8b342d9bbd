#pragma once
// The leaderboard's screens: the recycling list of rows (RankListView on the
// shared LoopListView), one row view per cell (NetworkingRankItemView), the
// panel with its Area and World tabs, the pinned own row and the jump
// buttons (RankPanel), and RankUI, a window around the same panel.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/UiTypes.h"
#include "game/save/RankData.h"
#include "ui/components/LoopListView.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class PlayableDirector;
class RectMask2D;
class Text;
class Tween;
}  // namespace engine

namespace Zelmo {
class PlayerNameView;
class RankManager;
}  // namespace Zelmo

namespace Brantle::GameUI {

class RankCellItem : public UI::Window::WinStreakUI::ListViewCellBase {
public:
  using ListViewCellBase::ListViewCellBase;
};

class RankListView : public UI::Window::WinStreakUI::LoopListView<RankCellItem> {
public:
  using Base = UI::Window::WinStreakUI::LoopListView<RankCellItem>;

  // Cells are named by the slot they were made for ("Cell0", "Cell1" ...).
  std::unique_ptr<RankCellItem> CreateCell(engine::RectTransform* rectTransform, int index) override;
  // As the shared list's jump, but a near jump (under 100 rows) runs its end
  // action at once as well as when its short scroll ends.
  engine::Routine RepeatedlyScrollTo(int targetIndex, float time, int refreshItemCount, std::function<void()> endAction);
};

class NetworkingRankItemView : public engine::Component {
public:
  engine::Ref<engine::GameObject> rank1Item;
  engine::Ref<engine::GameObject> rank2Item;
  engine::Ref<engine::GameObject> rank3Item;
  std::vector<engine::Ref<engine::Text>> rankTexts;
  engine::Ref<engine::GameObject> ownerBG;
  engine::Ref<engine::GameObject> otherBG;
  engine::Ref<engine::Image> userIcon;
  engine::Ref<engine::Text> userName_owner;
  engine::Ref<engine::Text> userName_other;
  std::vector<engine::Ref<engine::Text>> levelTexts;
  engine::Ref<Zelmo::PlayerNameView> playerNameView_own;
  std::vector<engine::Ref<Zelmo::PlayerNameView>> playerNameViews_other;
  engine::Ref<engine::RectTransform> contentTransform;
  engine::Ref<engine::CanvasGroup> contentCanvasGroup;
  engine::Ref<engine::Button> Btn_goProfile;

  Zelmo::RankItemPtr itemData;
  bool isDisPlayItem = false;

  void Awake() override;
  void OnDestroy() override;
  void RefreshUI(const Zelmo::RankItemPtr& data, ERankType rankType);
  void UpdateUI();
  void PlayEnterAnim(float duration, float delay);
  void SetOnClickAction(std::function<void()> enter, std::function<void()> rank);
  void OnEnterClick();
  void OnGoToProfileBtnClicked();

  // The row's look; the template the lists clone and the pinned row use.
  static engine::GameObject* Build(engine::GameObject* parent, const std::string& name);

private:
  void OnPlayerInfoChanged() {}
  void ShowName(const std::string& name);
  std::function<void()> enterAction_;
  std::function<void()> rankAction_;
  bool subscribed_ = false;
};

}  // namespace Brantle::GameUI

namespace Zelmo {

class RankPanel : public engine::Component {
public:
  engine::Ref<engine::Button> Btn_Back;
  engine::Ref<engine::Button> Btn_area;
  engine::Ref<engine::Button> Btn_world;
  engine::Ref<engine::Button> Btn_Top;
  engine::Ref<engine::Button> Btn_Bottom;
  engine::Ref<Brantle::GameUI::RankListView> rankListView_Area;
  engine::Ref<Brantle::GameUI::RankListView> rankListView_World;
  engine::Ref<engine::GameObject> RankListGo_Area;
  engine::Ref<engine::GameObject> RankListGo_World;
  std::vector<engine::Ref<engine::GameObject>> areaStates;
  std::vector<engine::Ref<engine::GameObject>> worldStates;
  engine::Ref<engine::GameObject> loadingState;
  engine::Ref<engine::GameObject> completeState;
  engine::Ref<engine::GameObject> RankItemGo;
  engine::Ref<engine::GameObject> RankItemTemplate;
  engine::Ref<engine::RectMask2D> mask2D_Area;
  engine::Ref<engine::RectMask2D> mask2D_World;
  engine::Ref<engine::PlayableDirector> AppearTimeline;
  engine::Ref<engine::RectTransform> position_BottomBtn2;
  engine::AnimationCurve animationCurve_Bottom = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float time_BottomMove = 0.2f;
  int rankShowItemCount = 9;
  float moveTime = 0.4f;
  int moveItemCount = 100;
  float time_3s = 3;

  RankManager* rankManager = nullptr;
  engine::Ref<Brantle::GameUI::NetworkingRankItemView> userItemView;
  std::vector<RankItemPtr> rankDataList_Area;
  std::vector<RankItemPtr> rankDataList_World;
  Brantle::GameUI::ERankType rankType = Brantle::GameUI::ERankType::World;
  RankItemPtr curAreaRankData;
  RankItemPtr curWorldRankData;
  bool isInit = false;
  bool isScrolling = false;
  bool isStartEnd = false;
  bool isAbleToUpdatePlayerRankState = false;
  int timeCount = 0;
  float timeCount_3S = 0;
  engine::Vector2 position_BottomBtn;
  engine::Vector4 maskSize1{0, 0, 0, 0};
  engine::Vector4 maskSize2{0, 20, 0, 0};

  // bgRank is the page that holds the panel (none in RankUI).
  void Init(engine::Component* bgRank);
  void RemoveEvent();
  bool IsEnterRank(Brantle::GameUI::ERankType type) const;
  void Update() override;
  void OnDestroy() override;

  void OnClickAreaBtn();
  void OnClickWorldBtn();
  void OnClickTopBtn();
  void OnClickBottomBtn();
  void OnScrollValueChange(engine::Vector2 pos);
  void OnPlayerInfoChanged();
  void TryShowPlayerInfoItemByRank(bool tween);
  void TryShowPlayerInfoItemByPosition();
  void RefreshRankState();

  // The pinned row is up.
  bool IsPinnedShown() const;
  bool AreJumpButtonsShown() const;
  Brantle::GameUI::RankListView* CurrentList() const;
  const std::vector<RankItemPtr>& CurrentShown() const;

  // The panel's look under parent; a page or a window adds it.
  static RankPanel* Build(engine::GameObject* parent);

private:
  void OnShow();
  void FillList(Brantle::GameUI::ERankType type);
  void SetRankUIState();
  void SetMaskSize();
  void UpdateButtonBtnPosition(bool tween);
  void ShowJumpButtons(bool show);
  void SetRankBtnState(bool enabled);
  void SetPinned(bool shown);
  void MoveTopEnd();
  void MoveBottomEnd();
  void FinishScrollLater();

  engine::Ref<engine::Component> bgRank_;
  std::shared_ptr<engine::Tween> tween_BottomMove;
  bool subscribed_ = false;
};

class RankUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "RankUI";
  engine::Ref<engine::Button> Btn_Back;
  engine::Ref<RankPanel> rankPanel;

  void Init() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override { Btn_Back = {}; }
  static void RegisterTemplate();
};

}  // namespace Zelmo
