#pragma once
// A rules window that plays its opening clip and cannot be closed until the
// clip has played (a second when it has none), so a quick double tap on the
// info button does not close it again at once. Each feature's tip derives.
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class Button;
}  // namespace engine

namespace Zelmo {

class TipWindowBase : public ZelmoCoreEx::UI_WindowBase {
public:
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Animation> ani;
  std::string _aniName;
  bool _lock = false;

  void Init() override;
  void ClearUIComponents() override;
  // Writes the text to the engine log after the window's own prefix.
  void ShowLog(const std::string& content) const;

protected:
  virtual std::string LogPrefix() const = 0;
};

}  // namespace Zelmo
