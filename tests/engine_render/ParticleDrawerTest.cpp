/*
 * Checks that particles reach the screen only through a ParticleSystemRenderer, at their object's
 * position and with the sprite it names. StillParticle emits one motionless green particle, the
 * test adds a renderer or leaves it out, and Draw must come before PixelAt, which reads the last
 * drawn target.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/particles/ParticleSystem.h"

namespace rendertest {

namespace {
const Color32 kGreen32{0, 255, 0}, kBlack32{0, 0, 0};

// One still particle, 100 px wide, at the system's origin.
ParticleSystem* StillParticle(GameObject* parent, const std::string& name, Vector2 at) {
  GameObject* go = GameObject::CreateUI(name, parent);
  go->rectTransform()->SetAnchoredPosition(at);
  auto* ps = go->AddComponent<ParticleSystem>();
  // With no playing on awake, no speed and no shape, the one particle from Emit stays at the
  // origin, where the tests look for it.
  ps->main.playOnAwake = false;
  ps->main.startSpeed = 0.f;
  ps->main.startSize = 100.f;
  ps->main.startColor = Color{0, 1, 0};
  ps->shape.enabled = false;
  ps->Emit(1);
  return ps;
}
}  // namespace

TEST_F(RenderTest, ParticlesWithARendererDrawInTheirObjectsPlace) {
  MakeCamera();
  Canvas* c = MakeCanvas("Root");
  StillParticle(c->gameObject(), "Drawn", {200, 0})->gameObject()->AddComponent<ParticleSystemRenderer>();
  StillParticle(c->gameObject(), "Timer", {-200, 0});
  Draw();
  EXPECT_TRUE(Near(PixelAt(200, 0), kGreen32));
  // A 100-pixel particle reaches 50 from its centre, so 70 is outside it.
  EXPECT_TRUE(Near(PixelAt(200 + 70, 0), kBlack32)) << "a particle is as wide as its size";
  EXPECT_TRUE(Near(PixelAt(-200, 0), kBlack32)) << "no renderer, nothing drawn";
}

TEST_F(RenderTest, AParticleSpriteIsFoundByAtlasPathAndAMissDrawsSquares) {
  MakeCamera();
  Canvas* c = MakeCanvas("Root");
  ParticleSystem* round = StillParticle(c->gameObject(), "Round", {200, 0});
  round->gameObject()->AddComponent<ParticleSystemRenderer>()->sprite = "Atlas/Common_Atlas/circle";
  ParticleSystem* square = StillParticle(c->gameObject(), "Square", {-200, 0});
  square->gameObject()->AddComponent<ParticleSystemRenderer>()->sprite = "Atlas/Common_Atlas/no_such_sprite";
  Draw();
  EXPECT_TRUE(Near(PixelAt(200, 0), kGreen32));
  // The point (47, 47) is about 66 from the centre: outside a circle of radius 50 but inside a
  // square of half-width 50.
  EXPECT_TRUE(Near(PixelAt(200 + 47, 47), kBlack32)) << "a circle leaves its corners empty";
  EXPECT_TRUE(Near(PixelAt(-200 + 47, 47), kGreen32)) << "an unknown sprite draws the plain square";
  EXPECT_EQ(app().log().Count("[ParticleDrawer] no sprite \"Atlas/Common_Atlas/no_such_sprite\""), 1);
}

}  // namespace rendertest
