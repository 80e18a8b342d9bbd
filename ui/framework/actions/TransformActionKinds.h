/*
 * Declares four kinds of action step that animate an object, built on one shared set of timing and
 * direction settings. A step is made with its defaults, may be filled from stored action data, and
 * is then asked through GetAndLinkTween to put its tween into a parent sequence. Finish is the
 * common last stage, so direction, time scale and placement are handled in one place. Each kind
 * lists its plain settings in a Fields table; the kinds whose target is a vector also override
 * WriteFields and ReadFields.
 */
#pragma once
// The tweening steps of game actions: move, rotate, scale and canvas-group
// fade. Their defaults are relative, so a default step changes nothing but
// the scale (which grows by one in each axis).
#include "engine/core/Math.h"
#include "runtime/actions/ActionBase.h"

namespace ZelmoCoreEx {

// The settings move, rotate, scale and fade share, and the tween they end in.
class TweenStepBase : public ActionBase {
public:
  float duration_ = 1;
  bool relative_ = true;
  bool from_ = false;
  // No constructor below changes this, so a new step of any of the four kinds starts with it on.
  bool ignoreTimeScale_ = true;

protected:
  // Protected, so the shared settings cannot be default-built on their own; a kind has to derive
  // from them.
  TweenStepBase() = default;
  // Direction, time scale, ease (curveEase: the curve choice is honoured),
  // delay, then placement in the parent.
  std::shared_ptr<engine::Tween> Finish(const std::shared_ptr<engine::Tween>& tween, engine::Sequence* parent,
                                        bool curveEase) const;
};

class Action_Transform_Move : public ActionKind<Action_Transform_Move, TweenStepBase> {
public:
  // axisType_ is part of the stored fields, so keep both the names and the numbers steady or
  // existing data may change meaning.
  enum class AxisType { X = 0, Y = 1, Z = 2 };
  Action_Transform_Move() = default;
  Action_Transform_Move(const Action_Transform_Move&) = default;
  Action_Transform_Move& operator=(const Action_Transform_Move&) = default;

  bool useWorldCoordinate = false;
  // Not in the Fields table, so its storage belongs to WriteFields and ReadFields. With relative_
  // on it is an offset, not a place to go to.
  engine::Vector3 position_;
  float separateAxisValue_ = 0;
  bool separateCoordinateAxis_ = false;
  AxisType axisType_ = AxisType::X;

  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Transform_Move>(); }
  static std::string GetActionTypeName();
  void WriteFields(engine::json::OrderedJson& out) const override;
  bool ReadFields(const engine::json::Json& in, std::string* error) override;

  // The strings are the keys in the stored data and the pointers say which member each one fills.
  // A member can be renamed freely, but a changed string no longer matches data already saved.
  // Inherited settings have to be listed too.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("useWorldCoordinate", &Action_Transform_Move::useWorldCoordinate),
      engine::json::F("separateAxisValue_", &Action_Transform_Move::separateAxisValue_),
      engine::json::F("duration_", &Action_Transform_Move::duration_),
      engine::json::F("relative_", &Action_Transform_Move::relative_), engine::json::F("from_", &Action_Transform_Move::from_),
      engine::json::F("separateCoordinateAxis_", &Action_Transform_Move::separateCoordinateAxis_),
      engine::json::F("axisType_", &Action_Transform_Move::axisType_),
      engine::json::F("ignoreTimeScale_", &Action_Transform_Move::ignoreTimeScale_));
};

class Action_Transform_Rotate : public ActionKind<Action_Transform_Rotate, TweenStepBase> {
public:
  // from_ belongs to the base, so it is set in the body and not in an initializer list. Of the
  // four kinds only this one starts with it on, and Create goes through here as well.
  Action_Transform_Rotate() { from_ = true; }
  Action_Transform_Rotate(const Action_Transform_Rotate&) = default;
  Action_Transform_Rotate& operator=(const Action_Transform_Rotate&) = default;

  bool useWorldCoordinate = false;
  engine::Vector3 rotation_;

  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Transform_Rotate>(); }
  static std::string GetActionTypeName();
  void WriteFields(engine::json::OrderedJson& out) const override;
  bool ReadFields(const engine::json::Json& in, std::string* error) override;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("useWorldCoordinate", &Action_Transform_Rotate::useWorldCoordinate),
      engine::json::F("duration_", &Action_Transform_Rotate::duration_),
      engine::json::F("relative_", &Action_Transform_Rotate::relative_),
      engine::json::F("from_", &Action_Transform_Rotate::from_),
      engine::json::F("ignoreTimeScale_", &Action_Transform_Rotate::ignoreTimeScale_));
};

class ActionScale : public ActionKind<ActionScale, TweenStepBase> {
public:
  ActionScale() = default;
  ActionScale(const ActionScale&) = default;
  ActionScale& operator=(const ActionScale&) = default;

  // With relative_ on this is added to the current scale: an object at 1 ends at 2 in each axis.
  // With relative_ off the same value would mean a final scale of 1.
  engine::Vector3 scale_ = engine::Vector3::one();

  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<ActionScale>(); }
  static std::string GetActionTypeName();
  void WriteFields(engine::json::OrderedJson& out) const override;
  bool ReadFields(const engine::json::Json& in, std::string* error) override;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("duration_", &ActionScale::duration_), engine::json::F("relative_", &ActionScale::relative_),
      engine::json::F("from_", &ActionScale::from_), engine::json::F("ignoreTimeScale_", &ActionScale::ignoreTimeScale_));
};

class Action_CanvasGroup_Fade : public ActionKind<Action_CanvasGroup_Fade, TweenStepBase> {
public:
  Action_CanvasGroup_Fade() = default;
  // The argument is ignored; the step gets the same defaults as from the plain constructor.
  explicit Action_CanvasGroup_Fade(bool /*showPP*/) {}
  Action_CanvasGroup_Fade(const Action_CanvasGroup_Fade&) = default;
  Action_CanvasGroup_Fade& operator=(const Action_CanvasGroup_Fade&) = default;

  // A single number, so it fits in the Fields table and this kind needs no WriteFields or
  // ReadFields of its own.
  float opacity_ = 1;

  // Adds the alpha tween; gives nothing back.
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  bool IsApplyToCreate(engine::GameObject* obj) const override;
  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_CanvasGroup_Fade>(); }
  static std::string GetActionTypeName();

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("opacity_", &Action_CanvasGroup_Fade::opacity_),
      engine::json::F("duration_", &Action_CanvasGroup_Fade::duration_),
      engine::json::F("relative_", &Action_CanvasGroup_Fade::relative_),
      engine::json::F("from_", &Action_CanvasGroup_Fade::from_),
      engine::json::F("ignoreTimeScale_", &Action_CanvasGroup_Fade::ignoreTimeScale_));
};

}  // namespace ZelmoCoreEx
