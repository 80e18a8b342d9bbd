#pragma once
// The tower window. After a counted win the win queue opens it: it shows the
// tower as it was, climbs to the new state, opens the box of a node just
// reached and closes itself 3 s after the cat (or after the box), which
// leads the queue on. From the home page it shows the tower still and stays
// until its close button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "modes/towerclimb/TowerClimbManager.h"
#include "ui/framework/EUIPanelName.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Sequence;
class Text;
class Tween;
}  // namespace engine

namespace Zelmo {

class CloudControl;
class TowerBackgroundControl;
class TowerCatRigControl;
class TowerNodeControl;
class TowerNodeView;
class TowerTipsRewardControl;

class TowerClimbUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "TowerClimbUI";

  engine::Ref<TowerBackgroundControl> _towerBgControl;
  engine::Ref<TowerNodeControl> _towerNodeControl;
  engine::Ref<TowerCatRigControl> _towerCatControl;
  engine::Ref<CloudControl> _cloudControl;
  engine::Ref<TowerTipsRewardControl> towerTipsRewardControl;
  int _bottomSpacing = 0;
  int _bgCount = 1;
  float _raiseDelay = 0.5f;
  float _autoCloseDelay = 3;
  engine::Ref<engine::Button> Btn_PlayInfo;
  engine::Ref<engine::Text> txt_LeftTime;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::GameObject> TouchBlock;

  ScriptsCode::UI::EUIPanelName _fromPanel = ScriptsCode::UI::EUIPanelName::None;
  bool _haveAni = false;
  std::function<void()> _closeAction;
  std::shared_ptr<engine::Sequence> _seq;
  bool _catAnimDone = false;
  bool _waitingBoxClose = false;
  float timeCounter = 0;

  void InitWithData(ScriptsCode::UI::EUIPanelName panelName, bool haveAni, std::function<void()> closeAction);

  void Init() override;
  void ClearUIComponents() override;
  std::string GetWindowName() override { return NAME; }
  void OnClose() override;
  void OnShow() override;
  void Update() override;

  // A node's tips button: its rewards in the tip at.
  void ShowRewardTips(const std::vector<ScriptsCode::PropData>& rewards, engine::RectTransform* at);

private:
  void InitControls(const std::vector<TowerNodeData>& from);
  void RefreshCountdown();
  void ApplyViewImmediately(const std::vector<TowerNodeData>& list);
  void SetWindowStyle();
  void PlaySequence(const std::vector<TowerNodeData>& to);
  void AfterCatAni();
  void OpenBoxFlow(TowerNodeView* view);
  void CloseAfterDelay();
};

}  // namespace Zelmo
