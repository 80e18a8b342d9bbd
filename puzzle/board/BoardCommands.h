#pragma once
// The board's replay commands:
//   pour I J   wait until neither pipe is busy, tap pipe I, wait 0.1 s, tap
//              pipe J (0-based board ids) with the pointer; a refused pour,
//              or a pipe something else covers, fails the script.
namespace ScriptsCode::Pipe {

void RegisterBoardCommands();

}  // namespace ScriptsCode::Pipe
