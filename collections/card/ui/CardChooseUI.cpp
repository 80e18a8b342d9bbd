#include "collections/card/ui/CardChooseUI.h"

#include <algorithm>

#include "collections/card/view/CardItemView.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo {

namespace {

constexpr float kCardScale = 0.85f;

// Rows of three, each row centred, from the top of the list down.
engine::Vector2 CellPosition(size_t i, size_t count) {
  const size_t row = i / 3;
  const size_t inRow = std::min<size_t>(3, count - row * 3);
  const float col = static_cast<float>(i % 3) - static_cast<float>(inRow - 1) / 2;
  return {col * 250.f, 270.f - static_cast<float>(row) * 300.f};
}

}  // namespace

void CardChooseUI::InitWithData(std::vector<Card::Data::CardItemDisplayData> data,
                                std::function<void(int)> confirmAction) {
  _data = std::move(data);
  _confirmAction = std::move(confirmAction);
}

void CardChooseUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<CardChooseUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  if (Btn_Confirm) Btn_Confirm->onClick.Add([self] {
    if (!self) return;
    if (self->_confirmAction) self->_confirmAction(self->_chooseId);
    self->Close(true);
  });
  OnShow();
}

void CardChooseUI::OnShow() {
  UI_WindowBase::OnShow();
  if (_data.empty()) {
    engine::Debug::LogError("CardChooseUI获取到的数据为空");
    Close(true);
    return;
  }
  engine::Ref<CardChooseUI> self(this);
  for (size_t i = 0; i < _data.size(); ++i) {
    engine::GameObject* go = engine::Templates::Instantiate(_itemTemplate, _itemRoot ? _itemRoot.get() : gameObject());
    auto* view = go ? go->GetComponent<Card::View::CardItemView>() : nullptr;
    if (!view) continue;
    go->rectTransform()->SetAnchoredPosition(CellPosition(i, _data.size()));
    go->transform()->SetLocalScale({kCardScale, kCardScale, 1});
    view->SetItem(_data[i], [self](int cardId) {
      if (self) self->OnChoose(cardId);
    });
    _itemViews.emplace_back(view);
  }
}

void CardChooseUI::OnChoose(int cardId) {
  _chooseId = cardId;
  for (auto& view : _itemViews) {
    if (!view) continue;
    const bool chosen = view->CardId() == cardId;
    if (chosen) engine::Debug::Log(engine::Format("Id: {0}", cardId));
    view->PlayShowEffect(chosen);
  }
}

void CardChooseUI::OnHide() { UI_WindowBase::OnHide(); }

void CardChooseUI::OnClose() {
  UI_WindowBase::OnClose();
  for (auto& view : _itemViews) {
    if (view) engine::GameObject::Destroy(view->gameObject());
  }
  _itemViews.clear();
}

void CardChooseUI::ClearUIComponents() {
  _itemRoot = {};
  Btn_Close = {};
  Btn_Confirm = {};
}

void CardChooseUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.75f, "PopupUI");
        auto* ui = root.AddComponent<CardChooseUI>();
        auto* card = Card(&root, "Choose a card", {900, 1260});
        ui->Btn_Close = CloseButton(card, {400, 580});
        Label(card, "Hint", "Spare copies of 4 and 5-star cards can be swapped.", 36, kInk, {0, 455}, {780, 110})
            ->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        ui->_itemRoot = Node(card, "Items", {0, 20}, {800, 900});
        ui->Btn_Confirm = PillButton(card, "Btn_Confirm", "btn_green", "Confirm", {0, -520}, {380, 130}, nullptr, 52);
      },
      true);
}

}  // namespace Zelmo
