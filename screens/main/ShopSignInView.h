#pragma once
// The daily sign-in ladder on the shop page: the four steps' rewards with
// their collected marks and the highlight on the next one, the bar between
// them, the free button (or its greyed copy counting down to the next free
// step) and the advertisement button for an extra step during the cool-down.
#include <optional>
#include <vector>

#include "economy/shop/ShopManager.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace Zelmo {

class ShopSignInView : public engine::Component {
public:
  static constexpr float kStepScale = 0.33333334f;

  engine::Ref<engine::Button> _btnSignIn;
  engine::Ref<engine::Button> _btnSignInUnuse;
  engine::Ref<engine::Button> _btnWatchAd;
  engine::Ref<engine::Text> _txtCooldown;
  engine::Ref<engine::Slider> _signInSlider;
  std::vector<engine::Ref<engine::Image>> _cardPackImgs;
  std::vector<engine::Ref<engine::Text>> _cardPackTexts;
  std::vector<engine::Ref<engine::GameObject>> _finishedObj;
  std::vector<engine::Ref<engine::GameObject>> _particals;
  std::vector<engine::Ref<engine::ParticleSystem>> _arriveParticals;
  std::vector<engine::Ref<engine::Animation>> _cardPackAnis;
  float _duration = 0.5f;
  float _propgressDelay = 0.5f;
  float _showPopDelay = 0.5f;
  std::optional<ScriptsCode::Manager::ShopSignInInfo> _data;
  float timeCount = 0;

  void SetView(const ScriptsCode::Manager::ShopSignInInfo* info);
  void RefreshUI();
  void SetRewardInfo();
  // The bar's value for a progress: 0 for 0 or 1, then a third per step.
  static float BarValue(int progress);

  void Start() override;
  void Update() override;

  // Builds the view's parts under parent (the shop page's layout).
  static ShopSignInView* Build(engine::GameObject* parent);

private:
  void RefreshCountdown();
  void OnClickSignIn();
  void OnClickWatchAd();
  void SuccSignIn();
  engine::Routine PlayArrival(ScriptsCode::PropData reward, int progress);
  void OpenReward(const ScriptsCode::PropData& reward);
  static void OnRewardsShown();
};

}  // namespace Zelmo
