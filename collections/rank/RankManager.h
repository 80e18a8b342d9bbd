#pragma once
// The simulated leaderboard, played on the device: an Area board (opponents
// mostly of the device's language) and a World board (mostly English),
// made once when the feature opens and saved as "rankData". Opponents climb
// on every advancing win and, at start-up, for the time the app was away;
// an Area entry that reaches the World board's 300th entry joins it as the
// same object.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "collections/rank/RankNameFile.h"
#include "engine/ui/Sprite.h"
#include "game/save/RankData.h"

namespace ScriptsCode {
struct StoreDataControl;
}
struct RankConfigs;
struct RankDetailData;

namespace Zelmo {

class RankManager {
public:
  static constexpr int kOwnerId = 9999999;
  static constexpr const char* englishCode = "en";

  void Initialize(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl);
  // One won level that advanced the level number.
  void UpdateData();
  // After the cloud documents were read at login.
  void TryUpdateRankData_OnGetDataServerData();
  // Copies the owner's head, name and level into the player's entry.
  void RefreshPlayerRankInfo();

  bool IsUnlock() const;
  bool IsEnterRank(Brantle::GameUI::ERankType type) const;
  // The live lists (empty when there is no record).
  std::vector<RankItemPtr>& GetAreaRankData();
  std::vector<RankItemPtr>& GetAllWorldData();
  RankItemPtr GetUserData() const;
  int GetCurrentRank(Brantle::GameUI::ERankType type) const;
  std::string GetUserName() const;
  int GetUserIconId() const;
  int GetUserFrameIconId() const { return 1; }
  int GetUserNameColorId() const { return 1; }
  engine::SpritePtr GetRankIcon(int id) const;
  engine::SpritePtr GetRankGiftSprite(int /*rank*/) const { return nullptr; }
  static std::string GetRankText(int rank);
  bool IsSameLanguage(const std::string& name) const;
  static std::string CreateRandomName();
  bool IsHaveRedTips() const;
  void RefreshRedInfo();
  int GetOpenLevel_Remote() const { return 0; }
  int GetReadyOpenLevel_Remote() const { return 0; }

  // ---- the steps, public for the tests and the benchmark ----
  void CreateData();
  void UpdateNpcRankLevelData(Brantle::GameUI::ERankType type);
  void RefreshRankOrder();
  void UpdateRankData_ReLogin();
  void RefreshRankRef();
  // Growth passes for an absence of that many minutes.
  static int CatchUpPasses(double minutes, const RankConfigs& config);
  static void SetRankSort(Brantle::GameUI::ERankType type, std::vector<RankItemPtr>& list);

  RankData* rankStoreData() const;

  // Where the names and the device language come from (the name file and the
  // SDK); tests hand in their own.
  std::function<RankNameFile::Languages()> nameSource = &RankNameFile::Load;
  std::function<std::string()> languageSource;

private:
  const RankConfigs& Config() const;
  void CreateUserData();
  void CreateRankNPCData();
  RankItemPtr CreateNpcRankItemData(Brantle::GameUI::ERankType type, int level, int id, std::string name);
  void SetAllRankNameData();
  std::vector<std::string> GetWorldRankNameList();
  std::vector<std::string> GetAreaRankNameList();
  const std::vector<std::string>* LanguageNames(const std::string& code) const;
  std::vector<std::string>* LanguageNames(const std::string& code);
  void CheckConfig() const;
  std::string DeviceLanguage() const;

  std::shared_ptr<ScriptsCode::StoreDataControl> storeDataControl_;
  RankNameFile::Languages allContryNames_;
  std::vector<std::string> englishNames_;
  std::vector<std::string> OthersNames_;
  bool namesLoaded_ = false;
  int playerId_ = 0;
};

}  // namespace Zelmo
