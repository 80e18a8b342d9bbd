#pragma once
// A vertical scroll view for a page: it waits until a drag has moved 20
// pixels, keeps a mostly vertical drag for itself and hands a mostly
// horizontal one (a tie counts as horizontal) to the page's drag manager.
#include "engine/core/Math.h"
#include "engine/text/Delegate.h"
#include "engine/ui/ScrollRect.h"

namespace ZelmoUITemplate {
class UIDragManager;
}

class ScrollRectEx : public engine::ScrollRect {
public:
  bool m_EnableDragEvents = false;
  int m_MoveDisThreshold = 20;
  engine::Event<> onBeginDragEvent;
  engine::Event<> onDragEvent;
  engine::Event<> onEndDragEvent;

  bool EnableDragEvents() const { return m_EnableDragEvents; }
  void SetEnableDragEvents(bool value) { m_EnableDragEvents = value; }
  bool IsDragging() const { return isDragging_; }
  void EnableAllDragEvents() { m_EnableDragEvents = true; }
  void DisableAllDragEvents() { m_EnableDragEvents = false; }

  void Awake() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  bool IsVerticalDrag() const { return m_IsVerticalDrag; }
  bool IsHorizontalDrag() const { return m_IsHorizontalDrag; }
  void SetDragManager(ZelmoUITemplate::UIDragManager* manager);

private:
  bool isDragging_ = false;
  engine::Vector3 m_StartPosition{};
  bool m_DirectionDetermined = false;
  bool m_IsVerticalDrag = false;
  bool m_IsHorizontalDrag = false;
  engine::Ref<ZelmoUITemplate::UIDragManager> m_DragManager;
};
