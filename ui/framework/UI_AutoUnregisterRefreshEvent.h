#pragma once
// Put on refresh-event owners that have no UI_Base: drops the object's
// refresh registrations when it is destroyed.
#include "engine/object/Component.h"

namespace ZelmoCoreEx {

class UI_AutoUnregisterRefreshEvent : public engine::Component {
public:
  UI_AutoUnregisterRefreshEvent() = default;
  UI_AutoUnregisterRefreshEvent(const UI_AutoUnregisterRefreshEvent&) = default;
  void OnDestroy() override;
};

}  // namespace ZelmoCoreEx
