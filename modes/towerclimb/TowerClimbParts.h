/*
 * Four components that share no state, each driven by the window through its own calls. The public
 * references are set by whoever builds the window, and the methods check most of them before use.
 * What a component changes while it runs, such as a pool, a start position or a flag, is kept in
 * its own fields.
 */
#pragma once
// The tower window's components: the climbing cat, the stacked background,
// the cloud drifting slower than the tower, and the reward tip of a node.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "runtime/config/PropData.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine
class UIImageAutoSize;

namespace Zelmo {

class TowerCatRigControl : public engine::Component {
public:
  engine::Ref<engine::SkeletonGraphic> catRigGraphic;
  engine::Ref<engine::RectTransform> _selfRect;
  // The length of the slide; the end of the climb is reported by the rig's animation, not by this
  // time.
  float _catMoveDuration = 1;
  std::string _rigStand = "stand";
  std::string _rigUp1 = "up";

  // Places the cat at y at once, or climbs there (onComplete when it stands again).
  void SetCatPos(float y, bool isImmediate, std::function<void()> onComplete);

private:
  void Stand();
};

class TowerBackgroundControl : public engine::Component {
public:
  engine::Ref<engine::GameObject> _topBg;
  engine::Ref<engine::GameObject> _middleBg;
  engine::Ref<engine::GameObject> _bottomBg;
  // How far a piece reaches over the one below, to hide the seam; 0 puts them edge to edge.
  float _overlap = 0;
  engine::Ref<engine::Transform> _root;
  int _bgCount = 0;
  // The copies Init made, from the bottom up; a piece that could not be made is missing from it.
  std::vector<engine::Ref<engine::GameObject>> _bgList;
  bool _isInit = false;

  void Init(int bgCount);
  void OnDestroy() override;
};

class CloudControl : public engine::Component {
public:
  engine::Ref<engine::RectTransform> _selfRect;
  engine::Ref<engine::ScrollRect> _targetScroll;
  engine::Ref<engine::RectTransform> _content;
  float _parallaxFactor = 0.3f;
  // The cloud's place when Init ran; later positions are reckoned from it.
  engine::Vector2 cloudStartPos;
  bool _isInit = false;

  void Init();
  void UpdateCloudPos();
  void OnDestroy() override;

private:
  void OnScroll(engine::Vector2 value);
};

// Holds the references of one pooled reward; TowerTipsRewardControl fills them.
class TowerTipsRewardItemView : public engine::Component {
public:
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<UIImageAutoSize> _autoSize;
  engine::Ref<engine::Text> _rewardText;
};

class TowerTipsRewardControl : public engine::Component {
public:
  // Both the pool's size and the most rewards a tip can list.
  static constexpr int MAX_REWARD_COUNT = 2;
  engine::Ref<engine::GameObject> _tipComponent;
  engine::Ref<engine::RectTransform> _rewardRoot;
  engine::Ref<engine::GameObject> _rewardItem;
  std::vector<engine::Ref<TowerTipsRewardItemView>> _rewardItemViews;
  bool _isInit = false;
  // The frame of the last ShowTips; -1 matches no frame.
  int openFrame = -1;

  void Init();
  void ShowTips(const std::vector<ScriptsCode::PropData>& rewards, engine::RectTransform* at);
  void HideTips();
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Zelmo
