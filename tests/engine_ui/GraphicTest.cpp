/*
 * Checks that an Image reports a change of colour, sprite or mesh effect through
 * onGeometryChanged, and that a copied object does not report to the original's listeners.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/object/Templates.h"
#include "engine/ui/MeshEffects.h"

namespace {

using namespace uitest;

TEST_F(UiTest, AGraphicTellsItsListenersWhenItsGeometryGoesStale) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* go = MakeRect(canvas->gameObject(), "Picture", {0, 0}, {100, 100});
  auto* image = go->AddComponent<Image>();
  int changes = 0;
  image->onGeometryChanged.Add([&] { ++changes; });

  image->SetColor(Color{1, 0, 0, 1});
  EXPECT_EQ(changes, 1);
  image->SetSprite(Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}));
  EXPECT_EQ(changes, 2);
  go->AddComponent<Outline>()->SetEffectDistance({3, -3});
  // A lower bound, because adding the outline and setting its distance may both notify.
  EXPECT_GE(changes, 3);

  // A copy starts with no listeners of its own.
  const int before = changes;
  GameObject* copy = Instantiate(*go, canvas->gameObject());
  copy->GetComponent<Image>()->SetColor(Color{0, 1, 0, 1});
  EXPECT_EQ(changes, before);
}

}  // namespace
