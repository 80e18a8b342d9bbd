#pragma once
// Routines started under a group tag and a number on one long-lived object,
// so callers can ask whether a routine still runs, count a group, and stop
// one routine, a group, every group with a tag prefix, or all of them.
// Numbers are shared by every group and only grow; a group, once made, is
// kept (stopping empties it). A record lives from the start until its
// routine ends or is stopped, also when it ends inside its first step.
// Created at engine start; nothing in the game starts routines through it.
#include <map>
#include <string>

#include "core/collections/InsertionOrderedMap.h"
#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/routine/Routine.h"

namespace ZelmoCoreEx {

struct GameRunningCoroutineInfo {
  GameRunningCoroutineInfo() = default;
  GameRunningCoroutineInfo(std::string groupTag, int index) : mGroupTag_(std::move(groupTag)), mIndex_(index) {}
  std::string mGroupTag_;
  int mIndex_ = 0;
};

class GameCoroutineManager : public Singleton<GameCoroutineManager> {
public:
  // The engine-start hook: makes the instance.
  static void Init();
  // Puts Init among the engine's after-first-scene hooks (once per process).
  static void RegisterEngineStartHook();

  GameRunningCoroutineInfo StartCoroutine(const std::string& groupTag, engine::Routine enumerator);
  bool IsCoroutineRunning(const GameRunningCoroutineInfo& info) const;
  int GetRunningCoroutineCount(const std::string& groupTag) const;
  void StopCoroutine(const GameRunningCoroutineInfo& info);
  void StopAllCoroutinesByGroupTag(const std::string& groupTag);
  // Groups in the order they were made.
  void StopAllCoroutinesByGroupTagStartWith(const std::string& groupTag);
  void StopAllCoroutines();

  std::string GetRegisterName() override { return "协程管理器"; }

  int mCurrentCreateCoroutineID_ = 0;

private:
  using Group = std::map<int, engine::RoutineHandle>;

  // Ends with the caller's routine and then drops its record.
  engine::Routine Wrap(std::string groupTag, int index, engine::Routine enumerator);
  void Forget(const std::string& groupTag, int index);
  // Stops what the group holds (a copy of it: a stop may touch the group), then empties it.
  static void StopGroup(Group& group);

  core::InsertionOrderedMap<std::string, Group> mAllCoroutineDic_;
};

}  // namespace ZelmoCoreEx
