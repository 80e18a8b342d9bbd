#pragma once
// Hands a pointer event that the root received on to whatever lies under
// the root: the first object below it in the raycast that has the handler.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace Brantle {

template <class TData>
class ForwardPointerEvent {
public:
  ForwardPointerEvent(engine::GameObject* root, TData& data) : _root(root), _data(&data) {}

  // selectMethod picks the handler's method that takes the event data;
  // validObj (optional) filters the receivers. True when one got it.
  template <class THandler>
  bool To(const std::function<void(THandler&, TData&)>& selectMethod,
          const std::function<bool(engine::GameObject*)>& validObj = nullptr) {
    if (!_root || !selectMethod) return false;
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current().RaycastAll(*_data, hits);
    bool metRoot = false;
    for (const engine::RaycastResult& hit : hits) {
      engine::GameObject* go = hit.gameObject.get();
      if (!metRoot) {
        metRoot = go == _root.get();
        continue;
      }
      if (!go || (validObj && !validObj(go))) continue;
      for (const auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<THandler*>(c.get())) {
          selectMethod(*handler, *_data);
          return true;
        }
      }
    }
    return false;
  }

private:
  engine::Ref<engine::GameObject> _root;
  TData* _data;
};

namespace GameObjectExtensions {
template <class TEventData>
ForwardPointerEvent<TEventData> MakeForwardPointerEvent(engine::GameObject* gameObject, TEventData& eventData) {
  return ForwardPointerEvent<TEventData>(gameObject, eventData);
}
}  // namespace GameObjectExtensions

}  // namespace Brantle
