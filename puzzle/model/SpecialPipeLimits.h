#pragma once
// The largest big-pipe capacity ("maxValue") the special-pipe skeletons are
// authored for: their stand, fill events and settling waves exist up to this
// stage. The skeleton files and the level files both keep within it.
namespace ScriptsCode::Pipe {

inline constexpr int kSpecialPipeMaxValue = 16;

}  // namespace ScriptsCode::Pipe
