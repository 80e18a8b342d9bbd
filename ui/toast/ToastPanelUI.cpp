/*
 * Shows a line of text in a window that ends itself. Show asks UI_Manager for a window built from
 * the registered template and then hands it the text. From OnShow on, one clock, elapsed_, decides
 * in Update both the opacity and the moment to close.
 */
#include "ui/toast/ToastPanelUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

ToastPanelUI* ToastPanelUI::Show(const std::string& message, const std::string& key) {
  engine::Debug::Log("[ToastPanelUI] " + (message.empty() ? key : message));
  auto* toast = ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<ToastPanelUI>(
      NAME, "TopUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition);
  if (toast) toast->InitWithData(message, key);
  return toast;
}

void ToastPanelUI::InitWithData(const std::string& text, const std::string& key) {
  toastText = text.empty() ? key : text;
  if (Txt_Toast) Txt_Toast->SetText(toastText);
}

void ToastPanelUI::ClearUIComponents() {
  ContentCanvasGroup = {};
  Txt_Toast = {};
}

void ToastPanelUI::OnShow() {
  UI_WindowBase::OnShow();
  elapsed_ = 0;
  if (ContentCanvasGroup) ContentCanvasGroup->SetAlpha(0);
  // OnShow can run before InitWithData, through Init, or after it; both write the label, so the
  // order does not matter.
  if (Txt_Toast) Txt_Toast->SetText(toastText);
}

void ToastPanelUI::Update() {
  if (IsClosed()) return;
  // Unscaled time keeps the toast running out even when the game's time scale is 0.
  elapsed_ += engine::Time::unscaledDeltaTime();
  float alpha = 1;
  if (elapsed_ < openTime) {
    alpha = elapsed_ / openTime;
  } else if (elapsed_ >= delayTime_Close) {
    // Both limits count from OnShow: at 2.1 seconds alpha is 1 - 0.1 / 0.2 = 0.5, and at 2.2 the
    // window closes.
    alpha = 1 - (elapsed_ - delayTime_Close) / closeTime;
  }
  if (ContentCanvasGroup) ContentCanvasGroup->SetAlpha(std::clamp(alpha, 0.f, 1.f));
  if (elapsed_ >= delayTime_Close + closeTime) Close();
}

void ToastPanelUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0);
        auto* ui = root.AddComponent<ToastPanelUI>();
        auto* content = art::Node(&root, "Content", {0, -300}, {860, 160});
        auto* group = content->AddComponent<engine::CanvasGroup>();
        group->SetBlocksRaycasts(false);  // a toast never takes a tap
        ui->ContentCanvasGroup = group;
        art::Paint(content, "", {0, 0, 0, 0.75f});
        ui->Txt_Toast = art::Label(content, "Txt_Toast", "", 44, art::kWhite, {0, 0}, {820, 140});
      },
      true);
}

}  // namespace Zelmo
