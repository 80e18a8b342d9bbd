/*
 * Fills and animates one card view. SetItem copies the record and the tap callback into the view,
 * then sets texts, sprites, stars and the red dot from it; later taps and red-dot messages work
 * from that stored copy. The owned and the locked look are two separate subtrees, and SetCardState
 * turns one on and the other off. RegisterTemplate builds both subtrees and fills the lists the
 * other methods index by star count, so the order in which it adds frames and star rows matters.
 */
#include "collections/card/view/CardItemView.h"

#include <memory>

#include "collections/card/view/CardViewUtil.h"
#include "core/log/LogUtils.h"
#include "core/message/MessageHandler.h"
#include "core/util/GameUtil.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "ui/art/Art.h"

namespace Card::View {

using Data::ECardShowType;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

void CardItemView::Awake() {
  // A copy of a live view brings its original's listener along: take only ours.
  if (_cardBtn) {
    _cardBtn->onClick.Clear();
    _cardBtn->onClick.Add(this, &CardItemView::OnClick);
  }
}

// The flag records that the listener was added, so OnDestroy removes it only if Start has run. A
// view destroyed before that has nothing to remove.
void CardItemView::Start() {
  MessageHandler::Add(MessageType::UpdateCardUIRedTips, this, &CardItemView::RefreshRedDot);
  subscribed_ = true;
}

void CardItemView::OnDestroy() {
  if (subscribed_) MessageHandler::Remove(MessageType::UpdateCardUIRedTips, this, &CardItemView::RefreshRedDot);
}

void CardItemView::SetItem(const Data::CardItemDisplayData& item, std::function<void(int)> clickAction) {
  // The record must be stored before SetCardState runs, because that method reads the star count
  // from data and not from an argument.
  data = item;
  _clickAction = std::move(clickAction);
  SetCardState(item.IsUnlock);
  const int stars = static_cast<int>(item.CardQuality);
  // The counter needs at least two copies and the normal show type. With one copy it is hidden;
  // with three it reads "+3".
  const bool counted = item.OwnedCount >= 2 && item.ShowType == ECardShowType::ShowNormal;
  if (_cardCountObj) _cardCountObj->SetActive(counted);
  if (counted && _cardCountTxt) _cardCountTxt->SetText(engine::Format("+{0}", item.OwnedCount));
  // The list holds the names of both the owned and the locked side, so whichever side is shown has
  // the right text.
  for (auto& text : _cardTxt) {
    if (text) text->SetText(item.CardName);
  }
  ApplyThemeColors(_txtShadow, _txtOutline, item.ThemeId);
  // Entry i is the frame for i + 1 stars: a 3-star card shows only entry 2, and a count outside
  // the list shows no frame.
  for (size_t i = 0; i < _cardStarBgs.size(); ++i) {
    if (_cardStarBgs[i]) _cardStarBgs[i]->gameObject()->SetActive(static_cast<int>(i) + 1 == stars);
  }
  if (_cardImg) _cardImg->SetSprite(item.CardIcon);
  SetSpriteSliced(_cardNameBg.get(), item.CardNameBg);
  SetRedDot(item.IsNew);
}

// Only the star row of the side being shown is updated, as the other row sits under a hidden
// parent in the template. Without a record the count is 0, which hides every row of that group.
void CardItemView::SetCardState(bool isUnLocked) {
  for (auto& go : unLockState) {
    if (go) go->SetActive(isUnLocked);
  }
  for (auto& go : lockStates) {
    if (go) go->SetActive(!isUnLocked);
  }
  const int stars = data ? static_cast<int>(data->CardQuality) : 0;
  ShowStars((isUnLocked ? _cardUnLockStarGroup : _cardLockStarGroup).get(), stars);
}

void CardItemView::ShowStars(engine::GameObject* group, int stars) {
  if (!group) return;
  // Child i is the row with i + 1 stars, so 4 stars turn on child 3 alone. The rows must therefore
  // stay in ascending order, with no other children in the group.
  for (size_t i = 0; i < group->childCount(); ++i) {
    if (engine::GameObject* child = group->GetChild(i)) child->SetActive(static_cast<int>(i) + 1 == stars);
  }
}

void CardItemView::SetRedDot(bool shown) {
  if (_redDot) _redDot->SetActive(shown);
}

// Without a record the dot is hidden.
void CardItemView::RefreshRedDot() { SetRedDot(data && data->IsNew); }

// A tap passes on the card's id only if the card is owned, a callback was given, and the show type
// is the normal one or the one for choosing a card to exchange. Otherwise it does nothing.
void CardItemView::OnClick() {
  if (!data || !data->IsUnlock || !_clickAction) return;
  if (data->ShowType != ECardShowType::ShowNormal && data->ShowType != ECardShowType::ShowChooseForExchange) return;
  _clickAction(data->Id);
}

// True plays the enlarging clip and follows it with the icon's shine; false plays the shrinking
// clip alone. Without the animation component it logs an error and stops.
void CardItemView::PlayScaleAni(bool isInAni) {
  if (!_cardScaleAni) {
    LogUtils::LogError("cardScale Animation组件丢失");
    return;
  }
  if (!isInAni) {
    _cardScaleAni->Play(_cardScaleOutAniName);
    return;
  }
  _cardScaleAni->Play(_cardScaleInAniName);
  const float length = ScriptsCode::Common::GameUtil::GetClipLength(*_cardScaleAni, _cardScaleInAniName);
  engine::Ref<engine::UIShiny> shine = _cardIconShiny;
  // The shine waits for the clip's length, 0.5 seconds with the template's clip. The callback
  // holds its own reference and checks it again when it fires, and the link ties the delayed call
  // to this object.
  engine::TweenManager::DelayedCall(length, [shine] {
    if (shine) shine->Play();
  })->SetLink(gameObject());
}

void CardItemView::PlayShowEffect(bool shown) {
  if (_showCardItemEffect) _showCardItemEffect->SetActive(shown);
}

void CardItemView::PlayShiny() {
  if (_uiShiny) _uiShiny->Play();
}

// ---- template --------------------------------------------------------------------------

namespace {

// Both axes share the same keys, so the card keeps its proportions. ClampForever holds the last
// key, which keeps an enlarged card at 2.0 until the other clip starts from that same scale.
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, std::vector<engine::Keyframe> keys) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "m_LocalScale.x", engine::AnimationCurve(keys));
  clip->SetCurve("", "m_LocalScale.y", engine::AnimationCurve(keys));
  clip->wrapMode = engine::WrapMode::ClampForever;
  return clip;
}

