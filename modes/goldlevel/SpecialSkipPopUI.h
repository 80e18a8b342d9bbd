#pragma once
// The offer before a special level, from the level result: play it, or skip
// it (it counts as played for the turn-taking and is not offered again).
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Zelmo {

class SpecialSkipPopUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "SpecialSkipPopUI";

  engine::Ref<engine::GameObject> TimedLevel;
  engine::Ref<engine::GameObject> CoinLevel;
  engine::Ref<engine::Button> Btn_Play;
  engine::Ref<engine::Button> Btn_Skip;
  engine::Ref<engine::Button> Btn_Close;

  // What the opener does on play and after a skip.
  void InitWithData(std::function<void()> playAction, std::function<void()> skipAction);
  void Init() override;
  void OnShow() override;
  void OnClose() override { UI_WindowBase::OnClose(); }
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void OnClickPlay();
  void OnClickSkip();

private:
  std::function<void()> playAction_;
  std::function<void()> skipAction_;
  bool bound_ = false;
  bool chosen_ = false;  // one choice per offer
};

}  // namespace Zelmo
