#pragma once
// The saved leaderboard: the player's entry, both boards best first and the
// win counters the growth rules step on. An entry that stands on both boards
// is one shared object at run time; the file holds a copy in each list, and
// the leaderboard links them again after loading.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"
#include "runtime/config/features/RankTypes.h"

namespace Zelmo {

struct RankItemData {
  int playerId = 0;
  ERankPlayerType PlayerType = ERankPlayerType::None;
  int level = 0;
  std::string Name;
  int IconId = 0;
  bool IsOwner = false;
  bool IsAreaUser = false;
  int Rank_Area = -1;
  int Rank_World = -1;
  Brantle::GameUI::ERankType inRankType = Brantle::GameUI::ERankType::None;

  int GetRank(Brantle::GameUI::ERankType type) const {
    return type == Brantle::GameUI::ERankType::Area ? Rank_Area : Rank_World;
  }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("playerId", &RankItemData::playerId), engine::json::F("PlayerType", &RankItemData::PlayerType),
      engine::json::F("level", &RankItemData::level), engine::json::F("Name", &RankItemData::Name),
      engine::json::F("IconId", &RankItemData::IconId), engine::json::F("IsOwner", &RankItemData::IsOwner),
      engine::json::F("IsAreaUser", &RankItemData::IsAreaUser), engine::json::F("Rank_Area", &RankItemData::Rank_Area),
      engine::json::F("Rank_World", &RankItemData::Rank_World),
      engine::json::F("inRankType", &RankItemData::inRankType));
};

using RankItemPtr = std::shared_ptr<RankItemData>;

}  // namespace Zelmo

// An entry is written as its record; null reads as no entry.
template <>
struct engine::json::Codec<Zelmo::RankItemPtr> {
  static void Write(const Zelmo::RankItemPtr& value, OrderedJson& out, WriteOptions options) {
    out = value ? ToJson(*value, options) : OrderedJson(nullptr);
  }
  static bool Read(const Json& in, Zelmo::RankItemPtr& value) {
    if (in.is_null()) {
      value = nullptr;
      return true;
    }
    auto item = std::make_shared<Zelmo::RankItemData>();
    if (!in.is_object() || !FromJson(in, *item)) return false;
    value = std::move(item);
    return true;
  }
};

namespace Zelmo {

struct RankStageLevelData {
  int world_LevelCount_Crazy = 0;
  int world_LevelCount_All = 0;
  int area_LevelCount_Crazy = 0;
  int area_LevelCount_All = 0;

  void AddAll() {
    ++world_LevelCount_Crazy;
    ++world_LevelCount_All;
    ++area_LevelCount_Crazy;
    ++area_LevelCount_All;
  }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("world_LevelCount_Crazy", &RankStageLevelData::world_LevelCount_Crazy),
                           engine::json::F("world_LevelCount_All", &RankStageLevelData::world_LevelCount_All),
                           engine::json::F("area_LevelCount_Crazy", &RankStageLevelData::area_LevelCount_Crazy),
                           engine::json::F("area_LevelCount_All", &RankStageLevelData::area_LevelCount_All));
};

struct RankData : ScriptsCode::BaseStoreData {
  bool isHaveRed = false;
  RankItemPtr UserData = std::make_shared<RankItemData>();
  // Empty until Reset; stays empty when the file lacks the list (no catch-up then).
  std::optional<std::vector<RankItemPtr>> AreaNpcDataList;
  std::optional<std::vector<RankItemPtr>> WorldNpcDataList;
  bool IsInit = false;
  std::optional<RankStageLevelData> _StageLevelData = RankStageLevelData{};

  RankStageLevelData& StageLevelData() {
    if (!_StageLevelData) _StageLevelData.emplace();
    return *_StageLevelData;
  }

  void Reset() {
    UserData = std::make_shared<RankItemData>();
    AreaNpcDataList = std::vector<RankItemPtr>{};
    WorldNpcDataList = std::vector<RankItemPtr>{};
    IsInit = false;
    isHaveRed = false;
    _StageLevelData = RankStageLevelData{};
  }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("isHaveRed", &RankData::isHaveRed), engine::json::F("UserData", &RankData::UserData),
      engine::json::F("AreaNpcDataList", &RankData::AreaNpcDataList),
      engine::json::F("WorldNpcDataList", &RankData::WorldNpcDataList), engine::json::F("IsInit", &RankData::IsInit),
      engine::json::F("_StageLevelData", &RankData::_StageLevelData));
};

}  // namespace Zelmo

