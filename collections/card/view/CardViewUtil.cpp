/*
 * Holds helpers of two kinds: some build pieces of a template, others fill them with data later.
 * They meet through lists the caller owns. ThemeText appends the effects that ApplyThemeColors
 * recolours, and RewardRow appends the icons, counts and fitters that FillRewardSlots and RefitAll
 * work on. The slot nodes' name prefix is a second link, as it tells FillRewardSlots which node to
 * hide.
 */
#include "collections/card/view/CardViewUtil.h"

#include "collections/card/CardManager.h"
#include "core/extensions/UIImageAutoSize.h"
#include "economy/PropManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "ui/art/Art.h"

namespace Card::View {

// Lends a plain pointer to the manager that GameManager holds. Callers test it for null before
// use.
Logic::CardManager* Cards() { return GameManager::Instance()->CardManager.get(); }

engine::SpritePtr CardSprite(const std::string& name) { return Zelmo::art::AtlasSprite(Logic::CardManager::kCardAtlas, name); }

void SetSpriteSliced(engine::Image* image, engine::SpritePtr sprite) {
  if (!image) return;
  // The border has to be read before the sprite is moved into the image. A null sprite, or one
  // whose border has neither x nor y above 0, gives the simple type.
  const bool sliced = sprite && (sprite->border().x > 0 || sprite->border().y > 0);
  image->SetSprite(std::move(sprite));
  image->SetType(sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
}

void ApplyThemeColors(const std::vector<engine::Ref<engine::Shadow>>& shadows,
                      const std::vector<engine::Ref<engine::Outline>>& outlines, int themeId) {
  Logic::CardManager* cards = Cards();
  const Data::FontColor* colors = cards ? cards->GetFontColor(themeId) : nullptr;
  // Without a manager or colours for this theme the effects are left alone, so a view that is
  // filled again keeps the colours applied last.
  if (!colors) return;
  for (const auto& shadow : shadows) {
    if (shadow) shadow->SetEffectColor(colors->ShadowColor);
  }
  for (const auto& outline : outlines) {
    if (outline) outline->SetEffectColor(colors->OutlineColor);
  }
}

namespace {

constexpr const char* kRewardSlot = "RewardSlot";

// A reward's slot: the node RewardRow made for its icon and count, else the part itself.
engine::GameObject* SlotOf(engine::GameObject* part) {
  engine::GameObject* parent = part->parent();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "RewardSlot2" passes. RewardRow uses the same constant for its names, and the two must stay in
  // step.
  return parent && parent->name().rfind(kRewardSlot, 0) == 0 ? parent : part;
}

}  // namespace

void FillRewardSlots(const std::vector<ScriptsCode::PropData>& rewards,
                     const std::vector<engine::Ref<engine::Image>>& images,
                     const std::vector<engine::Ref<engine::Text>>& texts, const char* who) {
  auto& props = ScriptsCode::Manager::PropManager::Get();
  // The longer list sets the number of slots, so the lists may differ in length: two images and
  // three texts make three slots, the last with a count but no icon.
  const size_t slots = std::max(images.size(), texts.size());
  for (size_t i = 0; i < slots; ++i) {
    const bool shown = i < rewards.size();
    // Icon and count of a RewardRow slot resolve to the same node, so hiding it removes both and
    // frees its place in the row. Parts built elsewhere are switched one by one.
    if (i < images.size() && images[i]) SlotOf(images[i]->gameObject())->SetActive(shown);
    if (i < texts.size() && texts[i]) SlotOf(texts[i]->gameObject())->SetActive(shown);
    if (!shown) continue;
    const ScriptsCode::PropData& reward = rewards[i];
    // Coins keep the template's icon.
    if (i < images.size() && images[i] && reward.Type != ScriptsCode::PropType::Gold) {
      images[i]->SetSprite(props.GetPropSprite(reward));
    }
    if (i < texts.size() && texts[i]) texts[i]->SetText(props.GetPropCountText(reward, ""));
  }
  // Three rewards for two slots show the first two and log one error.
  if (rewards.size() > slots) {
    engine::Debug::LogError(engine::Format("[{0}] {1} rewards for {2} slots; the rest are not shown", who,
                                           rewards.size(), slots));
  }
}

void RefitAll(const std::vector<engine::Ref<UIImageAutoSize>>& fits) {
  for (const auto& fit : fits) {
    if (fit) fit->SetFitSize();
  }
}

engine::Slider* ProgressBar(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                            engine::Vector2 size, engine::Text** countText) {
  using namespace Zelmo::art;
  auto* slider = Bar(parent, name, pos, size, {size.x - 12, size.y - 10});
  auto* bar = slider->gameObject();
  // The font size follows the bar's height: 56 units give 34 after rounding down.
  auto* text = Label(bar, "Count", "0/0", static_cast<int>(size.y * 0.62f), kWhite, {0, 2}, size);
  text->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.1f, 0.14f, 0.25f, 0.8f});
  // The caller may pass null if it does not need the count text.
  if (countText) *countText = text;
  return slider;
}

