#pragma once
// Every id of the message bus, with its number. The payload of each id (in
// argument order) is noted beside it; ids marked "unused" are declared and
// neither posted nor heard.
#include "engine/text/EnumTable.h"

namespace ScriptsCode::Message {

enum class MessageType : int {
  DayChange = 0,                 // int: local days since the last login day
  Update = 1,                    // none: every frame once GameManager is up
  ApplicationPause = 2,          // bool: going to the background
  GameWin = 3,                   // none
  RestartGame_Begian = 4,        // bool isDelay
  Restartgame_End = 5,           // unused
  ClosePanel = 6,                // unused
  RestartGameFinish = 7,         // unused
  PropHintChange = 8,            // unused
  PropShuffleChange = 9,         // unused
  DebugPlay = 10,                // unused
  UpdateLeftStep = 20,           // int: moves left; 0 lost, -1 won
  FiveHitCombo = 21,             // unused
  LanguageChange = 22,           // unused
  UpdateRedState = 23,           // unused
  ClickCellItem = 24,            // unused
  CompleteDaliyLevel = 25,       // unused
  UpdateCurrentJourneyData = 26, // unused
  PackageResourceUpdated = 27,   // unused
  ClearJourneySeasonData = 28,   // unused
  ComboEffectUpdate = 29,        // unused
  UpdatePlayerScores = 30,       // unused
  SwitchDebug = 31,              // unused
  OnGetServerAllDataSuccessful = 32,  // none
  OnGetServerDataSuccessful = 33,     // string: collection name
  OnPushServerDataSuccess = 34,       // unused
  OnLoginFailed = 35,                 // Zelmo::EPlatform
  OnLoginFacebookSuccess = 36,        // none
  OnLoginGoogleSuccess = 37,          // none
  OnLogOffFacebookSuccess = 38,       // none
  OnLogOffGoogleSuccess = 39,         // none
  OnDeleteUserSuccess = 40,           // none
  OnGetServerPlayerData = 41,         // none
  OnGetServerCardData = 42,           // unused
  OnSetServerDataSuccess = 43,        // unused
  OnPlayerInfoChanged = 44,           // none
  OnFireBaseLogSuccess = 45,          // string: the cloud user id (never log it)
  UpdateJourneyTargetInfo = 46,       // unused
  DeletePlayerScores = 47,            // unused
  VibrateSetChange = 48,              // bool: vibration now on
  SoundSetChange = 49,                // bool: sound now on
  MusicSetChange = 50,                // bool: music now on
  UseTapPropEnd = 51,                 // none
  BackPropStateChange = 52,           // bool: undo usable
  PropChange = 53,                    // ScriptsCode::PropType, int new count
  UpdatePropTapState = 54,            // none
  OnPipeComplete = 55,                // unused
  UpdateCloth = 56,                   // unused
  OnGameFail = 57,                    // none
  OnSkipLevel = 58,                   // unused
  UpdateTeach1Text = 59,              // bool: show the first tutorial hint
  HideTeach1Text = 60,                // unused
  OnJourneyAniFinished = 63,          // none (nothing posts it)
  OnGetJourneyBgItemReward = 64,      // none (nothing posts it)
  OnGetJourneyPropItemReward = 65,    // std::vector<ScriptsCode::PropData>
  PlayGetRewardAnimation = 66,        // Zelmo::RewardAnimationPara (ui/popup/RewardAnimationPara.h)
  UpdateMainUIRedTips = 67,           // ScriptsCode::UI::ENavigationType
  UpdateCardUIRedTips = 68,           // none
  ProfileNameChange = 69,             // none
  ProfileHeadChange = 70,             // none
  OnTimedChallengeAniFinished = 72,   // none
  UpdateGameUICoinAndPropInfo = 73,   // none
  UpdateBgHomeCoinAndUnlimitedInfo = 74,  // none
  UpdateGameResultCoinInfo = 75,      // none
  UpdateMainShopCoinInfo = 76,        // none
  EndlessGiftSuccGet = 77,            // none
  ShowLimitedTimeLevelBoxTips = 78,   // int: box index
  UpdateCardUIInfo = 79,              // none
  OnGetServerAllDataFailed = 80,      // none
};

ENGINE_ENUM_NAMES(MessageType,
  {MessageType::DayChange, "DayChange"},
  {MessageType::Update, "Update"},
  {MessageType::ApplicationPause, "ApplicationPause"},
  {MessageType::GameWin, "GameWin"},
  {MessageType::RestartGame_Begian, "RestartGame_Begian"},
  {MessageType::Restartgame_End, "Restartgame_End"},
  {MessageType::ClosePanel, "ClosePanel"},
  {MessageType::RestartGameFinish, "RestartGameFinish"},
  {MessageType::PropHintChange, "PropHintChange"},
  {MessageType::PropShuffleChange, "PropShuffleChange"},
  {MessageType::DebugPlay, "DebugPlay"},
  {MessageType::UpdateLeftStep, "UpdateLeftStep"},
  {MessageType::FiveHitCombo, "FiveHitCombo"},
  {MessageType::LanguageChange, "LanguageChange"},
  {MessageType::UpdateRedState, "UpdateRedState"},
  {MessageType::ClickCellItem, "ClickCellItem"},
  {MessageType::CompleteDaliyLevel, "CompleteDaliyLevel"},
  {MessageType::UpdateCurrentJourneyData, "UpdateCurrentJourneyData"},
  {MessageType::PackageResourceUpdated, "PackageResourceUpdated"},
  {MessageType::ClearJourneySeasonData, "ClearJourneySeasonData"},
  {MessageType::ComboEffectUpdate, "ComboEffectUpdate"},
  {MessageType::UpdatePlayerScores, "UpdatePlayerScores"},
  {MessageType::SwitchDebug, "SwitchDebug"},
  {MessageType::OnGetServerAllDataSuccessful, "OnGetServerAllDataSuccessful"},
  {MessageType::OnGetServerDataSuccessful, "OnGetServerDataSuccessful"},
  {MessageType::OnPushServerDataSuccess, "OnPushServerDataSuccess"},
  {MessageType::OnLoginFailed, "OnLoginFailed"},
  {MessageType::OnLoginFacebookSuccess, "OnLoginFacebookSuccess"},
  {MessageType::OnLoginGoogleSuccess, "OnLoginGoogleSuccess"},
  {MessageType::OnLogOffFacebookSuccess, "OnLogOffFacebookSuccess"},
  {MessageType::OnLogOffGoogleSuccess, "OnLogOffGoogleSuccess"},
  {MessageType::OnDeleteUserSuccess, "OnDeleteUserSuccess"},
  {MessageType::OnGetServerPlayerData, "OnGetServerPlayerData"},
  {MessageType::OnGetServerCardData, "OnGetServerCardData"},
  {MessageType::OnSetServerDataSuccess, "OnSetServerDataSuccess"},
  {MessageType::OnPlayerInfoChanged, "OnPlayerInfoChanged"},
  {MessageType::OnFireBaseLogSuccess, "OnFireBaseLogSuccess"},
  {MessageType::UpdateJourneyTargetInfo, "UpdateJourneyTargetInfo"},
  {MessageType::DeletePlayerScores, "DeletePlayerScores"},
  {MessageType::VibrateSetChange, "VibrateSetChange"},
  {MessageType::SoundSetChange, "SoundSetChange"},
  {MessageType::MusicSetChange, "MusicSetChange"},
  {MessageType::UseTapPropEnd, "UseTapPropEnd"},
  {MessageType::BackPropStateChange, "BackPropStateChange"},
  {MessageType::PropChange, "PropChange"},
  {MessageType::UpdatePropTapState, "UpdatePropTapState"},
  {MessageType::OnPipeComplete, "OnPipeComplete"},
  {MessageType::UpdateCloth, "UpdateCloth"},
  {MessageType::OnGameFail, "OnGameFail"},
  {MessageType::OnSkipLevel, "OnSkipLevel"},
  {MessageType::UpdateTeach1Text, "UpdateTeach1Text"},
  {MessageType::HideTeach1Text, "HideTeach1Text"},
  {MessageType::OnJourneyAniFinished, "OnJourneyAniFinished"},
  {MessageType::OnGetJourneyBgItemReward, "OnGetJourneyBgItemReward"},
  {MessageType::OnGetJourneyPropItemReward, "OnGetJourneyPropItemReward"},
  {MessageType::PlayGetRewardAnimation, "PlayGetRewardAnimation"},
  {MessageType::UpdateMainUIRedTips, "UpdateMainUIRedTips"},
  {MessageType::UpdateCardUIRedTips, "UpdateCardUIRedTips"},
  {MessageType::ProfileNameChange, "ProfileNameChange"},
  {MessageType::ProfileHeadChange, "ProfileHeadChange"},
  {MessageType::OnTimedChallengeAniFinished, "OnTimedChallengeAniFinished"},
  {MessageType::UpdateGameUICoinAndPropInfo, "UpdateGameUICoinAndPropInfo"},
  {MessageType::UpdateBgHomeCoinAndUnlimitedInfo, "UpdateBgHomeCoinAndUnlimitedInfo"},
  {MessageType::UpdateGameResultCoinInfo, "UpdateGameResultCoinInfo"},
  {MessageType::UpdateMainShopCoinInfo, "UpdateMainShopCoinInfo"},
  {MessageType::EndlessGiftSuccGet, "EndlessGiftSuccGet"},
  {MessageType::ShowLimitedTimeLevelBoxTips, "ShowLimitedTimeLevelBoxTips"},
  {MessageType::UpdateCardUIInfo, "UpdateCardUIInfo"},
  {MessageType::OnGetServerAllDataFailed, "OnGetServerAllDataFailed"})

}  // namespace ScriptsCode::Message
