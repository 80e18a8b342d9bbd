/*
 * Turns window, scene, sound and haptic steps into callbacks on a tween sequence, and registers
 * the step kinds for the action data. GetAndLinkTween runs when the sequence is built and copies
 * what it needs into a callback; the real work happens when the playhead reaches that callback. No
 * step here makes a tween of its own, so null comes back on success as well as when there is
 * nothing to do. Steps that act by name look their window up at play time, while those acting on
 * the owning window mostly find it while linking and hold it weakly.
 */
#include "ui/framework/actions/WindowActionKinds.h"

#include "engine/core/Random.h"
#include "engine/core/TypeName.h"
#include "engine/object/Scene.h"
#include "runtime/actions/ActionKindFields.h"
#include "runtime/actions/ActionKindRegistry.h"
#include "runtime/actions/Action_Common_CustomLog.h"
#include "runtime/actions/Action_Common_DelayTime.h"
#include "runtime/actions/Action_GameObject_ActivateOrDeActivate.h"
#include "runtime/audio/SoundManager.h"
#include "engine/audio/Haptics.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_Window.h"
#include "ui/framework/actions/TransformActionKinds.h"

namespace ZelmoCoreEx {

namespace {

// The window's object, held weakly from link time to the callback.
engine::Ref<engine::GameObject> OwnedWindowObject(engine::GameObject* obj) {
  // A null obj or one with no window above it gives an empty reference, which the caller tests
  // before it links anything.
  UI_Window* window = FindOwnedWindow(obj);
  return engine::Ref<engine::GameObject>(window ? window->gameObject() : nullptr);
}

// How a random sound step keeps its lists: clips by resource path.
struct StoredSoundEx {
  bool mUsePathPlay_ = false;
  // Optional, so that a list that is absent stays distinct from one that is there but empty.
  std::optional<std::vector<std::string>> clipPathes;
  std::optional<std::vector<std::string>> clips;
  bool mEffectByTimeScale_ = true;
  // These keys must match the ones Action_Common_PlaySoundEx::WriteFields writes by hand, or a
  // saved step will not read back.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mUsePathPlay_", &StoredSoundEx::mUsePathPlay_),
      engine::json::F("clipPathes", &StoredSoundEx::clipPathes), engine::json::F("clips", &StoredSoundEx::clips),
      engine::json::F("mEffectByTimeScale_", &StoredSoundEx::mEffectByTimeScale_));
};

}  // namespace

// A new step kind needs its own line here, and its header included above, before action data can
// use it.
void RegisterWindowActionKinds() {
  ActionKindRegistry::RegisterKind<Action_Common_DelayTime>();
  ActionKindRegistry::RegisterKind<Action_Common_CustomLog>();
  ActionKindRegistry::RegisterKind<Action_GameObject_ActivateOrDeActivate>();
  ActionKindRegistry::RegisterKind<Action_Transform_Move>();
  ActionKindRegistry::RegisterKind<Action_Transform_Rotate>();
  ActionKindRegistry::RegisterKind<ActionScale>();
  ActionKindRegistry::RegisterKind<Action_CanvasGroup_Fade>();
  ActionKindRegistry::RegisterKind<Action_Common_CreateWindow>();
  ActionKindRegistry::RegisterKind<Action_Common_RemoveWindow>();
  ActionKindRegistry::RegisterKind<Action_Common_NotifyWindowRunOutAction>();
  ActionKindRegistry::RegisterKind<Action_Common_ChangeScene>();
  ActionKindRegistry::RegisterKind<Action_GameObject_Destory>();
  ActionKindRegistry::RegisterKind<Action_Common_PlaySound>();
  ActionKindRegistry::RegisterKind<Action_Common_PlaySoundEx>();
  ActionKindRegistry::RegisterKind<Action_Common_PlayVibrate>();
  ActionKindRegistry::RegisterKind<Action_Common_RemoveOwnedWindow>();
  ActionKindRegistry::RegisterKind<Action_Common_NotifyRemoveOwnedWindow>();
  ActionKindRegistry::RegisterKind<Action_WindowCreateRemoveEventCall>();
  ActionKindRegistry::RegisterKind<Action_Common_ChangeWindowVisibleStatus>();
}

