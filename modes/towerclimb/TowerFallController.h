#pragma once
// The quit dialogs' tower panel: the checkpoint, the climb and the next node
// on a stem, the cat sliding from the climb down to the checkpoint.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "modes/towerclimb/TowerClimbManager.h"

namespace engine {
class Animation;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Zelmo {

class TowerFallController : public engine::Component {
public:
  static constexpr int SHOW_NODE_COUNT = 3;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::Animation> _catFallAni;
  std::vector<engine::Ref<engine::Text>> _texts;
  std::vector<engine::Ref<engine::Image>> _boxIcon;
  engine::AnimationCurve _curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  std::string _catFallAniName = "worldtreecat";

  void Refresh(const std::vector<TowerFallNodeData>& list);
  void PlayFallAni(std::function<void()> onComplete);
};

}  // namespace Zelmo
