/*
 * Checks text from font bytes up to the finished mesh: reading a face, decoding UTF-8, measuring,
 * wrapping, fitting, colouring and aligning. The font and decoder tests need no app, while the
 * layout tests put labels on a canvas of the UiTest fixture. Preferred sizes can be asked for
 * directly, but the lines and the font size used are read from the cached generator after GetMesh
 * has laid the text out. After changing a property, call GetMesh again before reading them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "UiTestSupport.h"
#include "engine/input/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/text/TrueTypeFont.h"

namespace uitest {

namespace {
// The box is the label's size in canvas units. Tests make it too narrow or too low on purpose to
// force wrapping, truncation or shrinking.
Text* MakeText(GameObject* parent, const std::string& s, int size, Vector2 box) {
  GameObject* go = GameObject::CreateUI("Label", parent);
  go->rectTransform()->SetSizeDelta(box);
  auto* t = go->AddComponent<Text>();
  t->SetFontSize(size);
  t->SetText(s);
  return t;
}
}  // namespace

TEST(FontTest, DefaultFaceComesFromTheFontFile) {
  auto font = Font::Default();
  // Stops the test here, since the checks below are about a face read from a file and not the
  // built-in one.
  ASSERT_FALSE(font->builtIn()) << "fonts-dejavu-core must be installed";
  // Design metrics, linear in the size: twice the size, twice the advance.
  EXPECT_FLOAT_EQ(font->Advance('W', 40), 2 * font->Advance('W', 20));
  EXPECT_GT(font->Advance('W', 40), font->Advance('i', 40));
  EXPECT_GT(font->Ascent(40), font->Descent(40));
  EXPECT_TRUE(font->HasCharacter('A'));
}

TEST(FontTest, BrokenFontBytesGiveAnInvalidFontNotACrash) {
  // The last case gives its length, 8, because its literal contains zero bytes and would otherwise
  // end at the first. It has a plausible start followed by filler, so it can get further into the
  // reader than plain text does.
  for (std::string bytes : {std::string(), std::string("not a font at all"), std::string(400, '\xff'),
                            std::string("\x00\x01\x00\x00\x00\x09\x00\x00", 8) + std::string(64, '\x7f')}) {
    auto f = TrueTypeFont::FromBytes(bytes);
    EXPECT_FALSE(f->valid());
    // An invalid font still answers: index 0 for a character and false for an outline.
    EXPECT_EQ(f->GlyphIndex('A'), 0);
    std::vector<TrueTypeFont::Contour> contours;
    EXPECT_FALSE(f->GlyphOutline(3, contours));
  }
}

TEST(FontTest, TruncatedFontFileStillAnswersSafely) {
  auto whole = TrueTypeFont::FromFile(Font::Default()->path());
  ASSERT_TRUE(whole && whole->valid());
  std::ifstream in(Font::Default()->path(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Keeps the first third of a real font, so whatever offsets survive in it may point past the
  // end.
  auto cut = TrueTypeFont::FromBytes(bytes.substr(0, bytes.size() / 3));
  // Whatever it decides, asking for glyphs must stay inside the bytes (ASan watches).
  std::vector<TrueTypeFont::Contour> contours;
  for (uint32_t c : {uint32_t('A'), uint32_t('g'), uint32_t(0x4E2D)}) cut->GlyphOutline(cut->GlyphIndex(c), contours);
  // Nothing is asserted about the glyphs. Getting this far without a crash or a sanitizer report
  // is the result.
  SUCCEED();
}

TEST(TextGeneratorTest, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("A\xc3\xa9\xe4\xb8\xad"), (std::vector<uint32_t>{'A', 0xE9, 0x4E2D}));
  // The literal is split because "\xffa" would be read as one hex escape that swallows the letter.
  EXPECT_EQ(DecodeUtf8("\xff" "a"), (std::vector<uint32_t>{0xFFFD, 'a'}));
  // A sequence cut off after two of its three bytes gives one replacement character, not one per
  // byte.
  EXPECT_EQ(DecodeUtf8("a\xe4\xb8"), (std::vector<uint32_t>{'a', 0xFFFD}));
}

TEST_F(UiTest, PreferredSizeIsTheSameAtEveryScreenSize) {
  Canvas* c = MakeCanvas("Root");
  Text* t = MakeText(c->gameObject(), "Level 12 complete", 48, {300, 100});
  float headlessWidth = t->preferredWidth(), headlessHeight = t->preferredHeight();
  // The preferred width is that of the unwrapped text, so the box of 300 does not limit it.
  EXPECT_GT(headlessWidth, 300) << "longer than the box";
  // The window's size differs (540 x 960 by default): canvas units do not.
  Screen::SetSize(540, 960);
  // Runs a frame at the new screen size before measuring again. At half the reference size, a
  // width measured in pixels would come out different.
  app().Step();
  EXPECT_FLOAT_EQ(t->preferredWidth(), headlessWidth);
  EXPECT_FLOAT_EQ(t->preferredHeight(), headlessHeight);
}

TEST_F(UiTest, WrappingMakesMoreLinesAndTruncationDropsTheOverflow) {
  Canvas* c = MakeCanvas("Root");
  Text* t = MakeText(c->gameObject(), "one two three four five six", 40, {220, 400});
  float oneLine = t->preferredWidth();
  float tall = t->preferredHeight();
  // More than two line heights, with one unit of slack, means that the text took at least two
  // lines.
  EXPECT_GT(tall, 2 * Font::Default()->LineHeight(40) - 1) << "wraps at 220 units";
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  // Wrapping affects the preferred height but not the preferred width.
  EXPECT_FLOAT_EQ(t->preferredWidth(), oneLine);
  EXPECT_LT(t->preferredHeight(), tall);
  t->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
  t->rectTransform()->SetSizeDelta({220, 60});  // room for one line only
  // Lays the text out for the new box, since the line count below comes from the generator's last
  // run.
  t->GetMesh();
  EXPECT_EQ(t->cachedTextGenerator().lines().size(), 1u);
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  t->GetMesh();
  EXPECT_GT(t->cachedTextGenerator().lines().size(), 1u);
}

TEST_F(UiTest, BestFitShrinksTheSizeUntilTheTextFits) {
  Canvas* c = MakeCanvas("Root");
  Text* t = MakeText(c->gameObject(), "A fairly long caption", 60, {200, 60});
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMinSize(10);
  t->SetResizeTextMaxSize(60);
  t->GetMesh();
  float used = t->cachedTextGenerator().fontSizeUsed();
  // The caption is too big for 200 x 60 at size 60, so the size must drop, but not below the
  // minimum of 10.
  EXPECT_LT(used, 60);
  EXPECT_GE(used, 10);
}

TEST_F(UiTest, RichTextTagsAreNotDrawnButTheirColoursAre) {
  Canvas* c = MakeCanvas("Root");
  Text* plain = MakeText(c->gameObject(), "Win 5", 40, {400, 80});
  Text* rich = MakeText(c->gameObject(), "Win <color=#ff0000>5</color>", 40, {400, 80});
  EXPECT_FLOAT_EQ(rich->preferredWidth(), plain->preferredWidth());
  const UiMesh& m = rich->GetMesh();
  // Four vertices to a quad: the blank draws none and the tags add none, so "Win 5" gives 4 x 4 =
  // 16.
  ASSERT_EQ(m.vertices.size(), 16u) << "four glyph quads: W, i, n, 5";
  // Vertices follow the text's order, so the last belongs to the red 5 and the first to the white
  // W.
  EXPECT_EQ(m.vertices.back().color, Color32(255, 0, 0));
  EXPECT_EQ(m.vertices.front().color, Color32(255, 255, 255));
  rich->SetSupportRichText(false);
  // With rich text off the tags count as ordinary characters and widen the line.
  EXPECT_GT(rich->preferredWidth(), plain->preferredWidth());
}

// A bold text's glyphs sit in its face's atlas; when that atlas changes (it
// grew for new glyphs) the mesh must be rebuilt, or it samples old places.
TEST_F(UiTest, BoldTextRebuildsWhenItsAtlasChanges) {
  struct Case {
    const char* name;
    FontStyle style;
    std::shared_ptr<Font> font;
  };
  // Two ways to bold glyphs: a bold style with no font named, and the bold face itself at normal
  // style. In the first, the atlas to watch is not that of a font the text was given.
  const Case cases[] = {{"bold style", FontStyle::Bold, nullptr}, {"bold face", FontStyle::Normal, Font::DefaultBold()}};
  Canvas* c = MakeCanvas("Root");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto make = [&] {
      Text* t = MakeText(c->gameObject(), "Bold 42", 40, {400, 80});
      t->SetFontStyle(k.style);
      t->SetFont(k.font);
      return t;
    };
    // Copies the coordinates out, because GetMesh returns a reference whose contents change when
    // the mesh is rebuilt.
    auto uvs = [](const UiMesh& m) {
      std::vector<Vector2> out;
      for (const auto& v : m.vertices) out.push_back(v.uv0);
      return out;
    };
    Text* text = make();
    const std::vector<Vector2> before = uvs(text->GetMesh());
    ASSERT_FALSE(before.empty());
    // New glyphs in the bold face until its atlas moves.
    auto bold = Font::DefaultBold();
    // Read after the first mesh is built, so that only a later change of the atlas counts.
    const uint64_t version = bold->atlasVersion();
    // Asks for printable ASCII at the large size of 400 to fill the atlas, and stops as soon as
    // its version changes.
    for (uint32_t cp = 0x21; cp < 0x7f && bold->atlasVersion() == version; ++cp) bold->RequestGlyph(cp, 400);
    ASSERT_NE(bold->atlasVersion(), version);
    // A text made after the change shows where the glyphs are now, and the old text must come to
    // match it.
    const std::vector<Vector2> fresh = uvs(make()->GetMesh());
    // Without this check the next one could pass on a stale mesh, if the glyphs had not moved.
    EXPECT_NE(fresh, before) << "the atlas change moved the glyphs";
    EXPECT_EQ(uvs(text->GetMesh()), fresh);
  }
}

TEST_F(UiTest, AlignmentPlacesTheLineInsideTheRect) {
  Canvas* c = MakeCanvas("Root");
  Text* t = MakeText(c->gameObject(), "Hi", 40, {400, 100});
  auto xRange = [&] {
    const UiMesh& m = t->GetMesh();
    // The starting values lie far outside the box, so the first vertex replaces both. An empty
    // mesh would leave them and fail the checks.
    float lo = 1e9f, hi = -1e9f;
    for (auto& v : m.vertices) {
      lo = std::min(lo, v.position.x);
      hi = std::max(hi, v.position.x);
    }
    return std::pair{lo, hi};
  };
  t->SetAlignment(TextAnchor::MiddleLeft);
  auto left = xRange();
  // The box is 400 wide around x = 0, so its edges are at -200 and 200. The tolerance of 6 allows
  // for the space beside a glyph.
  EXPECT_NEAR(left.first, -200, 6);
  t->SetAlignment(TextAnchor::MiddleRight);
  auto right = xRange();
  EXPECT_NEAR(right.second, 200, 6);
  t->SetAlignment(TextAnchor::MiddleCenter);
  auto mid = xRange();
  // The sum of both ends is twice the offset of the line's centre, so 6 here allows the centre to
  // be 3 units off.
  EXPECT_NEAR(mid.first + mid.second, 0, 6);
}

}  // namespace uitest
