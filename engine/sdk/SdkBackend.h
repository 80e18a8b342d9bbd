#pragma once
// The outside half of the Android-bridge stand-in: a backend answers the
// static Java calls the bridge makes by method name. Owns the backend
// interface, the failure a backend throws in place of a Java exception, the
// answers of an SDK that holds nothing (shared by the fake and the
// simulator), and the one installed backend of the process.
//
// Backends: none (no SDK: the entry class never binds, so the bridge keeps
// its fixed defaults), the recording fake (tests) and the desktop simulator
// (--sdk=sim). Answers that the real SDK sends later go through the
// callback queue of SdkMessages.h, never back through a call.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/SdkValue.h"

namespace engine::sdk {

// What a backend throws where the Java side would throw.
class JavaException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Backend {
public:
  virtual ~Backend() = default;
  virtual std::string Name() const = 0;
  // Finds the SDK's entry class; false when it is not there.
  virtual bool BindClass(const std::string& className) = 0;
  // A static method of the entry class with exactly these arguments.
  virtual Value CallStatic(const std::string& method, const std::vector<Value>& args, ResultKind result) = 0;
  // A method of the host activity, without arguments ("hideSplash").
  virtual void CallActivity(const std::string& method) = 0;
};

// No SDK at all: nothing binds.
class NoneBackend : public Backend {
public:
  std::string Name() const override { return "none"; }
  bool BindClass(const std::string&) override { return false; }
  Value CallStatic(const std::string&, const std::vector<Value>&, ResultKind) override { return Value(); }
  void CallActivity(const std::string&) override {}
};

// The answer of an SDK that is present but has nothing to say: the A/B
// reads hand back their default argument, user-info texts "{}", the friend
// list "[]", the network is connected, the A/B hit text and the A/B SSID
// are null; every other call gives the zero of its kind ("" for strings).
Value EmptySdkAnswer(const std::string& method, const std::vector<Value>& args, ResultKind result);

class Backends {
public:
  // Null installs none. Process-wide; a test reset goes back to none.
  static void Install(std::shared_ptr<Backend> backend);
  static std::shared_ptr<Backend> Current();  // never null
  // "none" or "sim". False for any other name (nothing changes).
  static bool InstallByName(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine::sdk
