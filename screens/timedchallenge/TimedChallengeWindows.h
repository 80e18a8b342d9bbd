#pragma once
// The race's windows: the join offer, the race window with one climbing cat
// per racer, its reward bubble and rules window, and the rank rows of the
// quit dialogs that show the player dropping to level 0.
#include <functional>
#include <string>
#include <vector>

#include "core/util/RangeFloat.h"
#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "modes/timedchallenge/TimedChallengeManager.h"
#include "ui/framework/EUIPanelName.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/popup/TipWindowBase.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine
class UIImageAutoSize;

namespace UI::Window::TimedChallengeUI {

// The reward bubble: shown at an anchor, its body kept inside the target area.
class TCTapController : public engine::Component {
public:
  engine::Ref<engine::GameObject> SelfObj;
  engine::Ref<engine::RectTransform> TargetTransform;
  engine::Ref<engine::RectTransform> TipsBodyTransform;

  void ShowTip(engine::Transform* root);
  void HideTip();
};

// One racer's column: the head and name, the ladder the cat climbs, the flag
// of the leader and the box at the top.
class TCRankItemView : public engine::Component {
public:
  engine::Ref<engine::Button> Btn_box;
  engine::Ref<engine::GameObject> TopFlag;
  engine::Ref<engine::Text> LevelTxtNumber;
  engine::Ref<engine::Image> HeadIcon;
  engine::Ref<engine::Text> NPCNametxt;
  engine::Ref<engine::Text> PlayerNametxt;
  engine::Ref<engine::GameObject> NPCHeadBg;
  engine::Ref<engine::GameObject> PlayerHeadBg;
  engine::Ref<engine::RectTransform> MoveCat;
  engine::Ref<engine::RectTransform> EndPoint;
  engine::Ref<engine::SkeletonGraphic> CatRig;
  engine::Ref<engine::Animation> ChampionAni;
  std::string _aniName = "TC_getreward";
  engine::Ref<engine::GameObject> BoxOpenState;
  engine::Ref<engine::GameObject> BoxCloseState;
  engine::Ref<engine::GameObject> WinBox;
  engine::Ref<engine::Transform> TapRoot;
  float RaiseTime = 0.5f;
  float RaiseAniDelay = 1;
  ZelmoCoreEx::RangeFloat NPCRaiseAniDelay;
  ZelmoCoreEx::RangeFloat NPCIdleDelayRandom;
  engine::Ease ease = engine::Ease::OutCubic;

  void InitView(const TimedChallenge::TimedChallengePlayerData& data, TCTapController* tcController,
                std::function<void()> closeAction);
  void SetTopFlagChampion();
  const TimedChallenge::TimedChallengePlayerData& GetPlayerData() const { return _playerData; }
  // The cat's local y at level v of a ladder of stepLevelCount levels.
  float CatY(int v) const;
  bool IsChampionStarted() const { return _championStarted; }

private:
  void Draw();
  void Climb();
  void OnMove(float y);
  void OnMoveEnd();
  void StartChampion();

  TimedChallenge::TimedChallengePlayerData _playerData;
  engine::Ref<TCTapController> _tcController;
  std::function<void()> _closeAction;
  float _catY0 = 0;
  bool _championStarted = false;
};

}  // namespace UI::Window::TimedChallengeUI

namespace Zelmo {

class TimedChallengeUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "TimedChallengeUI";
  // Written when a cat starts its champion clip: replays wait for it.
  static constexpr const char* kChampionLog = "[ TimedChallengeUI:] champion";

  engine::Ref<engine::GameObject> TCRankItem;
  std::vector<engine::Ref<engine::Transform>> RankRoot;
  engine::Ref<engine::Image> rewardicon1;
  engine::Ref<engine::Image> rewardicon2;
  engine::Ref<UIImageAutoSize> RewardImg1;
  engine::Ref<UIImageAutoSize> RewardImg2;
  engine::Ref<engine::Text> text_stage;
  engine::Ref<engine::Text> txt_LeftTime;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_Tip;
  engine::Ref<engine::Button> Btn_TopBox;
  engine::Ref<engine::Button> Btn_TouchCatch;
  engine::Ref<engine::Transform> TopBoxTipRoot;
  engine::Ref<UI::Window::TimedChallengeUI::TCTapController> _tcController;
  float CloseDelay = 2.5f;
  ScriptsCode::UI::EUIPanelName _fromPanel = ScriptsCode::UI::EUIPanelName::MainUI;
  std::function<void()> _closeAction;
  TimedChallenge::TimedChallengeStepData _tcStepData;
  std::vector<engine::Ref<UI::Window::TimedChallengeUI::TCRankItemView>> _rankItemViews;
  engine::Ref<engine::Animation> _openUIAni;
  std::string openUIAniName = "UIopen2";
  float timeCounter = 0;

