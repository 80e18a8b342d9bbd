/*
 * ThrowRequire raises the error that an enclosing Guard turns into one log line and a false
 * return.
 */
#include "engine/core/Guard.h"

#include "engine/core/Log.h"

namespace engine {

void ThrowRequire(std::string_view what) {
  throw RequireError("missing " + std::string(what));
}

bool Guard(std::string_view context, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    // A RequireError lands here too, as it derives from std::exception.
    Debug::LogException(std::string(context) + " failed: " + e.what());
  } catch (...) {
    Debug::LogException(std::string(context) + " failed: unknown error");
  }
  return false;
}

}  // namespace engine
