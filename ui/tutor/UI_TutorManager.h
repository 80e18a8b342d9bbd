#pragma once
// Runs the framework's tutorials step by step on the tutorial layer, a child
// of the manager's kept object. Any active-scene change ends a running
// tutorial by force. Each run has a serial: a step's timers and taps act
// only while their run is the current one.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/core/Ref.h"
#include "ui/tutor/UI_TutorData.h"

namespace engine {
class Transform;
}

namespace ZelmoCoreEx {

class UI_TutorLayer;

class UI_TutorManager : public Singleton<UI_TutorManager> {
public:
  using Callback = std::function<void()>;

  std::shared_ptr<UI_TutorData> UI_TutorData_;
  engine::Ref<UI_TutorLayer> UI_TutorLayer_;
  std::map<std::string, engine::Ref<engine::Transform>> mAssignTransformDic_;
  std::map<std::string, Callback> mAssignCallbackDic_;
  Callback mTutorEndAction_;
  UI_TutorAtomData* CurrentRunningTutorData_ = nullptr;
  int CurrentRunningDataIndex_ = -1;
  Callback ForceEndTutorAppendCallback;

  void RunTutorWithName(const std::string& name, Callback endCallBack);
  void GoNextTutor();
  void EndCurrentTutor();
  void ForceEndTutor();
  void OnSceneChange() { ForceEndTutor(); }
  bool IsTutoring() const { return CurrentRunningTutorData_ != nullptr; }
  int GetCurrentRunningDataIndex() const { return CurrentRunningDataIndex_; }
  UI_TutorAtomData* GetCurrentRunningTutorData() const { return CurrentRunningTutorData_; }
  void ClearData();

  // The serial of the running tutorial (0 when idle); a step keeps the one
  // it began under and checks IsCurrentRun before it acts later.
  int CurrentRun() const { return IsTutoring() ? runSerial_ : 0; }
  bool IsCurrentRun(int serial) const { return serial != 0 && serial == CurrentRun(); }

  bool AddAssignCallback(const std::string& name, Callback a);
  bool AddAssignTransform(const std::string& name, engine::Transform* t);
  bool RemoveAssignCallback(const std::string& name) { return mAssignCallbackDic_.erase(name) > 0; }
  bool RemoveAssignTransform(const std::string& name) { return mAssignTransformDic_.erase(name) > 0; }
  void RemoveAllAssignCallback() { mAssignCallbackDic_.clear(); }
  void RemoveAllAssignTransform() { mAssignTransformDic_.clear(); }
  Callback GetAssignCallback(const std::string& name) const;
  engine::Transform* GetAssignTransform(const std::string& name) const;

  // The layer template every manager instantiates.
  static constexpr const char* kLayerTemplate = "__UI__/TudorLayer";

  void Awake() override;
  void OnDestroy() override;

private:
  // Clears the run and calls its end callback once.
  void FinishRun();
  int sceneHook_ = 0;
  int runSerial_ = 0;
};

}  // namespace ZelmoCoreEx
