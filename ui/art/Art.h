#pragma once
// Our flat look, one kit for every window we build in code: the launch
// windows, the main screens, the tutorials and the board's blockers. Shapes
// of the common atlas, white rounded panels on a dimmed backdrop, bright pill
// buttons and bold texts, so every window reads as one game.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class PlayableDirector;
class Slider;
class Text;
}  // namespace engine
namespace ScriptsCode::UI {
class UIButton;
}

namespace Zelmo::art {

inline const engine::Color kInk{0.22f, 0.25f, 0.36f, 1};
inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kSky{0.36f, 0.62f, 0.93f, 1};
inline const engine::Color kDeepSky{0.18f, 0.36f, 0.66f, 1};
inline const engine::Color kGold{1.0f, 0.78f, 0.25f, 1};
inline const engine::Color kRed{0.93f, 0.33f, 0.33f, 1};

// A sprite of an atlas; null before the resources are up.
engine::SpritePtr AtlasSprite(const char* atlas, const std::string& name);
// A sprite of the common atlas.
engine::SpritePtr Sprite(const std::string& name);
// A sprite of the tutorial atlas.
engine::SpritePtr TeachSprite(const std::string& name);
// The plain white sprite, tinted by the image's colour.
engine::SpritePtr WhiteSprite();

// A UI node at pos with size under parent.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size);
// A node stretched over its parent.
engine::GameObject* Stretch(engine::GameObject* parent, const std::string& name);

// A sliced common-atlas shape (or a plain fill when sprite is empty) on go.
engine::Image* Paint(engine::GameObject* go, const std::string& sprite, engine::Color color, bool raycast = false);
// Paint for a large panel: the sprite draws only its border, and its middle is
// one plain fill of the colour at the sprite's centre. A plain fill costs the
// rasteriser a fraction of a sampled one, which big panels behind lists feel.
engine::Image* PaintLarge(engine::GameObject* go, const std::string& sprite, engine::Color color);
// A plain fill on go that lets taps through.
engine::Image* Fill(engine::GameObject* go, engine::Color color);
// An image of a sprite at pos, sliced when the sprite has borders (no sprite:
// a plain fill).
engine::Image* Picture(engine::GameObject* parent, const std::string& name, engine::SpritePtr sprite,
                       engine::Vector2 pos, engine::Vector2 size, engine::Color color = kWhite, bool raycast = false);
// A common-atlas icon that keeps its aspect.
engine::Image* Icon(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                    engine::Vector2 pos, engine::Vector2 size, engine::Color color = kWhite);

// A centred text on go.
engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color);
// A centred text on a new node at pos.
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, engine::Vector2 pos, engine::Vector2 box);

// A centred text on a new node that shrinks to its box (down to minSize;
// 0: three fifths of size) rather than losing its last words.
engine::Text* FitLabel(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                       engine::Color color, engine::Vector2 pos, engine::Vector2 box, int minSize = 0);

// A pill button with a caption; label receives the caption text when given.
engine::Button* PillButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& caption, engine::Vector2 pos, engine::Vector2 size,
                           engine::Text** label = nullptr, int fontSize = 48);
// A pill button with a caption that takes UIButton's locks and click cool-down.
ScriptsCode::UI::UIButton* UIPillButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                        const std::string& caption, engine::Vector2 pos, engine::Vector2 size,
                                        engine::Text** label = nullptr, int fontSize = 48);
// A round icon button.
engine::Button* IconButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& icon, engine::Vector2 pos, float size);
// A round red close button with a cross.
ScriptsCode::UI::UIButton* CloseButton(engine::GameObject* parent, engine::Vector2 pos);

// The shipped window actions: a card pops in (scale, and a fade up to full,
// 0.3 s), a backdrop fades up (0.25 s).
inline constexpr const char* kWindowEnter = "window enter";
inline constexpr const char* kDimEnter = "window dim enter";
// Gives go the enter action its window plays on its first frame, and a
// canvas group, clear until then.
void EnterWith(engine::GameObject* go, const char* action);

// A window root: full-screen canvas, raycaster, the window component listed
// on layer (its sorting layer and order; the top layer of notices and toasts
// unless told) and, when dim is above 0, a backdrop that swallows taps.
void WindowRoot(engine::GameObject& root, float dim, const std::string& layer = "TopUI");
// A launch window's root: the canvas and window component (opened through the
// window manager, which lists it) over an opaque backdrop.
void LaunchWindowRoot(engine::GameObject& root);
// A white card with a coloured title ribbon (popping in as its window opens,
// when parent is the window's root); returns the card.
engine::GameObject* Card(engine::GameObject* parent, const std::string& title, engine::Vector2 size,
                         engine::Text** titleLabel = nullptr);

// A read-only progress bar: a track, a fill area of fillSize inside it and
// the fill the slider drives (value 0..1).
engine::Slider* Bar(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                    engine::Vector2 fillSize);

// A one-shot burst of count gold sparks at pos, played on demand.
engine::ParticleSystem* Sparkle(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, int count);

// A director with a timeline of that length, not playing on wake; each
// signal (time, method) calls the method on receiver's components.
struct Signal {
  double time;
  std::string method;
};
// A property curve of such a timeline: the object at path below the
// director's object (the parent it was made on; "" the parent itself), eased
// through each (time, value) key.
struct Curve {
  std::string path;
  std::string property;  // "m_LocalScale.x", "CanvasGroup.m_Alpha", ...
  std::vector<std::pair<float, float>> keys;
};
// The director sits on parent itself, so its curves and signals find
// parent's objects in every copy of a template.
engine::PlayableDirector* Director(engine::GameObject* parent, const std::string& name, double seconds,
                                   const std::vector<Signal>& signals = {}, engine::GameObject* receiver = nullptr,
                                   const std::vector<Curve>& curves = {});
// A clip of those curves (paths below go) that go plays from its first frame,
// over and over when loop (else once).
engine::Animation* Clip(engine::GameObject* go, const std::string& name, float seconds,
                        const std::vector<Curve>& curves, bool loop);
// The same scale keys on x and y of the object at path.
void AddScale(std::vector<Curve>& curves, const std::string& path, std::vector<std::pair<float, float>> keys);

}  // namespace Zelmo::art

namespace Zelmo::art {

// A feature button's coming-soon look under root: a lock on its corner and
// the word on a dark tag below ("ReadyStates").
engine::GameObject* SoonState(engine::GameObject* root, const std::string& word);
// The too-early tap on a feature button: a short shake of the object at
// path, as the clip name of an animation on root (played on demand).
engine::Animation* LockShake(engine::GameObject* root, const std::string& path, const std::string& name);
// Bursts of gold round a win card as its star lands, and stars that stay
// ("Fireworks_Step1", hidden until shown); Twinkles adds the stars' loop.
engine::GameObject* Fireworks(engine::GameObject* root);
void AddTwinkles(std::vector<Curve>& curves);
// A win card's leaving ("DisappearPlayable"): the card swells a little, then
// shrinks away with the backdrop and the fireworks.
engine::PlayableDirector* WinCardLeave(engine::GameObject* root);

}  // namespace Zelmo::art
