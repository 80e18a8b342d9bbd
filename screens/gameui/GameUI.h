#pragma once
// The in-level window over the board: level title, coins, moves, the three
// props with their owned, coin and advertisement badges, settings and
// restart, the loss tips and the teaching texts of the first levels.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/state/GameMode.h"
#include "puzzle/board/BoardHud.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class InputField;
class PlayableDirector;
class Text;
class Transform;
}  // namespace engine
namespace ScriptsCode {
enum class PropType;
}
namespace ScriptsCode::Pipe {
class PipeManager;
}

namespace Zelmo {

class CoinUIComponent;
class LimitedTimeComponentControl;
class LinkAnimationComponent;
class CollectionComponent;
class SpecialLevel1TeachFingerController;

class GameUI : public ZelmoCoreEx::UI_WindowBase,
               public ScriptsCode::Pipe::IBoardHud,
               public ScriptsCode::Pipe::IBoardCoinCounter,
               public ScriptsCode::Pipe::IBoardLimitedTimePanel {
public:
  static constexpr const char* NAME = "GameUI";
  // The cat that sits by the loss tips.
  static constexpr const char* kFailSkeletonPath = "Spine/FailCat";
  static constexpr const char* kFailShow = "show";
  static constexpr const char* kFailStand = "stand";
  // The window of the hidden-layers switch guide.
  static constexpr const char* kCleanMarkGuide = "TeachPlayerUI";
  // The in-level skip of special levels, and the special levels' clips.
  static constexpr const char* kLevelSkipUI = "LevelSkipUI";
  static constexpr const char* kOpeningClip = "SpecialLevelOpening";
  static constexpr const char* kEndingClip = "LimitedTimeLevelEnding";

  // What the tutorial's preview asks the top bar to show.
  struct TopPreviewData {
    std::string IconName;
    int ContentOpenLevel = 0;
    int TeachStep = 0;
  };
  // The tutorial's hooks: the teaching texts after the appear and restart
  // timelines, the first lesson's text on message 59, and the preview record.
  // Unset, no lesson shows and no preview applies.
  static inline std::function<void(GameUI&)> ShowTeachTextsHook;
  static inline std::function<void(GameUI&)> Teach1TextHook;
  static inline std::function<TopPreviewData(int)> TopPreviewHook;
  static inline std::function<void(int)> OpenTeachWindowHook;

  // One prop's button and badges.
  struct PropWidgets {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> unUse;
    engine::Ref<engine::GameObject> info;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::GameObject> ad;
  };

  engine::Ref<engine::GameObject> Top;
  engine::Ref<CoinUIComponent> CoinUI;
  engine::Ref<CoinUIComponent> CoinUI_Special;
  // The potion-key counter ("Collection" in the template); a field named
  // Collection would hide the board's question of the same name.
  engine::Ref<CollectionComponent> _collection;
  engine::Ref<engine::Button> Btn_Setting;
  engine::Ref<engine::Button> Btn_Restart;
  engine::Ref<engine::Button> Btn_GameContentPreview;
  engine::Ref<engine::Image> Img_Preview;
  engine::Ref<engine::Text> Txt_UnlockLevel;
  std::vector<engine::Ref<engine::Text>> txtLevels;
  engine::Ref<engine::GameObject> HardRoot;
  std::vector<engine::Ref<engine::GameObject>> normalLevelMode;
  std::vector<engine::Ref<engine::GameObject>> goldLevelMode;
  std::vector<engine::Ref<engine::GameObject>> limitedTimeLevelMode;
  engine::Ref<engine::GameObject> StepRoot;
  engine::Ref<engine::Image> image_LeftStep;
  engine::Ref<engine::Text> txt_LeftStepCount;
  engine::Color color_LastStep{1, 0, 0, 1};
  engine::Color color_moreStep{0, 1, 0, 1};
  PropWidgets rollBack;
  PropWidgets tap;
  PropWidgets addPipe;
  std::vector<engine::Ref<engine::GameObject>> prop_Lock;
  std::vector<engine::Ref<engine::GameObject>> prop_UnLock;
  engine::Ref<engine::GameObject> TapRoot;
  engine::Ref<engine::Button> Btn_CancelUseTap;
  engine::Ref<engine::GameObject> Bottom;
  engine::Ref<engine::Button> Btn_SkipLevel;
  engine::Ref<engine::GameObject> SkipArea;  // the skip button's parent, shown in special levels
  // Special levels: the opening clip of each kind, the limited-time panel and its time-up clip.
  engine::Ref<engine::Animation> openingAnimation_GoldLevel;
  engine::Ref<engine::Animation> openingAnimation_LimitedTimeLevel;
  engine::Ref<engine::Animation> endingAnimation_LimitedTimeLevel;
  engine::Ref<LinkAnimationComponent> linkAnimationComponent_limitedTimeLevelEndingAnimation;
  engine::Ref<engine::GameObject> LimitedTimeRoot;
  engine::Ref<Zelmo::LimitedTimeComponentControl> limitedTimeComponentControl;
  // The board's band in a limited-time level. Our board keeps its own band, under the panel
  // and over the skip button at the bottom edge, so these stay as designers' numbers only.
  float pipeLayoutHeight_LimitedTimeLevel = 1600;
  float pipeLayoutPosY_LimitedTimeLevel = 70;
  std::vector<engine::Ref<engine::GameObject>> deadTipsObjects;
  std::vector<engine::Ref<engine::GameObject>> deadTipsObjects_Restart;
  engine::Ref<engine::GameObject> _teachUseAddPipeGuideObj;
  engine::Ref<engine::GameObject> failAnimation;
  // The big-pipe first level's drag finger; held ready, nothing starts it yet.
  engine::Ref<SpecialLevel1TeachFingerController> _teachFingerController;
  engine::Ref<engine::GameObject> Image_bg_Dead;
  engine::Ref<engine::GameObject> TeachRoot;
  engine::Ref<engine::Text> txt_Teachtips;
  engine::Ref<engine::PlayableDirector> AppearPlayable;
  engine::Ref<engine::PlayableDirector> DisappearPlayable;
  engine::Ref<engine::PlayableDirector> DeadPlayable;
  engine::Ref<engine::PlayableDirector> RestartPlayable;
  engine::Ref<engine::GameObject> UIMask;
  // Where the limited-time score tokens fly (they go with the window).
  engine::Ref<engine::Transform> poolRootTransform;
  // The level test group (development builds with the level test on):
  // the forced win, the unused save button, the pour runner and the board
  // as a record.
  engine::Ref<engine::GameObject> TestGroup;
  engine::Ref<engine::Button> Btn_Test_Complete;
  engine::Ref<engine::Button> Btn_Test_SaveLevel;
  engine::Ref<engine::Button> Btn_Test_LevelData;
  engine::Ref<engine::GameObject> TestRunner;
  engine::Ref<engine::InputField> TestRunnerInput;
  engine::Ref<engine::Button> Btn_Run;

  float delayTime_ShowLostTips = 0.4f;
  float delayTime_PlayRestart = 0.6f;
  GameMode gameMode = GameMode::None;
  bool isLockProp = false;
  bool IsLoseState = false;
  int _addPipePriceCount = 0;

  // ---- what others call ----
  void RefreshCoinInfo();
  void SetUIMaskState(bool state);
  bool IsGameLoseState() const;
  // Opens the guide to the settings' hidden-layers switch, once per player,
  // on a level with hidden layers while the A/B value shows that switch.
  void TryShowCleanMarkBtnGuide();
  void OnGetServerDataFinish_InGame();
  // The teaching text: the localised term, shown or hidden.
  void SetTeachTips(const std::string& term, bool show);
  // Shown only in development builds with the level test switched on.
  static bool IsTestGroupShown();

  // ---- what the board asks of its HUD ----
  ScriptsCode::Pipe::IBoardLimitedTimePanel* LimitedTimePanel() override { return this; }
  ScriptsCode::Pipe::IBoardCoinCounter* SpecialCoinCounter() override;
  ScriptsCode::Pipe::IBoardPotionCounter* Collection() override;
  engine::Transform* HudTransform() override;
  engine::Transform* poolRoot() override { return poolRootTransform.get(); }
  engine::Transform* GetTargetIcon_LimitedTimeLevelUI() override;
  void AddLimitedTimeLevelScore(int score) override;
  // The coin level's counter: where flying coins land.
  engine::Transform* Parent() override;
  engine::Vector3 GoldCoinImagePosition() override;
  void PlayGoldAnimationEnd(int gainGoldCount, std::function<void()> onComplete, float duration) override;

  // ---- the limited-time level ----
  // Time is up: the ending clip, whose end finishes the level (at once without the clip).
  void PlayLimitedTimeLevelEndingAnimation();
  void ClearLimitedTimeLevelData();

  // ---- rules (public for their tests) ----
  static bool ComputePropLock(int level, bool bigPipeFirstLevel);
  int GetPropCoinPrice(ScriptsCode::PropType type) const;
  void UpdatePropUI(ScriptsCode::PropType type);
  void OnClickProp(ScriptsCode::PropType type);
  void BackToHome();
  void OnClickSetting();

  void Init() override;
  void OnHide() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override {}
  void OnDestroy() override;

  static void RegisterTemplate();

private:
  void ShowHud();
  void RefreshUI(bool isRestart);
  void RefreshSpecialLevelUI(bool isRestart);
  void PlaySpecialLevelOpening();
  void OnLimitedTimeEndingEnd();
  void StopLimitedTimeEnding();
  void LayoutBoardForMode();
  void SetTopUIState();
  void RefreshAllPropUI();
  void ApplyPropLock();
  void SetButtonState(PropWidgets& widgets, bool usable);
  void UpdateRollBackState(bool usable);
  void UpdateTapState();
  void UpdateAddPipeState(bool afterRestart);
  void UpdateMovesRoot();
  void OnLeftStep(int left);
  void UseProp(ScriptsCode::PropType type);
  void UseRollBack();
  void UseTap();
  void UseAddPipe();
  void CancelTap();
  void OnTapEnd();
  void OnGameWin();
  void OnGameFail();
  void OnRestart(bool delay);
  void OnTeach1Text(bool show);
  void OnPropChange(ScriptsCode::PropType, int) {}
  void RunTeachTexts();
  void OnCoinAndPropInfo();
  void SetLoseState(bool on);
  void PlayFailAnimation();
  void CountLostAttempt();
  engine::Routine LossFlow();
  engine::Routine RestartRefresh(bool delay);
  PropWidgets& WidgetsOf(ScriptsCode::PropType type);
  ScriptsCode::Pipe::PipeManager* Board() const;

  bool addPipeUsable_ = true;
  bool lossShieldOn_ = false;
  int endingGeneration_ = -1;  // the panel's generation the running time-up clip belongs to
};

}  // namespace Zelmo