// The false leaves inactive objects out, so a step linked while its window is hidden finds no
// window. Null is accepted, which spares the callers a test.
UI_Window* FindOwnedWindow(engine::GameObject* obj) { return obj ? obj->GetComponentInParent<UI_Window>(false) : nullptr; }

// ---- by name ------------------------------------------------------------------------------

std::shared_ptr<engine::Tween> Action_Common_CreateWindow::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                                           engine::Sequence* parentSequence) {
  // With no sequence there is nowhere to put the callback, so the step does nothing.
  if (!parentSequence) return nullptr;
  // The names are copied and this is not captured, so the callback does not depend on the step
  // still existing. Changing the names after linking has no effect on a sequence already built.
  parentSequence->AppendCallback([layer = layerName_, name = windowName_] {
    // The order here is name, then layer, while the remove and notify calls below take layer
    // first. Both are strings, so a swap would still compile.
    UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Window>(name, layer, UI_Manager::UIAddType::eSuperposition);
  });
  return nullptr;
}

std::shared_ptr<engine::Tween> Action_Common_RemoveWindow::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                                           engine::Sequence* parentSequence) {
  if (!parentSequence) return nullptr;
  parentSequence->AppendCallback([layer = layerName_, name = windowName_] {
    UI_Manager* manager = UI_Manager::GetInstance();
    // An empty layer picks the overload that goes by window name alone. With the name Shop and no
    // layer the call is (Shop, true, 0); with the layer Top it is (Top, Shop, true).
    if (layer.empty()) {
      manager->RemoveWindowByName(name, true, 0.f);
    } else {
      manager->RemoveWindowByName(layer, name, true);
    }
  });
  return nullptr;
}

std::shared_ptr<engine::Tween> Action_Common_NotifyWindowRunOutAction::GetAndLinkTween(
    engine::GameObject* /*obj*/, engine::Sequence* parentSequence) {
  if (!parentSequence) return nullptr;
  parentSequence->AppendCallback([layer = layerName_, name = windowName_] {
    UI_Manager* manager = UI_Manager::GetInstance();
    // The same choice as in the remove step: no layer means going by name alone. The false asks
    // for the run-out action, not the enter one.
    if (layer.empty()) {
      manager->NotifyWindowRunEnterOrOutAction(name, false);
    } else {
      manager->NotifyWindowRunEnterOrOutAction(layer, name, false);
    }
  });
  return nullptr;
}

std::shared_ptr<engine::Tween> Action_Common_ChangeWindowVisibleStatus::GetAndLinkTween(
    engine::GameObject* obj, engine::Sequence* parentSequence) {
  if (!parentSequence) return nullptr;
  // Shared by every play of this built sequence.
  auto remembered = std::make_shared<engine::Ref<UI_Window>>();
  // Found once, while linking. If the target has no active window above it the reference stays
  // empty and the callback falls back on the names.
  if (isCurrentWindow) *remembered = engine::Ref<UI_Window>(FindOwnedWindow(obj));
  parentSequence->AppendCallback([remembered, active = isActive, layer = layerName_, name = windowName_] {
    // The lookup needs both names; an empty layer does not widen the search here. The window found
    // is kept for later plays, and if it has been destroyed since, the reference is empty again
    // and the next play looks it up anew.
    if (!*remembered && !name.empty() && !layer.empty()) {
      *remembered = engine::Ref<UI_Window>(UI_Manager::GetInstance()->GetWindow<UI_Window>(name, layer));
    }
    if (UI_Window* window = remembered->get()) window->gameObject()->SetActive(active);
  });
  return nullptr;
}

// ---- the window holding the target ---------------------------------------------------------

std::shared_ptr<engine::Tween> Action_Common_RemoveOwnedWindow::GetAndLinkTween(engine::GameObject* obj,
                                                                                engine::Sequence* parentSequence) {
  engine::Ref<engine::GameObject> window = OwnedWindowObject(obj);
  // No owning window at link time means no callback at all, so a window that the target is put
  // under later is not picked up.
  if (!parentSequence || !window) return nullptr;
  parentSequence->AppendCallback([window] {
    // Tested again because the window may have been destroyed between linking and playing.
    if (window) UI_Manager::GetInstance()->RemoveWindowByObj(window.get(), true);
  });
  return nullptr;
}

