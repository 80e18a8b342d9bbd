#pragma once
// The "ids" text of a level record from its pipes, each a group of four
// colour ids, top slot first: {{0,1,1,2}, {0,0,0,0}} -> "0,1,1,2,0,0,0,0".
#include <string>
#include <vector>

namespace testsupport {

inline std::string JoinIds(const std::vector<std::vector<int>>& pipes) {
  // Appended piece by piece: GCC 12 at -O3 misreads "," + std::to_string(id)
  // as an overlapping copy (-Wrestrict).
  std::string ids;
  for (const auto& pipe : pipes)
    for (int id : pipe) {
      if (!ids.empty()) ids += ',';
      ids += std::to_string(id);
    }
  return ids;
}

}  // namespace testsupport
