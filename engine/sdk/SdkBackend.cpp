/*
 * Holds the one installed backend in a slot that starts as, and falls back to, a NoneBackend. It
 * also works out what an SDK with nothing to say answers, going by the method name first and the
 * expected kind second. Ownership is shared, so a caller still holding a replaced backend keeps it
 * alive.
 */
#include "engine/sdk/SdkBackend.h"

#include "engine/core/StateReset.h"
#include "engine/sdk/SimulatorBackend.h"

namespace engine::sdk {

namespace {
std::shared_ptr<Backend>& Slot() {
  // Built on first use, so an Install from another file's static initializer finds it ready.
  static std::shared_ptr<Backend> slot = std::make_shared<NoneBackend>();
  return slot;
}

const bool kResetRegistered = [] {
  StateReset::Add("engine.sdk.Backends", [] { Backends::Install(nullptr); });
  return true;
}();

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

Value EmptySdkAnswer(const std::string& method, const std::vector<Value>& args, ResultKind result) {
  // The prefix covers the typed variants of the name; with any other argument count the call falls
  // to the zero of its kind.
  if (StartsWith(method, "getAbConfig") && args.size() == 2) return args[1];
  if (method == "getFacebookUserInfo" || method == "getPlayGamesUserInfo" || method == "getGoogleUserInfo" ||
      method == "getFirebaseUserInfo") {
    return Value("{}");
  }
  if (method == "getFacebookFriends") return Value("[]");
  if (method == "isNetworkConnected") return Value(true);
  if (method == "getABHitResult" || method == "getAbtestSSID") return Value();
  switch (result) {
    case ResultKind::Void: return Value();
    case ResultKind::Bool: return Value(false);
    case ResultKind::Int: return Value(std::int32_t{0});
    case ResultKind::Long: return Value(std::int64_t{0});
    case ResultKind::Float: return Value(0.0f);
    case ResultKind::Double: return Value(0.0);
    case ResultKind::String: return Value("");
  }
  return Value();
}

void Backends::Install(std::shared_ptr<Backend> backend) {
  (void)kResetRegistered;
  Slot() = backend ? std::move(backend) : std::make_shared<NoneBackend>();
}

std::shared_ptr<Backend> Backends::Current() { return Slot(); }

bool Backends::InstallByName(std::string_view name) {
  if (name == "none") {
    Install(nullptr);
    return true;
  }
  if (name == "sim") {
    Install(std::make_shared<SimulatorBackend>());
    return true;
  }
  return false;
}

std::vector<std::string> Backends::Names() { return {"none", "sim"}; }

}  // namespace engine::sdk
