/*
 * Declares action steps that do one thing at one moment of a sequence, in place of animating over
 * time. Two class templates carry what the kinds share: WindowStep adds a layer and window name,
 * PlainStep adds no settings, and both set the show flags in their constructors. A kind then
 * supplies its Fields table, a Create function, a type name and GetAndLinkTween, which leaves a
 * callback in the parent sequence. RegisterWindowActionKinds has to run before action data naming
 * these kinds is read.
 */
#pragma once
// The window and scene steps of game actions (zero-length callbacks that
// talk to the window manager), the sound and haptic steps, and the one call
// that makes every step kind known to the action data reader.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"
#include "runtime/actions/ActionBase.h"

namespace ZelmoCoreEx {

class UI_Window;

// Every kind of step the action data may name, the framework's and ours.
void RegisterWindowActionKinds();

// The nearest UI_Window on obj or above it, active objects only.
UI_Window* FindOwnedWindow(engine::GameObject* obj);

// The layer and window a window step works on.
struct WindowStepNames {
  // What an empty layer means depends on the step: the remove and run-out steps then go by window
  // name alone, the create step passes it on as it is, and the visibility step skips its lookup by
  // name.
  std::string layerName_;
  std::string windowName_;
  // The editor's pick lists: stored, never read while the game runs, and
  // left out of clones.
  std::vector<std::string> UILayerNameList_;
  std::vector<std::string> UIWindowNameList_;
};

// Derived is the kind itself, passed up so that ActionKind can work with the concrete type. The
// names come from a separate plain base, which is why Clone below has to cast to Derived to reach
// them.
template <class Derived>
class WindowStep : public ActionKind<Derived>, public WindowStepNames {
public:
  WindowStep() { NoFlags(); }
  // The argument is ignored. It is inherited by the kinds through their using lines, so both ways
  // of making a step give the same flags.
  explicit WindowStep(bool /*showPP*/) { NoFlags(); }
  WindowStep(const WindowStep&) = default;
  WindowStep& operator=(const WindowStep&) = default;

  // Copies everything first and then empties the pick lists in the copy only; the step being
  // cloned keeps its own.
  std::unique_ptr<ActionBase> Clone() const override {
    std::unique_ptr<ActionBase> copy = ActionKind<Derived>::Clone();
    // The cast goes to Derived because ActionBase and WindowStepNames are unrelated types. It
    // relies on ActionKind's Clone making a Derived.
    auto& names = static_cast<Derived&>(*copy);
    names.UILayerNameList_.clear();
    names.UIWindowNameList_.clear();
    return copy;
  }

private:
  void NoFlags() {
    // The flags come from a base that depends on the template parameter, so this-> is needed for
    // the names to be found.
    this->showParallelProperty_ = false;
    this->showEaseType_ = false;
    this->showDelayTime_ = false;
  }
};

// The table for kinds that have no settings beyond the names; T must be the class it is used in.
// The pick lists are in it, so they are stored with the data even though clones lose them. It is
// undefined again below to keep it out of the files that include this one.
#define POURWELL_WINDOW_STEP_FIELDS(T)                                                                 \
  static constexpr auto Fields = engine::json::Fields(                                                 \
      engine::json::F("layerName_", &T::layerName_), engine::json::F("windowName_", &T::windowName_), \
      engine::json::F("UILayerNameList_", &T::UILayerNameList_),                                      \
      engine::json::F("UIWindowNameList_", &T::UIWindowNameList_))

// Asks the manager for the named window when the playhead arrives, as a superposed one. The names
// are not tested first, so both should be filled in.
class Action_Common_CreateWindow : public WindowStep<Action_Common_CreateWindow> {
public:
  using WindowStep::WindowStep;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_CreateWindow>(); }
  static std::string GetActionTypeName() { return "UI相关/创建窗体行为"; }
  POURWELL_WINDOW_STEP_FIELDS(Action_Common_CreateWindow);
};

// Goes by the names, wherever the step's target sits; for the window around the target there is
// Action_Common_RemoveOwnedWindow.
class Action_Common_RemoveWindow : public WindowStep<Action_Common_RemoveWindow> {
public:
  using WindowStep::WindowStep;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_RemoveWindow>(); }
  static std::string GetActionTypeName() { return "UI相关/释放窗体行为"; }
  POURWELL_WINDOW_STEP_FIELDS(Action_Common_RemoveWindow);
};

// Asks the manager to play the named window's run-out action; the step itself does not call for a
// removal.
class Action_Common_NotifyWindowRunOutAction : public WindowStep<Action_Common_NotifyWindowRunOutAction> {
public:
  using WindowStep::WindowStep;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_NotifyWindowRunOutAction>(); }
  static std::string GetActionTypeName() { return "UI相关/通知窗体离场行为"; }
  POURWELL_WINDOW_STEP_FIELDS(Action_Common_NotifyWindowRunOutAction);
};

