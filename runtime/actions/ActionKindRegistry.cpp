/*
 * Turns a JSON object into a step and a step back into JSON, through one process-wide map from
 * kind name to factory. ReadStep finds the factory by the name under kKindKey, builds a default
 * step and lets that step fill its own fields; WriteStep stores the kind and then asks the step
 * for its fields. Sequences call both for their children, so nested steps recurse through here.
 */
#include "runtime/actions/ActionKindRegistry.h"

#include <map>

#include "engine/core/Log.h"
#include "runtime/actions/ActionSequence.h"

namespace ZelmoCoreEx {

namespace {
// Built on first use, so a registration made while another source file's statics are being set up
// already finds the map with its two built-in kinds.
std::map<std::string, ActionKindRegistry::Factory>& Kinds() {
  static std::map<std::string, ActionKindRegistry::Factory> kinds = [] {
    std::map<std::string, ActionKindRegistry::Factory> k;
    k[engine::FullTypeName<ActionBase>()] = [] { return ActionBase::Create(); };
    k[engine::FullTypeName<ActionSequence>()] = [] { return ActionSequence::Create(); };
    return k;
  }();
  return kinds;
}
}  // namespace

void ActionKindRegistry::Register(const std::string& kindName, Factory factory) {
  // Empty factories are refused here because ReadStep calls what it finds, and calling an empty
  // std::function throws.
  if (kindName.empty() || !factory) return;
  Kinds()[kindName] = std::move(factory);
}

bool ActionKindRegistry::IsRegistered(const std::string& kindName) { return Kinds().count(kindName) > 0; }

std::vector<std::string> ActionKindRegistry::KindNames() {
  std::vector<std::string> names;
  for (auto& [name, factory] : Kinds()) names.push_back(name);
  return names;
}

std::unique_ptr<ActionBase> ActionKindRegistry::ReadStep(const engine::json::Json& in) {
  if (!in.is_object()) {
    engine::Debug::LogError("[GameActions] a step is not a JSON object; skipped");
    return nullptr;
  }
  auto kind = in.find(kKindKey);
  if (kind == in.end() || !kind->is_string()) {
    engine::Debug::LogError("[GameActions] a step has no kind; skipped");
    return nullptr;
  }
  const std::string& name = kind->get_ref<const std::string&>();
  auto it = Kinds().find(name);
  if (it == Kinds().end()) {
    engine::Debug::LogError("[GameActions] unknown step kind " + name + "; skipped");
    return nullptr;
  }
  std::unique_ptr<ActionBase> step = it->second();
  if (!step) return nullptr;
  std::string error;
  // A step that fails is destroyed with whatever it had read, so the caller gets no half-filled
  // one.
  if (!step->ReadFields(in, &error)) {
    engine::Debug::LogError("[GameActions] step " + name + ": " + error + "; skipped");
    return nullptr;
  }
  return step;
}

engine::json::OrderedJson ActionKindRegistry::WriteStep(const ActionBase& step) {
  engine::json::OrderedJson out = engine::json::OrderedJson::object();
  out[kKindKey] = step.KindName();
  step.WriteFields(out);
  return out;
}

}  // namespace ZelmoCoreEx
