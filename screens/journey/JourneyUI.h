#pragma once
// The journey window the result screen opens after a win that reached a
// node: the track animates that node and then hands its reward out, once.
// A small node's reward goes through the box back to the result screen
// (message 65); a big node's theme through its reward window, on the way
// home. Closed before the reward went out, the window still hands it out.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Zelmo {

class BgPanel;
class JourneyItemComponent;
class JourneyPanel;

class JourneyUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "JourneyUI";

  engine::Ref<JourneyPanel> journeyPanel;
  engine::Ref<BgPanel> bgPanel;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::GameObject> Mask;
  std::function<void()> _closeAction;
  float masterItemHeight = 800;
  float bgItemHeight = 1300;
  float delayClose = 1;
  engine::Ref<engine::GameObject> popUIAni;

  void InitWithData(std::function<void()> closeAction) { _closeAction = std::move(closeAction); }
  // Whether the reached node's reward went out (its box or its theme window opened).
  bool RewardOut() const;

  void Init() override;
  void ClearUIComponents() override;
  std::string GetWindowName() override { return NAME; }
  void OnClose() override;
  void OnShow() override;
  void OnDestroy() override;
  void Update() override;

private:
  void HandOutSmall(JourneyItemComponent& cell);
  void HandOutBig(JourneyItemComponent& cell);
  void HandOutOnDestroy();
  void OnCloseClicked();
  void OnJourneyAniFinished();
  void OnListScrolled(engine::Vector2 position);
  void SetListScrolling(bool on);

  bool smallOut_ = false;
  bool bigStarted_ = false;
  bool themeOut_ = false;
  bool subscribed_ = false;
  bool shown_ = false;
};

}  // namespace Zelmo
