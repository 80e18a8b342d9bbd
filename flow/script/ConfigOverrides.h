#pragma once
// set-config NAME VALUE: a script's change to the game's configuration,
// applied before the launch wherever the line stands (at its place in the
// script it does nothing). NAME is GameConstConfigs.<field> (the constants
// asset, over what the file says) or DebugManager.<field> (a development
// switch). VALUE is read as the field's type: a whole number within an int,
// a finite number, true or false, a game mode's name, or the rest of the line
// as text. A name it does not know, or a value of the wrong kind, is a bad
// line. In a build without development aids, DebugManager.IsDebug and
// DebugManager.Level are logged as ignored and change nothing.
#include <string>
#include <vector>

#include "engine/script/Script.h"

namespace pourwell::replay {

// The parse-time check of one set-config line; empty when it is good.
std::string CheckConfigLine(const engine::ScriptLine& line);
// Applies the set-config lines among lines, in order, now.
void ApplyConfigLines(const std::vector<engine::ScriptLine>& lines);
// The same, when the engine boots (before the first scene, after the fixed start).
void ApplyConfigLinesBeforeLaunch(const std::vector<engine::ScriptLine>& lines);

}  // namespace pourwell::replay
