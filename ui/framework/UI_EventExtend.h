#pragma once
// Pointer events of a UI object turned into delegates and game actions
// without code. A click can play its action first and call its delegate when
// the action ends; enter, exit, down and up play theirs only in the extended
// mode. A gate component on the same object can veto every event. The drag
// extender forwards drags to three delegates.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Selectable;
}

namespace ZelmoCoreEx {

// Answers false to block the events of a UI_EventExtend on its object.
class UI_EventExtendLimitBase : public engine::Component {
public:
  virtual bool IsApply() { return true; }
};

class UI_EventExtend : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerClickHandler {
public:
  using DragDelegate = std::function<void(engine::PointerEventData&)>;

  UI_EventExtend() = default;
  UI_EventExtend(const UI_EventExtend&) = default;

  engine::Ref<UI_EventExtendLimitBase> mLimitCom_;
  bool mUseExMode_ = false;
  DragDelegate OnClick;
  DragDelegate OnPointerEnterDelegate;
  DragDelegate OnPointerExitDelegate;
  DragDelegate OnPointerUpDelegate;
  DragDelegate OnPointerDownDelegate;
  std::string mClickActionDescription_;
  std::string mPointerEnterActionDescription_;
  std::string mPointerExitActionDescription_;
  std::string mPointerUpActionDescription_;
  std::string mPointerDownActionDescription_;
  engine::Ref<engine::Selectable> mSelectable_;

  bool isEnterActionVaild() const { return IsActionValid(mClickActionDescription_); }
  bool isPointerEnterActionVaild() const { return IsActionValid(mPointerEnterActionDescription_); }
  bool isPointerExitActionVaild() const { return IsActionValid(mPointerExitActionDescription_); }
  bool isPointerDownActionVaild() const { return IsActionValid(mPointerDownActionDescription_); }
  bool isPointerUpActionVaild() const { return IsActionValid(mPointerUpActionDescription_); }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

  // The editor's pick list.
  static std::vector<std::string> GetActionsDescription();

  void Start() override;

private:
  bool Gated();
  bool IsActionValid(const std::string& description) const;
  void Forward(engine::PointerEventData& eventData, const DragDelegate& delegate, const std::string& description,
               bool valid);
};

class UI_EventDrugExtend : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IDragHandler {
public:
  using DragDelegate = std::function<void(engine::PointerEventData&)>;

  DragDelegate OnDragEnter;
  DragDelegate OnDragEnd;
  DragDelegate OnDragging;

  void OnBeginDrag(engine::PointerEventData& eventData) override {
    if (OnDragEnter) OnDragEnter(eventData);
  }
  void OnEndDrag(engine::PointerEventData& eventData) override {
    if (OnDragEnd) OnDragEnd(eventData);
  }
  void OnDrag(engine::PointerEventData& eventData) override {
    if (OnDragging) OnDragging(eventData);
  }
};

}  // namespace ZelmoCoreEx
