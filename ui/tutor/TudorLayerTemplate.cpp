/*
 * Builds the layer on which tutorial steps draw. The registered function gives the root a sorted
 * canvas with its own raycaster, then a stretched Mask child whose image both darkens the screen
 * and catches touches, and last the UI_TutorLayer that steers them.
 */
#include "ui/tutor/TudorLayerTemplate.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "ui/tutor/UI_TutorLayer.h"
#include "ui/tutor/UI_TutorManager.h"

namespace ZelmoCoreEx {

namespace {
// Above the windows' layers, below the touch shield at 9999.
constexpr int kLayerOrder = 9000;
}  // namespace

void RegisterTudorLayerTemplate() {
  engine::Templates::Register(
      UI_TutorManager::kLayerTemplate,
      [](engine::GameObject& root) {
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kLayerOrder);
        engine::CanvasScaler::AddFitting(root, {1080, 1920});
        root.AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* mask = engine::GameObject::CreateUI("Mask", &root);
        mask->rectTransform()->SetAnchors({0, 0}, {1, 1});
        mask->rectTransform()->SetOffsetMin({0, 0});
        mask->rectTransform()->SetOffsetMax({0, 0});
        auto* image = mask->AddComponent<engine::Image>();
        auto material = engine::Material::Load("__UI__/UI_StencilMasked");
        if (material) {
          // Each layer gets its own copy, because SetMaskAlpha writes into the material's colour
          // and would otherwise change the loaded one for other users.
          material = engine::Material::Instantiate(*material);
          material->SetColor(engine::Color{0, 0, 0, 0});
        }
        image->SetMaterial(material);
        image->SetRaycastTarget(true);
        // It must sit on the mask's own object, where UI_TutorLayer::Awake looks for it.
        mask->AddComponent<UI_RayIgnore>();
        root.AddComponent<UI_TutorLayer>()->MaskLayer_ = engine::Ref<engine::Image>(image);
      },
      true);
}

}  // namespace ZelmoCoreEx