std::shared_ptr<engine::Tween> Action_Common_NotifyRemoveOwnedWindow::GetAndLinkTween(engine::GameObject* obj,
                                                                                      engine::Sequence* parentSequence) {
  // Holds the component and not its object, since the callback calls RunOutAction on the window
  // directly and does not go through the manager.
  engine::Ref<UI_Window> window(FindOwnedWindow(obj));
  if (!parentSequence || !window) return nullptr;
  parentSequence->AppendCallback([window] {
    if (window) window->RunOutAction();
  });
  return nullptr;
}

void Action_WindowCreateRemoveEventCall::CallEvent(engine::GameObject* go) const {
  // The type can come from stored data, so a value other than eRemove is turned away quietly.
  if (MCallEventType != WindowEventType::eRemove) return;
  UI_Window* window = FindOwnedWindow(go);
  if (!window) return;
  // The layer is taken from the name of the window's direct parent. This relies on windows sitting
  // right under their layer node and on the node bearing the layer's name.
  engine::GameObject* layerNode = window->gameObject()->parent();
  if (!layerNode) return;
  const std::string layer = layerNode->name();
  UI_Manager* manager = UI_Manager::GetInstance();
  // A parent that is not a known layer raises no event, and with no listeners the window count is
  // not even asked for.
  if (!manager->IsLayerExist(layer) || manager->OnWindowRemoved.Count() == 0) return;
  // Nothing is removed here; listeners get the count the manager reports at this moment.
  manager->OnWindowRemoved.Invoke(layer, manager->GetWindowCountInLayer(layer));
}

std::shared_ptr<engine::Tween> Action_WindowCreateRemoveEventCall::GetAndLinkTween(engine::GameObject* obj,
                                                                                   engine::Sequence* parentSequence) {
  if (!parentSequence) return nullptr;
  // Only the target is held, and weakly. Its window is looked up when the callback plays, unlike
  // in the owned-window steps above, and a destroyed target ends in CallEvent's null handling.
  engine::Ref<engine::GameObject> target(obj);
  // PlaceCallback is used by the kinds that turn showParallelProperty_ on; the others call
  // AppendCallback. Keep the two in step when changing either.
  PlaceCallback(*parentSequence, [self = *this, target] { self.CallEvent(target.get()); });
  return nullptr;
}

// ---- scenes and objects ----------------------------------------------------------------------

std::shared_ptr<engine::Tween> Action_Common_ChangeScene::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                                          engine::Sequence* parentSequence) {
  if (!parentSequence) return nullptr;
  parentSequence->AppendCallback([path = scenePath_] {
    // An empty path is skipped at play time, so the callback is still in the sequence but loads
    // nothing.
    if (!path.empty()) engine::SceneManager::LoadScene(path, engine::LoadSceneMode::Single);
  });
  return nullptr;
}

// Built from the engine's type name at run time, so it is defined here and not in the header like
// the fixed names.
std::string Action_GameObject_Destory::GetActionTypeName() {
  return engine::FullTypeName<engine::GameObject>() + "/销毁";
}

std::shared_ptr<engine::Tween> Action_GameObject_Destory::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                                          engine::Sequence* parentSequence) {
  // The object must be set before linking; one assigned afterwards is never seen. The step's own
  // target plays no part.
  if (!parentSequence || !WillDestoryGameObject_) return nullptr;
  parentSequence->AppendCallback([victim = WillDestoryGameObject_, delay = delayTime_] {
    // The delay goes to Destroy and does not hold up the sequence. Reached at 5 seconds with a
    // delay of 2, the object goes at about 7 while later steps carry on.
    if (victim) engine::GameObject::Destroy(victim.get(), delay);
  });
  return nullptr;
}

// ---- sound and haptics -------------------------------------------------------------------------

std::shared_ptr<engine::Tween> Action_Common_PlaySound::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                                        engine::Sequence* parentSequence) {
  if (!parentSequence) return nullptr;
  // The shared pointer is copied, so the clip stays loaded for as long as the callback exists.
  PlaceCallback(*parentSequence, [c = clip] {
    if (c) Sound::SoundManager::GetInstance()->PlaySound(c, true);
  });
  return nullptr;
}

void Action_Common_PlaySound::WriteFields(engine::json::OrderedJson& out) const {
  PlainStep::WriteFields(out);
  // The path is written, not the clip, so code that sets clip must set clipPath_ too if the choice
  // is to be saved.
  out["clip"] = clipPath_;
}

