#pragma once
// The pipe's skeleton view: finds slots by name, colours them from the
// board's palette, plays the named animations on their tracks and turns the
// timeline events into calls on the pipe. It also times pouring and
// filling: the tilt reaches its pour-start event as the pipe arrives, the
// pour and the fill last the configured seconds per layer, a running fill
// is retimed when more water joins it.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/RigTypes.h"
#include "puzzle/config/PipeAnimationConfigs.h"
#include "puzzle/model/PipeEnums.h"

namespace ScriptsCode::Pipe {

class PipeControl;
class PipeManager;
class SmallAnimalControl;
struct ColorAndMat;

class SkeletonItemControl : public engine::Component {
public:
  static constexpr const char* Tween_MoveDownID = "Tween_MoveDownID";

  engine::Ref<engine::SkeletonGraphic> graphic;  // the pipe's skeleton display
  engine::Ref<PipeControl> pipeControl;
  engine::Ref<SmallAnimalControl> smallAnimalControl;  // the big pipe's animal

  // Pouring side.
  int Out_startStage = 0;
  int Out_targetStage = 0;
  int Out_stageLength = 0;
  int Out_colorIndex = 0;
  EDirection direction = EDirection::None;
  // Receiving side.
  int In_startPosition = 0;
  int In_targetPosition = 0;
  int In_TotalAddWaterCount = 0;
  int In_colorId = -1;
  float In_Speed_B = 0;
  float in_timeLeft_B = 0;

  void Init(PipeControl& pipe);
  engine::Skeleton* skeleton() const { return graphic ? graphic->skeleton() : nullptr; }
  engine::AnimationState* state() const { return graphic ? graphic->state() : nullptr; }

  // --- plain operations ---
  void ResetRigState();
  engine::TrackEntry* PlayAnimation(UI::ETrackIndex track, ERigAnimationState state, int stage, bool loop,
                                    float timeScale);
  engine::Slot* GetWaterSlot(const std::string& prefix, int stage) const;
  static void SetItemColor(engine::Slot* slot, engine::Color color);
  static void SetItemDisable(engine::Slot* slot);
  void SetWaterFaceColor(int stage, int colorId);
  void UpdateSprayColor(int colorId);
  void HideUpWaveSlot();
  void SetPipeNeckState(bool state);
  engine::Slot* GetWaterLineStartSlot(EDirection dir) const;
  void HideWaterLineStart(EDirection dir);
  void HideAllWaterLineStart();
  void SetWaterLineStartColor(EDirection dir);
  engine::TrackEntry* UpdateSpecialPipeStandState(int stage);
  // The animal's jump ("vin1"); false, with the callback never run, without
  // an animal or when it cannot jump (callers that must go on handle it).
  bool PlayJumpAnimation(std::function<void()> onComplete);

  // --- timing ---
  float GetPourTime_Config(int stageLength) const;
  static float Time_PourOneWater() { return Rig::Time_PourOneWater; }
  float GetTimeScale_PourWater(int stageLength) const;
  void PlayWaterOutAnimation(int beginStage, int targetStage, int colorIndex, EDirection dir);
  void PlayWaterInAnimation(int begin, int target, int colorId);
  void UpdateRigData_B(EDirection dir);
  bool HasPourBoundary() const { return static_cast<bool>(boundaryEntry_); }
  // The lift's tag: one per view, so one pour's end leaves other pipes' lifts alone.
  std::string MoveUpTag() const;

  // Runs fn once when the entry completes (nothing for a null entry).
  static void OnComplete(engine::TrackEntry* entry, std::function<void()> fn);

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  const PipeAnimationConfigs& Config() const;
  const ColorAndMat* Color(int colorId) const;
  void Subscribe();
  void Unsubscribe();
  void BeforeApplyWaterOut(engine::AnimationState* state);
  void OnSkeletonEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
  void OnSkeletonEvent_Out(engine::TrackEntry* entry, const std::string& name);
  void OnSkeletonEvent_In(engine::TrackEntry* entry, const std::string& name);
  float GetTimeScale_MoveToTarget() const;
  void PrepareWaterOutStartBoundary(engine::TrackEntry* entry);
  void ClearWaterOutStartBoundary();
  void UpDownMovePipe();
  void PourWaterEnd(engine::TrackEntry* entry);
  void DisableLastWater(int stage);
  void PlayRigIn(int startFrame);
  void FillArrived(engine::TrackEntry* entry);

  engine::AnimationState* subscribed_ = nullptr;
  engine::Ref<engine::TrackEntry> boundaryEntry_;
  float boundaryTime_ = 0;
};

}  // namespace ScriptsCode::Pipe
