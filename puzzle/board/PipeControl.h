#pragma once
// One pipe on the board: the scene side of a PipeModel. It takes the press,
// lifts and drops, starts its pour (move beside the target, tilt, column),
// decides when the layers move, flies home, receives and settles, and plays
// the completion, then hands the won level to the flow. The rules are the model's;
// this class runs them at the moments the animations reach.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "puzzle/board/RigTypes.h"
#include "puzzle/model/PipeModel.h"

namespace engine {
class Animation;
class CanvasGroup;
class Image;
class ParticleSystem;
class SkeletonComponent;
class TrackEntry;
class SkeletonGraphic;
}  // namespace engine

namespace ScriptsCode::UI {
class WaterLineControl;
}

namespace Zelmo {
class LinkAnimationComponent;
}

namespace ScriptsCode {
struct SoundResourcesConfigs;
}

namespace ScriptsCode::Pipe {

class IBoardHost;
class PipeCheerItem;
class PipeCurtain_KeyControl;
class PipeGoldControl;
class MagicPotion_KeyControl;
class PipeLabelItemControl;
class PipeManager;
class ShortPipeBaseControl;
class SkeletonItemControl;

class PipeControl : public engine::Component, public engine::IPointerDownHandler {
public:
  PipeControl() = default;

  // Tunables (seconds).
  float RigToTime = 0.333f;
  float RigBackTime = 0.333f;
  float Time_BackRate = 1.01f;
  float pourLastWaterDisTime = 0.2f;
  float delayTime_PlayWave = 0.4f;
  float MarkDisableTime = 0.3f;
  float delayTime_PlayFullVibration = 0.3f;
  float delayTime_PlayCompleteAni = 0.33f;
  float corkEffectDelay = 0.6f;
  float delayTime_TeachFinish = 0.9f;
  float delayTime_Finish = 1.3f;
  float tempDistance = 300;
  float Time_DelayPlayCheer = 1;  // after arriving home, unscaled

  // Scene parts, set when the board builds the pipe (children of it; held as
  // refs all the same, so a part destroyed early reads null, not freed memory).
  static constexpr const char* kTapAreaName = "TapArea";
  engine::Ref<engine::GameObject> tapArea;       // where a press counts: over the drawn glass
  engine::Ref<engine::Transform> pipeTransform;  // the inner transform that lifts
  engine::Vector3 position_PipeRig;              // its rest position
  engine::Ref<SkeletonItemControl> mainSkeletonControl;
  engine::Ref<UI::WaterLineControl> waterLineControl_B;
  engine::Ref<engine::CanvasGroup> uiGroup;
  engine::Ref<engine::GameObject> marksRoot;
  std::vector<engine::Ref<engine::Image>> marks;  // mark icon per slot
  engine::Ref<engine::GameObject> tapState;     // selection marker
  engine::Ref<engine::GameObject> useTapState;  // the tap prop's "cannot use" mark
  static constexpr const char* kCorkClip = "CorkDrop";
  engine::Ref<engine::GameObject> corkEffect;    // plays its clip when shown
  engine::Ref<engine::GameObject> fullParticle;  // its particle systems burst together
  std::vector<engine::Ref<engine::ParticleSystem>> fullLineParticles;
  std::vector<engine::Ref<engine::ParticleSystem>> fullLiziParticles;
  int soundUp_random = -1;
  int rollbackFromCount = -1;  // layer count before an undo changed the pipe; -1 when none

  // What covers, holds or marks this pipe, built with it when its level
  // uses them (any may be absent): the cloth in its colour, the locked base,
  // the package, the colour label, the short pipe's base and the effects
  // its releases play.
  engine::Ref<engine::GameObject> clothRoot;
  engine::Ref<engine::Image> clothColorImage;
  engine::Ref<engine::SkeletonGraphic> clothSkeletonControl;  // the fall
  engine::Ref<engine::Animation> animation_ClothUnlock;
  engine::Ref<engine::ParticleSystem> effect_ClothUnlock;
  engine::Ref<engine::GameObject> baseRoot;
  engine::Ref<engine::GameObject> BaseIcon;
  engine::Ref<engine::ParticleSystem> effect_UnlockBase;
  engine::Ref<engine::GameObject> packageRoot;
  engine::Ref<engine::SkeletonGraphic> packageSkeletonGraphic;
  std::vector<engine::Ref<engine::ParticleSystem>> effect_UnlockPackages;
  engine::Ref<PipeLabelItemControl> pipeLabelItemControl;
  engine::Ref<engine::ParticleSystem> scrollUnlockEffect;
  engine::Ref<engine::ParticleSystem> addPipeEffect;
  engine::Ref<ShortPipeBaseControl> shortPipeBaseControl;
  engine::Ref<engine::Animation> animName_ShortPipeShake;  // the pipe's own shake as a colour enters
  std::string animName_ShortPipeShakeName = "ShortPipeBaseAnimation";
  float delayTime_PlayClothRig = 0.2f;
  std::string packageUnlockAniName = "show_da1";
  float shortPipeBaseJumpHeight = 20;
  float shortPipeBaseJump_Up = 0.16f;
  float shortPipeBaseJump_Down = 0.3f;
  static constexpr const char* kClothUnlockClip = "ClothUnlock";

