#pragma once
// What the cloud sync needs from the layers above the game state: the
// account that uploads, the prop store, the no-ads state, the screens the
// refresh rebuilds and the feature records carried in the documents. The
// level flow installs them at start-up; an empty link does nothing (a read
// gives its default).
//
// A feature record (profile, daily challenge, cards) travels as JSON with
// its own keys. The feature installs Write and Replace when it lands; until
// then its member is uploaded as null and a cloud member for it is ignored.
// The rules read a few members by these keys, which the records must use:
// "oneLifePassLevel" and "id" (profile), "CompletedDateTimes" (daily
// challenge), "LastCloudUpdateTime" (cards).
#include <functional>
#include <optional>
#include <string>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"
#include "services/sdk/EPlatform.h"

struct CloudRecordLink {
  // The live record; nullopt when there is none.
  std::function<std::optional<engine::json::Json>()> Write;
  // Replaces the live record with this copy and reloads the feature; false,
  // with the reason, when the copy is not a valid record (the local one stays).
  std::function<bool(const engine::json::Json&, std::string* why)> Replace;
  bool Installed() const { return Write && Replace; }
};

struct CloudLinks {
  // The account (LoginManager).
  std::function<Zelmo::EPlatform()> CurLoginedType;
  std::function<void(const std::string& collection, const std::string& data)> SaveCloudData;
  // The prop store (PropManager): a read applies defaults and the life refill.
  std::function<int(ScriptsCode::PropType)> GetPropCount;
  std::function<void(ScriptsCode::PropType, int)> UpdatePropCount;
  // The no-ads state (AdManager).
  std::function<bool()> IsNoAD;
  std::function<void(bool)> SetNoAd;
  // The refresh after a pass the account window asked for (GameUIHelper, GameUI).
  std::function<void()> CloseGameUI;
  std::function<void()> CloseMainUI;
  std::function<void()> OpenMainUI;
  std::function<void()> OnGetServerDataFinish_InGame;

  // The feature records: ProfileLocalData, DailyChallengeLocalData (Replace
  // also runs DailyChallengeManager.UpdateLocalData), CardLocalData.
  CloudRecordLink Profile;
  CloudRecordLink DailyChallenge;
  CloudRecordLink Card;
  // The refresh's feature calls: JourneyManager.RefreshItemsData,
  // CardManager.LoadLocalData, RankManager.TryUpdateRankData_OnGetDataServerData,
  // LimitedTimeLevelManager.ClearData, GoldLevelManager.ClearData_SpecialLevel.
  std::function<void()> RefreshJourneyItems;
  std::function<void()> ReloadCards;
  std::function<void()> UpdateRankOnServerData;
  std::function<void()> ClearLimitedTimeLevel;
  std::function<void()> ClearGoldLevel;

  static CloudLinks& Get();
};
