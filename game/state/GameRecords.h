#pragma once
// The records every layer above the game state reads, looked up on every
// use so a replaced record or a reloaded hub is seen at once: the
// configuration hub (null before it loads), its texts (the built-in
// defaults before), and the save's user and play records (null before the
// save store has loaded). The screens' ScreenData reads through these.
struct GameCommonConfigs;
namespace Zelmo {
struct GameLanguageConfigs;
}
namespace ScriptsCode {
struct PlayData;
struct UserStoreData;
}  // namespace ScriptsCode

namespace Zelmo::gamedata {

::GameCommonConfigs* Hub();
const Zelmo::GameLanguageConfigs& Language();
ScriptsCode::UserStoreData* User();
ScriptsCode::PlayData* Play();

}  // namespace Zelmo::gamedata
