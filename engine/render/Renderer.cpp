/*
 * Tracks enabled renderers in one shared list, which Active filters down to those that can be
 * drawn now. The sorting layer is stored by name, and ids are converted on each call.
 */
#include "engine/render/Renderer.h"

#include "engine/core/StateReset.h"
#include "engine/ui/SortingLayer.h"

namespace engine {

namespace {
std::vector<Ref<Renderer>>& Registered() {
  static std::vector<Ref<Renderer>> list;
  return list;
}
const bool kResetRegistered = [] {
  StateReset::Add("Renderer", [] { Registered().clear(); });
  return true;
}();
void Unregister(Renderer* r) {
  // Also sweeps out references that have gone null, so dead entries do not pile up.
  std::erase_if(Registered(), [r](const Ref<Renderer>& x) { return !x || x.get() == r; });
}
}  // namespace

int Renderer::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName_); }
void Renderer::SetSortingLayerID(int id) { sortingLayerName_ = SortingLayer::IDToName(id); }

void Renderer::SetMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
  } else {
    materials_[0] = std::move(m);
  }
}

void Renderer::OnEnable() {
  // Removing first keeps a single entry when OnEnable runs twice.
  Unregister(this);
  Registered().push_back(Ref<Renderer>(this));
}
void Renderer::OnDisable() { Unregister(this); }
void Renderer::OnDestroy() { Unregister(this); }

std::vector<Renderer*> Renderer::Active() {
  std::vector<Renderer*> out;
  for (auto& r : Registered()) {
    if (r && !r->destroying() && r->isActiveAndEnabled()) out.push_back(r.get());
  }
  return out;
}

}  // namespace engine
