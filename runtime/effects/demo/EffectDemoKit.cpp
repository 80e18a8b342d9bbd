/*
 * Builds the parts that effect screens are made of: colours, particle systems set up from a short
 * description, and a layout with a notes panel. BuildDemoLayout creates the objects from the root
 * down and returns plain pointers to them, so that a demo can hang its own content on the stage
 * and the card. DemoNotes stores every step but shows only the latest ones.
 */
#include "runtime/effects/demo/EffectDemoKit.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/testing/DemoWidgets.h"
#include "engine/ui/RectMask2D.h"

namespace runtime::demo {

engine::Color WaterColor(int index) {
  static const engine::Color colors[] = {
      engine::Color::FromBytes(232, 66, 66),   engine::Color::FromBytes(56, 122, 242),
      engine::Color::FromBytes(72, 199, 89),   engine::Color::FromBytes(250, 214, 51),
      engine::Color::FromBytes(158, 89, 219),  engine::Color::FromBytes(255, 148, 41),
      engine::Color::FromBytes(250, 128, 191), engine::Color::FromBytes(64, 217, 230),
  };
  constexpr int count = static_cast<int>(sizeof(colors) / sizeof(colors[0]));
  // A remainder in C++ takes the sign of the dividend, so -1 % 8 is -1; adding 8 and reducing
  // again gives 7, the last colour. Index 9 gives 1.
  return colors[((index % count) + count) % count];
}

engine::ParticleSystem* AddParticles(engine::GameObject& go, const ParticleLook& look) {
  auto* ps = go.AddComponent<engine::ParticleSystem>();
  ps->main.duration = look.duration;
  ps->main.loop = look.loop;
  ps->main.startLifetime = look.lifetime;
  ps->main.startSpeed = look.speed;
  ps->main.startSize = look.size;
  ps->main.startColor = engine::MinMaxGradient(look.from, look.to);
  // The modifier is a multiple of normal gravity, so the acceleration is divided by 9.81: a look
  // with 981 gets 100.
  ps->main.gravityModifier = look.gravity / 9.81f;
  ps->main.maxParticles = 400;
  ps->emission.rateOverTime = look.rate;
  // A burst of zero adds no entry, which leaves the look to its rate alone.
  if (look.burst > 0) ps->emission.bursts.push_back(engine::ParticleBurst{0, static_cast<float>(look.burst), 1, 0.01f});
  ps->shape.shape = engine::ParticleShape::Circle;
  ps->shape.radius = look.radius;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.start = engine::Color::white();
  // This colour multiplies the start colour, so white keeps the hue and only the alpha changes
  // over a life.
  ps->colorOverLifetime.end = engine::Color(1, 1, 1, look.fadeTo);
  ps->sizeOverLifetime.enabled = true;
  // Particles shrink to 35 percent of their starting size: one of 20 pixels ends at 7.
  ps->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.35f);
  go.AddComponent<engine::ParticleSystemRenderer>()->sprite = look.sprite;
  return ps;
}

void DemoNotes::Add(const std::string& step) {
  engine::Debug::Log("[" + tag + "] " + step);
  steps_.push_back(step);
  // The step is logged and stored by now, so nothing is lost while there is no label.
  if (!text) return;
  std::string shown;
  // With 8 steps and keep at 6, first is 2 and steps 2 to 7 are shown. Comparing before
  // subtracting matters because the sizes are unsigned: 3 - 6 would wrap to a huge index.
  const size_t first = steps_.size() > static_cast<size_t>(keep) ? steps_.size() - static_cast<size_t>(keep) : 0;
  for (size_t i = first; i < steps_.size(); ++i) shown += (shown.empty() ? "" : "\n") + steps_[i];
  text->SetText(shown);
}

DemoLayout BuildDemoLayout(const std::string& name, const std::string& title, const std::string& subtitle,
                           const std::string& heading) {
  using engine::testing::DemoImage;
  using engine::testing::DemoLabel;
  DemoLayout layout;
  layout.root = engine::testing::DemoScreen(name, kNight);
  DemoLabel(layout.root, "Title", title, 92, {0, 840}, {1000, 120}, engine::TextAnchor::MiddleCenter,
            engine::Color::white(), true);
  DemoLabel(layout.root, "Subtitle", subtitle, 38, {0, 740}, {960, 110}, engine::TextAnchor::MiddleCenter, kMist)
      ->SetLineSpacing(1.1f);
  engine::GameObject* stage =
      DemoImage(layout.root, "Stage", "panel_dark", {0, 190}, {1000, 960}, engine::Image::Type::Sliced)->gameObject();
  stage->AddComponent<engine::RectMask2D>()->SetPadding({8, 8, 8, 8});  // effects stay on the stage
  // Created before the effects so that it is drawn behind them. Both get the same position and
  // size, so one coordinate means the same place in either.
  layout.backdrop = engine::testing::DemoRect(stage, "Backdrop", {0, 0}, {0, 0});
  layout.effects = engine::testing::DemoRect(stage, "Effects", {0, 0}, {0, 0});
  layout.card = DemoImage(layout.root, "Card", "card", {0, -505}, {1000, 330}, engine::Image::Type::Sliced)->gameObject();
  DemoLabel(layout.card, "Heading", heading, 40, {0, 118}, {900, 56}, engine::TextAnchor::MiddleLeft, kInk, true);
  layout.notes = layout.root->AddComponent<DemoNotes>();
  layout.notes->tag = name;
  layout.notes->text =
      DemoLabel(layout.root, "Notes", "", 30, {0, -810}, {980, 250}, engine::TextAnchor::UpperLeft, kMist);
  layout.notes->text->SetLineSpacing(1.1f);
  return layout;
}

}  // namespace runtime::demo
