#pragma once
// The kinds of step that action data may name, each with its factory, and
// the step storage: a JSON object with the kind's name under "kind" beside
// the step's fields. The base step and the sequence are always known; the
// other kinds register themselves (RegisterKind<T>) before data is read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/text/Json.h"
#include "runtime/actions/ActionBase.h"

namespace ZelmoCoreEx {

class ActionKindRegistry {
public:
  using Factory = std::function<std::unique_ptr<ActionBase>()>;
  static constexpr const char* kKindKey = "kind";

  // A name registered again takes the new factory.
  static void Register(const std::string& kindName, Factory factory);
  template <class T>
  static void RegisterKind() {
    Register(engine::FullTypeName<T>(), [] { return std::unique_ptr<ActionBase>(T::Create()); });
  }
  static bool IsRegistered(const std::string& kindName);
  static std::vector<std::string> KindNames();

  // A step from its JSON object; nothing (logged) for an unknown kind or
  // fields of the wrong type.
  static std::unique_ptr<ActionBase> ReadStep(const engine::json::Json& in);
  static engine::json::OrderedJson WriteStep(const ActionBase& step);
};

}  // namespace ZelmoCoreEx
