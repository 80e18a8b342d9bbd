/*
 * Plays one tutorial at a time. RunTutorWithName looks the tutorial up and starts it, and
 * GoNextTutor ends the current step and begins the next until the list runs out, when FinishRun
 * reports to the caller. Steps call back into GoNextTutor themselves, sometimes from inside their
 * own begin, so the run's state is set before a step is entered. ForceEndTutor cuts a run short
 * and empties the layer.
 */
#include "ui/tutor/UI_TutorManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "ui/tutor/UI_TutorLayer.h"
#include "ui/tutor/UI_TutorTouch.h"

namespace ZelmoCoreEx {

void UI_TutorManager::Awake() {
  // The hook holds a Ref, so a scene change after the manager is gone does nothing.
  engine::Ref<UI_TutorManager> self(this);
  sceneHook_ = engine::SceneManager::AddActiveSceneChanged([self](engine::Scene*, engine::Scene&) {
    if (self) self->OnSceneChange();
  });
  mAssignTransformDic_.clear();
  mAssignCallbackDic_.clear();
  if (engine::GameObject* layer = engine::Templates::Instantiate(kLayerTemplate)) {
    UI_TutorLayer_ = engine::Ref<UI_TutorLayer>(layer->GetComponent<UI_TutorLayer>());
    layer->SetActive(false);
    layer->transform()->SetParent(transform(), false);
  }
  if (!UI_TutorLayer_) engine::Debug::LogError("教学层初始化失败,教学模块将无法正常使用");
}

void UI_TutorManager::OnDestroy() {
  if (sceneHook_) engine::SceneManager::RemoveActiveSceneChanged(sceneHook_);
  sceneHook_ = 0;
  Singleton<UI_TutorManager>::OnDestroy();
}

// Each refusal returns before the run's state changes, and endCallBack is then never called.
void UI_TutorManager::RunTutorWithName(const std::string& name, Callback endCallBack) {
  if (IsTutoring()) {
    engine::Debug::LogWarning("当前教学未结束,新教学未能正常进行!");
    return;
  }
  if (!UI_TutorData_) UI_TutorData_ = UI_TutorData::GetData();
  if (!UI_TutorData_) {
    engine::Debug::LogError("教学数据初始化失败,教学模块将无法正常使用");
    return;
  }
  UI_TutorAtomData* tutor = UI_TutorData_->GetTutorAtomData(name);
  if (!tutor) return;
  if (tutor->GetDataCount() == 0) {
    engine::Debug::LogWarning("当前教学内容为空,新教学未能正常进行!");
    return;
  }
  if (!UI_TutorLayer_) return;
  CurrentRunningDataIndex_ = -1;
  mTutorEndAction_ = std::move(endCallBack);
  CurrentRunningTutorData_ = tutor;
  // A new serial makes timers and taps left from an earlier run stale, even at the same step
  // index.
  ++runSerial_;
  GoNextTutor();
}

// Index -1 means nothing has begun, so no step is ended first. In a two-step tutorial the call at
// index 1 ends step 1, finds nothing at 2 and finishes the run.
void UI_TutorManager::GoNextTutor() {
  UI_TutorAtomData* tutor = CurrentRunningTutorData_;
  if (!tutor) return;
  int next = 0;
  if (CurrentRunningDataIndex_ != -1) {
    if (UI_TutorAtomBaseData* step = tutor->GetDataByIndex(CurrentRunningDataIndex_)) {
      step->OnEndTutor(UI_TutorLayer_.get());
    }
    next = CurrentRunningDataIndex_ + 1;
  }
  // Set before the begin, so the ticket a step takes there carries its own index.
  CurrentRunningDataIndex_ = next;
  // A step may advance from its own begin: touch nothing after it returns.
  if (UI_TutorAtomBaseData* step = tutor->GetDataByIndex(next)) {
    step->OnBeginTutor(UI_TutorLayer_.get());
    return;
  }
  FinishRun();
}

// The state is cleared before the callback runs, so that callback may start the next tutorial; the
// explicit nullptr is needed because a moved-from std::function has no defined content.
void UI_TutorManager::FinishRun() {
  Callback end = std::move(mTutorEndAction_);
  mTutorEndAction_ = nullptr;
  CurrentRunningTutorData_ = nullptr;
  CurrentRunningDataIndex_ = -1;
  if (end) end();
}

void UI_TutorManager::EndCurrentTutor() { FinishRun(); }

void UI_TutorManager::ForceEndTutor() {
  UI_TutorLayer* layer = UI_TutorLayer_.get();
  if (!layer) return;
  engine::Transform* root = layer->transform();
  const UI_RayIgnore* keep = layer->UI_RayIgnore_();
  // Destroying changes the child list, so it is copied first; Refs show when an earlier destroy
  // took a later child along.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (size_t i = 0; i < root->childCount(); ++i) children.emplace_back(root->GetChild(i)->gameObject());
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::GameObject* child = it->get();
    if (!child || (keep && keep->gameObject() == child)) continue;
    engine::GameObject::DestroyImmediate(child);
  }
  // A step's leftovers on the mask itself: the tap detector and a touch
  // rectangle (or its pending delay) must not reach the next tutorial.
  if (UI_RayIgnore* filter = layer->UI_RayIgnore_()) {
    filter->SetEnable(false);
    for (UI_TutorClick* click : filter->gameObject()->GetComponents<UI_TutorClick>()) engine::GameObject::DestroyImmediate(click);
  }
  layer->gameObject()->SetActive(false);
  // Comes after the sweep, so a tutorial started by the end callback keeps what it puts on the
  // layer.
  FinishRun();
  if (ForceEndTutorAppendCallback) ForceEndTutorAppendCallback();
}

void UI_TutorManager::ClearData() {
  if (UI_TutorData_) UI_TutorData_->ClearData();
  UI_TutorData_.reset();
}

bool UI_TutorManager::AddAssignCallback(const std::string& name, Callback a) {
  mAssignCallbackDic_[name] = std::move(a);
  return true;
}

bool UI_TutorManager::AddAssignTransform(const std::string& name, engine::Transform* t) {
  mAssignTransformDic_[name] = engine::Ref<engine::Transform>(t);
  return true;
}

UI_TutorManager::Callback UI_TutorManager::GetAssignCallback(const std::string& name) const {
  auto found = mAssignCallbackDic_.find(name);
  return found == mAssignCallbackDic_.end() ? Callback() : found->second;
}

engine::Transform* UI_TutorManager::GetAssignTransform(const std::string& name) const {
  auto found = mAssignTransformDic_.find(name);
  return found == mAssignTransformDic_.end() ? nullptr : found->second.get();
}

}  // namespace ZelmoCoreEx
