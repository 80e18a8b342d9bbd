#pragma once
// One node of the tower: the stem from the previous node's level to its
// own with a mark per level, its level and the climb, its reward box and,
// on a reached checkpoint, the long plant with its apple. It shows a state
// at once or builds the tween from the shown state to a new one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Sprite.h"
#include "modes/towerclimb/TowerClimbManager.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Sequence;
class Slider;
class Text;
class Tween;
}  // namespace engine

namespace Zelmo {

class TowerNodeView : public engine::Component {
public:
  engine::Ref<engine::Slider> _nodeSlider;
  // Mark templates: 0 a level reached, 1 a level still ahead.
  std::vector<engine::Ref<engine::GameObject>> _splitImgs;
  engine::Ref<engine::RectTransform> _splitRoot;
  float _raiseTime = 0.8f;
  float _fallTime = 0.5f;
  float progressHeight = 400;
  engine::Ref<engine::Image> _boxIcon;
  engine::Ref<engine::Animation> _claimAni;
  engine::Ref<engine::Text> _pointText;
  engine::Ref<engine::GameObject> _pointObj;  // in the template; not read
  engine::Ref<engine::Button> _tipsButton;
  engine::Ref<engine::RectTransform> _tipsRoot;
  engine::Ref<engine::RectTransform> selfRect;
  engine::Ref<engine::GameObject> _longPlantForm;
  engine::Ref<engine::GameObject> _shortPlantForm;
  engine::Ref<engine::GameObject> _apple;
  engine::Ref<engine::Button> _appleBtn;
  engine::Ref<engine::Animation> _appleAni;
  engine::AnimationCurve raiseCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  std::vector<engine::Ref<engine::GameObject>> _finishedState;
  std::vector<engine::Ref<engine::GameObject>> _doingState;
  std::vector<engine::Ref<engine::GameObject>> _unfinishedState;
  std::vector<engine::Ref<engine::Text>> _levelText;
  std::string _claimShortAniName = "worldtreelvup1";
  std::string _claimLongAniName = "worldtreelvup2";
  std::string appleAniName = "lock";

  bool _isReached = false;
  std::optional<TowerNodeData> _data;

  // The stem's share of a state: 0..1, 0 for a node of no levels.
  static float Progress(const TowerNodeData& data);

  void InitNodeView(const TowerNodeData& data);
  // Adds one mark per level of the node (on every call).
  void CreateProgressSplit(const TowerNodeData& data);
  // The tween to a new state, or null when the stem is already there.
  std::shared_ptr<engine::Tween> RefreshProgress(const TowerNodeData& data);
  int CalcProgressHeight(const std::optional<TowerNodeData>& data) const;
  float GetNodeHeight() const;
  int GetNodeIndex() const;
  void ChangeBoxSprite(const engine::SpritePtr& sprite);

  void Awake() override;

private:
  void OnClickApple();
  void OnClickTips();
};

}  // namespace Zelmo
