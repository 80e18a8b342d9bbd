#pragma once
// One slot of a wall row: its plain and its "known right" looks, and the
// root its bottle stands on.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace MagicPotion {

class MagicPotionSectionView : public engine::Component {
public:
  engine::Ref<engine::GameObject> _normalState;
  engine::Ref<engine::GameObject> _highlightedState;
  engine::Ref<engine::Transform> _bottomRoot;

  engine::Transform* BottomRoot() const;
  void SetHighlightedState(bool on);
  bool IsHighlighted() const;
};

}  // namespace MagicPotion
