/*
 * Creates the one GameManager on first use and lets a state reset drop it, both under one mutex.
 * The lock covers the pointer, not the object's fields, which callers use after it is released.
 */
#include "game/state/GameManager.h"

#include <mutex>

#include "engine/core/StateReset.h"
#include "game/save/GameSettingManager.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/save/UserDataManager.h"
#include "game/state/FrameRateManager.h"

namespace {

struct Holder {
  std::mutex lock;
  std::unique_ptr<GameManager> instance;
};

Holder& TheHolder() {
  static Holder holder;
  return holder;
}

const bool kRegistered = [] {
  engine::StateReset::Add("GameManager", [] { GameManager::ResetForTests(); });
  return true;
}();

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

GameManager* GameManager::Instance() {
  (void)kRegistered;
  auto& holder = TheHolder();
  std::lock_guard lock(holder.lock);
  if (!holder.instance) holder.instance = std::make_unique<GameManager>();
  return holder.instance.get();
}

void GameManager::ResetForTests() {
  // Declared outside the inner block so that the old object is destroyed after the lock is
  // released. The mutex is not recursive, so a destructor that called Instance under it would lock
  // it twice on one thread.
  std::unique_ptr<GameManager> gone;
  {
    auto& holder = TheHolder();
    std::lock_guard lock(holder.lock);
    gone = std::move(holder.instance);
  }
}

void GameManager::SetFrame_60() { FrameRateManager::I()->SetFrameRate(60); }

void GameManager::SetFrame_30() { FrameRateManager::I()->SetFrameRate(30); }