engine::Text* ThemeText(engine::GameObject* parent, const std::string& name, int size, engine::Vector2 pos,
                        engine::Vector2 box, std::vector<engine::Ref<engine::Shadow>>& shadows,
                        std::vector<engine::Ref<engine::Outline>>& outlines) {
  auto* text = Zelmo::art::Label(parent, name, "", size, Zelmo::art::kWhite, pos, box);
  text->SetResizeTextForBestFit(true);
  // Long texts shrink to fit, down to half the size but not below 12: size 34 may go to 17, size
  // 20 to 12.
  text->SetResizeTextMinSize(std::max(12, size / 2));
  text->SetResizeTextMaxSize(size);
  auto* shadow = text->gameObject()->AddComponent<engine::Shadow>();
  shadow->SetEffectDistance({3, -4});
  // Effects are appended and the lists are not cleared, so one pair of lists can gather several
  // texts of the same theme.
  shadows.emplace_back(shadow);
  auto* outline = text->gameObject()->AddComponent<engine::Outline>();
  outline->SetEffectColor({0.1f, 0.1f, 0.2f, 1});
  outlines.emplace_back(outline);
  return text;
}

engine::GameObject* RedDot(engine::GameObject* parent, engine::Vector2 pos, float size) {
  auto* dot = Zelmo::art::Icon(parent, "RedDot", "dot", pos, {size, size}, Zelmo::art::kRed);
  // The dot starts hidden, and its owner turns it on when there is something to show.
  dot->gameObject()->SetActive(false);
  return dot->gameObject();
}

void RewardRow(engine::GameObject* parent, int count, engine::Vector2 pos, float gap, float iconSize, int fontSize,
               engine::Color textColor, std::vector<engine::Ref<engine::Image>>& images,
               std::vector<engine::Ref<engine::Text>>& texts, std::vector<engine::Ref<UIImageAutoSize>>& fits) {
  using namespace Zelmo::art;
  // Leaves room for the icon and one line of text below it: an icon of 96 and a font of 36 give
  // 146.4. The icon then touches the slot's top edge and the text box its bottom edge.
  const float slotHeight = iconSize + fontSize * 1.4f;
  auto* row = Node(parent, "Rewards", pos, {gap * static_cast<float>(count), slotHeight});
  // The shown slots sit centred, however many rewards there are.
  auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The layout only places the slots. It neither resizes nor stretches them, so each keeps the
  // width of gap given below.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  for (int i = 0; i < count; ++i) {
    auto* slot = Node(row, engine::Format("{0}{1}", kRewardSlot, i + 1), {0, 0}, {gap, slotHeight});
    // Coins keep this icon; the others get theirs when filled.
    auto* icon = Icon(slot, "Icon", "icon_Gold", {0, slotHeight / 2 - iconSize / 2}, {iconSize, iconSize});
    auto* fit = icon->gameObject()->AddComponent<UIImageAutoSize>();
    fit->size = {iconSize, iconSize};
    // Icon and count are appended in the same pass, so with lists that start empty, entry i of
    // both belongs to slot i, as FillRewardSlots expects.
    images.emplace_back(icon);
    fits.emplace_back(fit);
    auto* text = Label(slot, "Count", "", fontSize, textColor, {0, -slotHeight / 2 + fontSize * 0.65f},
                       {gap, fontSize * 1.3f});
    text->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.1f, 0.14f, 0.25f, 0.7f});
    texts.emplace_back(text);
  }
}

}  // namespace Card::View
