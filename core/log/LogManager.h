#pragma once
// The framework's log facade: information lines, plain or composite-formatted.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace ZelmoCoreEx {

class LogManager {
public:
  static void Log(std::string_view log) { engine::Debug::Log(log); }
  template <class... Args>
    requires(sizeof...(Args) > 0)
  static void Log(std::string_view format, const Args&... args) {
    engine::Debug::Log(engine::Format(format, args...));
  }
};

}  // namespace ZelmoCoreEx
