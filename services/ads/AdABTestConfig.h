#pragma once
// The interstitial pacing record, the A/B value "InterAdJson". Its JSON form
// is the whole record with the member names as keys; a member the text
// leaves out keeps the value below (so an empty object gives place 2).
#include <optional>
#include <vector>

#include "engine/text/Json.h"

namespace Brantle {

struct AdStage_0_Item {
  int stage = 0;  // a label only
  int maxlevel = 0;  // -1: no upper bound
  int minlevel = 0;
  int cd = 0;  // seconds

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("stage", &AdStage_0_Item::stage), engine::json::F("maxlevel", &AdStage_0_Item::maxlevel),
      engine::json::F("minlevel", &AdStage_0_Item::minlevel), engine::json::F("cd", &AdStage_0_Item::cd));
};

struct AdStage_0_Level {
  std::vector<AdStage_0_Item> Items;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("Items", &AdStage_0_Level::Items));
};

struct AdStage_1_Item {
  int stage = 0;
  int cd = 0;
  int maxlivingdays = 0;  // -1: no upper bound
  int minlivingdays = 0;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("stage", &AdStage_1_Item::stage), engine::json::F("cd", &AdStage_1_Item::cd),
      engine::json::F("maxlivingdays", &AdStage_1_Item::maxlivingdays),
      engine::json::F("minlivingdays", &AdStage_1_Item::minlivingdays));
};

struct AdStage_1_Living {
  int minlevel = 0;  // the level gate of this rule
  std::vector<AdStage_1_Item> items;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("minlevel", &AdStage_1_Living::minlevel),
                                                      engine::json::F("items", &AdStage_1_Living::items));
};

struct AdStage_2_Item {
  int stage = 0;
  int cd = 0;
  int minwatchcount = 0;
  int maxwatchcount = 0;  // no open bound here

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("stage", &AdStage_2_Item::stage), engine::json::F("cd", &AdStage_2_Item::cd),
      engine::json::F("minwatchcount", &AdStage_2_Item::minwatchcount),
      engine::json::F("maxwatchcount", &AdStage_2_Item::maxwatchcount));
};

struct AdStage_2_WatchADCount {
  std::vector<AdStage_2_Item> Items;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("Items", &AdStage_2_WatchADCount::Items));
};

struct AdUnshown {
  int dailyOpen = 0;
  int eachOpen = 0;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("dailyOpen", &AdUnshown::dailyOpen),
                                                      engine::json::F("eachOpen", &AdUnshown::eachOpen));
};

struct AdResume {
  int open = 0;  // 0: off
  int background_time = 0;  // seconds
  int minlevel = 0;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("open", &AdResume::open),
                                                      engine::json::F("background_time", &AdResume::background_time),
                                                      engine::json::F("minlevel", &AdResume::minlevel));
};

struct AdABTestConfig {
  // Cool-down rule: 0 by level, 1 by live days, 2 by yesterday's rewarded
  // ads; anything else is a fixed 180 seconds.
  int type = 0;
  // 0 after a won level only, 1 from the level-end buttons, 2 from level
  // starts and level-end buttons.
  int place = 2;
  AdStage_0_Level stages0;
  AdStage_1_Living stages1;
  AdStage_2_WatchADCount stages2;
  int intercd_after_video = 0;
  AdUnshown unshown;
  // Absent: no resume advertisement.
  std::optional<AdResume> resume_ad;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("type", &AdABTestConfig::type), engine::json::F("place", &AdABTestConfig::place),
      engine::json::F("stages0", &AdABTestConfig::stages0), engine::json::F("stages1", &AdABTestConfig::stages1),
      engine::json::F("stages2", &AdABTestConfig::stages2),
      engine::json::F("intercd_after_video", &AdABTestConfig::intercd_after_video),
      engine::json::F("unshown", &AdABTestConfig::unshown), engine::json::F("resume_ad", &AdABTestConfig::resume_ad));
};

}  // namespace Brantle