class Action_Common_ChangeWindowVisibleStatus : public WindowStep<Action_Common_ChangeWindowVisibleStatus> {
public:
  using WindowStep::WindowStep;
  // Handed straight to SetActive, so a step left at its default hides the window.
  bool isActive = false;
  // When on, the window above the target is taken at link time and wins over the names. They are
  // then used only if no such window was found or it has since gone.
  bool isCurrentWindow = false;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_ChangeWindowVisibleStatus>(); }
  static std::string GetActionTypeName() { return "UI相关/隐藏(显示)窗体"; }
  // Written out in full because the shared macro has no room for the two extra settings.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("isActive", &Action_Common_ChangeWindowVisibleStatus::isActive),
      engine::json::F("isCurrentWindow", &Action_Common_ChangeWindowVisibleStatus::isCurrentWindow),
      engine::json::F("layerName_", &Action_Common_ChangeWindowVisibleStatus::layerName_),
      engine::json::F("windowName_", &Action_Common_ChangeWindowVisibleStatus::windowName_),
      engine::json::F("UILayerNameList_", &Action_Common_ChangeWindowVisibleStatus::UILayerNameList_),
      engine::json::F("UIWindowNameList_", &Action_Common_ChangeWindowVisibleStatus::UIWindowNameList_));
};

#undef POURWELL_WINDOW_STEP_FIELDS

// A step with no settings of its own; offersParallel says whether it is placed.
template <class Derived, bool offersParallel>
class PlainStep : public ActionKind<Derived> {
public:
  // The flags belong to a base, so they are set in a body and not in an initializer list. Copies
  // take them over from the source.
  PlainStep() { SetFlags(); }
  explicit PlainStep(bool /*showPP*/) { SetFlags(); }
  PlainStep(const PlainStep&) = default;
  PlainStep& operator=(const PlainStep&) = default;
  // Empty by default. A kind with settings either declares its own Fields, which hides this one,
  // as the scene step does, or overrides WriteFields and ReadFields, as the sound steps do.
  static constexpr auto Fields = engine::json::Fields();

private:
  void SetFlags() {
    // Must agree with how the kind links itself: those passing true use PlaceCallback, those
    // passing false AppendCallback.
    this->showParallelProperty_ = offersParallel;
    this->showEaseType_ = false;
    this->showDelayTime_ = false;
  }
};

// Removes and destroys the window holding the target (no OnClose).
class Action_Common_RemoveOwnedWindow : public PlainStep<Action_Common_RemoveOwnedWindow, false> {
public:
  using PlainStep::PlainStep;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_RemoveOwnedWindow>(); }
  static std::string GetActionTypeName() { return "UI相关/释放当前控件所在窗体行为"; }
};

// Calls RunOutAction on the window holding the target and nothing more, so what follows is up to
// the window. Use Action_Common_RemoveOwnedWindow to take it away at once.
class Action_Common_NotifyRemoveOwnedWindow : public PlainStep<Action_Common_NotifyRemoveOwnedWindow, false> {
public:
  using PlainStep::PlainStep;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_NotifyRemoveOwnedWindow>(); }
  static std::string GetActionTypeName() { return "UI相关/通知释放当前控件所在窗体行为"; }
};

// A medium haptic impact, straight to the platform: an animation that asks
// for it is its own designer's call, not the player's vibration setting.
class Action_Common_PlayVibrate : public PlainStep<Action_Common_PlayVibrate, true> {
public:
  using PlainStep::PlainStep;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_PlayVibrate>(); }
  static std::string GetActionTypeName() { return "音乐音效/播放震动行为"; }
};

// Tells the manager's OnWindowRemoved listeners the layer's name and its window count. It only
// raises the event and leaves the window where it is.
class Action_WindowCreateRemoveEventCall : public ActionKind<Action_WindowCreateRemoveEventCall> {
public:
  // CallEvent acts on eRemove alone, so a new value here does nothing until it is handled there.
  enum class WindowEventType { eRemove = 0 };
  Action_WindowCreateRemoveEventCall() { SetFlags(); }
  explicit Action_WindowCreateRemoveEventCall(bool /*showPP*/) { SetFlags(); }
  Action_WindowCreateRemoveEventCall(const Action_WindowCreateRemoveEventCall&) = default;
  Action_WindowCreateRemoveEventCall& operator=(const Action_WindowCreateRemoveEventCall&) = default;

  WindowEventType MCallEventType = WindowEventType::eRemove;