  // Where goods lie and fly from: the neck, one anchor per layer slot (top
  // first) for curtain keys and for potion keys, one per goods layer 2 to 4
  // for coins; the keys lying on it; its cheer (normal pipes).
  engine::Ref<engine::GameObject> pipeNeck;
  std::vector<engine::Ref<engine::GameObject>> curtainKeyLayers;
  std::vector<engine::Ref<engine::GameObject>> magicPotionKeyLayers;
  std::vector<engine::Ref<engine::GameObject>> goldLayersRoot;
  std::vector<engine::Ref<PipeCurtain_KeyControl>> curtainKeyViews;
  std::vector<engine::Ref<PipeGoldControl>> pipeGoldViews;
  std::vector<engine::Ref<MagicPotion_KeyControl>> magicPotionKeyViews;
  engine::Ref<PipeCheerItem> cheerItem;

  void Bind(PipeManager& manager, PipeModel& model);
  PipeModel& model() const { return *model_; }
  PipeManager& manager() const;
  int GetId() const { return model_ ? model_->GetId() : -1; }
  bool IsBusyView() const;  // an animation of this pipe is under way

  // --- set-up and drawing ---
  virtual void InitNormalPipe();  // lays the pipe out from its model
  void PlaceAtHome();     // follows the model's position and scale
  void CleanAllPipeColor();
  void UpdateWaterColor(int colorId, int stage, bool isTopWater);
  virtual void ResetAllWaterColor();
  virtual void SetAllWaterColorBeforeFill();
  void StopRig();
  void ReStartRig();
  virtual void ResetPipeStandState(int curStage, std::function<void()> callBack);
  void RePlayRigIn(int curStage);
  void PlayWaterInAnimation(int waterCount_Before);
  void UpdateData_Receive_B(EDirection direction);
  void BeginRise();      // a column reached this pipe: the rules mark it rising
  void EndRefillRise();  // the refill's rise reached its stage
  void PlayWaveAnimation(UI::ETrackIndex index, std::function<void()> endAction);
  void PlayWaveEndAnimation(std::function<void()> endCallback);
  void SetPipeNeckState(bool showRigNeck);
  bool CheckIsMark(int stage) const { return model_->CheckIsMark(stage); }
  void UpdatePipeUIMark();
  void SetMarkState(int index, bool state);
  void SetMarkRootState(bool state);
  void UpdateMarks();
  void PlayUnLockWaterAni(int colorId, int stage, bool isTopWater);

  // --- blockers (the rules changed the state first; these show it) ---
  void initPipeState();      // every blocker display hidden
  void ShowBlockers();       // the cloth, base and package as the model set them
  void ClothDisappear();     // the cloth falls
  void PlayBaseUnlock();     // the base's lock opens
  void PlayPackageUnlock();  // the package opens
  void ShowLabel();          // the model labelled this pipe
  void PlayLabelUnlock();    // the label falls off
  void PlayScrollUnlockEffect();
  void PlayJumpAin();
  void PlayAddPipeEffect();
  // A curtain key's view on its layer's anchor (the rules placed the key).
  void SetCurtainKey(const PipeCurtainKeyData& curtainKeyData);
  // The key's view leaving this pipe (none when it has no view).
  PipeCurtain_KeyControl* TakeCurtainKeyView(const PipeCurtainKeyData& key);
  // A short pipe at rest refills from its base; `done` ends the refill.
  void PlayShortPipeRefill(int colorId, std::function<void()> done);
  bool PlayShortPipeShakeAni();
  void OnShortPipeShakeEndAniEnd();
  void ShortPipeBaseBreak();
  void SetShortPipeBaseParent(bool isMoveOut);
  // A cover still plays its release (the cloth falls, the package opens).
  bool IsUnlockingView() const;
  // Each frame of the cloth's fall: its body keeps the cloth's colour.
  void TintFallingCloth(engine::SkeletonComponent* rig);

