#pragma once
// The empty base of the saved general records (user, play, props).
#include <tuple>

namespace ScriptsCode {

struct BaseStoreData {
  static constexpr auto Fields = std::tuple<>();
};

}  // namespace ScriptsCode
