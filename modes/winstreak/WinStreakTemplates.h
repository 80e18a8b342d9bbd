#pragma once
// The win streak's window templates, built in code with the game's art kit,
// and the pieces other windows reuse (the bar, the clips, the ladder's rows
// and list, the rules card).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
class AnimationClip;
class Animation;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace Zelmo {
class TipWindowBase;
class WSRateUIController;
}

namespace Zelmo::winstreak {

// The quit dialogs' win-streak panel: the multiplier that would be lost and
// its drop back to x1.
struct RatePanel {
  engine::GameObject* panel = nullptr;
  WSRateUIController* controller = nullptr;
};
RatePanel BuildRatePanel(engine::GameObject* parent);
// A clip that moves its object's local X from one value to another.
std::shared_ptr<engine::AnimationClip> MoveXClip(const std::string& name, float from, float to, float seconds);

// One node of a reward ladder under root: the links above and below, the
// lit glow (its looping "guang" clip), the locked and reached discs with the
// node's number, and the reward card with its icon and count.
struct LadderRowParts {
  engine::GameObject* topLink = nullptr;
  engine::GameObject* bottomLink = nullptr;
  engine::Animation* preUnLockAni = nullptr;
  engine::GameObject* lockState = nullptr;
  engine::GameObject* unlockState = nullptr;
  engine::Text* unfinishedLevelText = nullptr;
  engine::Text* finishedLevelText = nullptr;
  engine::GameObject* card = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* rewardText = nullptr;
};
LadderRowParts BuildLadderRow(engine::GameObject& root, engine::Color locked, engine::Color reached);
// Hands the row's parts to a cell view with the ladder's field names.
template <class View>
void AssignLadderRow(View& view, const LadderRowParts& row) {
  view._topLink = row.topLink;
  view._bottomLink = row.bottomLink;
  view._preUnLockAni = row.preUnLockAni;
  view._lockState = row.lockState;
  view._unfinishedLevelText = row.unfinishedLevelText;
  view._unlockState = row.unlockState;
  view._finishedLevelText = row.finishedLevelText;
  view._icon = row.icon;
  view._rewardText = row.rewardText;
}
// A ladder's clipped vertical scroll view on card, its content anchored at the top.
engine::ScrollRect* LadderViewport(engine::GameObject* card, engine::Vector2 pos, engine::Vector2 size, engine::Color tint);
// The recycling list of a ladder (a LoopListView) over such a view.
template <class List>
List* AddLadderList(engine::GameObject* card, engine::Vector2 pos, engine::Vector2 size, engine::Color tint) {
  engine::ScrollRect* scroll = LadderViewport(card, pos, size, tint);
  auto* list = scroll->gameObject()->AddComponent<List>();
  list->_scrollRect = scroll;
  list->_ySpacing = 10;
  list->_animationCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 0, 0)});
  return list;
}
// A rules window's card on root (its layer and dim included): the title, the
// close button, the rules text shrinking to fit, and the opening clip the tip
// locks its close for.
void BuildRulesCard(engine::GameObject& root, TipWindowBase& tip, const std::string& title, const std::string& rules,
                    engine::Vector2 size);

// Registers every win-streak window template.
void RegisterTemplates();

// A bar of the streak: a dark track and a green fill the slider drives, with
// its "{0} / {1}" text on top (text receives it).
engine::Slider* Bar(engine::GameObject* parent, const std::string& name, float width, engine::Text** text);
// A clip that scales its object through the keys (time, scale) on both axes.
std::shared_ptr<engine::AnimationClip> ScaleClip(const std::string& name,
                                                 const std::vector<std::pair<float, float>>& keys);
// An Animation on go holding the clips, playing none on wake.
engine::Animation* Clips(engine::GameObject* go, const std::vector<std::shared_ptr<engine::AnimationClip>>& clips);
// A short burst of sparks, not playing on wake.
engine::ParticleSystem* Sparks(engine::GameObject* parent, const std::string& name, float x, float y, int count);

}  // namespace Zelmo::winstreak
