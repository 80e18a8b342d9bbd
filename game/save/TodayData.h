#pragma once
// An empty saved record that nothing holds; kept so the record set is complete.
#include <tuple>

namespace ScriptsCode {

struct TodayData {
  static constexpr auto Fields = std::tuple<>();
};

}  // namespace ScriptsCode