  // --- input and selection ---
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPress();  // the press handler itself
  void HandleNormalPipeClick();
  void HandleSelectedPipeClick();
  void HandleReceivingPipeClick();
  void PipeSelected();
  void PipeCanceled(bool anim);
  void ShowTapAin(bool isShow);
  void PlaySelectSound();
  void PlaySoundDown();
  void UseTapProp();
  void SetUseTapState(bool isUseing);

  // --- the pour ---
  void PourWater(int pourCount);
  EDirection GetDirection() const;
  engine::Vector3 GetPipePourOffsetPosition() const;
  float GetMoveToTargetTime() const;
  void TryPlayWaterLineAniAndUpdateData_A(EDirection direction, int colorIndex);
  bool CheckIsPlayWaterLineAniAndUpdatePipeData_A();
  void OnPourStart();
  void UpdateDateAndRefresh_A();
  void UpdateDataAndSetPipeBRigSpeed_A();
  void UpdateReadyDate_B();
  void TryPlayBackAnimation();
  bool CheckIsPlayWaterDisableAni() const;
  void PlayWaterLineEndAni();
  void TryUnlockCurtain() {}  // the model opened them at the pour end
  void OnPlayBackRigAniEnd(int stage);
  void OnBackMovePositionAniEnd();
  // The delay after arriving home is up: cheer when the board allows it.
  void TryPlayCheer();

  // --- limited-time levels ---
  // The slide a completed pipe leaves and comes back by, and its event relay.
  engine::Ref<engine::Animation> aimation_Pipe;
  engine::Ref<Zelmo::LinkAnimationComponent> linkAnimation_AddPipe_LimitedTimeLevel;
  std::string addPipeAniName_LimitedTimeLevel = "LimitedTimeLevel_";
  float delayTime_GenerateScore = 0.3f;
  // An emptied first-row pipe home again refills itself with four colours.
  engine::Routine TryFillPipe_LimitedTimeLevel();
  // A completed pipe pays its score and slides off and back, empty.
  engine::Routine PipeCompleted_LimitedTime();
  void PlayAddPipeAnimation_LimitedTimeLevel(EDirection direction);
  void OnPipeMoveOutAnimationEnd_LimitedTimeLevel();
  void OnPipeMoveBackAnimationEnd_LimitedTimeLevel();
  void PlayScoreFlyAnimation(engine::Vector3 startPosition);

  // --- development aids (nothing in play calls them) ---
  void SetPipeHintAnim(bool show);
  engine::Vector3 GetPipeHintOffset() const { return pipeHintOffset_; }
  void SetPipeHintOffset(engine::Vector3 offset) { pipeHintOffset_ = offset; }
  void testUpdateWaterColor(int colorId, int stage);
  void ReadyUpdateData_A();
  void SetWaterLineStartColor_A(EDirection direction);
  void AddEventListener() {}
  void SendEffectCompleteEvent() {}

  // --- filling, completion and the win ---
  void OnPipeWaterRisingEnd();
  void SetNormalState();
  void OnPipeFull(bool isHideMask, bool wonNow);

protected:
  void Start() override;
  // The stand reset's two halves, shared with the big pipe: back to the
  // setup pose with the fill tracks emptied (null without a skeleton), and,
  // once the stand animation is set, the colours, the pose applied and the
  // callback on its end.
  SkeletonItemControl* ClearToSetupPose();
  void FinishStandReset(SkeletonItemControl* view, engine::TrackEntry* entry, std::function<void()> callBack);

private:
  void MoveHome();
  void DrawOnTop();
  void DrawBehind();
  engine::Routine CompletionRoutine(bool isHideMask, bool wonNow);
  engine::Routine TapShakeRoutine(float length);
  void PlayFullEffect();
  void PlaySoundPath(const std::string& path);
  IBoardHost& Host() const;
  static const SoundResourcesConfigs* Sounds();

  engine::Color clothTint_{1, 1, 1, 1};
  engine::Vector3 pipeHintOffset_{0, 12, 0};
  std::shared_ptr<engine::Tween> hintTween_;
  std::function<void()> refillDone_;  // the short pipe's refill, until its shake ends

  engine::Ref<PipeManager> manager_;
  PipeModel* model_ = nullptr;
  std::shared_ptr<engine::Tween> selectTween_;
  std::shared_ptr<engine::Tween> pourMoveTween_;
  int pourStartCount_B_ = 0;  // the receiver's layer count at this pour's start
};

}  // namespace ScriptsCode::Pipe
