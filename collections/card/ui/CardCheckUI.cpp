#include "collections/card/ui/CardCheckUI.h"

#include "collections/card/view/CardItemView.h"
#include "core/log/LogUtils.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo {

void CardCheckUI::InitWithData(Card::View::CardItemView* itemView, std::function<void()> closeAction) {
  if (!itemView) {
    engine::Debug::LogError("获取到的CardItemView为null");
    return;
  }
  _cardItemView = itemView;
  _sourceTransform = itemView->transform()->position();
  if (CardRoot) itemView->transform()->SetParent(CardRoot->transform(), true);
  _closeAction = std::move(closeAction);
}

void CardCheckUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<CardCheckUI> self(this);
  for (const auto& button : {Btn_Claim, Btn_Close}) {
    if (button) button->onClick.Add([self] {
      if (self) self->PutBack();
    });
  }
  OnShow();
}

void CardCheckUI::OnShow() {
  UI_WindowBase::OnShow();
  if (_btnAni) _btnAni->Play(_btnInName);
  Card::View::CardItemView* card = _cardItemView.get();
  if (!card || !CardRoot) return;
  // The window's first frame comes before its canvas is laid out: the middle is read from the laid-out rect.
  engine::Canvas::ForceUpdateCanvases();
  card->transform()->SetPosition(_sourceTransform);
  card->PlayScaleAni(true);
  engine::Ref<Card::View::CardItemView> ref(card);
  engine::Tweens::Move(card->transform(), CardRoot->transform()->position(), _moveInDuration)
      ->SetEase(_moveInCurve)
      .OnComplete([ref] {
        if (ref) ref->PlayShowEffect(true);
      })
      .SetLink(card->gameObject());
}

void CardCheckUI::PutBack() {
  if (leaving_) return;
  leaving_ = true;
  if (_btnAni) _btnAni->Play(_btnOutName);
  engine::Ref<CardCheckUI> self(this);
  Card::View::CardItemView* card = _cardItemView.get();
  if (!card) {
    Close(true);
    return;
  }
  card->PlayScaleAni(false);
  card->PlayShowEffect(false);
  engine::Tweens::Move(card->transform(), _sourceTransform, _moveOutDuration)
      ->SetEase(_moveOutCurve)
      .OnComplete([self] {
        if (self) self->Close(true);
      })
      .SetLink(gameObject());
}

void CardCheckUI::OnHide() { UI_WindowBase::OnHide(); }

void CardCheckUI::OnClose() {
  UI_WindowBase::OnClose();
  if (_closeAction) _closeAction();
}

void CardCheckUI::OnDestroy() {
  // The copy of the card was ours.
  if (_cardItemView) engine::GameObject::Destroy(_cardItemView->gameObject());
  UI_WindowBase::OnDestroy();
}

void CardCheckUI::ClearUIComponents() {
  _btnAni = {};
  CardRoot = {};
  Btn_Claim = {};
  Btn_Close = {};
}

void CardCheckUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.82f, "PopupUI");
        auto* ui = root.AddComponent<CardCheckUI>();
        ui->CardRoot = Node(&root, "CardRoot", {0, 140}, {10, 10});
        auto* buttons = Node(&root, "Buttons", {0, -620}, {600, 160});
        ui->Btn_Claim = PillButton(buttons, "Btn_Claim", "btn_green", "OK", {0, 0}, {380, 140}, nullptr, 56);
        ui->Btn_Close = CloseButton(&root, {455, 870});  // where the theme window keeps its own
        auto* animation = buttons->AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        for (auto [name, keys] : {std::pair{"cardhit_in", std::vector<engine::Keyframe>{{0, 0}, {0.3f, 1.1f}, {0.45f, 1}}},
                                  std::pair{"cardhit_out", std::vector<engine::Keyframe>{{0, 1}, {0.25f, 0}}}}) {
          auto clip = std::make_shared<engine::AnimationClip>(name);
          clip->SetCurve("", "m_LocalScale.x", engine::AnimationCurve(keys));
          clip->SetCurve("", "m_LocalScale.y", engine::AnimationCurve(keys));
          clip->wrapMode = engine::WrapMode::ClampForever;
          animation->AddClip(clip, name);
        }
        ui->_btnAni = animation;
      },
      true);
}

}  // namespace Zelmo
