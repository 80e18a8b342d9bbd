#pragma once
// The endless gift chain's designer data: the season's length in days, the
// box pictures of "Atlas/Teach" and the gifts in chain order, repeated from
// the top after the last. Keys are the stored names.
#include <string>
#include <vector>

#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace Zelmo {

// How a gift is claimed (1 is not used).
enum class EEndlessGiftItemType { None = -1, Free = 0, Video = 2 };
ENGINE_ENUM_NAMES(EEndlessGiftItemType, {EEndlessGiftItemType::None, "None"}, {EEndlessGiftItemType::Free, "Free"},
                  {EEndlessGiftItemType::Video, "Video"})

// How a gift looks: its first reward, or a box whose contents show in a tip.
enum class EEndlessRewardType { None = 0, Prop = 1, Box1 = 2, Box2 = 3, Box3 = 4 };
ENGINE_ENUM_NAMES(EEndlessRewardType, {EEndlessRewardType::None, "None"}, {EEndlessRewardType::Prop, "Prop"},
                  {EEndlessRewardType::Box1, "Box1"}, {EEndlessRewardType::Box2, "Box2"},
                  {EEndlessRewardType::Box3, "Box3"})

inline bool IsBoxReward(EEndlessRewardType type) {
  return type == EEndlessRewardType::Box1 || type == EEndlessRewardType::Box2 || type == EEndlessRewardType::Box3;
}

struct EndlessGiftItemConfig {
  int Id = 0;
  EEndlessGiftItemType GType = EEndlessGiftItemType::None;
  EEndlessRewardType RewardType = EEndlessRewardType::None;
  std::vector<ScriptsCode::PropData> RewardData;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("id", &EndlessGiftItemConfig::Id), engine::json::F("_gType", &EndlessGiftItemConfig::GType),
      engine::json::F("rewardType", &EndlessGiftItemConfig::RewardType),
      engine::json::F("_rewardData", &EndlessGiftItemConfig::RewardData));
};

struct EndlessGiftConfig {
  double DurationDay = 0;
  std::vector<std::string> BoxImgName;
  std::vector<EndlessGiftItemConfig> GiftList;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("_durationDay", &EndlessGiftConfig::DurationDay),
                                                      engine::json::F("_boxImgName", &EndlessGiftConfig::BoxImgName),
                                                      engine::json::F("_giftList", &EndlessGiftConfig::GiftList));
};

}  // namespace Zelmo
