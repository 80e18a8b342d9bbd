#pragma once
// What the card page, views and windows share: the card manager, the card
// atlases, theme text colours, reward slots and the common shapes of their
// templates.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "runtime/config/PropData.h"

namespace Card::Logic {
class CardManager;
}
namespace engine {
class GameObject;
class Image;
class Outline;
class Shadow;
class Slider;
class Text;
}  // namespace engine
class UIImageAutoSize;

namespace Card::View {

// The game's card manager; null before the start-up made it.
Logic::CardManager* Cards();

engine::SpritePtr CardSprite(const std::string& name);
// Sets the sprite, nine-sliced when it has borders (panels and plates keep their corners).
void SetSpriteSliced(engine::Image* image, engine::SpritePtr sprite);

// Every theme-coloured text takes FontColors[themeId - 1]; outside the list
// (logged) the texts keep their template colours.
void ApplyThemeColors(const std::vector<engine::Ref<engine::Shadow>>& shadows,
                      const std::vector<engine::Ref<engine::Outline>>& outlines, int themeId);

// Slot i shows reward i: its icon (coins keep the template's) and its count
// without a prefix; slots beyond the rewards hide, rewards beyond the slots
// are skipped (logged with who).
void FillRewardSlots(const std::vector<ScriptsCode::PropData>& rewards,
                     const std::vector<engine::Ref<engine::Image>>& images,
                     const std::vector<engine::Ref<engine::Text>>& texts, const char* who);
void RefitAll(const std::vector<engine::Ref<UIImageAutoSize>>& fits);

// ---- template shapes ---------------------------------------------------------------
// A progress bar: a slider over the bar's background with a fill and a count text.
engine::Slider* ProgressBar(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                            engine::Vector2 size, engine::Text** countText);
// A text with the theme's shadow and outline effects.
engine::Text* ThemeText(engine::GameObject* parent, const std::string& name, int size, engine::Vector2 pos,
                        engine::Vector2 box, std::vector<engine::Ref<engine::Shadow>>& shadows,
                        std::vector<engine::Ref<engine::Outline>>& outlines);
// A red dot.
engine::GameObject* RedDot(engine::GameObject* parent, engine::Vector2 pos, float size = 40);
// count reward slots in a row centred on pos: an icon above its count.
void RewardRow(engine::GameObject* parent, int count, engine::Vector2 pos, float gap, float iconSize, int fontSize,
               engine::Color textColor, std::vector<engine::Ref<engine::Image>>& images,
               std::vector<engine::Ref<engine::Text>>& texts, std::vector<engine::Ref<UIImageAutoSize>>& fits);

}  // namespace Card::View
