#pragma once
// The board's replay commands:
//   pour I J   wait until neither pipe is busy, tap pipe I, wait 0.1 s, tap
//              pipe J (0-based board ids); a refused pour fails the script.
namespace ScriptsCode::Pipe {

void RegisterBoardCommands();

}  // namespace ScriptsCode::Pipe
