/*
 * Keeps one process-wide ordered list of layers, where the position in the list is the drawing
 * rank and the id is a separate number that survives reordering. Define and Add change the list,
 * and the lookups scan it by name or id. Names that are not found fall back to "Default", and a
 * set of names already reported limits the warnings.
 */
#include "engine/ui/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"

namespace engine {

namespace {
struct Layer {
  std::string name;
  int id;
};
struct State {
  std::vector<Layer> layers{{"Default", 0}};
  int nextId = 1;
  std::set<std::string> warned;
};
// The state is built on first use, so it is ready even for calls made during static
// initialisation.
State& S() {
  static State s;
  return s;
}
const bool kResetRegistered = [] {
  StateReset::Add("SortingLayer", [] { SortingLayer::ResetForTests(); });
  return true;
}();

// The pointer goes into the layer vector, so it must not be kept across Define, Add or
// ResetForTests.
const Layer* FindLayer(std::string_view name) {
  for (auto& l : S().layers) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

void WarnUnknown(std::string_view name) {
  if (name.empty()) return;
  if (S().warned.insert(std::string(name)).second) {
    Debug::LogWarning("[SortingLayer] unknown sorting layer \"" + std::string(name) + "\", using Default");
  }
}
}  // namespace

void SortingLayer::Define(const std::vector<std::string>& names) {
  auto& s = S();
  std::vector<Layer> next;
  for (auto& n : names) {
    if (n.empty() || std::any_of(next.begin(), next.end(), [&](const Layer& l) { return l.name == n; })) continue;
    const Layer* old = FindLayer(n);
    // A name already in the list keeps its id and a new one takes the next number. A layer dropped
    // by one Define and brought back by a later one therefore gets a fresh id.
    next.push_back({n, old ? old->id : (n == "Default" ? 0 : s.nextId++)});
  }
  if (std::none_of(next.begin(), next.end(), [](const Layer& l) { return l.name == "Default"; })) {
    next.insert(next.begin(), {"Default", 0});
  }
  s.layers = std::move(next);
}

void SortingLayer::Add(const std::string& name) {
  if (name.empty() || FindLayer(name)) return;
  S().layers.push_back({name, S().nextId++});
}

std::vector<std::string> SortingLayer::layers() {
  std::vector<std::string> out;
  for (auto& l : S().layers) out.push_back(l.name);
  return out;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  auto& layers = S().layers;
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == name) return static_cast<int>(i);
  }
  WarnUnknown(name);
  // The fallback is the rank of id 0, which need not be 0: after Define({"Back", "Default"}) an
  // unknown name gives 1.
  return GetLayerValueFromID(0);
}

int SortingLayer::NameToID(std::string_view name) {
  if (const Layer* l = FindLayer(name)) return l->id;
  WarnUnknown(name);
  return 0;
}

std::string SortingLayer::IDToName(int id) {
  for (auto& l : S().layers) {
    if (l.id == id) return l.name;
  }
  return "Default";
}

int SortingLayer::GetLayerValueFromID(int id) {
  auto& layers = S().layers;
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].id == id) return static_cast<int>(i);
  }
  return 0;
}

bool SortingLayer::IsValid(std::string_view name) { return FindLayer(name) != nullptr; }

void SortingLayer::ResetForTests() { S() = State{}; }

}  // namespace engine
