// Texts draw their glyphs from one shared atlas that grows and refills as
// glyphs are asked for. Whatever the atlas went through, a frame's picture
// must be that frame's alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/ui/Text.h"

namespace rendertest {

namespace {

Text* Words(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 centre,
            Vector2 box) {
  GameObject* go = GameObject::CreateUI(name, parent);
  go->rectTransform()->SetAnchoredPosition(centre);
  go->rectTransform()->SetSizeDelta(box);
  auto* t = go->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(Color::white());
  t->SetAlignment(TextAnchor::MiddleCenter);
  return t;
}

// Enough distinct large glyphs to outgrow the atlas's first page.
std::string ManyGlyphs() {
  std::string s;
  for (char c = 'A'; c <= 'Z'; ++c) s += c;
  for (char c = 'a'; c <= 'z'; ++c) s += c;
  return s;
}

// The rows of the picture between two canvas heights (from the screen centre).
std::vector<uint8_t> Band(const SoftwareRenderTarget& t, float yLow, float yHigh) {
  const int w = t.width(), h = t.height();
  const int top = h - static_cast<int>(960 + yHigh), bottom = h - static_cast<int>(960 + yLow);
  const auto& px = t.pixels();
  return {px.begin() + static_cast<long>(top) * w * 4, px.begin() + static_cast<long>(bottom) * w * 4};
}

int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return 255;
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}

}  // namespace

TEST_F(RenderTest, ATextDrawnBeforeTheAtlasGrowsStillShowsItsGlyphs) {
  MakeCamera(Color(0.1f, 0.2f, 0.4f, 1));
  Canvas* c = MakeCanvas("Root");
  Words(c->gameObject(), "Counter", "220 29:58", 60, {0, 700}, {800, 120});
  const auto alone = Band(Draw(), 620, 780);

  // Drawn after the counter, this text makes the atlas grow mid-frame.
  Text* big = Words(c->gameObject(), "Big", ManyGlyphs(), 150, {0, -200}, {1060, 1400});
  big->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
  // The atlas's new size moves texture coordinates in their last bits only.
  EXPECT_LE(LargestDifference(Band(Draw(), 620, 780), alone), 2);
}

TEST_F(RenderTest, AScreenshotDoesNotDependOnTheScreenshotsBeforeIt) {
  MakeCamera(Color(0.1f, 0.2f, 0.4f, 1));
  Canvas* c = MakeCanvas("Root");
  Text* title = Words(c->gameObject(), "Title", "Pourwell", 130, {0, 500}, {1000, 200});
  Words(c->gameObject(), "Counter", "220", 60, {0, 200}, {400, 120});
  const std::vector<uint8_t> first = Draw().pixels();

  // Other screens in between fill the atlas with glyphs of other sizes.
  title->gameObject()->SetActive(false);
  for (int size : {40, 90, 170, 230}) {
    Text* other = Words(c->gameObject(), "Other", ManyGlyphs(), size, {0, -300}, {1060, 1200});
    other->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    Draw();
    other->gameObject()->SetActive(false);
  }
  title->gameObject()->SetActive(true);
  EXPECT_TRUE(Draw().pixels() == first);
}

}  // namespace rendertest
