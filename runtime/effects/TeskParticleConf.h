#pragma once
// The designers' settings for effect requests of one kind, as JSON (keys are
// the field names). Only values that are set override a request's.
#include <memory>

#include "runtime/effects/TeskParticleInfo.h"

namespace Brantle::Particles {

struct TeskParticleConf {
  int SoringOrder = 0;
  float DelayTime = 0;
  float StayTime = 0;
  ParticleMoveType Motion = ParticleMoveType::None;
  float Duration = 0;
  float DelayDestroy = 0;
  MoveConf Move;
  ScaleConf Scale;
  RotateConf Rotate;
  FadeConf Fade;
  bool IsLoop = false;
  engine::LoopType LoopType = engine::LoopType::Restart;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("SoringOrder", &TeskParticleConf::SoringOrder),
      engine::json::F("DelayTime", &TeskParticleConf::DelayTime), engine::json::F("StayTime", &TeskParticleConf::StayTime),
      engine::json::F("Motion", &TeskParticleConf::Motion), engine::json::F("Duration", &TeskParticleConf::Duration),
      engine::json::F("DelayDestroy", &TeskParticleConf::DelayDestroy), engine::json::F("Move", &TeskParticleConf::Move),
      engine::json::F("Scale", &TeskParticleConf::Scale), engine::json::F("Rotate", &TeskParticleConf::Rotate),
      engine::json::F("Fade", &TeskParticleConf::Fade), engine::json::F("IsLoop", &TeskParticleConf::IsLoop),
      engine::json::F("LoopType", &TeskParticleConf::LoopType));

  // A settings file at a resource path, or nothing (a broken file logs).
  static std::shared_ptr<TeskParticleConf> LoadFromResources(const std::string& path);
};

}  // namespace Brantle::Particles
