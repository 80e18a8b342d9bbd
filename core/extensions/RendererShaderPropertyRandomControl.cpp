/*
 * Start looks up the renderer and property id once; Update then counts a timer down and writes a
 * new random value each time it has run out.
 */
#include "core/extensions/RendererShaderPropertyRandomControl.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"

void RendererShaderPropertyRandomControl::Start() {
  mRenderer_ = GetComponent<engine::Renderer>();
  if (mRenderer_) {
    mPropertyID_ = engine::Shader::PropertyToID(mPropertyName_);
    mMaterialPropertyBlock_ = engine::MaterialPropertyBlock();
  }
  mTimer_ = mChangeTime_;
}

void RendererShaderPropertyRandomControl::Update() {
  engine::Renderer* renderer = mRenderer_.get();
  if (!renderer) return;
  // The frame that brings the timer to zero still returns, so the change comes on the next Update.
  if (mTimer_ > 0) {
    mTimer_ -= engine::Time::deltaTime();
    return;
  }
  mTimer_ = mChangeTime_;
  mMaterialPropertyBlock_.SetFloat(mPropertyID_, static_cast<float>(engine::Random::Range(0, mMaxVal_)));
  renderer->SetPropertyBlock(mMaterialPropertyBlock_);
}
