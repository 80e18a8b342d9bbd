/*
 * Gathers the game's configuration into one record that is read from JSON in two steps. Small
 * feature records are nested in the hub's own JSON and are ready once it is parsed. Larger ones
 * appear there only as resource paths, held by ConfigLink, and are loaded by ResolveLinks.
 * ResolveLinks therefore has to run after parsing and before readers use the linked values; until
 * then a link reads as its type's defaults, with nothing logged.
 */
#pragma once
// The configuration hub: one asset holding the small records of many
// features and linking the larger feature assets by resource path. The
// resource manager loads it at start; readers take values from it on every
// use and nothing writes it at run time.
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/ConfigAsset.h"
#include "runtime/config/FunctionOpenConfigs.h"
#include "runtime/config/GameConstConfigs.h"
#include "runtime/config/GameLanguageConfigs.h"
#include "runtime/config/LevelResultConfig.h"
#include "runtime/config/PropData.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "runtime/config/features/BubbleConfigsParameter.h"
#include "runtime/config/features/CardConfigs.h"
#include "runtime/config/features/DailyChallengeConfigs.h"
#include "runtime/config/features/DaiyQuestConfig.h"
#include "runtime/config/features/EndlessGiftConfig.h"
#include "runtime/config/features/GameContentPreviewConfig.h"
#include "runtime/config/features/GameResultPointerData.h"
#include "runtime/config/features/InterstitialAdBehaviorConfig.h"
#include "runtime/config/features/MagicPotionConfig.h"
#include "runtime/config/features/PlayerReturnRewardConfig.h"
#include "runtime/config/features/RankConfigs.h"
#include "runtime/config/features/ShopSignInConfig.h"
#include "runtime/config/features/TeachConfigs.h"
#include "runtime/config/features/TimedChallengeConfig.h"
#include "runtime/config/features/TowerClimbConfig.h"
#include "runtime/config/features/WinStreakRewardConfig.h"

// Copying the hub copies the nested records but shares the linked ones, because a ConfigLink holds
// its asset through a shared pointer.
struct GameCommonConfigs {
  ScriptsCode::SoundResourcesConfigs soundResourcesConfigs;
  ::LevelResultConfig LevelResultConfig;
  // Several members carry the same name as their type, so the types are written with their
  // namespace or a leading :: to keep the two apart.
  Zelmo::DaiyQuestConfig DaiyQuestConfig;
  Zelmo::FunctionOpenConfigs functionOpenConfigs;
  bool NotchScreenDebug = true;
  // In JSON a link is a string holding the resource path. Null is accepted and leaves the link as
  // it was, while another kind of value, such as a number, fails the read. An empty path resolves
  // to the defaults without an error in the log.
  runtime::ConfigLink<Zelmo::DailyChallengeConfigs> DailyChallengeConfigs;
  Zelmo::GameLanguageConfigs GameLanguageConfigs;
  // Readers use a link like a pointer. It creates a default record on first access if nothing is
  // loaded, so they need no null check.
  runtime::ConfigLink<::GameConstConfigs> GameConstConfigs;
  // Nested here rather than linked, but ResolveLinks still changes it by dropping entries, so its
  // rewards should be read only after that call.
  ScriptsCode::BubbleConfigsParameter BubbleConfigs;
  runtime::ConfigLink<::RankConfigs> RankConfigs;
  runtime::ConfigLink<Card::Data::CardConfigs> CardConfigs;
  runtime::ConfigLink<Zelmo::EndlessGiftConfig> EndlessGiftConfig;
  runtime::ConfigLink<Zelmo::TowerClimbConfig> TowerClimbConfig;
  runtime::ConfigLink<UI::Window::MagicPotion::MagicPotionConfig> MagicPotionConfig;
  // Stays empty when nothing fills it, so readers must allow for no entries.
  std::vector<ScriptsCode::PropData> giveGiftDatas;
  Zelmo::PlayerReturnRewardConfig PlayerReturnRewardConfig;
  Zelmo::GameResultPointerData gameResultPointerData;
  Zelmo::TeachConfigs teachConfigs;
  Zelmo::WinStreakRewardConfig WinStreakRewardConfig;
  TimedChallenge::TimedChallengeConfig TimedChallengeConfig;
  Zelmo::InterstitialAdBehaviorConfig InterstitialAdBehaviorConfig;
  Zelmo::GameContentPreviewConfig gameContentPreviewConfig;
  Zelmo::ShopSignInConfig ShopSignInConfig;

  // Loads the seven linked assets (a missing one logs and reads as its
  // defaults) and drops the bubble rewards a claim could not pay;
  // ReportProblems logs the values readers cannot use.
  void ResolveLinks();
  // Only logs and changes nothing, so loading can go on after a problem is found. It checks for an
  // empty LevelResultConfig.rewardInterval and then lets DaiyQuestConfig report its own problems.
  void ReportProblems() const;

  // Each member above has one entry here, and a new member needs one too, or its JSON value will
  // not reach it. Nested records and links use the same kind of entry: the member's type decides
  // whether the value is an object, a list or a path. Keys match the member names exactly,
  // including their mixed capitals, so a renamed key no longer matches existing files.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("soundResourcesConfigs", &GameCommonConfigs::soundResourcesConfigs),
      engine::json::F("LevelResultConfig", &GameCommonConfigs::LevelResultConfig),
      engine::json::F("DaiyQuestConfig", &GameCommonConfigs::DaiyQuestConfig),
      engine::json::F("functionOpenConfigs", &GameCommonConfigs::functionOpenConfigs),
      engine::json::F("NotchScreenDebug", &GameCommonConfigs::NotchScreenDebug),
      engine::json::F("DailyChallengeConfigs", &GameCommonConfigs::DailyChallengeConfigs),
      engine::json::F("GameLanguageConfigs", &GameCommonConfigs::GameLanguageConfigs),
      engine::json::F("GameConstConfigs", &GameCommonConfigs::GameConstConfigs),
      engine::json::F("BubbleConfigs", &GameCommonConfigs::BubbleConfigs),
      engine::json::F("RankConfigs", &GameCommonConfigs::RankConfigs),
      engine::json::F("CardConfigs", &GameCommonConfigs::CardConfigs),
      engine::json::F("EndlessGiftConfig", &GameCommonConfigs::EndlessGiftConfig),
      engine::json::F("TowerClimbConfig", &GameCommonConfigs::TowerClimbConfig),
      engine::json::F("MagicPotionConfig", &GameCommonConfigs::MagicPotionConfig),
      engine::json::F("giveGiftDatas", &GameCommonConfigs::giveGiftDatas),
      engine::json::F("PlayerReturnRewardConfig", &GameCommonConfigs::PlayerReturnRewardConfig),
      engine::json::F("gameResultPointerData", &GameCommonConfigs::gameResultPointerData),
      engine::json::F("teachConfigs", &GameCommonConfigs::teachConfigs),
      engine::json::F("WinStreakRewardConfig", &GameCommonConfigs::WinStreakRewardConfig),
      engine::json::F("TimedChallengeConfig", &GameCommonConfigs::TimedChallengeConfig),
      engine::json::F("InterstitialAdBehaviorConfig", &GameCommonConfigs::InterstitialAdBehaviorConfig),
      engine::json::F("gameContentPreviewConfig", &GameCommonConfigs::gameContentPreviewConfig),
      engine::json::F("ShopSignInConfig", &GameCommonConfigs::ShopSignInConfig));
};
