#pragma once
// Sets a float shader property of its object's renderer to a random whole
// number in [0, mMaxVal_) every mChangeTime_ seconds (through a property
// block, so the shared material is left alone).
#include <string>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Material.h"

namespace engine {
class Renderer;
}

class RendererShaderPropertyRandomControl : public engine::Component {
public:
  std::string mPropertyName_;
  int mMaxVal_ = 1;
  float mChangeTime_ = 0;

  void Start() override;
  void Update() override;

private:
  float mTimer_ = 0;
  engine::Ref<engine::Renderer> mRenderer_;
  int mPropertyID_ = 0;
  engine::MaterialPropertyBlock mMaterialPropertyBlock_;
};
