#pragma once
// Account sign-in with Facebook or Google Play Games through the publisher's
// SDK, then Firebase with that account: the Firebase user id names the four
// cloud documents. After every Firebase sign-in it reads the four for the
// cloud sync (ServerDataManager), uploads what the sync hands it and
// deletes all four when the player deletes the account's data. The chosen
// platform and its user id stay in the play record, so the next launch
// signs in again by itself. Ids, user-info texts and documents reach the log
// only through PrivateText. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/Delegate.h"
#include "services/sdk/EPlatform.h"

namespace ScriptsCode {
struct PlayData;
}

namespace Zelmo {

class LoginManager {
public:
  static constexpr const char* LevelData = "LevelData";
  static constexpr const char* PlayerData = "PlayerData";
  static constexpr const char* DailyChallengeData = "DailyChallengeData";
  static constexpr const char* CardData = "CardData";

  using DeleteCallback = std::function<void(const std::string& collection, const std::string& documentId, bool success)>;

  // Plain assignments: the launch's last group makes it unguarded.
  LoginManager() = default;
  ~LoginManager();
  LoginManager(const LoginManager&) = delete;
  LoginManager& operator=(const LoginManager&) = delete;

  // Keeps the record (null: logged, stays signed out), subscribes the
  // listener events and signs in again with the saved platform.
  void Initialize(ScriptsCode::PlayData* playData);
  void InitListeners();
  void RemoveListeners();
  void CheckLogStatus();

  void LoginPlatform(EPlatform loginType);
  void LogoutPlatform(EPlatform platform);
  EPlatform CurLoginedType() const { return curLoginedType; }
  // Raised after every change of the sign-in state.
  engine::Event<> OnLoginStateChanged;

  bool IsFirebaseLinkedWithChannel(EPlatform platform);
  bool IsLinkFireStore(std::string& documentId);
  std::string GetFirebaseUserId();
  const std::vector<std::string>& GetAllGameCollectionName();

  void ReadCloudData(const std::string& collection, const std::string& documentId);
  void SaveCloudData(const std::string& collection, const std::string& data);
  void DeleteFirestore(std::function<void()> deleteAction);
  void DeleteCloudDatas(EPlatform platform, std::vector<std::string> collections, std::function<void()> complete);
  void DeleteCloudData(const std::string& collection, const std::string& documentId, DeleteCallback callback);

  // The listener's answers.
  void ZelmoSdkListener_OnPlayGamesLoginEvent(bool status);
  void ZelmoSdkListener_OnFacebookLoginEvent(bool status);
  void ZelmoSdkListener_OnFacebookLogStatusEvent(bool status);
  void ZelmoSdkListener_OnFirebaseLoginEvent(std::string platform, bool status);
  void OnCloudDataReadEvent(std::string collection, std::string documentId, std::optional<std::string> data,
                            bool status);
  void OnCloudDataSaveEvent(std::string collection, std::string documentId, bool status);
  void ZelmoSdkListener_OnCloudDataDeleteEvent(std::string collection, std::string documentId, bool status);

  const std::string& FirebaseUserId() const { return firebaseUserId; }
  bool HasListeners() const { return subscribed_; }

private:
  void OnPlatformLoggedEvent(EPlatform platform, bool status);
  void OnPlatformLoginEvent(EPlatform platform, bool status, const std::string& uid);
  std::string GetPlatformUID(EPlatform platform);
  void SetUserLoginState(EPlatform loginType, const std::string& uid);
  void LoginFirebase(EPlatform platform);
  void RequestFirestoreAllData(const std::string& documentId);
  void InitServerData();

  ScriptsCode::PlayData* _playData = nullptr;
  std::string firebaseUserId;
  std::int64_t lastLoginFirebaseTime = 0;  // local ticks of the last Firebase attempt; 0 is the earliest date
  EPlatform curLoginedType = EPlatform::None;
  std::vector<std::string> GameCollectionNames;
  DeleteCallback OnDeleteCloudDataEvent;
  bool subscribed_ = false;
};

}  // namespace Zelmo
