#pragma once
// The window of the launch: counts a percentage up from 1 to 99 over two
// seconds, waits for the launch to finish (at most 30 seconds), then hands
// over to the first level or the home page, starts the music and closes.
#include <memory>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Image;
class Text;
class Tween;
}  // namespace engine

namespace Zelmo {

class LoadingUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "LoadingUI";
  static constexpr const char* kTemplatePath = "UI/LoadingUI";
  static constexpr float kLaunchBudgetSeconds = 30;

  float duration = 2;
  engine::Ease easeType = engine::Ease::OutQuad;
  bool useFormat = true;
  std::string numberFormat = "{0}%";
  bool loadingProgressComplete = false;

  engine::Ref<engine::Image> Image_loadingProgress;
  engine::Ref<engine::Text> Txt_LoadingNumber;
  engine::Ref<engine::Text> content;
  engine::Ref<engine::Text> name;

  std::string GetWindowName() override { return NAME; }
  void Init() override;
  void OnShow() override;
  void OnHide() override;
  void ClearUIComponents() override;
  void SetTargetText(engine::Text* text);
  void ShowLog(const std::string& message);

  // The window's template, drawn with our own shapes; once per process.
  static void RegisterTemplate();

protected:
  void OnDestroy() override;

private:
  void WriteNumber(int value);
  void OnCountUpComplete();
  engine::Routine LoadingFinish();

  std::shared_ptr<engine::Tween> numberTween_;
  std::shared_ptr<engine::Tween> fillTween_;
};

}  // namespace Zelmo
