#pragma once
// The board's templates and the blocker parts a pipe is built with. The
// templates (the link base, the scroll and the short pipe's base) are
// registered under their resource paths, as a designer's prefabs would be;
// the cloth, the locked base, the package, the colour label and the
// release effects are built onto a pipe as the board makes it, only where
// its level uses them (the label on every pipe, hidden until set).
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace ScriptsCode::Pipe {

class PipeControl;

// Registers "Pipe/PipeLinkItem", "Pipe/PipeScrollItem" and
// "Pipe/ShortPipePrefab" (again after a test cleared the templates).
void RegisterBoardTemplates();

// Builds what the pipe's blockers need under its root (the short pipe's
// base) and its lifting transform (cloth, base, package, label, effects),
// sized to the pipe's rectangle.
void BuildPipeBlockers(PipeControl& pipe, engine::GameObject& root, engine::GameObject& inner, engine::Vector2 size);

// A limited-time level's pipe: its slide clips off the board and back
// ("LimitedTimeLevel_L", "_R", two events each) and their event relay.
void BuildLimitedTimeSlide(PipeControl& pipe);
// The limited-time score token's template.
inline constexpr const char* PipeScoreTokenPath = "Pipe/LimitedTimeLevelPipeScore";

// What a normal pipe plays when it fills: the completion particles (a flash
// with rising sparks and a spray of droplets) and the cork that stops it.
void BuildCompletionEffects(PipeControl& pipe, engine::GameObject& inner, engine::Vector2 size);

// The sparkles of a pipe the add-pipe prop just placed.
engine::ParticleSystem* BuildAddPipeEffect(PipeControl& pipe);

}  // namespace ScriptsCode::Pipe
