#pragma once
// One card held up: a copy of the tapped card grows and moves to the middle,
// and goes back to its place when the player is done.
#include <functional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class Button;
class GameObject;
}  // namespace engine
namespace Card::View {
class CardItemView;
}

namespace Zelmo {

class CardCheckUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "CardCheckUI";

  float _moveInDuration = 0.5f;
  float _moveOutDuration = 0.5f;
  engine::AnimationCurve _moveInCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve _moveOutCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::Ref<engine::Animation> _btnAni;
  std::string _btnInName = "cardhit_in";
  std::string _btnOutName = "cardhit_out";
  std::function<void()> _closeAction;
  engine::Ref<Card::View::CardItemView> _cardItemView;
  engine::Vector3 _sourceTransform{};
  engine::Ref<engine::GameObject> CardRoot;
  engine::Ref<engine::Button> Btn_Claim;
  engine::Ref<engine::Button> Btn_Close;

  void InitWithData(Card::View::CardItemView* itemView, std::function<void()> closeAction);

  void Init() override;
  void OnShow() override;
  void OnHide() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  void OnDestroy() override;

  static void RegisterTemplate();

private:
  void PutBack();
  bool leaving_ = false;
};

}  // namespace Zelmo
