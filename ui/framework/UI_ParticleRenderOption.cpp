/*
 * Gives an effect's renderers the sorting layer and order of the window's canvas, at start or
 * after a delay, and feeds real time to a particle shader each frame. CheckCavansAndRoot resolves
 * the canvas and the effect, and DoOptionLogic works on the references it leaves, so it has to run
 * first. Update then does the work if it was put off.
 */
#include "ui/framework/UI_ParticleRenderOption.h"

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/UI_Window.h"

namespace ZelmoCoreEx {

void UI_ParticleRenderOption::CheckCavansAndRoot() {
  if (!mDestCanvas_) {
    // A canvas assigned beforehand is kept; the window is searched for only when there is none.
    if (!mWindowFindNode_) mWindowFindNode_ = engine::Ref<UI_Window>(GetComponentInParent<UI_Window>(true));
    if (UI_Window* window = mWindowFindNode_.get()) {
      if (auto* canvas = window->GetComponent<engine::Canvas>()) mDestCanvas_ = engine::Ref<engine::Canvas>(canvas);
    }
  }
  mPS_ = mDestPS_ ? mDestPS_ : engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
  if (!mDestCanvas_) return;
  // When Arm returns true the work is left to Update, which runs it once Tick reports the delay is
  // over.
  if (mDelayDoLogic_ && delay_.Arm(mDelayDoLogicFrames_)) return;
  DoOptionLogic();
}

void UI_ParticleRenderOption::Update() {
  if (delay_.Tick()) DoOptionLogic();
}

void UI_ParticleRenderOption::DoOptionLogic() {
  engine::Canvas* canvas = mDestCanvas_.get();
  engine::ParticleSystem* effect = mPS_.get();
  if (!canvas || !effect) return;
  for (auto* renderer : effect->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
    // Read before it is overwritten: old orders 3 and 5 add -0.3 and -0.5 to the fudge, which
    // keeps apart renderers that now share one order.
    const int old = renderer->sortingOrder;
    renderer->sortingOrder = canvas->sortingOrder();
    renderer->sortingLayerName = canvas->sortingLayerName();
    renderer->sortingFudge += static_cast<float>(old) * -0.1f;
  }
}

void UI_ParticleRenderUVUnTimeScale::Start() {
  if (!mPs_) return;
  mRenderer_ = engine::Ref<engine::ParticleSystemRenderer>(mPs_->GetComponent<engine::ParticleSystemRenderer>());
  mPropertyID_ = engine::Shader::PropertyToID(mPropertyName_);
  mMaterialPropertyBlock_.emplace();
}

void UI_ParticleRenderUVUnTimeScale::Update() {
  engine::ParticleSystemRenderer* renderer = mRenderer_.get();
  // Without a particle system Start leaves both of these empty, so nothing is written.
  if (!renderer || !mMaterialPropertyBlock_) return;
  mMaterialPropertyBlock_->SetFloat(mPropertyID_, static_cast<float>(engine::Time::realtimeSinceStartup()));
  for (const auto& [id, value] : mMaterialPropertyBlock_->values()) renderer->floatProperties[id] = value.x;
}

}  // namespace ZelmoCoreEx
