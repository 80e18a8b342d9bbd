#pragma once
// Draws a particle effect at its window's depth: every particle renderer of
// the effect takes the window canvas's sorting layer and order, and its old
// order turns into a small fudge, so the effect keeps its inner order.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "ui/framework/FrameDelay.h"
#include "engine/ui/Material.h"

namespace engine {
class Canvas;
class ParticleSystem;
class ParticleSystemRenderer;
}  // namespace engine

namespace ZelmoCoreEx {

class UI_Window;

class UI_ParticleRenderOption : public engine::Component {
public:
  UI_ParticleRenderOption() = default;
  UI_ParticleRenderOption(const UI_ParticleRenderOption&) = default;

  engine::Ref<UI_Window> mWindowFindNode_;
  engine::Ref<engine::Canvas> mDestCanvas_;
  engine::Ref<engine::ParticleSystem> mDestPS_;
  engine::Ref<engine::ParticleSystem> mPS_;
  bool mDelayDoLogic_ = false;
  int mDelayDoLogicFrames_ = 1;

  // Finds the canvas and the effect, then applies (now or some frames later).
  void CheckCavansAndRoot();
  void DoOptionLogic();

  void Start() override { CheckCavansAndRoot(); }
  void Update() override;

private:
  FrameDelay delay_;
};

// Feeds a particle shader the real time since start, so its scrolling keeps
// going while the game's time is paused or slowed.
class UI_ParticleRenderUVUnTimeScale : public engine::Component {
public:
  UI_ParticleRenderUVUnTimeScale() = default;
  UI_ParticleRenderUVUnTimeScale(const UI_ParticleRenderUVUnTimeScale&) = default;

  engine::Ref<engine::ParticleSystem> mPs_;
  std::string mPropertyName_;
  engine::Ref<engine::ParticleSystemRenderer> mRenderer_;
  int mPropertyID_ = 0;
  std::optional<engine::MaterialPropertyBlock> mMaterialPropertyBlock_;

  void Start() override;
  void Update() override;
};

}  // namespace ZelmoCoreEx
