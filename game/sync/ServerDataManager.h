#pragma once
// Cloud document synchronisation. After each sign-in one read pass takes the
// four documents, decides per collection whether the cloud copy or the local
// data win, takes the winning cloud copies (merging a few values), uploads
// where the local side wins and saves. Afterwards it uploads one collection
// when the game changes it. It never talks to the cloud itself: the account
// manager reads and writes the documents (CloudLinks) and calls back here.
//
// Cloud values are bounded before use: a level outside 1 to CloudMaxLevel or
// an install time that is not ticks of a date make the local side win; prop
// counts are cut to the configured maximum of their kind. The cloud state is
// never saved. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "game/sync/ServerDataDocuments.h"

namespace ScriptsCode {
struct StoreDataControl;
}
struct GameConstConfigs;

class ServerDataManager {
public:
  static constexpr const char* LevelData = "LevelData";
  static constexpr const char* PlayerData = "PlayerData";
  static constexpr const char* DailyChallengeData = "DailyChallengeData";
  static constexpr const char* CardData = "CardData";
  // In the order of the read pass.
  static const std::vector<std::string>& CollectionNames();

  ServerDataManager() = default;
  ~ServerDataManager();
  ServerDataManager(const ServerDataManager&) = delete;
  ServerDataManager& operator=(const ServerDataManager&) = delete;

  // Clears the pass state (keeping the refresh flag), binds the root record
  // and forgets the cloud state. Plain assignments: the launch's last group
  // runs it unguarded.
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storedatacontrol);
  void BeginRecordData();
  void OnGetServerDataSuccessful(const std::string& collectionName, const std::string& documentId,
                                 const std::string& dataStr);
  void OnGetServerDataTimeout();
  void RecordServerSendData(const std::string& collectionName, bool isUpdate);
  void OnGetAllServerDataFinish();
  void TryUpdateServeDataByCollectionName(const std::string& collectionName);
  void PushLocalDataToServer(const std::string& collectionName);
  void UpdateGameSeverData(const std::string& collectionName);
  void ClearRecordData();
  bool IsGainServerData(const std::string& collectionName) const {
    return gameServerData.IsGetServerData(collectionName);
  }
  void TestGetServerData() {}
  void TestDeleteServerData() {}

  bool IsReceivingServerData() const { return isReceivingServerData; }
  const GameServerData& ServerData() const { return gameServerData; }
  std::int64_t LastCardCloudUpdateTime() const { return lastCardCloudUpdateTime; }

  // The account window's buttons ask for the screens to be rebuilt after the pass.
  bool IsRefreshGame_OnGetAllServerData = false;

  // The install time a cloud text stands for: empty is 1900-01-01; anything
  // but decimal ticks of a date is nothing.
  static std::optional<std::int64_t> CloudInstallTicks(const std::string& text);

private:
  struct Pending {
    std::optional<ServerDataLevel> level;
    std::optional<ServerDataPlayer> player;
    std::optional<ServerDataDailyLevel> daily;
    std::optional<ServerDataCard> card;
    int count = 0;
  };

  bool CheckLocalDataIsBeyondServerData(const std::string& collectionName, const Pending& parsed) const;
  void UpdateLocalData(const std::string& collectionName);
  void UpdateLocalPropData(const ScriptsCode::PropStoreData* cloud);
  void StopTimer();
  void Refresh(bool refresh);

  ServerDataLevel getLevelData() const;
  ServerDataPlayer GetPlayerData() const;
  ServerDataDailyLevel GetDailyLevelPlay() const;
  ServerDataCard GetCardData() const;
  const GameConstConfigs& Consts() const;

  std::shared_ptr<ScriptsCode::StoreDataControl> _StoreDataControl;
  GameServerData gameServerData;
  bool isReceivingServerData = false;
  double serverDataReadStartTime = 0;
  std::shared_ptr<engine::Tween> serverDataTimeoutTween;
  Pending pendingServerDataDic;
  std::map<std::string, bool> recordUpdatedLocalDataDic;
  std::int64_t lastCardCloudUpdateTime = 0;
  int localLevel = 0;
};
