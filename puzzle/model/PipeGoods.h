#pragma once
// Goods lying between a pipe's layers besides curtain keys: coins in coin
// levels and potion keys while the potion game is open. Each lies on a
// layer slot (1 = the top position of four) and leaves its pipe when that
// layer is exposed.
namespace ScriptsCode::Pipe {

struct MagicPotionKeyData {
  int pipeIndex = 0;   // the pipe's board id
  int waterLayer = 0;  // 1 to 4
};

struct PipeGoldData {
  int waterLayer = 0;     // 2 to 4
  int gainGoldCount = 0;  // drawn when collected
};

}  // namespace ScriptsCode::Pipe
