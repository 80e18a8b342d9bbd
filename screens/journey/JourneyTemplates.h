#pragma once
// The journey's templates, built in code with the game's art kit: the page,
// its node and end cells, the background tiles, and the clips the cells play.
namespace Zelmo::JourneyTemplates {

inline constexpr const char* kAtlas = "Atlas/Journey_Atlas";
inline constexpr const char* kBgItem = "ScrollBgItem";

void Register();

}  // namespace Zelmo::JourneyTemplates
