#pragma once
// Gives a UI object an enter and an exit animation, each a game action named
// by its description. The object's place at creation is recorded once and
// every animation starts from there. A running, non-overridable animation
// drops a new request of its direction; otherwise running ones are completed
// first. With nothing to play, both callbacks run at once.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/text/Delegate.h"

namespace engine {
class Tween;
}

namespace ZelmoCoreEx {

class UI_Base : public engine::Component {
public:
  enum class UIActionType { eEnter = 0, eOut = 1, eEnumCount = 2 };
  using Callback = std::function<void()>;

  UI_Base() = default;
  UI_Base(const UI_Base& other);

  engine::Action<> OnDestroyCallBack;
  // The editor's member-code generator settings; unread while the game runs.
  bool generateMember_ = false;
  std::string componentName_;
  bool generateStandaloneComponent_ = false;
  std::string componentDescription_;
  // Switches the object off when it is created.
  bool notActive_ = false;
  std::shared_ptr<engine::Tween> enterAction_;
  std::shared_ptr<engine::Tween> outAction_;
  Callback mEnterActionPreCallBack_;
  Callback mEnterActionEndCallBack_;
  Callback mOutActionPreCallBack_;
  Callback mOutActionEndCallBack_;
  std::string enterActionDescription_;
  bool mIsEnterActionOverridable_ = false;
  std::string outActionDescription_;
  bool mIsOutActionOverridable_ = false;
  engine::Vector3 m_initPosition;
  engine::Vector3 m_initLocalPosition;
  engine::Vector3 m_initAnchoredPosition3D;

  void SetEnterActionPreCallBack(Callback act) { mEnterActionPreCallBack_ = std::move(act); }
  void SetEnterActionEndCallBack(Callback act) { mEnterActionEndCallBack_ = std::move(act); }
  void SetOutActionPreCallBack(Callback act) { mOutActionPreCallBack_ = std::move(act); }
  void SetOutActionEndCallBack(Callback act) { mOutActionEndCallBack_ = std::move(act); }

  void RunEnterAction(bool recursionChildren = false);
  void RunOutAction(bool recursionChildren = false);
  void RunAction(UIActionType type, bool recursionChildren = false, Callback preCallBack = nullptr,
                 Callback endCallBack = nullptr);
  // Back to the recorded anchored position (the world position for an
  // object without a rect transform).
  void ResetToInitPosition();
  bool IsPlaying(UIActionType type) const;

  // Editor support.
  bool IsShowSelectComponent() const { return generateMember_; }
  bool IsShowGenerateStandaloneComponent() const;
  std::vector<std::string> GetAllComponentsName() const;
  bool isEnterActionInvaild() const;
  bool isOutActionVaild() const;
  static std::vector<std::string>& GetActionsDescription();

  void Awake() override;
  void OnDestroy() override;

private:
  void RunOne(UIActionType type, const Callback& pre, const Callback& end);
  bool recorded_ = false;
};

}  // namespace ZelmoCoreEx
