#pragma once
// The journey list: the node cells between the track's two end cells on a
// recycling list, item 0 at the bottom so the track climbs. It opens on the
// player's node, scrolls fast to either end on its buttons (which hide after
// a few idle seconds) and draws the marker's cell over big cells over small
// ones. Opened after a win that reached a node, that node's cell animates
// and the list hands its reward out through the owner's steps.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "ui/framework/EUIPanelName.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Transform;
class Tween;
}  // namespace engine

namespace Zelmo {

class Bg_Journey;
class JourneyItemComponent;
class JourneyManager;
class LoopListItem;
class NamedLoopListView;

class JourneyPanel : public engine::Component {
public:
  static constexpr const char* kBottomItem = "JourneyBottomItem";
  static constexpr const char* kTopItem = "JourneyTopItem";
  static constexpr const char* kBigItem = "JourneyBgItem";
  static constexpr const char* kPropItem = "JourneyPropItem";

  engine::Ref<NamedLoopListView> loopListView;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Button> btnScrollToTop;
  engine::Ref<engine::Button> btnScrollToBottom;
  engine::Ref<engine::GameObject> ScrollBG;
  JourneyManager* jm = nullptr;
  engine::Ref<Bg_Journey> bg_Journey;
  bool isInit = false;
  bool isPlayAni = false;
  float time_NoTouch = 3;
  float scrollSpeed = 1;
  int direction = -1;
  bool isScrolling = false;
  bool isFastMoving = false;
  float timeCounter = 0;
  float targetPos = 0;
  bool layerOrderDirty = false;
  std::vector<engine::Transform*> layerChildBuffer;
  std::vector<int> layerTierBuffer;
  std::shared_ptr<engine::Tween> moveTween;
  engine::Ease moveEase = engine::Ease::OutQuad;
  float moveMaxValue = 31780;

  // The reached node's reward, handed out by whoever opened the list (the
  // journey window); unset, the list's own default steps run.
  std::function<void(JourneyItemComponent&)> smallRewardStep;
  std::function<void(JourneyItemComponent&)> bigRewardStep;

  void InitJourneyUI(ScriptsCode::UI::EUIPanelName fromPanel, Bg_Journey* bg);
  void ScrollToTop();
  void ScrollToBottom();
  void StopMove();
  void MoveScrollView(int index);
  void UpdatePosition();

  // Called by the animated cell when its bar is up (big) or its clip ends (small).
  void OnSmallNodeReady(JourneyItemComponent& cell);
  void OnBigNodeReady(JourneyItemComponent& cell);
  void MarkOrderDirty() { layerOrderDirty = true; }
  // The drawing-order pass, run late in each frame when an item was made.
  void SortLayers();
  bool ButtonsShown() const;

  void LateUpdate() override;
  void OnDestroy() override;

private:
  LoopListItem* OnGetItemByIndex(NamedLoopListView& list, int index);
  void StartFastScroll(int newDirection);
  void ShowButtons(bool top, bool bottom);
  void OnBeginDrag();
  void OnEndDrag();
  void KillMoveTween();
};

}  // namespace Zelmo
