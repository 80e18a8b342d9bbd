// A large panel's plain middle: the border drawn as the sprite draws it, the
// middle one fill of the sprite's own centre colour, so it looks as the
// sampled panel does.
#include <cstdlib>

#include "ScreenTestSupport.h"
#include "engine/object/RectTransform.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/art/Art.h"

namespace {

using namespace screenstest;

class ArtPanelTest : public ScreenFixture {
protected:
  // The screen with one 600 x 400 panel of sprite at the centre, painted one way or the other.
  engine::SoftwareRenderTarget Shot(const std::string& sprite, engine::Color tint, bool large) {
    auto* root = engine::GameObject::CreateUI("PanelCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(30000);
    auto* node = Zelmo::art::Node(root, "Panel", {0, 0}, {600, 400});
    if (large) {
      Zelmo::art::PaintLarge(node, sprite, tint);
    } else {
      Zelmo::art::Paint(node, sprite, tint);
    }
    app.Step();
    engine::SoftwareRenderTarget target(1, 1);
    engine::Screenshot::RenderTo(target);
    engine::GameObject::DestroyImmediate(root);
    app.Step();
    return target;
  }
  static int Difference(engine::Color32 a, engine::Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }
};

TEST_F(ArtPanelTest, ALargePanelLooksLikeTheSampledOne) {
  for (const auto& [sprite, tint] : {std::pair{"panel", Zelmo::art::kWhite}, std::pair{"panel_dark", engine::Color{1, 1, 1, 0.35f}}}) {
    const auto sampled = Shot(sprite, tint, false);
    const auto large = Shot(sprite, tint, true);
    // Screen pixels (origin bottom left) of the 1080 x 1920 screen; the panel spans 240..840 x 760..1160.
    int worst = 0;
    for (int y = 770; y < 1160; y += 7) {
      for (int x = 245; x < 840; x += 11) worst = std::max(worst, Difference(sampled.PixelAt(x, y), large.PixelAt(x, y)));
    }
    EXPECT_LE(worst, 6) << sprite << ": the middle keeps the panel's colour";
    // The rounded corners and the edge are the sprite's own.
    for (auto [x, y] : {std::pair{242, 762}, std::pair{838, 1158}, std::pair{540, 762}, std::pair{242, 960}}) {
      EXPECT_EQ(Difference(sampled.PixelAt(x, y), large.PixelAt(x, y)), 0) << sprite << " at " << x << "," << y;
    }
  }
}

}  // namespace
