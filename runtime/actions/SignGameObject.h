#pragma once
// Signs its own object in under mSignName_ when it wakes (a template sets
// the fields first) and signs the name out when destroyed, even when another
// object holds the name by then.
#include <string>

#include "engine/object/Component.h"

namespace ZelmoCoreEx {

class SignGameObject : public engine::Component {
public:
  std::string mSignName_;
  bool mOverwrite_ = true;

protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ZelmoCoreEx
