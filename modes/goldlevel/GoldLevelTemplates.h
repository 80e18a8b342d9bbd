#pragma once
// The special levels' window templates, built in code with the game's art
// kit: the coin result, the offer before a special level, the in-level skip,
// and the limited-time result and its finish notice.

namespace engine {
class GameObject;
class PlayableDirector;
}  // namespace engine

namespace Zelmo::goldlevel {

inline constexpr const char* kAtlas = "Atlas/SpecialLevel";

// A result window's timelines, as the level result plays them: the card's
// parts pop in (firing Fireworks_Step1), then breathe; leaving, it shrinks away.
struct ResultTimelines {
  engine::PlayableDirector* appear = nullptr;
  engine::PlayableDirector* loop = nullptr;
  engine::PlayableDirector* disappear = nullptr;
  engine::GameObject* fireworks = nullptr;
};
ResultTimelines BuildResultTimelines(engine::GameObject& root, const char* centrePiece, const char* next);

void RegisterTemplates();

}  // namespace Zelmo::goldlevel
