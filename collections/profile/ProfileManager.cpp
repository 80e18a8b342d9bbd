/*
 * Keeps the owner's saved profile current and builds display data from it and from the head and
 * achievement config. The derived counters are copied in on Init, when server data arrives and on
 * each GetProfileData call, so a reader of the raw record may see older values. The name, head id
 * and one-life getters repair bad stored values as they read. Name and head changes are written
 * first and announced by message after. Leaderboard opponents have no record here; their profile
 * is computed from the rank entry with seeded draws.
 */
#include "collections/profile/ProfileManager.h"

#include <cmath>

#include "collections/card/CardManager.h"
#include "core/collections/SeededRandom.h"
#include "core/log/LogUtils.h"
#include "core/message/MessageHandler.h"
#include "engine/core/Clock.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "modes/journey/JourneyManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/features/ProfileConfig.h"

namespace UI::Window::Profile {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

int OwnedCardTypes() {
  auto* game = GameManager::Instance();
  return game && game->CardManager ? game->CardManager->CalculateOwnedCardType() : 0;
}

// Refreshes the owner's derived counters. cupCount is never derived.
void UpdataData(Zelmo::ProfileLocalData& data, ProfileManager& manager) {
  auto* game = GameManager::Instance();
  if (game) data.curLevel = game->currentLevel;
  auto& root = ScriptsCode::StoreDataControl::Instance;
  if (root && root->userStoreData) {
    const auto& install = root->userStoreData->installTime;
    // Pads the month to two digits, so an install in March 2026 gives 03/2026. Without user store
    // data the saved date stays as it was.
    data.registerDate = engine::Format("{0:D2}/{1}", install.Month(), install.Year());
  }
  // The daily challenge keeps no completed days until it lands.
  data.completedChallengeCount = 0;
  data.oneLifePassLevel = manager.GetOneLifePassLevel();
  data.collectionCardCount = OwnedCardTypes();
  auto* journey = Zelmo::JourneyManager::Instance();
  if (const auto* node = journey->GetDataByLevel(journey->GetFinishedLevel())) data.journeyFinishedLevel = node->config.targetLevel;
}

engine::SpritePtr HeadAtlasSprite(const std::string& name) {
  auto* resources = GameResourceManager::I();
  return resources && !name.empty() ? resources->GetSpriteFromLocalSpriteAtlas(ProfileManager::kHeadAtlas, name)
                                    : nullptr;
}

// Equal seeds give equal sequences, so the fields that first draw Range(1, 101) get the same
// number for one player: an entry above 70 for one counter is above 70 for the others too. A draw
// added to one field leaves the rest unchanged.
core::SeededRandom FieldRandom(int playerId) { return core::SeededRandom(static_cast<uint32_t>(playerId)); }

// (p / 100) x (L / 10) in single precision, rounded half to even.
int TenthShare(int p, int level) {
  // For p 25 and level 100 this is 0.25 x 10 = 2.5, which gives 2; p 75 gives 7.5 and so 8. The
  // even rounding relies on the default floating-point mode, which nearbyint follows.
  const float value = (static_cast<float>(p) / 100.0f) * (static_cast<float>(level) / 10.0f);
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

const ProfileConfig* ProfileManager::profileConfig() const {
  auto* resources = GameResourceManager::I();
  return resources ? resources->profileConfig.get() : nullptr;
}

Zelmo::ProfileLocalData* ProfileManager::profileLocalData() const {
  auto& root = ScriptsCode::StoreDataControl::Instance;
  return root && root->profileLocalData ? &*root->profileLocalData : nullptr;
}

void ProfileManager::Init() {
  // A second call would register the message handler twice, so the flag is set before any work is
  // done.
  if (IsInit) return;
  IsInit = true;
  MessageHandler::Add(MessageType::OnGetServerPlayerData, this, &ProfileManager::OnGetServerPlayerData);
  UpdateProfileData();
}

void ProfileManager::OnGetServerPlayerData() { UpdateProfileData(); }

void ProfileManager::UpdateProfileData() {
  if (auto* data = profileLocalData()) UpdataData(*data, *this);
}

Zelmo::ProfileLocalData* ProfileManager::GetProfileData() {
  auto* data = profileLocalData();
  if (!data) {
    LogUtils::LogError("ProfileLocalData为空");
    return nullptr;
  }
  // The returned pointer leads into the save itself, so edits made through it change the stored
  // profile.
  UpdataData(*data, *this);
  return data;
}

std::string ProfileManager::GetOwnerName() {
  auto* data = profileLocalData();
  if (!data) return GenerateRandomOwnerName();
  if (data->name.empty()) {
    // The made-up name is stored, so later calls return the same one. Without a record nothing can
    // be kept, and each call makes up a name again.
    data->name = GenerateRandomOwnerName();
    LogUtils::LogError("ProfileLocalData中name为空，获得随机名字为" + data->name);
  }
  return data->name;
}

int ProfileManager::GetOwnerHeadId() {
  auto* data = profileLocalData();
  if (!data) return 1;
  // Writes the repaired id back, so the error is not logged again at the next read.
  if (data->id <= 0) {
    LogUtils::LogError(engine::Format("ProfileLocalData中id非法，获得默认Id为{0}", 1));
    data->id = 1;
  }
  return data->id;
}

engine::SpritePtr ProfileManager::GetOwnerHead() {
  const int id = GetOwnerHeadId();
  if (const auto* config = profileConfig()) {
    for (const auto& head : config->headItemConfig) {
      if (head.id == id) return HeadAtlasSprite(head.spriteName);
    }
  }
  LogUtils::LogError(engine::Format("未找到frame id{0}对应的sprite", id));
  return nullptr;
}

// Same lookup as GetOwnerHead, but an unknown id gives null without a log entry; SetSprite in the
// windows then keeps the picture already shown.
engine::SpritePtr ProfileManager::GetPlayerHeadById(int id) {
  if (const auto* config = profileConfig()) {
    for (const auto& head : config->headItemConfig) {
      if (head.id == id) return HeadAtlasSprite(head.spriteName);
    }
  }
  return nullptr;
}

std::vector<HeadData> ProfileManager::GetAllHeadsData() {
  std::vector<HeadData> heads;
  const auto* config = profileConfig();
  if (!config) return heads;
  // Taken through the getter, so an invalid stored id has become 1 before the comparison. If the
  // config lacks the owner's id, no head is marked Select.
  const int owner = GetOwnerHeadId();
  for (const auto& head : config->headItemConfig) {
    heads.push_back({head.id, HeadAtlasSprite(head.spriteName), head.id == owner ? EHeadState::Select : EHeadState::UnSelect});
  }
  return heads;
}

int ProfileManager::GetAllHeadsCount() {
  const auto* config = profileConfig();
  if (!config || config->headItemConfig.empty()) {
    LogUtils::LogError("头像配置列表为空！");
    return 0;
  }
  return static_cast<int>(config->headItemConfig.size());
}

void ProfileManager::ChangeProfileName(const std::string& name) {
  auto* data = profileLocalData();
  if (!data || data->name == name) return;
  // Stored before the message goes out, because listeners such as ProfileUI::OnNameChange read the
  // new name back through GetOwnerName.
  data->name = name;
  MessageHandler::Dispatch(MessageType::ProfileNameChange);
}

void ProfileManager::ChangeProfileHead(int id) {
  auto* data = profileLocalData();
  if (!data || data->id == id) return;
  data->id = id;
  MessageHandler::Dispatch(MessageType::ProfileHeadChange);
}

void ProfileManager::AddOneLifePassCount() {
  auto* game = GameManager::Instance();
  auto* data = profileLocalData();
  if (!game || !data || game->gameMode != GameMode::Normal) return;
  // Goes through the getter so that a negative saved count restarts at zero: -3 becomes 0 and then
  // 1.
  data->oneLifePassLevel = GetOneLifePassLevel() + 1;
}

int ProfileManager::GetOneLifePassLevel() {
  auto* data = profileLocalData();
  if (!data) return 0;
  if (data->oneLifePassLevel < 0) data->oneLifePassLevel = 0;
  return data->oneLifePassLevel;
}

std::vector<ProfileUI::AchievementData> ProfileManager::GetAchievementDatas(const Zelmo::ProfileLocalData& profileData) {
  std::vector<ProfileUI::AchievementData> rows;
  const auto* config = profileConfig();
  if (!config) return rows;
  for (const auto& item : config->achievementItemsConfig) {
    ProfileUI::AchievementData row;
    row.id = item.id;
    row.des = engine::Localization::Has(item.achievementDes) ? engine::Localization::Get(item.achievementDes)
                                                             : item.achievementDes;
    row.achievementIcon = HeadAtlasSprite(item.spriteName);
    const std::string& field = item.achievementName;
    if (field == "oneLifePassLevel") {
      row.count = profileData.oneLifePassLevel;
    } else if (field == "completedTaskCount") {
      row.count = profileData.completedTaskCount;
    } else if (field == "completedChallengeCount") {
      row.count = profileData.completedChallengeCount;
    } else if (field == "journeyFinishedLevel") {
      row.count = profileData.journeyFinishedLevel;
    } else if (field == "cupCount") {
      row.count = 0;
    } else if (field == "collectionCardCount") {
      row.count = profileData.collectionCardCount;
    } else {
      LogUtils::LogError(engine::Format("config id为{0}暂无对应的存档数据", item.id));
      row.count = 0;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<Zelmo::ProfileLocalData> ProfileManager::GetRandomProfileDataByRankItemData(
    const Zelmo::RankItemData* rankItemData) {
  if (!rankItemData) return std::nullopt;
  const Zelmo::RankItemData& entry = *rankItemData;
  const int level = entry.level;
  Zelmo::ProfileLocalData data;
  data.id = entry.IconId;
  data.name = entry.Name;
  data.curLevel = level;
  data.cupCount = 0;
  data.isClickedHead = false;

  {  // The month they joined: older players further back.
    auto random = FieldRandom(entry.playerId);
    if (level > 400) {
      data.registerDate = "2/2026";
    } else if (level >= 300) {
      data.registerDate = engine::Format("{0}/2026", random.Range(2, 4));
    } else {
      const engine::DateTime now = engine::Clock::Now();
      const int month = now.Month();
      if (month >= 5) {
        // The upper bound is one below the current month, so the date lies in the past: in August
        // the draw is bounded by 2 and 7.
        data.registerDate = engine::Format("{0}/{1}", random.Range(2, month - 1), now.Year());
      } else {
        data.registerDate = engine::Format("{0}/2026", random.Range(2, 5));
      }
    }
  }
  {
    auto random = FieldRandom(entry.playerId);
    const int a = random.Range(1, 101);
    // p is a percentage of at most 91, so the count stays within the level: p 60 at level 50 gives
    // 30.
    const int p = a <= 70 ? random.Range(50, 81) : random.Range(81, 91);
    data.oneLifePassLevel = static_cast<int>(std::nearbyint(static_cast<double>(p) / 100.0 * level));
  }
  {
    auto random = FieldRandom(entry.playerId);
    const int a = random.Range(1, 101);
    data.completedChallengeCount = TenthShare(a <= 70 ? random.Range(0, 51) : random.Range(51, 101), level);
  }
  {
    auto random = FieldRandom(entry.playerId);
    const int a = random.Range(1, 101);
    // p may pass 100 here, so there can be more than one task for every ten levels: p 150 at level
    // 200 gives 1.5 x 20 = 30.
    data.completedTaskCount = TenthShare(a <= 70 ? random.Range(0, 151) : random.Range(151, 200), level);
  }
  // This test comes first, so below level 44 even the owner's entry shows no cards. From there on
  // the owner gets the real count and the others a draw that depends on their level.
  if (level < 44) {
    data.collectionCardCount = 0;
  } else if (entry.IsOwner) {
    data.collectionCardCount = OwnedCardTypes();
  } else {
    auto random = FieldRandom(entry.playerId);
    data.collectionCardCount = level <= 100 ? random.Range(1, 30) : level <= 300 ? random.Range(30, 60) : random.Range(30, 81);
  }
  // Looks up the level before the entry's own; without a node for it the value falls back to 1.
  const auto* node = Zelmo::JourneyManager::Instance()->GetDataByLevel(level - 1);
  data.journeyFinishedLevel = node ? node->config.targetLevel : 1;
  return data;
}

void ProfileManager::TestPrint() {
  auto* data = profileLocalData();
  if (!data) return;
  LogUtils::Log("SpriteName: " + data->name + "," + engine::Format("id: {0}", data->id) +
                engine::Format("maxLevel: {0}", data->curLevel) +
                engine::Format("oneLifePassLevel: {0}", data->oneLifePassLevel));
}

}  // namespace UI::Window::Profile
