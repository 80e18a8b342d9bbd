/*
 * Completes the root record by filling in whatever is absent, and empties the shared Instance when
 * the engine's state reset runs its callback. OnInit should come before code that dereferences the
 * optional records; only UserStoreData() checks for a missing one itself.
 */
#include "game/save/StoreDataControl.h"

#include "engine/core/Guard.h"
#include "engine/core/StateReset.h"

namespace ScriptsCode {
namespace {
const bool kRegistered = [] {
  engine::StateReset::Add("ScriptsCode::StoreDataControl", [] { StoreDataControl::Instance.reset(); });
  return true;
}();
}  // namespace

ScriptsCode::UserStoreData& StoreDataControl::UserStoreData() {
  (void)kRegistered;
  if (!userStoreData) engine::ThrowRequire("StoreDataControl.UserStoreData");
  return *userStoreData;
}

const ScriptsCode::UserStoreData& StoreDataControl::UserStoreData() const {
  if (!userStoreData) engine::ThrowRequire("StoreDataControl.UserStoreData");
  return *userStoreData;
}

// Each step tests for absence, so a second call changes nothing. Where a reset follows emplace, it
// can change the constructor's values: a profile's journeyFinishedLevel is 0 after emplace and 1
// after Reset.
void StoreDataControl::OnInit() {
  (void)kRegistered;
  if (!userStoreData) {
    userStoreData.emplace();
    userStoreData->SetDefault();
  }
  if (!dailyChallenge) {
    dailyChallenge.emplace();
    dailyChallenge->Reset();
  }
  // Needs no reset: the member initialisers already start at level 1, the one value
  // PlayData::Reset sets.
  if (!PlayData) PlayData.emplace();
  if (!PropStore) {
    PropStore.emplace();
    PropStore->Reset();
  }
  // A plain emplace would leave vibration Closed instead of Default.
  if (!Settings) Settings = SettingsData::NewRecord();
  if (!DailyTask) {
    DailyTask.emplace();
    DailyTask->ResetData();
  }
  if (!BubbleLocalData) BubbleLocalData.emplace();
  if (!winStreakLocalData) {
    winStreakLocalData.emplace();
    winStreakLocalData->Reset();
  }
  if (!TimedChallengeLocalData) {
    TimedChallengeLocalData.emplace();
    TimedChallengeLocalData->Reset();
  }
  if (!EndlessGiftLocalData) {
    EndlessGiftLocalData.emplace();
    EndlessGiftLocalData->Reset();
  }
  if (!CardLocalData) {
    CardLocalData.emplace();
    CardLocalData->Reset();
  }
  if (!ShopSignInLocalData) {
    ShopSignInLocalData.emplace();
    ShopSignInLocalData->Reset();
  }
  if (!TowerClimbLocalData) {
    TowerClimbLocalData.emplace();
    TowerClimbLocalData->Reset();
  }
  if (!profileLocalData) {
    profileLocalData.emplace();
    profileLocalData->Reset();
  }
  if (!rankData) {
    rankData.emplace();
    // Turns both boards from absent into empty lists, a difference the optionals keep.
    rankData->Reset();
  }
  if (!MagicPotionLocalData) {
    MagicPotionLocalData.emplace();
    MagicPotionLocalData->Reset();
  }
}

}  // namespace ScriptsCode
