/*
 * Holds resource paths as compile-time C strings, with no logic and no state. Some are whole
 * paths, while others stop at an underscore or a slash and name nothing complete until the rest is
 * appended.
 */
#pragma once
// The resource paths the game loads: level files, sprite atlases and
// templates, relative to the asset root. Spellings are the files' own.
namespace ScriptsCode::Common {

// The members are static constexpr and therefore implicitly inline, so the header can be included
// in many places without a separate definition, and no instance is needed.
struct PathString {
  // Ends in an underscore, as LevelDataPath and DaliyChallengeLevelData do: with 12 appended,
  // LevelDataPath reads "LevelConfigs/Level_12".
  static constexpr const char* LevelPath = "Old/leveldata/newleveldata_b/level_";
  static constexpr const char* LevelDataPath = "LevelConfigs/Level_";
  static constexpr const char* AllNormalLeveData = "LevelConfigs/NormalLevelData";
  static constexpr const char* AllNormalLeveData_2 = "LevelConfigs/NormalLevelData_2";
  static constexpr const char* AllNormalLeveData_3 = "LevelConfigs/NormalLevelData_3";
  static constexpr const char* AllNormalLevelData_New = "LevelConfigs/NormalLevelData_New";
  static constexpr const char* AllNormalLevelData_New2 = "LevelConfigs/NormalLevelData_New2";
  static constexpr const char* SpecialLevelData_GoldLevel = "LevelConfigs/SpecialLevelData_GoldLevel";
  static constexpr const char* SpecialLevelData_LimitedTimeLevel = "LevelConfigs/SpecialLevelData_LimitedTimeLevel";
  static constexpr const char* ABDifficultLevelData = "LevelConfigs/ABDifficultLevelData";
  static constexpr const char* DaliyChallengeLevelData = "DaliyChallengeLevelConfigs/DaliyChallengeLevelData_";
  static constexpr const char* Atlas = "Atlas/";
  static constexpr const char* CommonAtlas = "Atlas/Common_Atlas";
  static constexpr const char* JourneyAtlas = "Atlas/Journey_Atlas";
  static constexpr const char* Head_Atlas = "Atlas/Head_Atlas";
  // From here on the atlas paths lack the "_Atlas" ending that the three above carry, so a path
  // cannot be worked out from its constant's name.
  static constexpr const char* ShopAtlas = "Atlas/shop";
  static constexpr const char* TimedChallengeAtlas = "Atlas/TimedChallange";
  static constexpr const char* TeachAtlas = "Atlas/Teach";
  // Easy to swap with the next one: this is "Atlas/Card", while ThemeCardAtlas is
  // "Atlas/Cardtheme".
  static constexpr const char* CardThemeBgAtlas = "Atlas/Card";
  static constexpr const char* ThemeCardAtlas = "Atlas/Cardtheme";
  static constexpr const char* TaskAtlas = "Atlas/Task";
  static constexpr const char* FlyText = "UI/Prefeb/FlyText";
  static constexpr const char* PipeCurtain_Key = "Pipe/PipeCurtain_Key";
  static constexpr const char* PipeCurtainItem = "Pipe/PipeCurtainItem";
  static constexpr const char* MagicPotion_Key = "Pipe/MagicPotion_Key";
  static constexpr const char* PipeScrollItem = "Pipe/PipeScrollItem";
  static constexpr const char* PipeLinkItem = "Pipe/PipeLinkItem";
  static constexpr const char* PipeGoldPrefab = "Pipe/PipeGoldPrefab";
  static constexpr const char* LimitedTimeLevelPipeScore = "Pipe/LimitedTimeLevelPipeScore";
  static constexpr const char* Particle_FlyItemEnd = "UI/Prefeb/Particle_FlyItemEnd";
  static constexpr const char* Particle_FlyItemOne = "UI/Prefeb/Particle_FlyItemOne";
  static constexpr const char* ShortPipePrefab = "Pipe/ShortPipePrefab";
};

}  // namespace ScriptsCode::Common
