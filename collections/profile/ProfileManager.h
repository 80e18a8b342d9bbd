#pragma once
// The player profile: the owner's name, head and achievement counters (the
// saved "profileLocalData"), the configured heads, and the profiles of
// leaderboard opponents, drawn from the opponent's id so that the same
// opponent always shows the same values.
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "engine/ui/Sprite.h"
#include "game/save/ProfileLocalData.h"
#include "game/save/RankData.h"

namespace UI::Window::Profile {

struct ProfileConfig;

enum class EHeadState { None = 0, UnSelect = 1, Select = 2 };

struct HeadData {
  int id = 0;
  engine::SpritePtr sp;
  EHeadState state = EHeadState::None;
};

}  // namespace UI::Window::Profile

namespace UI::Window::ProfileUI {

struct AchievementData {
  int id = 0;
  std::string des;
  engine::SpritePtr achievementIcon;
  int count = 0;
};

}  // namespace UI::Window::ProfileUI

namespace UI::Window::Profile {

class ProfileManager : public Singleton<ProfileManager> {
public:
  static constexpr const char* kHeadAtlas = "Atlas/Head_Atlas";

  bool IsInit = false;

  // Once: listens to the cloud's player document and refreshes the counters.
  void Init();
  bool IsOpen() const { return true; }
  void UpdateProfileData();
  // The owner's profile with fresh counters; null without the record.
  Zelmo::ProfileLocalData* GetProfileData();

  std::string GetOwnerName();
  static std::string GenerateRandomOwnerName() { return Zelmo::ProfileLocalData::GenerateRandomOwnerName(); }
  int GetOwnerHeadId();
  engine::SpritePtr GetOwnerHead();
  engine::SpritePtr GetPlayerHeadById(int id);
  std::vector<HeadData> GetAllHeadsData();
  int GetAllHeadsCount();

  // Stored only when the record exists and the value differs; posts 69, resp. 70.
  void ChangeProfileName(const std::string& name);
  void ChangeProfileHead(int id);

  // A level won without any prop; counts on the normal track only.
  void AddOneLifePassCount();
  int GetOneLifePassLevel();

  std::vector<ProfileUI::AchievementData> GetAchievementDatas(const Zelmo::ProfileLocalData& profileData);
  // An opponent's profile; nothing for no entry. Every random field starts
  // its own generator from the entry's id.
  std::optional<Zelmo::ProfileLocalData> GetRandomProfileDataByRankItemData(const Zelmo::RankItemData* rankItemData);

  void TestPrint();

  const ProfileConfig* profileConfig() const;
  Zelmo::ProfileLocalData* profileLocalData() const;

private:
  void OnGetServerPlayerData();
};

}  // namespace UI::Window::Profile
