#pragma once
// One request to show a pooled effect, and the phase settings it (or its
// settings asset) carries: a tweened move, scale, rotation and fade over one
// duration. A curve with keys replaces the phase's ease. Every phase is off,
// and every number zero, unless set.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "core/util/ConfigCodecs.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/object/Transform.h"
#include "engine/text/Json.h"

namespace Brantle::Particles {

class TeskParticleControl;

// What Duration means: seconds (Time) or world units a second (Speed).
enum class ParticleMoveType { None = 0, Time = 1, Speed = 2 };

struct MoveConf {
  bool IsEnable = false;
  engine::Ease EaseX = engine::Ease::Unset;
  engine::Ease EaseY = engine::Ease::Unset;
  engine::AnimationCurve CurveX;
  engine::AnimationCurve CurveY;
  engine::Vector2 Distance{};   // the move used instead of a target nearer than Threshold
  engine::Vector2 Threshold{};  // per axis

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("IsEnable", &MoveConf::IsEnable), engine::json::F("EaseX", &MoveConf::EaseX),
      engine::json::F("EaseY", &MoveConf::EaseY), engine::json::F("CurveX", &MoveConf::CurveX),
      engine::json::F("CurveY", &MoveConf::CurveY), engine::json::F("Distance", &MoveConf::Distance),
      engine::json::F("Threshold", &MoveConf::Threshold));
};

struct ScaleConf {
  bool IsEnable = false;
  engine::Vector3 From{};
  engine::Vector3 To{};
  engine::Ease EaseX = engine::Ease::Unset;
  engine::Ease EaseY = engine::Ease::Unset;
  engine::AnimationCurve CurveX;
  engine::AnimationCurve CurveY;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("IsEnable", &ScaleConf::IsEnable), engine::json::F("From", &ScaleConf::From),
      engine::json::F("To", &ScaleConf::To), engine::json::F("EaseX", &ScaleConf::EaseX),
      engine::json::F("EaseY", &ScaleConf::EaseY), engine::json::F("CurveX", &ScaleConf::CurveX),
      engine::json::F("CurveY", &ScaleConf::CurveY));
};

struct RotateConf {
  bool IsEnable = false;
  float From = 0;  // degrees about z
  float To = 0;
  engine::Ease EaseZ = engine::Ease::Unset;
  engine::AnimationCurve CurveZ;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("IsEnable", &RotateConf::IsEnable), engine::json::F("From", &RotateConf::From),
      engine::json::F("To", &RotateConf::To), engine::json::F("EaseZ", &RotateConf::EaseZ),
      engine::json::F("CurveZ", &RotateConf::CurveZ));
};

struct FadeConf {
  bool IsEnable = false;
  float From = 0;  // alpha
  float To = 0;
  engine::Ease Ease = engine::Ease::Unset;
  engine::AnimationCurve Curve;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("IsEnable", &FadeConf::IsEnable), engine::json::F("From", &FadeConf::From),
      engine::json::F("To", &FadeConf::To), engine::json::F("Ease", &FadeConf::Ease),
      engine::json::F("Curve", &FadeConf::Curve));
};

struct TeskParticleInfo {
  // The next request's id; ids key every table of a showing.
  static inline std::uint32_t _uid = 0;

  // A request with no id of its own (0), as a fresh record reads.
  TeskParticleInfo() = default;
  // A new request with the next id.
  explicit TeskParticleInfo(int pfxType) : Id(NextId()), PfxType(pfxType) {}

  std::uint32_t Id = 0;
  int PfxType = 0;
  std::string EffectPath;  // empty: the path registered for PfxType
  int InfoAssetType = 0;
  engine::Ref<engine::Transform> Parent;  // none: the manager's world or UI parent
  bool IsWorld = false;
  int SoringOrder = -1;  // given to the effect's renderers when above 0
  float DelayTime = 0;   // hidden this long first
  float StayTime = 0;    // then still this long
  ParticleMoveType Motion = ParticleMoveType::Time;
  float Duration = 0;
  engine::Vector3 OriginPos{};  // world
  engine::Vector3 TargetPos{};  // world
  MoveConf Move;
  ScaleConf Scale;
  RotateConf Rotate;
  FadeConf Fade;
  bool IsLoop = false;
  engine::LoopType LoopType = engine::LoopType::Restart;
  std::function<void(TeskParticleControl*)> OnFinish;
  std::function<void()> OnPfxDestroy;
  float DelayDestroy = -1;  // seconds from finishing to recycling, when above 0
  int arg0 = 0;
  std::any arg1;  // free caller data

private:
  static std::uint32_t NextId();  // _uid, then one up (wrapping)
};

}  // namespace Brantle::Particles
