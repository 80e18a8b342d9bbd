#pragma once
// What the main screens read on every refresh: the configuration hub (or the
// built-in defaults before it loads), the save records, the prop store, the
// sounds and the localised texts. Nothing is cached, so a replaced record or
// a reloaded hub is seen at once.
#include <string>

struct GameConstConfigs;
struct GameCommonConfigs;
struct LevelResultConfig;
namespace Zelmo {
struct FunctionOpenConfigs;
struct GameLanguageConfigs;
}  // namespace Zelmo
namespace ScriptsCode {
struct PlayData;
struct SoundResourcesConfigs;
struct UserStoreData;
namespace Manager {
class PropManager;
}
}  // namespace ScriptsCode

namespace Zelmo::screendata {

::GameCommonConfigs* Hub();
const ::GameConstConfigs& Consts();
const ::LevelResultConfig& LevelResult();
const Zelmo::FunctionOpenConfigs& FunctionOpen();
const Zelmo::GameLanguageConfigs& Language();
const ScriptsCode::SoundResourcesConfigs& Sounds();
ScriptsCode::UserStoreData* User();
ScriptsCode::PlayData* Play();
ScriptsCode::Manager::PropManager& Props();

// A one-shot through the game's sound manager (the settings and the repeat
// guard apply); nothing for an empty path or before the sound manager exists.
void PlaySound(const std::string& path);
// The localised text of a term (the term itself when no table has it).
std::string Text(const std::string& term);
// Local clock ticks now.
long long NowTicks();

}  // namespace Zelmo::screendata
