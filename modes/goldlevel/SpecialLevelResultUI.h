#pragma once
// The coin level's result: the coins it paid (granted before anything
// shows) counting up, the advertisement that pays them once more, and Next
// into the normal level the coin level stood before.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class PlayableDirector;
class SkeletonGraphic;
class Text;
class Tween;
}  // namespace engine

namespace Zelmo {

class CoinUIComponent;

class SpecialLevelResultUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "SpecialLevelResultUI";
  static constexpr float time_DalyPlayGoldChange = 0.4f;
  static constexpr float time_GoldChange = 2;
  static constexpr float time_delayUpdateGoldCount = 0.6f;
  static constexpr float time_UpdateGoldCount = 1.2f;
  static constexpr const char* kWinClip = "vin";
  static constexpr const char* kWinLoopClip = "vin_loop";
  static constexpr const char* kSkeletonPath = "Spine/SpecialLevelCoin";

  std::vector<engine::Ref<engine::Text>> txtLevels;
  engine::Ref<engine::Image> image_Evaluation;
  std::vector<engine::SpritePtr> evaluationIcon_UseProp;
  std::vector<engine::SpritePtr> evaluationIcon_UnUseProp;
  engine::Ref<CoinUIComponent> CoinUI;
  engine::Ref<engine::Text> txt_coinnumber;
  engine::Ref<engine::GameObject> Reward;
  engine::Ref<engine::GameObject> AdRewardRoot;
  engine::Ref<engine::Button> Btn_AD;
  engine::Ref<engine::Button> NextLevelButton;
  engine::Ref<engine::GameObject> skeletonRoot;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  engine::Ref<engine::PlayableDirector> AppearPlayable;
  engine::Ref<engine::PlayableDirector> LoopPlayable;
  engine::Ref<engine::PlayableDirector> DisappearPlayable;
  engine::Ref<engine::GameObject> _fireworkStep1;

  int amount = 0;  // what the level paid

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void OnClickAD();
  void OnClickNext();
  // Timeline event: the fireworks.
  void Fireworks_Step1();

  static void RegisterMethods();

private:
  void CountCoins(int from, int to);
  void CountCounterUp(int add);
  void PlaySkeleton();

  std::shared_ptr<engine::Tween> numberTween_;
  bool isGoingNext_ = false;
  bool skeletonShown_ = false;
};

}  // namespace Zelmo
