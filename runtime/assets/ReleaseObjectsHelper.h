#pragma once
// A companion that destroys a set of objects when its own object is
// destroyed (each still-live one is logged first).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace ZelmoCoreEx {

class ReleaseObjectsHelper : public engine::Component {
public:
  void AddReleaseObject(engine::Object* obj);

protected:
  void OnDestroy() override;

private:
  std::vector<engine::Ref<engine::Object>> mWaitForRelease_;
};

}  // namespace ZelmoCoreEx
