#pragma once
// The multiplier bar of the quit and restart dialogs: it shows the
// multiplier that giving up would lose and drops it back to x1.
#include <functional>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Animation;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Zelmo {

class WSRateUIController : public engine::Component {
public:
  std::vector<engine::Ref<engine::RectTransform>> rateGroup;  // slot 0 doubles as the highlight
  engine::Ref<engine::RectTransform> sliderBlock;
  engine::Ref<engine::Text> sText;
  engine::Ref<engine::Animation> bottleAni;
  float showDelay = 0.7f;
  float tRateBgInterval = 0.5f;
  float sliderTextScale = 1.2f;
  float sliderTextScaleTime = 0.2f;
  float sliderMoveTime = 1;
  engine::Ease aniEase = engine::Ease::InOutCubic;
  int _nowRate = 1;
  std::function<void()> _closeAction;

  void Init(int nowRate);
  void RatePosChange(int sourceRate, int targetRate);
  void LoseRateAni(std::function<void()> closeAction);

private:
  bool SlotX(int rate, float* x) const;
  void RunClose();
};

}  // namespace Zelmo
