#include "economy/FlyTextControl.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Text.h"
#include "economy/FlyEffects.h"

namespace Zelmo {

void FlyTextControl::SetData(const std::string& txt, engine::Vector3 position, engine::Transform* parent) {
  if (txt_count) txt_count->SetText(txt);
  if (parent && parent->gameObject()->activeInHierarchy() && gameObject()->activeInHierarchy()) {
    transform()->SetParent(parent, false);
    transform()->SetAsLastSibling();
  }
  transform()->SetPosition(position);
  transform()->SetLocalScale({1, 1, 1});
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
        auto* label = root.AddComponent<engine::Text>();
        label->SetFontSize(56);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        auto clip = std::make_shared<engine::AnimationClip>("FlyText");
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