bool Action_Common_PlaySound::ReadFields(const engine::json::Json& in, std::string* error) {
  if (!PlainStep::ReadFields(in, error)) return false;
  auto it = in.find("clip");
  // A missing or null key is no error and leaves the present clip and path as they are.
  if (it == in.end() || it->is_null()) return true;
  if (!it->is_string()) {
    if (error) *error = "clip: expected a resource path";
    return false;
  }
  // The path is kept whatever the load gives, so a step whose clip cannot be found still writes
  // the same path back.
  clipPath_ = it->get<std::string>();
  clip = detail::LoadClip(clipPath_);
  return true;
}

void Action_Common_PlaySoundEx::Play() const {
  Sound::SoundManager* sound = Sound::SoundManager::GetInstance();
  if (mUsePathPlay_) {
    // An absent or empty list plays nothing; without this test the draw below would index into an
    // empty list.
    if (!clipPathes || clipPathes->empty()) return;
    const auto& list = *clipPathes;
    // The upper bound has to be exclusive: with three entries the call is Range(0, 3) and the
    // index must be 0, 1 or 2.
    sound->PlaySoundFromResources(list[engine::Random::Range(0, static_cast<int>(list.size()))], mEffectByTimeScale_);
  } else {
    if (!clips || clips->empty()) return;
    const auto& list = *clips;
    sound->PlaySound(list[engine::Random::Range(0, static_cast<int>(list.size()))], mEffectByTimeScale_);
  }
}

void Action_Common_PlaySoundEx::UsePathPlayChanged() {
  if (mUsePathPlay_) {
    // Made only if absent, so a list already there keeps its entries. The other list is dropped
    // for good.
    if (!clipPathes) clipPathes.emplace();
    clips.reset();
  } else {
    if (!clips) clips.emplace();
    clipPathes.reset();
  }
}

std::shared_ptr<engine::Tween> Action_Common_PlaySoundEx::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                                          engine::Sequence* parentSequence) {
  if (!parentSequence) return nullptr;
  // The whole step is copied, lists included, and the draw happens inside Play, so each play of
  // the sequence may pick another sound.
  PlaceCallback(*parentSequence, [self = *this] { self.Play(); });
  return nullptr;
}

void Action_Common_PlaySoundEx::WriteFields(engine::json::OrderedJson& out) const {
  PlainStep::WriteFields(out);
  out["mUsePathPlay_"] = mUsePathPlay_;
  out["clipPathes"] = clipPathes ? engine::json::OrderedJson(*clipPathes) : engine::json::OrderedJson();
  // clips decides whether a list is written and clipPaths_ supplies the entries, because clips
  // themselves have no stored form.
  out["clips"] = clips ? engine::json::OrderedJson(clipPaths_) : engine::json::OrderedJson();
  out["mEffectByTimeScale_"] = mEffectByTimeScale_;
}

bool Action_Common_PlaySoundEx::ReadFields(const engine::json::Json& in, std::string* error) {
  // Starts from the current values, so a setting that reading does not touch keeps what it had.
  StoredSoundEx s{mUsePathPlay_, clipPathes, clipPaths_, mEffectByTimeScale_};
  // Reads into the local copy first, so a bad value fails before this class's own members change.
  if (!PlainStep::ReadFields(in, error) || !engine::json::FromJson(in, s, error)) return false;
  mUsePathPlay_ = s.mUsePathPlay_;
  clipPathes = s.clipPathes;
  mEffectByTimeScale_ = s.mEffectByTimeScale_;
  clipPaths_ = s.clips.value_or(std::vector<std::string>{});
  if (s.clips) {
    // Replaces any earlier list, so reading twice does not double the entries. The clips then
    // follow clipPaths_ one for one.
    clips.emplace();
    // A clip that is not there still takes its place in the draw and plays nothing.
    for (const std::string& path : clipPaths_) clips->push_back(detail::LoadClip(path));
  } else {
    clips.reset();
  }
  return true;
}

std::shared_ptr<engine::Tween> Action_Common_PlayVibrate::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                                          engine::Sequence* parentSequence) {
  if (!parentSequence) return nullptr;
  // Captures nothing, as the strength is fixed and neither the step nor its target matters.
  PlaceCallback(*parentSequence, [] { engine::Haptics::Play(engine::HapticImpact::Medium); });
  return nullptr;
}

}  // namespace ZelmoCoreEx
