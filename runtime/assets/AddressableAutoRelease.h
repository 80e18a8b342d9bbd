#pragma once
// The marker on every instance of a template loaded by addressable key: the
// instance counts as one user of the template while it lives, and its
// destruction releases that count (the last one unloads the template).
#include <string>

#include "engine/object/Component.h"

namespace ZelmoCoreEx {

class AddressableAutoRelease : public engine::Component {
public:
  AddressableAutoRelease() = default;
  explicit AddressableAutoRelease(std::string key) : mKey_(std::move(key)) {}

  const std::string& Key() const { return mKey_; }
  void SetKey(std::string key) { mKey_ = std::move(key); }

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  std::string mKey_;
};

}  // namespace ZelmoCoreEx
