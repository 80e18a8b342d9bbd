#pragma once
// Who opened a window that behaves differently by opener, and the tabs of
// the bottom navigation (their numbers are the tab ids, written as text).
#include "engine/text/EnumTable.h"

namespace ScriptsCode::UI {

enum class EUIPanelName : int {
  None = 0,
  MainUI = 1,
  GameUI = 2,
  SettingUI = 3,
  GameresultUI = 4,
  TaskUI = 5,
  DaliyChallengeUI = 6,
  DaliyChallengeResultUI = 7,
  JourneyUI = 8,
};
ENGINE_ENUM_NAMES(EUIPanelName, {EUIPanelName::None, "None"}, {EUIPanelName::MainUI, "MainUI"},
                  {EUIPanelName::GameUI, "GameUI"}, {EUIPanelName::SettingUI, "SettingUI"},
                  {EUIPanelName::GameresultUI, "GameresultUI"}, {EUIPanelName::TaskUI, "TaskUI"},
                  {EUIPanelName::DaliyChallengeUI, "DaliyChallengeUI"},
                  {EUIPanelName::DaliyChallengeResultUI, "DaliyChallengeResultUI"},
                  {EUIPanelName::JourneyUI, "JourneyUI"})

enum class ENavigationType : int { None = 0, Shop = 1, Rank = 2, Home = 3, Journey = 4, Card = 5 };
ENGINE_ENUM_NAMES(ENavigationType, {ENavigationType::None, "None"}, {ENavigationType::Shop, "Shop"},
                  {ENavigationType::Rank, "Rank"}, {ENavigationType::Home, "Home"},
                  {ENavigationType::Journey, "Journey"}, {ENavigationType::Card, "Card"})

}  // namespace ScriptsCode::UI
