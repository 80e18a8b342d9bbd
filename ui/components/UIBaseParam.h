#pragma once
// The base of the parameter records callers hand a window before its first frame.
#include <functional>

namespace Zelmo {

class UIBaseParam {
public:
  virtual ~UIBaseParam() = default;
  std::function<void()> OnPanelShown;
  std::function<void()> OnPanelHidden;
};

}  // namespace Zelmo
