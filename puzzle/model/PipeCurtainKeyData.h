#pragma once
// One curtain key: it lies on a layer of the pipe at (row, pipeIndex) and
// opens the curtain with the same key id once that layer is exposed.
#include <string>
#include <string_view>

namespace ScriptsCode::Pipe {

struct PipeCurtainKeyData {
  int row = 0;        // 0-based (the level text is 1-based)
  int pipeIndex = 0;  // 0-based
  int waterLayer = 0; // 1 (top position) to 4, as written
  int keyId = 0;

  // "R_P_L_K": exactly four integers; false on anything else (the caller logs).
  bool Init(std::string_view data);
  // "row{0}-pipeIndex{1}-waterLayer{2}--keyId{3}"
  std::string DataString() const;
};

}  // namespace ScriptsCode::Pipe
