#pragma once
// The six step kinds of the tutor player. Each keeps its configuration
// (stored, cloned) apart from what one run makes on the tutorial layer.
// A step's timers, fades and tap hooks carry the ticket of the run and step
// that started them and do nothing once that step is no longer current.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/text/Json.h"
#include "engine/ui/Image.h"
#include "ui/tutor/UI_TutorData.h"

namespace engine {
class Button;
class GameObject;
class Tween;
}  // namespace engine

namespace ZelmoCoreEx {

class ActionSequence;
class UI_TutorClick;

// The run and step a pending callback belongs to.
struct TutorStepTicket {
  int run = 0;
  int index = -1;
  static TutorStepTicket Current();
  bool IsCurrent() const;
  // GoNextTutor, only while this step is still the current one.
  void Advance() const;
};

// Darkens the layer: resets (unless kept) and fades the mask's alpha, then advances.
class UI_TutorStart : public UI_TutorAtomBaseData {
public:
  float FadeInTime_ = 0.5f;
  bool KeepStartAlpha_ = false;
  float StartAlpha_ = 0;
  float EndAlpha_ = 0.8f;
  float GoNextTutorTime_ = 0;

  void OnBeginTutor(UI_TutorLayer* l) override;
  std::unique_ptr<UI_TutorAtomBaseData> Clone() const override;
  static std::string GetShowInMenuName() { return "遮挡层控制"; }
  static std::unique_ptr<UI_TutorAtomBaseData> Create() { return std::make_unique<UI_TutorStart>(); }
  static bool TimeCheck(float v) { return v >= 0; }
  bool ShowStartAlpha() const { return !KeepStartAlpha_; }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("FadeInTime_", &UI_TutorStart::FadeInTime_),
      engine::json::F("KeepStartAlpha_", &UI_TutorStart::KeepStartAlpha_),
      engine::json::F("StartAlpha_", &UI_TutorStart::StartAlpha_), engine::json::F("EndAlpha_", &UI_TutorStart::EndAlpha_),
      engine::json::F("GoNextTutorTime_", &UI_TutorStart::GoNextTutorTime_));
};

// Fades the mask, hides the layer and ends the tutorial.
class UI_TutorEnd : public UI_TutorAtomBaseData {
public:
  float FadeInTime_ = 0.5f;
  float EndAlpha_ = 0.8f;

  void OnBeginTutor(UI_TutorLayer* l) override;
  std::unique_ptr<UI_TutorAtomBaseData> Clone() const override;
  static std::string GetShowInMenuName() { return "结束教学"; }
  static std::unique_ptr<UI_TutorAtomBaseData> Create() { return std::make_unique<UI_TutorEnd>(); }
  static bool FadeOutTimeCheck(float v, std::string& message);

  static constexpr auto Fields = engine::json::Fields(engine::json::F("FadeInTime_", &UI_TutorEnd::FadeInTime_),
                                                      engine::json::F("EndAlpha_", &UI_TutorEnd::EndAlpha_));
};

enum class ControlFindType { eName = 0, ePath = 1 };

// Waits for a tap on one control of an open window, the rest of the screen
// dark and closed to touches.
class UI_TutorTouchUIObjet : public UI_TutorAtomBaseData {
public:
  std::string WindowName_;
  ControlFindType mControlFindType_ = ControlFindType::eName;
  std::string ControlName_;
  std::string ControlPath_;
  std::string LayerName_;
  std::string MaskImage_;  // sprite as "<atlas path>/<sprite name>"
  std::vector<std::string> subMaskImages_;
  engine::Image::Type MaskImageType_ = engine::Image::Type::Simple;
  float mDelayTouchVaildTime_ = 0;
  std::shared_ptr<ActionSequence> MaskImageEnterAction_;
  std::shared_ptr<ActionSequence> MaskImageOutAction_;
  std::string prefabShowObject_;  // template path
  bool prefabShowObjectAutoDestory_ = true;
  bool mEnableMaskObjectAlwaysFollowControl_ = false;

  // A run's objects.
  engine::Ref<engine::Button> mBtnCom_;
  engine::Ref<engine::Image> mPreAddMaskableGraphics_;
  std::function<void()> CallBack_;
  engine::Ref<UI_TutorClick> ControlObject_;
  engine::Ref<engine::GameObject> MaskObject_;
  engine::Ref<engine::GameObject> ShowObject_;
  std::vector<engine::Ref<engine::GameObject>> subMaskImg;

  UI_TutorTouchUIObjet() = default;
  UI_TutorTouchUIObjet(const UI_TutorTouchUIObjet&) = delete;
  UI_TutorTouchUIObjet& operator=(const UI_TutorTouchUIObjet&) = delete;

