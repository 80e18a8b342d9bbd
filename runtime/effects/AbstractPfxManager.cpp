/*
 * Plays particle effects and reuses them, with every running request known by its id. A request
 * first gets an effect, kept from an earlier showing or freshly loaded, then has its settings
 * merged with a shared asset, and a routine drives the effect's callbacks through timed phases. At
 * the end the effect goes back to the stack of its type or is destroyed. A queue runs several
 * requests one after another on a single effect under one id. The maps of shown effects and
 * routines share that id as key, so they have to be updated together.
 */
#include "runtime/effects/AbstractPfxManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"

namespace Brantle::Particles {

namespace {
constexpr const char* kNoBehaviour = "[AbstractPfxManager] Pfx behaviour is null";
constexpr const char* kNoQueue = "[AbstractPfxManager] Pfx info queue is null";
constexpr const char* kLoopInQueue = "[AbstractPfxManager] Pfx can not be loop, skip step";

// Kept effects can be destroyed from elsewhere, which leaves empty references in the stack. They
// are removed before a stack is counted, searched or popped.
void DropDead(std::vector<engine::Ref<TeskParticleControl>>& stack) {
  std::erase_if(stack, [](const engine::Ref<TeskParticleControl>& r) { return !r; });
}
}  // namespace

AbstractPfxManager::AbstractPfxManager() {
  _prefabPathDict.reserve(30);
  _pfxPool.reserve(30);
  _infoPathDict.reserve(30);
  _infoAssetPool.reserve(30);
  _showingPfx.reserve(10);
  _singleCoroutines.reserve(10);
  _queueCoroutines.reserve(10);
}

void AbstractPfxManager::InitInternal(engine::Transform* uiParent, engine::Transform* worldParent) {
  _uiParent = uiParent;
  _worldParent = worldParent;
}

void AbstractPfxManager::AddParticleDesc(int pfxType, const std::string& assetPath) {
  // emplace keeps the first path registered for a type; a later call with the same type changes
  // nothing.
  _prefabPathDict.emplace(pfxType, assetPath);
}

void AbstractPfxManager::AddInfoAssetDesc(int infoAssetType, const std::string& infoPath) {
  _infoPathDict.emplace(infoAssetType, infoPath);
}

void AbstractPfxManager::StopAndErase(std::unordered_map<std::uint32_t, engine::RoutineHandle>& routines,
                                      std::uint32_t id) {
  auto it = routines.find(id);
  if (it == routines.end()) return;
  // The handle is copied out because erasing the entry invalidates the iterator. The entry is gone
  // before the stop, so the map no longer lists a routine that is being stopped.
  const engine::RoutineHandle handle = it->second;
  routines.erase(it);
  engine::RoutineScheduler::Main().Stop(handle);
}

// ---- showing -------------------------------------------------------------------

void AbstractPfxManager::Show(TeskParticleInfo& info) { Show(info, CreateNewPfxOrGetFromPool(info, true)); }

void AbstractPfxManager::Show(TeskParticleInfo& info, TeskParticleControl* behaviour) {
  if (!behaviour) {
    engine::Debug::LogError(kNoBehaviour);
    return;
  }
  // Writes the merged settings into the caller's record, before the routine takes its own copy.
  MatchingInfoAsset(info);
  EndRunningShowing(info, behaviour);
  _singleCoroutines[info.Id] = StartCoroutine(Showing(info, behaviour, true));
}

// Clears the way for a new showing under the same id: stops the old routine, lets the old effect
// exit and hands it back. If the new showing uses that same effect, it is not pushed, or it would
// lie in the stack while on screen.
void AbstractPfxManager::EndRunningShowing(const TeskParticleInfo& info, TeskParticleControl* next) {
  StopAndErase(_singleCoroutines, info.Id);
  auto it = _showingPfx.find(info.Id);
  if (it == _showingPfx.end()) return;
  engine::Ref<TeskParticleControl> running = it->second;
  _showingPfx.erase(it);
  if (!running) return;
  running->OnExit();
  // The type comes from the running effect's own record, because the new request may reuse the id
  // with another type.
  if (running.get() != next) PushPfx(running->_info.PfxType, running.get(), false);
}

// For a showing whose effect died during a wait. The routine is about to return by itself, so its
// handle is only dropped, not stopped, and no callback is made on the dead effect.
void AbstractPfxManager::ForgetShowing(std::uint32_t id) {
  _showingPfx.erase(id);
  _singleCoroutines.erase(id);
}

// The request and the reference are taken by value because the routine outlives the call that
// starts it. The effect may be destroyed during any wait, so it is tested after each one. With
// DelayTime 0.5, StayTime 1, Duration 2 and DelayDestroy 0.5, OnPlay comes at about 0.5 s, the
// motions at 1.5 s, OnFinish at 3.5 s and the recycling at 4 s.
engine::Routine AbstractPfxManager::Showing(TeskParticleInfo info, engine::Ref<TeskParticleControl> behaviour,
                                            bool isDeepRecycle) {
  const std::uint32_t id = info.Id;
  _showingPfx[id] = behaviour;
  behaviour->OnEnter(info);
  // A delayed effect stays hidden until its delay has passed.
  behaviour->gameObject()->SetActive(info.DelayTime <= 0);
  if (info.DelayTime > 0) {
    co_await engine::WaitSeconds(info.DelayTime);
    if (!behaviour) co_return ForgetShowing(id);
    behaviour->gameObject()->SetActive(true);
  }
  behaviour->OnPlay();
  if (info.StayTime > 0) {
    co_await engine::WaitSeconds(info.StayTime);
    if (!behaviour) co_return ForgetShowing(id);
  }
  behaviour->OnMove();
  behaviour->OnScale();
  behaviour->OnRotate();
  behaviour->OnFade();
  // The entry in _showingPfx stays behind, which is how a later recycle or a new showing with this
  // id finds the looping effect.
  if (info.IsLoop) co_return;  // shows until it is recycled
  co_await engine::WaitSeconds(info.Duration);
  if (!behaviour) co_return ForgetShowing(id);
  behaviour->OnFinish();
  if (info.DelayDestroy > 0) {
    co_await engine::WaitSeconds(info.DelayDestroy);
    if (!behaviour) co_return ForgetShowing(id);
  }
  behaviour->OnPfxDestroy();
  RecyclePfxInternal(info, behaviour.get(), isDeepRecycle, false);
}

void AbstractPfxManager::ShowQueue(std::vector<TeskParticleInfo>& infos) {
  if (infos.empty()) {
    engine::Debug::LogError(kNoQueue);
    return;
  }
  ShowQueue(infos, CreateNewPfxOrGetFromPool(infos.front(), true));
}

void AbstractPfxManager::ShowQueue(std::vector<TeskParticleInfo>& infos, TeskParticleControl* behaviour) {
  if (!behaviour) {
    engine::Debug::LogError(kNoBehaviour);
    return;
  }
  if (infos.empty()) {
    engine::Debug::LogError(kNoQueue);
    return;
  }
  const std::uint32_t id = infos.front().Id;
  // All steps take the first request's id, in the caller's list too, so that recycling this one id
  // reaches whichever step is running.
  for (TeskParticleInfo& info : infos) info.Id = id;
  _queueCoroutines[id] = StartCoroutine(Queue(infos, behaviour));
}

engine::Routine AbstractPfxManager::Queue(std::vector<TeskParticleInfo> infos, engine::Ref<TeskParticleControl> behaviour) {
  const std::uint32_t id = infos.front().Id;
  bool lastShown = false;
  for (size_t i = 0; i < infos.size(); ++i) {
    if (!behaviour) {
      _queueCoroutines.erase(id);
      co_return ForgetShowing(id);
    }
    TeskParticleInfo& info = infos[i];
    lastShown = false;
    // A looping step would never recycle itself, and the effect would not be released for the
    // steps after it.
    if (info.IsLoop) {
      engine::Debug::LogWarning(kLoopInQueue);
      continue;
    }
    MatchingInfoAsset(info);
    lastShown = true;
    // Only the last position recycles deeply. Of three requests, the first two end with OnExit but
    // leave the effect to the next step, and the third gives it back.
    const engine::RoutineHandle step = StartCoroutine(Showing(info, behaviour, i + 1 == infos.size()));
    _singleCoroutines[id] = step;
    auto stepRuns = engine::WaitWhile([step] { return engine::RoutineScheduler::Main().IsRunning(step); });
    co_await std::move(stepRuns);
  }
  // The last request was skipped, so no step kept the effect: keep it here,
  // or it would stay on screen with nobody to recycle it.
  if (!lastShown && behaviour) RecyclePfxInternal(infos.back(), behaviour.get(), true, false);
}

// ---- effects in and out of the stacks ----------------------------------------------

TeskParticleControl* AbstractPfxManager::CreateNewPfxOrGetFromPool(const TeskParticleInfo& info, bool isAutoControl) {
  // The request's own parent wins over the two defaults set at initialisation.
  engine::Transform* parent = info.Parent ? info.Parent.get() : (info.IsWorld ? _worldParent.get() : _uiParent.get());
  auto kept = _pfxPool.find(info.PfxType);
  if (kept != _pfxPool.end()) {
    DropDead(kept->second);  // destroyed with the parent they were shown under
    if (!kept->second.empty()) {
      // The effect kept last is taken first. It is still inactive here; the showing activates it.
      TeskParticleControl* effect = kept->second.back().get();
      kept->second.pop_back();
      effect->gameObject()->SetParent(parent ? parent->gameObject() : nullptr, true);
      effect->IsFromPool = true;
      effect->IsAutoControl = isAutoControl;
      return effect;
    }
  }
  // A path in the request goes before the one registered for its type. With neither, the result is
  // null, which Show and ShowQueue log as an error.
  std::string path = info.EffectPath;
  if (path.empty()) {
    auto registered = _prefabPathDict.find(info.PfxType);
    if (registered != _prefabPathDict.end()) path = registered->second;
  }
  if (path.empty()) return nullptr;
  engine::GameObject* object = Load<engine::GameObject>(path, parent);
  if (!object) return nullptr;
  TeskParticleControl* effect = object->GetComponent<TeskParticleControl>();
  if (!effect) effect = object->GetComponentInChildren<TeskParticleControl>(true);
  if (!effect) return nullptr;
  // Freshly loaded effects are marked too, so a forced recycle may keep them even when they are
  // not under automatic control.
  effect->IsFromPool = true;
  effect->IsAutoControl = isAutoControl;
  return effect;
}

// Ends the showing of an id. A shallow recycle only stops the step and calls OnExit; a deep one
// also stops the queue and gives the effect back. An effect found in _showingPfx takes precedence
// over the one passed in, which serves only when nothing is shown under the id.
void AbstractPfxManager::RecyclePfxInternal(const TeskParticleInfo& info, TeskParticleControl* behaviour,
                                            bool isDeepRecycle, bool isForce) {
  if (isDeepRecycle) StopAndErase(_queueCoroutines, info.Id);
  StopAndErase(_singleCoroutines, info.Id);
  TeskParticleControl* effect = nullptr;
  auto shown = _showingPfx.find(info.Id);
  if (shown != _showingPfx.end()) {
    engine::Ref<TeskParticleControl> showing = shown->second;
    _showingPfx.erase(shown);
    if (!showing) return;  // died while shown: nothing left to touch
    showing->OnExit();
    if (!isDeepRecycle) return;
    effect = showing.get();
  } else {
    if (!behaviour || !isDeepRecycle) return;
    effect = behaviour;
  }
  PushPfx(info.PfxType, effect, isForce);
}

void AbstractPfxManager::PushPfx(int pfxType, TeskParticleControl* behaviour, bool isForce) {
  if (!behaviour) return;
  // An effect under automatic control is always accepted; any other needs both a forced recycle
  // and the IsFromPool mark. Otherwise it is left as it is, in its owner's hands.
  if (!behaviour->IsAutoControl && !(isForce && behaviour->IsFromPool)) return;
  if (!CheckRecycleCondition(pfxType)) {
    engine::GameObject::Destroy(behaviour->gameObject());
    return;
  }
  behaviour->gameObject()->SetActive(false);
  auto& stack = _pfxPool[pfxType];
  DropDead(stack);
  // A second entry for the same effect would let two requests show it at once.
  if (std::any_of(stack.begin(), stack.end(), [&](const auto& kept) { return kept.get() == behaviour; })) {
    engine::Debug::LogError(engine::Format("[AbstractPfxManager] The behaviour has been pushed, pfxType: {0}", pfxType));
    return;
  }
  stack.emplace_back(behaviour);
}

void AbstractPfxManager::UnloadPfx(int pfxType, int keepNum) {
  auto it = _pfxPool.find(pfxType);
  if (it == _pfxPool.end()) return;
  auto& stack = it->second;
  DropDead(stack);
  // A negative keepNum counts as 0. With five live effects and a keepNum of 2, three are
  // destroyed, the latest kept first.
  while (static_cast<int>(stack.size()) > std::max(keepNum, 0)) {
    engine::GameObject::Destroy(stack.back()->gameObject());
    stack.pop_back();
  }
}

void AbstractPfxManager::PreloadPfx(int /*pfxType*/, int /*num*/, bool /*isWorld*/) {
  throw std::logic_error("[AbstractPfxManager] PreloadPfx is not implemented");
}

engine::Routine AbstractPfxManager::PreloadPfx(int /*pfxType*/, int /*num*/, bool /*isWorld*/, int /*intervalNum*/) {
  throw std::logic_error("[AbstractPfxManager] PreloadPfx is not implemented");
}

// ---- settings --------------------------------------------------------------------

std::shared_ptr<TeskParticleConf> AbstractPfxManager::GetInfoAsset(int infoAssetType) {
  auto cached = _infoAssetPool.find(infoAssetType);
  if (cached != _infoAssetPool.end()) return cached->second;
  std::shared_ptr<TeskParticleConf> asset;
  auto path = _infoPathDict.find(infoAssetType);
  if (path != _infoPathDict.end()) asset = Load<TeskParticleConf>(path->second, nullptr);
  // A missing asset is cached as null as well, so the lookup is not repeated. A path therefore has
  // to be registered before the first request for its type.
  _infoAssetPool.emplace(infoAssetType, asset);
  return asset;
}

// Only asset values above zero, or enabled blocks, replace those of the request. An asset can thus
// switch looping on but not off, and its zero means "keep the request's value".
void AbstractPfxManager::MatchingInfoAsset(TeskParticleInfo& info) {
  const std::shared_ptr<TeskParticleConf> asset = GetInfoAsset(info.InfoAssetType);
  if (!asset) return;
  if (asset->SoringOrder > 0) info.SoringOrder = asset->SoringOrder;
  if (asset->DelayTime > 0) info.DelayTime = asset->DelayTime;
  if (asset->StayTime > 0) info.StayTime = asset->StayTime;
  if (static_cast<int>(asset->Motion) > 0) info.Motion = asset->Motion;
  if (asset->Duration > 0) info.Duration = asset->Duration;
  if (asset->DelayDestroy > 0) info.DelayDestroy = asset->DelayDestroy;
  if (asset->Move.IsEnable) info.Move = asset->Move;
  if (asset->Scale.IsEnable) info.Scale = asset->Scale;
  if (asset->Rotate.IsEnable) info.Rotate = asset->Rotate;
  if (asset->Fade.IsEnable) info.Fade = asset->Fade;
  if (asset->IsLoop) {
    info.IsLoop = asset->IsLoop;
    info.LoopType = asset->LoopType;
  }
  // For this motion Duration holds a speed until here and seconds afterwards. From (0, 0) to (300,
  // 400) at 250 the distance is 500, giving 2 seconds. It runs after the merge so that the asset's
  // speed counts, and the test above zero prevents a division by zero.
  if (info.Motion == ParticleMoveType::Speed && info.Duration > 0) {
    const float dx = info.TargetPos.x - info.OriginPos.x, dy = info.TargetPos.y - info.OriginPos.y;
    info.Duration = std::sqrt(dx * dx + dy * dy) / info.Duration;
  }
}

// ---- release ---------------------------------------------------------------------

void AbstractPfxManager::ReleaseInternal() {
  // Routines stop first, so none resumes on an effect destroyed below.
  StopAllCoroutines();
  _singleCoroutines.clear();
  _queueCoroutines.clear();
  for (auto& [id, effect] : _showingPfx) {
    // Shown effects without automatic control are not destroyed; they remain with whoever supplied
    // them.
    if (effect && effect->IsAutoControl) engine::GameObject::Destroy(effect->gameObject());
  }
  _showingPfx.clear();
  for (auto& [type, stack] : _pfxPool) {
    for (auto& effect : stack) {
      if (effect) engine::GameObject::Destroy(effect->gameObject());
    }
  }
  _pfxPool.clear();
  _infoAssetPool.clear();
  // The registered paths and both parents go as well, so they have to be set again before the
  // manager can rely on them.
  _prefabPathDict.clear();
  _infoPathDict.clear();
  _uiParent.reset();
  _worldParent.reset();
}

}  // namespace Brantle::Particles
