#pragma once
// World-space drawables: a renderer sorts by sorting layer, order and
// fudge with the canvases its camera shows, draws with its materials and
// takes per-renderer property overrides. MeshRenderer draws its object's
// MeshFilter mesh, one material per sub-mesh (the last one repeats).
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Material.h"

namespace engine {

class Renderer : public Component {
public:
  Renderer() = default;
  Renderer(const Renderer& other) = default;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(const std::string& n) { sortingLayerName_ = n; }
  int sortingLayerID() const;
  void SetSortingLayerID(int id);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  float sortingFudge() const { return sortingFudge_; }
  void SetSortingFudge(float f) { sortingFudge_ = f; }

  MaterialPtr material() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetMaterial(MaterialPtr m);
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  // Copying into the list it has reuses its storage: a renderer handed a
  // list of the same length every frame allocates nothing.
  void SetSharedMaterials(const std::vector<MaterialPtr>& m) { materials_ = m; }
  void SetSharedMaterials(std::vector<MaterialPtr>&& m) { materials_ = std::move(m); }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  bool isVisible() const { return isActiveAndEnabled(); }

  static std::vector<Renderer*> Active();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  float sortingFudge_ = 0;
  std::vector<MaterialPtr> materials_;
  MaterialPropertyBlock block_;
};

class MeshFilter : public Component {
public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter& other) = default;
  MeshPtr mesh;
  MeshPtr sharedMesh() const { return mesh; }
};

class MeshRenderer : public Renderer {
public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other) = default;
};

}  // namespace engine