  // Looks up from go to its window and on to the window's parent, and returns quietly if either is
  // missing.
  void CallEvent(engine::GameObject* go) const;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_WindowCreateRemoveEventCall>(); }
  static std::string GetActionTypeName() { return "调用窗体释放注册事件"; }
  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("MCallEventType", &Action_WindowCreateRemoveEventCall::MCallEventType));

private:
  void SetFlags() {
    // On, in line with GetAndLinkTween using PlaceCallback for this kind.
    showParallelProperty_ = true;
    showEaseType_ = false;
    showDelayTime_ = false;
  }
};

// Loads a scene in Single mode when reached; an empty scenePath_ loads nothing.
class Action_Common_ChangeScene : public PlainStep<Action_Common_ChangeScene, false> {
public:
  using PlainStep::PlainStep;
  std::string scenePath_;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_ChangeScene>(); }
  static std::string GetActionTypeName() { return "场景跳转行为"; }
  // Hides the empty table inherited from PlainStep, so that the path is stored.
  static constexpr auto Fields = engine::json::Fields(engine::json::F("scenePath_", &Action_Common_ChangeScene::scenePath_));
};

// Destroys a chosen object delayTime_ seconds after the playhead reaches it.
// The object is a scene reference: set in code, not stored with the data.
class Action_GameObject_Destory : public ActionKind<Action_GameObject_Destory> {
public:
  Action_GameObject_Destory() { SetFlags(); }
  explicit Action_GameObject_Destory(bool /*showPP*/) { SetFlags(); }
  Action_GameObject_Destory(const Action_GameObject_Destory&) = default;
  Action_GameObject_Destory& operator=(const Action_GameObject_Destory&) = default;

  // Set it before the sequence is built, as an empty reference at that point links no callback. An
  // object destroyed earlier by other code is skipped at play time.
  engine::Ref<engine::GameObject> WillDestoryGameObject_;

  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  // True for whatever object is asked about, since the step acts on its own chosen object and not
  // on the target.
  bool IsApplyToCreate(engine::GameObject*) const override { return true; }
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_GameObject_Destory>(); }
  static std::string GetActionTypeName();
  static constexpr auto Fields = engine::json::Fields();

private:
  void SetFlags() {
    showParallelProperty_ = false;
    showEaseType_ = false;
    // The one kind in this header that shows the delay, because it uses delayTime_ as the wait
    // given to Destroy.
    showDelayTime_ = true;
  }
};

// Sound steps keep their clips by resource path in the data.
class Action_Common_PlaySound : public PlainStep<Action_Common_PlaySound, true> {
public:
  using PlainStep::PlainStep;
  // What is actually played. ReadFields loads it from clipPath_, and a null clip makes the step
  // silent.
  std::shared_ptr<engine::AudioClip> clip;
  // What is actually stored; it is kept even when no clip could be loaded from it.
  std::string clipPath_;

  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_PlaySound>(); }
  static std::string GetActionTypeName() { return "音乐音效/播放音效行为"; }
  void WriteFields(engine::json::OrderedJson& out) const override;
  bool ReadFields(const engine::json::Json& in, std::string* error) override;
};

// Plays one sound drawn at random from a list, either by resource path or from clips already
// loaded. Every entry has the same standing, so listing a sound twice gives it two places in the
// draw.
class Action_Common_PlaySoundEx : public PlainStep<Action_Common_PlaySoundEx, true> {
public:
  using PlainStep::PlainStep;
  // Chooses the list Play draws from. Code that flips it should call UsePathPlayChanged, or the
  // list now in use may be absent and nothing plays.
  bool mUsePathPlay_ = false;
  std::optional<std::vector<std::string>> clipPathes;
  // Starts present but empty while clipPathes starts absent, which fits mUsePathPlay_ being off
  // and is the same state UsePathPlayChanged keeps.
  std::optional<std::vector<std::shared_ptr<engine::AudioClip>>> clips = std::vector<std::shared_ptr<engine::AudioClip>>{};
  bool mEffectByTimeScale_ = true;

  // Draws anew on each call and does nothing if the list in use is absent or empty.
  void Play() const;
  // Editor hook for a toggle of mUsePathPlay_: keeps only the list in use.
  void UsePathPlayChanged();
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_PlaySoundEx>(); }
  static std::string GetActionTypeName() { return "音乐音效/播放音效行为(可随机)"; }
  void WriteFields(engine::json::OrderedJson& out) const override;
  bool ReadFields(const engine::json::Json& in, std::string* error) override;

private:
  // After ReadFields this has the same length and order as clips when that list is present.
  // WriteFields takes the entries from here.
  std::vector<std::string> clipPaths_;  // the clips' resource paths, as stored
};

}  // namespace ZelmoCoreEx
