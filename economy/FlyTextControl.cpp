/*
 * Shows a short text that animates and then removes itself. RegisterTemplate builds the text, its
 * clip and the control; SetData fills a loaded copy, places it, starts the clip and schedules
 * removal by the clip's length.
 */
#include "economy/FlyTextControl.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "economy/FlyEffects.h"

namespace Zelmo {

void FlyTextControl::SetData(const std::string& txt, engine::Vector3 position, engine::Transform* parent) {
  if (txt_count) txt_count->SetText(txt);
  // The text moves under parent only while both are active; otherwise it stays where it was
  // loaded.
  if (parent && parent->gameObject()->activeInHierarchy() && gameObject()->activeInHierarchy()) {
    transform()->SetParent(parent, false);
    transform()->SetAsLastSibling();
  }
  // Set after the change of parent, which keeps local values and would shift a world position set
  // earlier.
  transform()->SetPosition(position);
  transform()->SetLocalScale({1, 1, 1});
  // Without an animation or clip the delay stays zero and the text goes away at once.
  float length = 0;
  if (animation) {
    animation->Play();
    if (animation->clip) length = animation->clip->length();
  }
  Destroy(gameObject(), length);
}

void FlyTextControl::RegisterTemplate() {
  engine::Templates::Register(
      ScriptsCode::Manager::FlyEffects::kFlyTextPath,
      [](engine::GameObject& root) {
        root.rectTransform()->SetSizeDelta({300, 80});
        root.AddComponent<engine::CanvasGroup>();
        // The text rides a child, so the clip moves it from wherever it was placed.
        auto* text = engine::GameObject::CreateUI("Text", &root);
        text->rectTransform()->SetSizeDelta({300, 80});
        auto* label = text->AddComponent<engine::Text>();
        label->SetFontSize(56);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        // It pops up, drifts upwards and fades out over its second.
        auto clip = std::make_shared<engine::AnimationClip>("FlyText");
        auto eased = [](std::vector<engine::Keyframe> keys) { return engine::AnimationCurve(std::move(keys)); };
        // Height runs from -10 to 40 in the first quarter second, then on to 150.
        clip->SetCurve("Text", "m_LocalPosition.y", eased({{0, -10}, {0.25f, 40}, {1, 150}}));
        for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y"})
          clip->SetCurve("Text", axis, eased({{0, 0.4f}, {0.15f, 1.3f}, {0.3f, 1}, {1, 1}}));
        // The empty path addresses the root, whose CanvasGroup fades the child text too.
        clip->SetCurve("", "CanvasGroup.m_Alpha", eased({{0, 0}, {0.1f, 1}, {0.65f, 1}, {1, 0}}));
        // SetData reads this length as the removal delay, so it has to cover the last keys at 1.
        clip->SetLength(1);
        auto* anim = root.AddComponent<engine::Animation>();
        anim->clip = clip;
        anim->AddClip(clip, clip->name);
        auto* control = root.AddComponent<FlyTextControl>();
        control->animation = anim;
        control->txt_count = label;
      },
      true);
}

}  // namespace Zelmo
