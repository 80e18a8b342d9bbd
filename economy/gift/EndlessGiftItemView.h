#pragma once
// One slot of the endless gift chain: the gift's picture (its first reward,
// or a box whose contents show in the window's tip), how it is claimed (free
// or a video), a lock over the gifts not yet reachable, and the slot's own
// animations (a shake when a locked gift is pressed, the opening of a
// claimed gift, the lock springing open).
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"

class UIImageAutoSize;

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Zelmo {

class EndlessGiftUI;
struct EndlessGiftItemData;

class EndlessGiftItemView : public engine::Component {
public:
  std::shared_ptr<EndlessGiftItemData> _data;
  engine::Ref<EndlessGiftUI> _ui;
  engine::Ref<engine::Button> _buyBtn;
  engine::Ref<engine::Button> _boxInfoBtn;
  engine::Ref<engine::Button> _boxBtn;
  engine::Ref<engine::GameObject> _rewardObj;
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<UIImageAutoSize> _rewardIconSize;
  engine::Ref<engine::GameObject> _boxRewardObj;
  engine::Ref<engine::Image> _boxRewardIcon;
  engine::Ref<UIImageAutoSize> _boxRewardIconSize;
  engine::Ref<engine::GameObject> _lockObj;
  engine::Ref<engine::GameObject> _freeObj;
  engine::Ref<engine::GameObject> _adIconObj;
  engine::Ref<engine::GameObject> _redDot;
  engine::Ref<engine::GameObject> _tipsObj;
  engine::Ref<engine::Animation> _lockAni;
  std::string _stilllockAniName1 = "lock";
  engine::Ref<engine::SkeletonGraphic> _unlockRig;
  std::string _unlockRigName = "open";
  engine::Ref<engine::Animation> _itemBuySuccAni;
  std::string _buySuccAniName = "GoldenGiftOpen";
  engine::Ref<engine::ParticleSystem> _effect;

  // The window it belongs to, and its gift.
  void Init(EndlessGiftUI* ui, std::shared_ptr<EndlessGiftItemData> data);
  void Refresh(std::shared_ptr<EndlessGiftItemData> data);

  // The claim's steps, each giving how long it lasts in seconds (0 when its
  // clip, effect or skeleton is missing).
  float PlayBuySuccess();
  float PlayEffect();
  float PlayUnlock();
  // The opening clip back at its first frame, stopped.
  void RewindBuySuccess();

  void Awake() override;

  static void RegisterTemplate();

private:
  void OnClickBuy();
  void OnClickBox();
};

}  // namespace Zelmo
