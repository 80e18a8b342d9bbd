/*
 * Shows a short text at a given position and removes it again without outside help. The registered
 * template builds the object tree and hands its components to the panel, SetData fills in text and
 * position, and Init starts the clip and schedules the close. The component references link these
 * steps; SetData and Init test the ones they use, so an unset one skips its part.
 */
#include "screens/toast/FlyTextPanelUI.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/art/Art.h"

namespace Zelmo {

void FlyTextPanelUI::SetData(const std::string& txt, engine::Vector3 position) {
  if (txt_count) txt_count->SetText(txt);
  if (txtRoot) txtRoot->transform()->SetPosition(position);
}

void FlyTextPanelUI::Init() {
  UI_WindowBase::Init();
  // Stays 0 when there is no animation or no clip, so the close is then scheduled with no delay.
  float length = 0;
  if (animation) {
    animation->Play();
    if (animation->clip) length = animation->clip->length();
  }
  // The callback tests its reference when it fires, not when it is scheduled, because the panel
  // may be gone by then.
  engine::Ref<FlyTextPanelUI> self(this);
  engine::TweenManager::DelayedCall(length, [self] {
    if (self) self->Close(true);
  })->SetLink(gameObject());
}

void FlyTextPanelUI::ClearUIComponents() {
  animation = {};
  ContentCanvasGroup = {};
  txtRoot = {};
  txt_count = {};
}

void FlyTextPanelUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0, "TopUI");
        auto* ui = root.AddComponent<FlyTextPanelUI>();
        auto* content = art::Stretch(&root, "Content");
        auto* group = content->AddComponent<engine::CanvasGroup>();
        // Keeps the text from taking touches meant for what lies beneath it.
        group->SetBlocksRaycasts(false);
        ui->ContentCanvasGroup = group;
        auto* text = art::Label(content, "txt_count", "", 64, art::kGold, {0, 0}, {600, 100});
        ui->txtRoot = text->gameObject();
        ui->txt_count = text;
        auto clip = std::make_shared<engine::AnimationClip>("FlyTextPanel");
        // Init reads this length back as the delay before closing.
        clip->SetLength(1);
        auto* anim = root.AddComponent<engine::Animation>();
        anim->clip = clip;
        anim->AddClip(clip, clip->name);
        ui->animation = anim;
      },
      true);
}

}  // namespace Zelmo
