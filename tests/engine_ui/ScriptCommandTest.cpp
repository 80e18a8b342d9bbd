/*
 * Runs short text scripts against a headless UI app and checks what they did to the screen and
 * which error they gave. A test builds its canvases and widgets, passes the script to RunScript,
 * then reads the exit code, the error text and the state left in the objects. In these tests 0
 * means success, 1 a command that failed while running and 2 a text that did not parse. Tests of
 * syntax alone call Script::Parse, so no command runs. The fixture is built anew for each test,
 * while several scripts in one test share an app and what earlier ones left in it.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/script/Script.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace uitest {

namespace {

// Parses the whole text before running any of it, so a bad last line stops the first line from
// taking effect. Code 2 keeps a parse error apart from the 1 that tests expect of a command
// failing at run time.
Script::RunResult RunScript(engine::testing::HeadlessApp& app, const std::string& text) {
  auto parsed = Script::Parse(text);
  if (!parsed.error.empty()) return {2, parsed.error};
  ScriptContext ctx(app.frameStep());
  return Script::Run(parsed.lines, ctx);
}

// Notes whether Escape went down on any frame it saw.
struct BackWatcher : Component {
  // Belongs to the test and is dereferenced without a null check, so set it before any frame in
  // which Escape can go down.
  int* seen = nullptr;
  void Update() override {
    if (Input::BackKeyDown()) ++*seen;
  }
};

}  // namespace

TEST_F(UiTest, TapOnACoveredButtonFailsWithItsLineNumber) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  MakeButton(c->gameObject(), "Play", {0, 0}, {300, 120}, &clicks);
  // Sorting order 10 lies above Root's default 0, and the shade fills the 1080 x 1920 reference,
  // so it covers the button's centre.
  Canvas* popup = MakeCanvas("Popup", 10);
  MakeImage(popup->gameObject(), "Shade", {0, 0}, {1080, 1920});
  auto r = RunScript(app(), "# a popup hides the menu\nframes 1\ntap Root/Play\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("line 3:"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Popup/Shade"), std::string::npos) << "names what covers it: " << r.error;
  EXPECT_EQ(clicks, 0);
  // With the popup inactive the same tap succeeds, so the cover alone was what stopped it.
  popup->gameObject()->SetActive(false);
  r = RunScript(app(), "tap Root/Play\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(clicks, 1);
}

// tap-if taps only what a player could tap, and is no failure otherwise.
TEST_F(UiTest, TapIfTapsAnUncoveredButtonAndPassesOverAMissingOrCoveredOne) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  MakeButton(c->gameObject(), "Play", {0, 0}, {300, 120}, &clicks);
  // The missing path comes first, so the click also proves that the script went on after passing
  // it over.
  auto r = RunScript(app(), "tap-if Nowhere/Button\ntap-if Root/Play\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(clicks, 1);
  Canvas* popup = MakeCanvas("Popup", 10);
  MakeImage(popup->gameObject(), "Shade", {0, 0}, {1080, 1920});
  r = RunScript(app(), "frames 1\ntap-if Root/Play\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(clicks, 1) << "covered: not tapped";
  // Leniency covers the target, not the syntax: a tap-if without a path is still a bad line.
  EXPECT_FALSE(Script::Parse("tap-if\n").error.empty());
}

TEST_F(UiTest, TapOnAMissingObjectFails) {
  auto r = RunScript(app(), "tap Nowhere/Button\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("line 1: tap: no active object"), std::string::npos) << r.error;
}

TEST_F(UiTest, DragScrollsAList) {
  Canvas* c = MakeCanvas("Root");
  GameObject* view = MakeRect(c->gameObject(), "View", {0, 0}, {600, 600});
  view->AddComponent<Image>();
  auto* s = view->AddComponent<ScrollRect>();
  s->horizontal = false;
  // Without inertia the list does not glide on after the release, so its final place depends on
  // the drag alone.
  s->inertia = false;
  // The content is 1400 units taller than the view and centred, which leaves 700 of travel each
  // way. A drag of 400 stays short of the end, so the scroll limits do not alter the result.
  GameObject* content = MakeRect(view, "Content", {0, 0}, {600, 2000});
  s->SetContent(content->rectTransform());
  auto r = RunScript(app(), "drag Root/View 0 400 0.5\n");
  ASSERT_EQ(r.exitCode, 0) << r.error;
  // The list follows from where the drag began, one threshold past the press.
  float y = content->rectTransform()->anchoredPosition().y;
  // The threshold may cost less than 20 units: 400 dragged must leave y above 380 and at most 400.
  EXPECT_GT(y, 400 - 20);
  EXPECT_LE(y, 400);
}

TEST_F(UiTest, MalformedPointerCommandsFailAtParseTime) {
  // Each text lacks an argument or has one that cannot be used: a word for a number, an unknown
  // key, a negative timeout.
  for (const char* bad : {"tap\n", "drag Root/View 0 up 1\n", "drag Root/View 1 2\n", "key\n", "key hyperspace\n",
                          "screenshot\n", "expect-window\n", "expect-window A -1\n"}) {
    auto parsed = Script::Parse(bad);
    EXPECT_NE(parsed.error.find("line 1:"), std::string::npos) << bad;
  }
}

// Every number of a line is one whole word within its command's range; the
// rest is a bad line at parse time, never a throw or a wrapped count later.
TEST_F(UiTest, NumbersParseWholeAndWithinTheirCommandsRange) {
  // Built by count, because a "\0" literal taken as a C string would end at once and give an empty
  // string.
  const std::string nul(1, '\0');
  // The cases are std::string, not const char*, so the zero bytes inside them reach the parser. In
  // "wait 1", zero byte, "5", a parser that stopped at the zero would wrongly accept a wait of 1.
  for (const std::string& bad : std::vector<std::string>{
           "wait " + nul, "wait 1" + nul + "5", "wait 6e10", "wait 1e9", "wait 86400.5", "wait -1", "wait nan",
        "wait inf", "wait 1x", "wait +1", "wait 0x10", "frames 2147483648", "frames -1", "frames 1.5",
        "expect-log 6e10 text", "expect-log " + nul + " text", "expect-window A 6e10", "expect-window A " + nul,
        "drag Root/View 1e300 0 1", "drag Root/View 0 0 6e10", "drag Root/View " + nul + " 0 1",
        "set-uptime 2147484", "set-uptime -1", "set-uptime 1.5", "set-uptime " + nul}) {
    const auto parsed = Script::Parse(bad + "\n");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(parsed.error.rfind("line 1: ", 0), 0u) << "accepted: " << bad;
  }
  // The accepted side of the limits: 2147483647 is the largest 32-bit int, and 2147483 seconds is
  // 2147483000 ms, which still fits one, while 2147484 seconds would not.
  for (const char* good : {"wait 0", "wait 86400", "wait .5", "wait 1e3", "frames 2147483647", "expect-log 1.5 a b",
                           "expect-window A 86400", "drag Root/View -100000 100000 0", "set-uptime 0",
                           "set-uptime 2147483"}) {
    const auto parsed = Script::Parse(std::string(good) + "\n");
    EXPECT_TRUE(parsed.error.empty()) << good << ": " << parsed.error;
  }
}

TEST_F(UiTest, WaitRunsItsFramesAndSetUptimeMovesOnlyTheUptime) {
  const int before = Time::frameCount();
  const int64_t wall = Clock::UnixMilliseconds();
  auto r = RunScript(app(), "wait 0.5\nset-uptime 2147483\n");
  ASSERT_EQ(r.exitCode, 0) << r.error;
  // Half a second at 60 frames a second is 30 frames.
  EXPECT_EQ(Time::frameCount() - before, 30);
  EXPECT_EQ(Clock::UptimeMilliseconds(), 2147483000);
  // The wall clock gained the 500 ms of the wait and nothing from set-uptime.
  EXPECT_EQ(Clock::UnixMilliseconds(), wall + 500);
  r = RunScript(app(), "frames 6\n");
  // Six frames at 60 a second add 100 ms to 2147483000.
  EXPECT_EQ(Clock::UptimeMilliseconds(), 2147483100) << "the uptime runs on from where it was set";
}

TEST_F(UiTest, AScriptOfNothingButCommentsRunsNothing) {
  // Blank lines and indented comments leave no entry in lines, so running such a script would do
  // nothing.
  for (const char* text : {"", "\n\n", "# a comment\n   # another\n"}) {
    const auto parsed = Script::Parse(text);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.lines.empty());
  }
}

TEST_F(UiTest, TheTextAfterTheWordsKeepsItsBlanks) {
  ScriptLine line;
  // The quoted path is one word despite its blank. Blanks before the text and at its end are
  // dropped, while the two inside it stay.
  line.rest = "\"Content/Runner/InputField (Legacy)\"   two  words  ";
  EXPECT_EQ(line.TextAfter(1), "two  words");
  // Quotes around the text protect its outer blanks as well.
  line.rest = "Field \"  padded \"";
  EXPECT_EQ(line.TextAfter(1), "  padded ");
  // Skipping more words than there are gives an empty text, and skipping none gives the whole.
  line.rest = "Field";
  EXPECT_EQ(line.TextAfter(1), "");
  EXPECT_EQ(line.TextAfter(0), "Field");
}

// type focuses the field by a tap, clears it and types the rest of the line.
TEST_F(UiTest, TypeFillsAnInputFieldAsTypingWould) {
  Canvas* c = MakeCanvas("Root");
  GameObject* go = MakeRect(c->gameObject(), "Level Field", {0, 0}, {400, 100});
  go->AddComponent<Image>();
  auto* field = go->AddComponent<InputField>();
  field->SetTextWithoutNotify("12");
  std::vector<std::string> changes;
  field->onValueChanged.Add([&changes](const std::string& text) { changes.push_back(text); });
  auto r = RunScript(app(), "type \"Root/Level Field\" 3 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(field->text(), "3 1");
  EXPECT_TRUE(field->isFocused());
  // The old "12" is deleted one character at a time, giving "1" and then "", while the new text
  // arrives as a single change.
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "", "3 1"}));

  field->contentType = InputField::ContentType::IntegerNumber;
  r = RunScript(app(), "type \"Root/Level Field\" 4a2\n");
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(field->text(), "42") << "the field's own filter applies, as to a player";

  // This object exists and has an image, so the error must come from the missing field and not
  // from the lookup.
  MakeRect(c->gameObject(), "Label", {0, 300}, {400, 100})->AddComponent<Image>();
  r = RunScript(app(), "type Root/Label 5\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("has no input field"), std::string::npos) << r.error;
  EXPECT_FALSE(Script::Parse("type\n").error.empty());
}

// expect-text compares the whole label with the rest of the line.
TEST_F(UiTest, ExpectTextReadsTheLabelAsItStands) {
  Canvas* c = MakeCanvas("Root");
  GameObject* go = MakeRect(c->gameObject(), "Count", {0, 0}, {400, 100});
  go->AddComponent<Text>()->SetText("X1");
  MakeRect(c->gameObject(), "Blank", {0, 200}, {400, 100});
  EXPECT_EQ(RunScript(app(), "expect-text Root/Count X1\n").exitCode, 0);
  // "X" shows that a prefix is not enough. With no text after the path the line still parses, and
  // the label is compared with an empty string.
  for (const char* bad : {"expect-text Root/Count X2\n", "expect-text Root/Count X\n", "expect-text Root/Count\n"}) {
    auto r = RunScript(app(), bad);
    EXPECT_EQ(r.exitCode, 1) << bad;
    EXPECT_NE(r.error.find("reads \"X1\""), std::string::npos) << r.error;
  }
  go->GetComponent<Text>()->SetText("1 day  2 h");
  EXPECT_EQ(RunScript(app(), "expect-text Root/Count \"1 day  2 h\"\n").exitCode, 0) << "blanks kept";
  auto r = RunScript(app(), "expect-text Root/Blank X1\n");
  EXPECT_NE(r.error.find("has no text"), std::string::npos) << r.error;
  r = RunScript(app(), "expect-text Root/Nothing X1\n");
  EXPECT_NE(r.error.find("no active object"), std::string::npos) << r.error;
  EXPECT_FALSE(Script::Parse("expect-text\n").error.empty());
}

TEST_F(UiTest, KeyEscapeIsTheBackKeyForOneFrame) {
  int seen = 0;
  // The counter is set before the first Step, because Update writes through it.
  GameObject::Create("Watcher")->AddComponent<BackWatcher>()->seen = &seen;
  app().Step();
  auto r = RunScript(app(), "key escape\nframes 3\n");
  ASSERT_EQ(r.exitCode, 0) << r.error;
  // The watcher also updates in the frames after the key, so a key reported for longer than one
  // frame would count above 1.
  EXPECT_EQ(seen, 1);
}

TEST_F(UiTest, ExpectWindowWaitsForTheWindow) {
  // No such window ever appears, so the command gives up after 0.1 seconds instead of waiting for
  // good.
  auto r = RunScript(app(), "expect-window ShopUI 0.1\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("no window \"ShopUI\""), std::string::npos) << r.error;
  MakeCanvas("ShopUI");
  r = RunScript(app(), "expect-window ShopUI\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // The window manager may answer instead.
  SetWindowLookup([](const std::string& n) { return n == "Virtual"; });
  // No canvas has this name, so the answer must come from the lookup. A timeout of 0 still allows
  // one check.
  r = RunScript(app(), "expect-window Virtual 0\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // The lookup is set through a free function, not on the app, so it is cleared here to keep it
  // from reaching later tests.
  SetWindowLookup(nullptr);
}

}  // namespace uitest