  void OnBeginTutor(UI_TutorLayer* l) override;
  void OnEndTutor(UI_TutorLayer* l) override;
  std::unique_ptr<UI_TutorAtomBaseData> Clone() const override;
  static std::string GetShowInMenuName() { return "点击UI控件"; }
  static std::unique_ptr<UI_TutorAtomBaseData> Create() { return std::make_unique<UI_TutorTouchUIObjet>(); }
  // The first problem of the configuration, or "".
  std::string CheckMember() const;
  bool IsShowCheckInfo() const { return !CheckMember().empty(); }
  bool ShowPrefabShowObjectAutoDestory() const { return !prefabShowObject_.empty(); }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("WindowName_", &UI_TutorTouchUIObjet::WindowName_),
      engine::json::F("mControlFindType_", &UI_TutorTouchUIObjet::mControlFindType_),
      engine::json::F("ControlName_", &UI_TutorTouchUIObjet::ControlName_),
      engine::json::F("ControlPath_", &UI_TutorTouchUIObjet::ControlPath_),
      engine::json::F("LayerName_", &UI_TutorTouchUIObjet::LayerName_),
      engine::json::F("MaskImage_", &UI_TutorTouchUIObjet::MaskImage_),
      engine::json::F("subMaskImages_", &UI_TutorTouchUIObjet::subMaskImages_),
      engine::json::F("MaskImageType_", &UI_TutorTouchUIObjet::MaskImageType_),
      engine::json::F("mDelayTouchVaildTime_", &UI_TutorTouchUIObjet::mDelayTouchVaildTime_),
      engine::json::F("MaskImageEnterAction_", &UI_TutorTouchUIObjet::MaskImageEnterAction_),
      engine::json::F("MaskImageOutAction_", &UI_TutorTouchUIObjet::MaskImageOutAction_),
      engine::json::F("prefabShowObject_", &UI_TutorTouchUIObjet::prefabShowObject_),
      engine::json::F("prefabShowObjectAutoDestory_", &UI_TutorTouchUIObjet::prefabShowObjectAutoDestory_),
      engine::json::F("mEnableMaskObjectAlwaysFollowControl_",
                      &UI_TutorTouchUIObjet::mEnableMaskObjectAlwaysFollowControl_));

private:
  // The object a "/"-separated path of child names leads to from root, or null.
  static engine::GameObject* FollowPath(engine::GameObject* root, const std::string& path);
  engine::GameObject* MakeCutOut(UI_TutorLayer& l, const std::string& name, const engine::SpritePtr& sprite) const;
};

class UI_TutorDelayTime : public UI_TutorAtomBaseData {
public:
  float DelayTime_ = 0.5f;

  void OnBeginTutor(UI_TutorLayer* l) override;
  std::unique_ptr<UI_TutorAtomBaseData> Clone() const override;
  static std::string GetShowInMenuName() { return "延迟"; }
  static std::unique_ptr<UI_TutorAtomBaseData> Create() { return std::make_unique<UI_TutorDelayTime>(); }
  static bool TimeCheck(float v, std::string& message);

  static constexpr auto Fields = engine::json::Fields(engine::json::F("DelayTime_", &UI_TutorDelayTime::DelayTime_));
};

// Shows a decoration; advances after a time or on a tap anywhere.
class UI_TutorShowTips : public UI_TutorAtomBaseData {
public:
  float AutoGoNextTutorTime = 0.5f;
  bool CanTouchGoNextTutor = true;
  float TouchGoNextTutorDelayTime = 0;
  std::string PrefabShowObject_;  // template path
  bool prefabShowObjectAutoDestory_ = true;

  // A run's objects.
  engine::Ref<engine::GameObject> ShowObject_;
  engine::Ref<UI_TutorClick> ControlObject_;
  std::function<void()> CallBack_;
  std::vector<std::shared_ptr<engine::Tween>> RunningSequence_;

  UI_TutorShowTips() = default;
  UI_TutorShowTips(const UI_TutorShowTips&) = delete;
  UI_TutorShowTips& operator=(const UI_TutorShowTips&) = delete;

  void OnBeginTutor(UI_TutorLayer* l) override;
  void OnEndTutor(UI_TutorLayer* l) override;
  std::unique_ptr<UI_TutorAtomBaseData> Clone() const override;
  static std::string GetShowInMenuName() { return "教学纯展示"; }
  static std::unique_ptr<UI_TutorAtomBaseData> Create() { return std::make_unique<UI_TutorShowTips>(); }
  static bool TimeCheck(float v, std::string& message);
  bool ShowPrefabShowObjectAutoDestory() const { return !PrefabShowObject_.empty(); }
  bool IsCanTouchGoNextTutor() const { return CanTouchGoNextTutor; }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("AutoGoNextTutorTime", &UI_TutorShowTips::AutoGoNextTutorTime),
      engine::json::F("CanTouchGoNextTutor", &UI_TutorShowTips::CanTouchGoNextTutor),
      engine::json::F("TouchGoNextTutorDelayTime", &UI_TutorShowTips::TouchGoNextTutorDelayTime),
      engine::json::F("PrefabShowObject_", &UI_TutorShowTips::PrefabShowObject_),
      engine::json::F("prefabShowObjectAutoDestory_", &UI_TutorShowTips::prefabShowObjectAutoDestory_));

private:
  void HookTap(UI_TutorLayer* l, TutorStepTicket ticket);
};

// Opens a window (when both names are set) and advances at once.
class UI_TutorCreateUIWindow : public UI_TutorAtomBaseData {
public:
  std::string WindowName;
  std::string LayerName;

  void OnBeginTutor(UI_TutorLayer* l) override;
  void OnEndTutor(UI_TutorLayer*) override {}
  std::unique_ptr<UI_TutorAtomBaseData> Clone() const override;
  static std::string GetShowInMenuName() { return "弹出UI界面"; }
  static std::unique_ptr<UI_TutorAtomBaseData> Create() { return std::make_unique<UI_TutorCreateUIWindow>(); }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("WindowName", &UI_TutorCreateUIWindow::WindowName),
                                                      engine::json::F("LayerName", &UI_TutorCreateUIWindow::LayerName));
};

// Makes the six kinds known to the step storage (idempotent); the asset
// loader calls it before it reads.
void RegisterTutorStepKinds();
// Lists the six kinds' creators in the designers' add-step menu.
void RegisterTutorStepMenu(UI_TutorAtomBaseDataManager& manager);

}  // namespace ZelmoCoreEx