// Five rows of stars, the i-th holding i + 1 of them.
engine::GameObject* StarGroup(engine::GameObject* parent, const char* name, const char* sprite, float y) {
  using namespace Zelmo::art;
  auto* group = Node(parent, name, {0, y}, {220, 44});
  for (int n = 1; n <= 5; ++n) {
    auto* row = Node(group, engine::Format("Stars{0}", n), {0, 0}, {220, 44});
    // Stars are 38 units apart and centred on the row: three of them sit at -38, 0 and 38, two at
    // -19 and 19.
    for (int i = 0; i < n; ++i) {
      Picture(row, engine::Format("Star{0}", i + 1), CardSprite(sprite),
              {(static_cast<float>(i) - static_cast<float>(n - 1) / 2) * 38, 0}, {40, 40});
    }
    // Rows start hidden; ShowStars later turns on the one that matches.
    row->SetActive(false);
  }
  return group;
}

}  // namespace

void CardItemView::RegisterTemplate() {
  engine::Templates::Register(
      kTemplate,
      [](engine::GameObject& root) {
        using namespace Zelmo::art;
        root.rectTransform()->SetSizeDelta({kWidth, kHeight});
        // The fill is fully transparent but takes raycasts, so the whole card area can be tapped,
        // not just its visible pictures.
        Fill(&root, {1, 1, 1, 0})->SetRaycastTarget(true);
        auto* view = root.AddComponent<CardItemView>();
        view->_cardBtn = root.AddComponent<engine::Button>();

        auto* glow = Picture(&root, "ShowEffect", CardSprite("card_glow"), {0, 0}, {460, 520});
        glow->gameObject()->SetActive(false);
        view->_showCardItemEffect = glow->gameObject();

        auto* open = Stretch(&root, "UnLock");
        view->unLockState.emplace_back(open);
        // Frames are added from 1 to 5 stars because SetItem finds them by position.
        for (int stars = 1; stars <= 5; ++stars) {
          auto* frame = Picture(open, engine::Format("StarBg{0}", stars), CardSprite(engine::Format("card_starbg{0}", stars)),
                                {0, 0}, {kWidth, kHeight});
          frame->gameObject()->SetActive(false);
          view->_cardStarBgs.emplace_back(frame);
        }
        auto* gloss = Picture(open, "Gloss", WhiteSprite(), {0, 10}, {kWidth - 28, kHeight - 40}, {1, 1, 1, 0.08f});
        auto* shiny = gloss->gameObject()->AddComponent<engine::UIShiny>();
        shiny->duration = 0.8f;
        view->_uiShiny = shiny;
        auto* picture = Picture(open, "CardImg", nullptr, {0, 22}, {196, 196});
        auto* iconShiny = picture->gameObject()->AddComponent<engine::UIShiny>();
        iconShiny->duration = 0.7f;
        view->_cardIconShiny = iconShiny;
        view->_cardImg = picture;
        auto* plate = Picture(open, "NameBg", nullptr, {0, -118}, {224, 58});
        view->_cardNameBg = plate;
        view->_cardTxt.emplace_back(ThemeText(plate->gameObject(), "Name", 34, {0, 2}, {210, 50}, view->_txtShadow,
                                              view->_txtOutline));
        view->_cardUnLockStarGroup = StarGroup(open, "UnLockStars", "card_star", 138);
        auto* count = Node(open, "Count", {92, 100}, {84, 56});
        Paint(count, "btn_orange", kWhite);
        view->_cardCountTxt = Label(count, "Text", "+2", 34, kWhite, {0, 4}, {84, 50});
        count->SetActive(false);
        view->_cardCountObj = count;

        auto* locked = Stretch(&root, "Lock");
        view->lockStates.emplace_back(locked);
        Picture(locked, "Slot", CardSprite("card_lock"), {0, 0}, {kWidth, kHeight});
        Label(locked, "Unknown", "?", 120, {1, 1, 1, 0.7f}, {0, 20}, {200, 160});
        view->_cardLockStarGroup = StarGroup(locked, "LockStars", "card_star_off", 138);
        auto* lockedName = Label(locked, "Name", "", 30, {1, 1, 1, 0.8f}, {0, -118}, {220, 50});
        lockedName->SetResizeTextForBestFit(true);
        lockedName->SetResizeTextMinSize(16);
        lockedName->SetResizeTextMaxSize(30);
        view->_cardTxt.emplace_back(lockedName);
        locked->SetActive(false);

        // The dot hangs on the root and not on either side, so switching between owned and locked
        // leaves it as it is.
        view->_redDot = RedDot(&root, {-100, 140}, 44);

        auto* animation = root.AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        // The card grows past its target to 2.15 at 0.35 seconds and settles at 2.0 by 0.5
        // seconds.
        animation->AddClip(ScaleClip("card_hit_in", {{0, 1}, {0.35f, 2.15f}, {0.5f, 2.0f}}), view->_cardScaleInAniName);
        animation->AddClip(ScaleClip("card_hit_out", {{0, 2.0f}, {0.5f, 1}}), view->_cardScaleOutAniName);
        view->_cardScaleAni = animation;
      },
      true);
}

}  // namespace Card::View
