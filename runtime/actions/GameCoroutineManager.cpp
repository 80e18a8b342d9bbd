/*
 * Runs each routine inside a wrapper coroutine whose guard drops the bookkeeping record once the
 * wrapper's frame is gone. A start files a blank handle under a fresh number, starts the wrapper,
 * then fills in the real handle if the record is still there. Asking and counting look at which
 * records exist, while stopping goes through the handle a record holds.
 */
#include "runtime/actions/GameCoroutineManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "runtime/actions/EngineStartHook.h"

namespace ZelmoCoreEx {

namespace {
// Removes the record when the wrapper's frame goes: the routine ended (also
// by an error) or was stopped.
struct RecordGuard {
  // forget captures a bare this, so this reference is tested first and a destroyed manager is not
  // called.
  engine::Ref<engine::Component> manager;
  std::function<void()> forget;
  ~RecordGuard() {
    if (manager && forget) forget();
  }
};
}  // namespace

void GameCoroutineManager::Init() {
  GetInstance();
  engine::Debug::Log("[GameCoroutineManager] started");
}

void GameCoroutineManager::RegisterEngineStartHook() { AddEngineStartHookOnce(&GameCoroutineManager::Init); }

// The tag and the routine come by value so that the coroutine's frame owns them; a reference could
// dangle after the first suspension.
engine::Routine GameCoroutineManager::Wrap(std::string groupTag, int index, engine::Routine enumerator) {
  RecordGuard guard{engine::Ref<engine::Component>(this), [this, groupTag, index] { Forget(groupTag, index); }};
  co_await std::move(enumerator);
}

GameRunningCoroutineInfo GameCoroutineManager::StartCoroutine(const std::string& groupTag, engine::Routine enumerator) {
  // Counting up first gives the first routine number 1, so a default info with index 0 matches no
  // record.
  const int index = ++mCurrentCreateCoroutineID_;
  // The record comes first: our routines run their first step inside the
  // start, and one that ends there must find its record to remove.
  mAllCoroutineDic_.GetOrAdd(groupTag)[index] = engine::RoutineHandle{};
  const engine::RoutineHandle handle = engine::Component::StartCoroutine(Wrap(groupTag, index, std::move(enumerator)));
  // Looked up afresh, as the first step may have run code that added groups.
  Group& group = mAllCoroutineDic_.GetOrAdd(groupTag);
  auto it = group.find(index);
  if (it != group.end()) {
    if (engine::RoutineScheduler::Main().IsRunning(handle)) {
      it->second = handle;
    } else {
      group.erase(it);  // never started (the manager's object is off)
    }
  }
  return {groupTag, index};
}

void GameCoroutineManager::Forget(const std::string& groupTag, int index) {
  if (Group* group = mAllCoroutineDic_.Find(groupTag)) group->erase(index);
}

bool GameCoroutineManager::IsCoroutineRunning(const GameRunningCoroutineInfo& info) const {
  const Group* group = mAllCoroutineDic_.Find(info.mGroupTag_);
  return group && group->count(info.mIndex_) > 0;
}

int GameCoroutineManager::GetRunningCoroutineCount(const std::string& groupTag) const {
  const Group* group = mAllCoroutineDic_.Find(groupTag);
  return group ? static_cast<int>(group->size()) : 0;
}

void GameCoroutineManager::StopCoroutine(const GameRunningCoroutineInfo& info) {
  Group* group = mAllCoroutineDic_.Find(info.mGroupTag_);
  if (!group) return;
  auto it = group->find(info.mIndex_);
  if (it == group->end()) return;
  // The handle is copied out before the erase; the guard's own Forget later finds no such number
  // and does nothing.
  const engine::RoutineHandle handle = it->second;
  group->erase(it);
  engine::Component::StopCoroutine(handle);
}

void GameCoroutineManager::StopGroup(Group& group) {
  std::vector<engine::RoutineHandle> handles;
  for (const auto& [index, handle] : group) handles.push_back(handle);
  for (const auto& handle : handles) engine::RoutineScheduler::Main().Stop(handle);
  group.clear();
}

void GameCoroutineManager::StopAllCoroutinesByGroupTag(const std::string& groupTag) {
  if (Group* group = mAllCoroutineDic_.Find(groupTag)) StopGroup(*group);
}

void GameCoroutineManager::StopAllCoroutinesByGroupTagStartWith(const std::string& groupTag) {
  for (auto& [tag, group] : mAllCoroutineDic_) {
    // Searching from position 0 only makes this a prefix test: "ui" matches "ui_menu" but not
    // "main_ui", and an empty prefix matches every tag.
    if (tag.rfind(groupTag, 0) == 0) StopGroup(group);
  }
}

void GameCoroutineManager::StopAllCoroutines() {
  for (auto& [tag, group] : mAllCoroutineDic_) StopGroup(group);
}

}  // namespace ZelmoCoreEx
