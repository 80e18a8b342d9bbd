#pragma once
// The limited-time level's result: the box of the step reached opens in its
// skin, its reward popup pays (and may double), the props fly to their
// counters; Next into the normal level the special level stood before.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/LevelConfigs.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/popup/EBoxType.h"
#include "ui/popup/PopupWindowParams.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class PlayableDirector;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Zelmo {

class CoinUIComponent;
class FlyAnimator;

class LimitedTimeLevelResultUI : public ZelmoCoreEx::UI_WindowBase,
                                 public ScriptsCode::Manager::WindowParamHolder<LimitedTimeLevelResultUIParameter> {
public:
  static constexpr const char* NAME = "LimitedTimeLevelResultUI";
  static constexpr const char* kSkeletonPath = "Spine/ResultBox";

  float delayTime_PlayBoxAnimation = 0.6f;
  std::string startStateName_BoxAnimation = "Open";
  std::string loopStateName_BoxAnimation = "loop";
  std::string OpenedStateName_BoxAnimation = "Stand";
  // The box skin of each step's box level (1-based).
  std::vector<ScriptsCode::UI::EBoxType> boxSkinTypes{ScriptsCode::UI::EBoxType::BoxSkin_Red,
                                                      ScriptsCode::UI::EBoxType::BoxSkin_Blue,
                                                      ScriptsCode::UI::EBoxType::BoxSkin_Diamond};

  bool isLock = false;
  int boxState = 0;  // 1 opening, 2 waiting shut, 3 opened

  std::vector<engine::Ref<engine::Text>> txtLevels;
  engine::Ref<CoinUIComponent> CoinUI;
  engine::Ref<engine::Image> image_Evaluation;
  std::vector<engine::SpritePtr> evaluationIcon_UseProp;
  std::vector<engine::SpritePtr> evaluationIcon_UnUseProp;
  engine::Ref<engine::Button> NextLevelButton_Special;
  engine::Ref<engine::GameObject> boxRoot;
  engine::Ref<engine::SkeletonGraphic> boxSkeleton;
  engine::Ref<FlyAnimator> FlyAnimation_Icon;
  engine::Ref<FlyAnimator> FlyAnimation_Prop;
  engine::Ref<engine::ParticleSystem> Particle_Prop;
  engine::Ref<engine::PlayableDirector> AppearPlayable;
  engine::Ref<engine::PlayableDirector> LoopPlayable;
  engine::Ref<engine::PlayableDirector> DisappearPlayable;
  engine::Ref<engine::GameObject> _fireworkStep1;

  // Opens the window on "PopupUI" with the reward step reached (none: no reward).
  static engine::GameObject* Open(const std::optional<LimitedTimeLevel_Reward>& reward);

  void InitData(const LimitedTimeLevelResultUIParameter& parameter) { param = parameter; }
  void Init() override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  // The skin of a box level; beyond the table the red one.
  ScriptsCode::UI::EBoxType BoxSkin(int boxLevel) const;
  void OnClickNext();
  void OnBoxOpened();
  void OnRewardClosed(bool watchedAd);
  void Fireworks_Step1();

  static void RegisterMethods();

private:
  bool HasReward() const { return param.propData && !param.propData->empty(); }
  void PlayBoxRoutine();
  void OnAppearEnd();
  void OnPropChange(ScriptsCode::PropType type, int count);

  bool subscribed_ = false;
  bool leaving_ = false;
};

}  // namespace Zelmo
