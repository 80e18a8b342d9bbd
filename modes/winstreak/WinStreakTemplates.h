#pragma once
// The win streak's window templates, built in code with the game's art kit,
// and the pieces other windows reuse (the bar, the clips).
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimationClip;
class Animation;
class GameObject;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace Zelmo {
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
