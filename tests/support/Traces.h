#pragma once
// Counting what a fixture recorded from the analytics observer.
#include <string>
#include <vector>

namespace testsupport {

// How many of the recorded traces start with prefix.
inline int TraceCount(const std::vector<std::string>& traces, const std::string& prefix) {
  int n = 0;
  for (const auto& t : traces) n += t.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

}  // namespace testsupport
