#pragma once
// A window's framework settings, beside its UI_WindowBase on the template:
// the layer it registers on, its sorting order, camera use, its enter and
// exit animations (a timeline, else the UI_Base actions below it) and what
// the back key does while its entry is on top.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/text/Delegate.h"

namespace engine {
class BaseEventData;
class TimelineAsset;
}  // namespace engine

namespace ZelmoCoreEx {

class UI_Window : public engine::Component {
public:
  enum class UIWindowBackKeyEventType {
    eDoNoThing = 0,
    eCloseDirect = 1,
    eCloseWithOutAction = 2,
    eCreateOtherWindow = 3,
    eCallCustomFunction = 4,
  };
  // The layer a window's eCreateOtherWindow opens on.
  static constexpr const char* kCreateOtherWindowLayer = "PopUp";

  UI_Window() = default;
  UI_Window(const UI_Window& other);

  bool autoRegister_ = true;
  std::string registerLayerName_;
  bool autoSortingOrder_ = true;
  bool canvasRenderModeUseCamera_ = false;
  std::shared_ptr<engine::TimelineAsset> mEnterSceneTimelineAsset_;
  std::shared_ptr<engine::TimelineAsset> mOutSceneTimelineAsset_;
  bool mRegisterBackKeyEvent_ = false;
  UIWindowBackKeyEventType mUIWindowBackKeyEventType_ = UIWindowBackKeyEventType::eDoNoThing;
  std::string mUIWindowBackKeyEventCreateOtherWindowName_;
  engine::Event<engine::BaseEventData*> mCustomCallback;
  bool isPopBackKeyAction = false;

  // Play the animation of that direction; neither unlists nor destroys.
  void RunEnterAction();
  void RunOutAction();
  // Pops this window's own back-key entry, at most once.
  void PopBackKeyAction();
  const std::vector<std::string>& GetAllRegisterLayerName() const;

  void Start() override;
  void OnDestroy() override;

private:
  void RunAnimation(bool enter);
  int backKeyToken_ = 0;
};

}  // namespace ZelmoCoreEx
