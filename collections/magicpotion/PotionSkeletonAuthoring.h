#pragma once
// Our potion bottle and its splash, written as skeleton data. The bottle has
// one skin per potion colour (its cork and label) and white liquid slots
// ("mian", "ye", "shuizhu", "shuidi_you", "shuidi_zuo") that the bottle view
// tints; it grows ("fangda"), sways ("huangdong"), pours to either side
// ("qingdao_zuo", "qingdao_you"), hops ("tiao"), stands ("stand"), breaks
// ("posui") and shakes ("dou"). The splash left on the wall has two white
// slots ("shui", "shui2") and four shapes, each appearing ("yaoshui_show" +
// n) and resting ("yaoshui_stand" + n). tools/pipeskel writes both files.
#include <nlohmann/json.hpp>

namespace UI::Window::MagicPotion::PotionSkeletonAuthoring {

inline constexpr const char* BottleFile = "Spine/MagicPotionBottle";
inline constexpr const char* SplashFile = "Spine/MagicPotionSplash";
// The splash shapes: "yaoshui_show1" .. "yaoshui_show4" and the same stands.
inline constexpr int SplashVariants = 4;

nlohmann::json BuildBottle();
nlohmann::json BuildSplash();

}  // namespace UI::Window::MagicPotion::PotionSkeletonAuthoring
