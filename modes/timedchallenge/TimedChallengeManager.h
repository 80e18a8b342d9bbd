#pragma once
// The timed challenge: a race of the player against up to four opponents
// over a period of days. Each step is won by the first racer to climb its
// levels; the player climbs one level per counted win, and every counted win
// lets each opponent climb by chance of its strength. Opponents wait one
// level short of the top and then try to win at each further win; a give-up
// drops the player to 0 and maybe opponents too. Whether the player joined
// the step and a finish still to be shown live in memory only, so every
// launch starts the current step again from level 0. Owned by GameManager.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/save/TimedChallengeLocalData.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/TimedChallengeConfig.h"

namespace ScriptsCode {
struct StoreDataControl;
}

namespace TimedChallenge {

enum class ETimeChallengeLevelOperation { None = -1, Decrease = 0, Increase = 1 };

// What the windows draw: the racers, the step's rewards and its index.
// Held by value, so later changes of the record do not reach a window.
struct TimedChallengeStepData {
  TimedChallengePlayerData UserData;
  std::vector<TimedChallengePlayerData> NPCDataList;
  std::vector<ScriptsCode::PropData> RewardList;
  int Step = 0;
};

// The player's profile as the race reads it. The profile lives above this
// layer; the game fills these in when it makes the manager. Empty ones give
// an empty name, head 0, no heads and no spare names.
struct RacerProfileSource {
  std::function<std::string()> ownerName;
  std::function<int()> ownerHeadId;
  std::function<int()> headsCount;
  // A made-up name for an opponent when the name file has none left.
  std::function<std::string()> randomName;
};

class TimedChallengeManager {
public:
  using NameLists = std::vector<std::pair<std::string, std::vector<std::string>>>;
  static constexpr int kPoolSize = 50;
  static inline const std::vector<std::string> RigSiknNames = {"zi", "hong", "huang", "lan", "lv"};

  TimedChallengeManager();
  ~TimedChallengeManager();
  TimedChallengeManager(const TimedChallengeManager&) = delete;
  TimedChallengeManager& operator=(const TimedChallengeManager&) = delete;

  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl);

  bool IsFunctionOpen();
  bool CheckIsTimeToReset();
  void JoinTheActivity();
  void UpdateTimedChallengePlayerData(ETimeChallengeLevelOperation operation);
  bool IsTimedChallengeAvailable();
  bool IsShowTimedChallengeResultUI() { return IsTimedChallengeAvailable(); }
  bool IsShowTimedChallengeLevelLoseUI();
  bool IsTimedChallengeBtnShow();
  bool IsOpenTimedChallengePopUIWhenLogin();
  bool IsJoinedTheActivity() const { return _isJoined; }
  bool IsInAni() const { return _isInAni; }
  TimedChallengeStepData GetTimedChallengeUIDate() const;
  int GetUserRankNumber() const;
  int GetCurStep() const;
  int64_t GetStepResetTime() const;
  int GetStepLevelCount() const;
  void ResetAniData();

  static float GetNPCWinChance(ETimeChallengeNPCTag tag);
  static float GetNPCFollowChance(ETimeChallengeNPCTag tag);
  static float GetNPCDropChance(ETimeChallengeNPCTag tag);
  static std::vector<ETimeChallengeNPCTag> GetNPCTagsForStep(int curStep);

  // Sources a test replaces: the chance draw in [0, 1], the name file and
  // the device language.
  std::function<float()> chanceDraw;
  std::function<NameLists()> nameSource;
  std::function<std::string()> languageSource;
  RacerProfileSource profile;

private:
  TimedChallengeLocalData* Local() const;
  static const TimedChallengeConfig* Config();
  bool IsConfigUsable() const;
  int _curStep() const;
  void ResetAllStepData();
  void ResetCurStepDate();
  void CreateUserData();
  void CreateNPCData();
  void InitNamePool();
  int GetNpcIconId() const;
  void RefreshUserProfile();
  void TakeSnapshot();
  void Increase();
  void Decrease();
  void OnProfileChange();
  void OnAniFinished();

  std::shared_ptr<ScriptsCode::StoreDataControl> store_;
  bool _isJoined = false;
  bool _isInAni = false;
  bool subscribed_ = false;
  std::optional<TimedChallengeStepData> _timedChallengeDataCache;
  std::optional<NameLists> _allCountryNames;
};

}  // namespace TimedChallenge
