#pragma once
// A pour's pair of pipes under a group id. Nothing in the game makes one;
// the record is kept for the tools that name pours this way.
#include <string>

#include "engine/core/Ref.h"
#include "puzzle/board/PipeControl.h"

namespace ScriptsCode::UI {

struct PipePouringGroup {
  engine::Ref<Pipe::PipeControl> select;
  engine::Ref<Pipe::PipeControl> target;
  std::string groupId;
};

}  // namespace ScriptsCode::UI
