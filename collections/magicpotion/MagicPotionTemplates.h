#pragma once
// The potion game's templates, built in code with the game's art kit.
namespace engine {
class GameObject;
}

namespace MagicPotion {
class MagicPotionStep;
}

namespace Zelmo {
class CollectionComponent;
}

namespace Zelmo::magicpotion {

// The HUD's key counter under parent (the top bar), tucked beyond the
// screen's left edge until a key is freed.
CollectionComponent* BuildCollectionCounter(engine::GameObject* parent);

// Registers the potion game's window templates.
void RegisterTemplates();

// The height of one wall row.
inline constexpr float kStepHeight = 250;
// A wall row under parent: the layouts of 2 to 5 slots and the bottle
// template (a bottle skeleton, its splash, its light and its tap target).
::MagicPotion::MagicPotionStep* BuildStep(engine::GameObject* parent, const char* name);

}  // namespace Zelmo::magicpotion