  void InitWithData(ScriptsCode::UI::EUIPanelName fromPanel, std::function<void()> closeAction);

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  void Update() override;
  void ClearUIComponents() override;
  std::string GetWindowName() override { return NAME; }

private:
  void RefreshCountdown();
  void GetReward();
  bool _hasData = false;
};

class TimedChallengePopupUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "TimedChallengePopupUI";

  std::vector<engine::Ref<engine::GameObject>> SelectRoot;
  std::vector<engine::Ref<engine::GameObject>> UnSelectRoot;
  engine::Ref<engine::SkeletonGraphic> character;
  engine::Ref<engine::Text> txt_LeftTime;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_Start;
  std::function<void()> _closeAction;
  float timeCounter = 0;

  void InitWithData(std::function<void()> closeAction) { _closeAction = std::move(closeAction); }
  void ShowLog(const std::string& text) const;

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  void Update() override;
  void ClearUIComponents() override;
  std::string GetWindowName() override { return NAME; }

private:
  void OnStart();
  void RefreshCountdown();
};

class TimedChallengeTip : public TipWindowBase {
public:
  static constexpr const char* NAME = "TimedChallengeTip";
  TimedChallengeTip() { _aniName = "TimeChallengeTip"; }
  std::string GetWindowName() override { return NAME; }

protected:
  std::string LogPrefix() const override { return "[ TimedChallengeTip:]"; }
};

// One row of the quit dialogs' race panel.
class TCLoseRankItemView : public engine::Component {
public:
  engine::Ref<engine::Text> _rankUserLevelTxt;
  engine::Ref<engine::Text> _rankNPCLevelTxt;
  engine::Ref<engine::Text> _rankUserNameTxt;
  engine::Ref<engine::Text> _rankNPCNameTxt;
  engine::Ref<engine::Image> _headImg;
  engine::Ref<engine::Image> _rankNumberImage;
  engine::Ref<engine::GameObject> NPCBgObj;
  engine::Ref<engine::GameObject> NPCLevelbgObj;
  engine::Ref<engine::GameObject> PlayerBgObj;
  engine::Ref<engine::GameObject> PlayerLevelbgObj;
  std::string _rankNumberSpriteNamePrefix = "tc_jiesuan_rank";
  int Id = 0;

  void RefreshView(const TimedChallenge::TimedChallengePlayerData& data, int rankNumber);
  void RefreshViewWithOverrideLevel(const TimedChallenge::TimedChallengePlayerData& data, int rankNumber,
                                    int displayLevel);
};

// The quit dialogs' race panel: rows by rank, and the player's drop to 0.
class TCLoseRankController : public engine::Component {
public:
  engine::Ref<engine::GameObject> _rankItem;
  std::vector<engine::Ref<engine::RectTransform>> _rankRoots;
  float _animationDuration = 0.4f;
  engine::Ease _animationEase = engine::Ease::OutCubic;
  std::vector<engine::Ref<TCLoseRankItemView>> _rankItemsView;

  // The racers by level, highest first; on equal levels the player first,
  // opponents in list order. playerAtZero orders the player at level 0.
  static std::vector<TimedChallenge::TimedChallengePlayerData> Order(const TimedChallenge::TimedChallengeStepData& data,
                                                                     bool playerAtZero);
  void RefreshPlayerView(const TimedChallenge::TimedChallengeStepData& tcStepData);
  void PlayLoseAnimation(const TimedChallenge::TimedChallengeStepData& tcStepData, std::function<void()> onComplete);
  void OnDestroy() override;

private:
  void ClearRows();
};

}  // namespace Zelmo
