/*
 * Builds a message window whose quit button asks the app to quit. RegisterTemplate has to run
 * before the window is created by name.
 */
#include "flow/ui/LaunchErrorUI.h"

#include "engine/object/App.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/art/Art.h"

namespace Zelmo {

using namespace art;

void LaunchErrorUI::OnClickQuit() { engine::App::RequestQuit(); }

void LaunchErrorUI::RegisterTemplate() {
  // A second call finds the template and returns, so the path is registered once.
  if (engine::Templates::Exists(kTemplatePath)) return;
  engine::Templates::Register(
      kTemplatePath,
      [](engine::GameObject& root) {
        LaunchWindowRoot(root);
        auto* ui = root.AddComponent<LaunchErrorUI>();
        Label(Node(&root, "Message", {0, 120}, {900, 240}), kMessage, 52, kWhite);
        engine::GameObject* quit = Node(&root, "Btn_Quit", {0, -200}, {420, 140});
        auto* face = Fill(quit, {0.95f, 0.55f, 0.25f, 1});
        // The face has to take raycasts, or clicks would not reach the button.
        face->SetRaycastTarget(true);
        auto* button = quit->AddComponent<engine::Button>();
        button->SetTargetGraphic(face);
        // The click handler holds a weak reference, so a click after the window is gone does
        // nothing.
        engine::Ref<LaunchErrorUI> owner(ui);
        button->onClick.Add([owner] {
          if (owner) owner->OnClickQuit();
        });
        Label(Node(quit, "Text", {0, 0}, {420, 140}), "Quit", 56, kWhite);
      },
      true);
}

}  // namespace Zelmo
