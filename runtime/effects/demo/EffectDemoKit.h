#pragma once
// What the effect demos share: the game's water colours, particle looks
// made from our particle settings, and a notes panel that shows (and logs)
// the latest steps of a demo.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace runtime::demo {

// The board's water colours, in colour-id order (red, blue, green, yellow,
// purple, orange, pink, cyan); any index wraps.
engine::Color WaterColor(int index);
inline constexpr engine::Color kNight = engine::Color(31 / 255.f, 42 / 255.f, 68 / 255.f);
inline constexpr engine::Color kInk = engine::Color(43 / 255.f, 53 / 255.f, 80 / 255.f);
inline constexpr engine::Color kMist = engine::Color(200 / 255.f, 212 / 255.f, 235 / 255.f);
inline constexpr engine::Color kAccent = engine::Color(214 / 255.f, 96 / 255.f, 30 / 255.f);

struct ParticleLook {
  float duration = 1;
  bool loop = false;
  int burst = 0;   // particles at the start
  float rate = 0;  // particles a second
  engine::MinMax lifetime = 1.f;
  engine::MinMax speed = 100.f;  // canvas pixels a second
  engine::MinMax size = 20.f;    // canvas pixels
  engine::Color from = engine::Color::white();
  engine::Color to = engine::Color::white();
  float fadeTo = 0;   // alpha at the end of a life
  float gravity = 0;  // canvas pixels a second squared, downwards
  float radius = 8;   // of the circle they start in
  const char* sprite = "Atlas/Common_Atlas/circle";
};

// A particle system with a renderer on go, drawn inside its canvas.
engine::ParticleSystem* AddParticles(engine::GameObject& go, const ParticleLook& look);

// The latest steps of a demo, newest last; each is logged as "[tag] step".
class DemoNotes : public engine::Component {
public:
  std::string tag;
  engine::Ref<engine::Text> text;
  int keep = 6;

  void Add(const std::string& step);
  const std::vector<std::string>& steps() const { return steps_; }

private:
  std::vector<std::string> steps_;
};

// The screen both effect demos share: a title over a subtitle, a stage whose
// backdrop sits below its effects and clips them, a card with a heading, and
// the notes at the bottom.
struct DemoLayout {
  engine::GameObject* root = nullptr;
  engine::GameObject* backdrop = nullptr;  // markers and captions, stage coordinates
  engine::GameObject* effects = nullptr;   // what plays, same coordinates
  engine::GameObject* card = nullptr;
  DemoNotes* notes = nullptr;
};
DemoLayout BuildDemoLayout(const std::string& name, const std::string& title, const std::string& subtitle,
                           const std::string& heading);

}  // namespace runtime::demo
