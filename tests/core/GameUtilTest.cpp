/*
 * Exercises the static helpers of GameUtil. Those that work on text, stacks and enum names need no
 * engine and run as plain tests. The ones that touch services, animations, particles or the log
 * run in a fixture that brings up a headless engine, where time moves when the test calls RunFor
 * or Step. The installed services are shared by the whole process, so the fixture saves them
 * before a test and puts them back after it. Conversion failures are printed rather than thrown,
 * which is why several tests capture standard output.
 */
#include "core/util/GameUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <stack>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/text/Localization.h"

using ScriptsCode::Common::GameUtil;
using engine::GameObject;

namespace {

// The gaps matter: 6 and eFullWaterColor_2 are left undeclared so that the parse test has a number
// and a name that match nothing.
enum class DailyQuestType { eNone = 0, eWinLevel = 1, eFullWaterColor_1 = 5, eFullWaterColor_3 = 7 };
ENGINE_ENUM_NAMES(DailyQuestType, {DailyQuestType::eNone, "eNone"}, {DailyQuestType::eWinLevel, "eWinLevel"},
                  {DailyQuestType::eFullWaterColor_1, "eFullWaterColor_1"},
                  {DailyQuestType::eFullWaterColor_3, "eFullWaterColor_3"})

TEST(GameUtilTest, CompareVersions) {
  // Parts compare as numbers, so 1.0.2 is below 1.0.10 although "2" sorts after "10" as text. A
  // missing part counts as zero, which makes 1.0 equal 1.0.0, and blanks or a plus sign around a
  // part are accepted.
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {{"1.0.3", "1.0.3", 0}, {"1.0.2", "1.0.10", -1}, {"2", "1.9.9", 1},
               {"1.0", "1.0.0", 0},   {"1.0.5", "1.0.3", 1},   {" 1 .+2", "1.2", 0}};
  for (const auto& c : cases) EXPECT_EQ(GameUtil::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  EXPECT_THROW(GameUtil::CompareVersions("1..2", "1.0.2"), std::invalid_argument);
  EXPECT_THROW(GameUtil::CompareVersions("1.0.3", "1.0.x"), std::invalid_argument);
  EXPECT_THROW(GameUtil::CompareVersions("", "1"), std::invalid_argument);
  // 99999999999 does not fit a 32-bit int. The overflow has its own exception type, which does not
  // derive from std::invalid_argument, so a handler for the malformed cases above would not catch
  // it.
  EXPECT_THROW(GameUtil::CompareVersions("1.99999999999", "1"), std::overflow_error);
}

TEST(GameUtilTest, ArraysFromText) {
  // With both flags on, the empty piece between 2 and 3 disappears. With both off, as in the
  // string case below, the blank before b and the empty piece survive.
  EXPECT_EQ(GameUtil::ConvertToArray<int>(" 1, 2,,3", ',', true, true), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(GameUtil::ConvertToArray<int>(" 1, 2,3 ", ',', true, false), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(GameUtil::ConvertToArray<std::string>("a, b,,c", ',', false, false),
            (std::vector<std::string>{"a", " b", "", "c"}));
  // Both expected values are exact in binary, so comparing the vectors with plain equality is
  // sound.
  EXPECT_EQ(GameUtil::ConvertToArray<double>("0.5;-2e1", ';', true, true), (std::vector<double>{0.5, -20}));
  EXPECT_EQ(GameUtil::ConvertToArray<bool>("true|FALSE", '|', true, true), (std::vector<bool>{true, false}));
  EXPECT_TRUE(GameUtil::ConvertToArray<int>("   ", ',', true, true).empty());

  ::testing::internal::CaptureStdout();
  // One bad element discards the whole result: the answer is empty, not {1, 3}.
  EXPECT_TRUE(GameUtil::ConvertToArray<int>("1,a,3", ',', true, true).empty());
  // The element type float is rejected even for valid text, while double is converted above.
  EXPECT_TRUE(GameUtil::ConvertToArray<float>("1", ',', true, true).empty());
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("转换失败：Input string was not in a correct format."), std::string::npos) << printed;
  EXPECT_NE(printed.find("转换失败：不支持的类型转换：float"), std::string::npos) << printed;
}

TEST(GameUtilTest, ListsFromText) {
  EXPECT_TRUE(GameUtil::ConvertToList<int>("").empty());
  EXPECT_EQ(GameUtil::ConvertToList<int>("4, 5"), (std::vector<int>{4, 5}));
  // Empty pieces are dropped here, but the blank in front of b is kept.
  EXPECT_EQ(GameUtil::ConvertToList<std::string>("a, b,,"), (std::vector<std::string>{"a", " b"}));
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(GameUtil::ConvertToList<int>(" ").empty());  // white space is not empty here
  const std::string printed = ::testing::internal::GetCapturedStdout();
  // Empty input and failed input both give an empty list, so the printed message is what tells
  // them apart.
  EXPECT_NE(printed.find("转换过程中发生错误："), std::string::npos) << printed;
}

// The last element of the vector ends up on top, the reverse of the order in which TopFirst
// reports.
std::stack<int> StackOf(std::vector<int> bottomFirst) {
  std::stack<int> s;
  for (int v : bottomFirst) s.push(v);
  return s;
}
// Takes the stack by value because reading a std::stack means popping it; the caller's stack stays
// intact.
std::vector<int> TopFirst(std::stack<int> s) {
  std::vector<int> out;
  for (; !s.empty(); s.pop()) out.push_back(s.top());
  return out;
}

TEST(GameUtilTest, StackRemovals) {
  auto s = StackOf({1, 2, 3, 4, 5});  // top 5
  // Removal must not reverse the survivors: 5 4 3 2 1 from the top becomes 5 3 1.
  GameUtil::RemoveAll(s, [](int v) { return v % 2 == 0; });
  EXPECT_EQ(TopFirst(s), (std::vector<int>{5, 3, 1}));
  // The cast gives the template its element type, which a bare nullptr could not.
  EXPECT_THROW(GameUtil::RemoveAll(static_cast<std::stack<int>*>(nullptr), [](int) { return true; }), std::invalid_argument);
  try {
    // An empty std::function has to be refused up front. Calling it would throw
    // std::bad_function_call, which the handler below does not catch.
    GameUtil::RemoveAll(s, std::function<bool(const int&)>());
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'match'"), std::string::npos);
  }

  auto t = StackOf({2, 7, 4, 7, 9});
  ::testing::internal::CaptureStdout();
  // The search goes from the top down. From 9 7 4 7 2 the upper 7 goes, leaving 9 4 7 2; taking
  // the deeper one would leave 9 7 4 2.
  EXPECT_TRUE(GameUtil::RemoveFirst(t, [](int v) { return v == 7; }));
  EXPECT_FALSE(GameUtil::RemoveFirst(t, [](int v) { return v == 8; }));
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(TopFirst(t), (std::vector<int>{9, 4, 7, 2}));
  // Comparing the whole output also shows that the failed search for 8 printed nothing.
  EXPECT_EQ(printed, "找到并删除：7\n");
  std::stack<int> empty;
  EXPECT_FALSE(GameUtil::RemoveFirst(empty, [](int) { return true; }));
}

TEST(GameUtilTest, LenientEnumParse) {
  const auto def = DailyQuestType::eNone;
  EXPECT_EQ(GameUtil::StringToEnum("efullwatercolor_3", true, def), DailyQuestType::eFullWaterColor_3);
  EXPECT_EQ(GameUtil::StringToEnum("efullwatercolor_3", false, def), def);
  EXPECT_EQ(GameUtil::StringToEnum("eFullWaterColor_2", true, def), def);
  EXPECT_EQ(GameUtil::StringToEnum("5", true, def), DailyQuestType::eFullWaterColor_1);
  EXPECT_EQ(GameUtil::StringToEnum("6", true, def), def);  // a number with no declared value
  // The default is eWinLevel here, so an answer of zero could not pass for the default by
  // accident.
  EXPECT_EQ(GameUtil::StringToEnum("  ", true, DailyQuestType::eWinLevel), DailyQuestType::eWinLevel);
}

// Restoring in TearDown also covers a test that stops early on a failed assertion, so its services
// do not leak into the next test.
class GameUtilSceneTest : public ::testing::Test {
protected:
  void SetUp() override { saved = GameUtil::GetServices(); }
  void TearDown() override { GameUtil::SetServices(saved); }
  engine::testing::HeadlessApp app;
  GameUtil::Services saved;
};

TEST_F(GameUtilSceneTest, NoNetworkTips) {
  std::vector<std::string> toasts;
  // The callbacks capture this test's locals by reference. That lets the test flip connected after
  // installing them, but they must not be called once the body has returned.
  GameUtil::Services services;
  bool connected = true;
  services.isNetworkConnected = [&] { return connected; };
  services.noNetworkTerm = [] { return std::string("common_no_network"); };
  services.showToast = [&](const std::string& message, const std::string& key) { toasts.push_back(message + "|" + key); };
  GameUtil::SetServices(services);
  engine::Localization::LoadTable("en-US", R"({"common_no_network": "No network"})");
  engine::Localization::SetLanguage("English", "en-US");

  EXPECT_FALSE(GameUtil::TryShowNoNetworkTips());
  EXPECT_TRUE(toasts.empty());
  connected = false;
  EXPECT_TRUE(GameUtil::TryShowNoNetworkTips());
  // One entry proves that the connected call stayed silent, and that the toast receives both the
  // translated text and its key.
  EXPECT_EQ(toasts, (std::vector<std::string>{"No network|common_no_network"}));

  // Without the services (no SDK, no toast window) the network counts as up.
  GameUtil::SetServices({});
  EXPECT_TRUE(GameUtil::CheckIsNetworkStatus());
  EXPECT_FALSE(GameUtil::TryShowNoNetworkTips());
  // The table is reached through static calls and would otherwise outlive this test.
  engine::Localization::Clear();
}

// Moves x from 5 at time 0 to 10 at the clip's end. The start is not zero, so a sampled first
// frame can be recognised.
std::shared_ptr<engine::AnimationClip> MoveClip(const std::string& name, float length) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "m_LocalPosition.x", engine::AnimationCurve::Linear(0, 5, length, 10));
  return clip;
}

TEST_F(GameUtilSceneTest, ClipHelpers) {
  GameObject* window = engine::GameObject::Create("window");
  auto* animation = window->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->AddClip(MoveClip("UIopen", 0.5f), "UIopen");
  animation->AddClip(MoveClip("loop", 0.5f), "loop");
  animation->GetState("loop")->wrapMode = engine::WrapMode::Loop;

  EXPECT_FLOAT_EQ(GameUtil::GetClipLength(*animation, "UIopen"), 0.5f);
  EXPECT_EQ(GameUtil::GetClipLength(*animation, ""), 0);
  EXPECT_EQ(GameUtil::GetClipLength(*animation, "missing"), 0);

  // The first frame is applied at once, without stepping the app, and the clip is not left
  // playing.
  GameUtil::RestartAnimationToFirstFrame(*animation, "UIopen");
  EXPECT_FLOAT_EQ(window->transform()->localPosition().x, 5);
  EXPECT_FALSE(animation->IsPlaying("UIopen"));

  int opened = 0, looped = 0;
  GameUtil::PlayInAnimation(*animation, [&] { ++opened; });
  // 0.3 s is inside the 0.5 s clip; the next run brings the total to 0.8 s, past its end.
  app.RunFor(0.3);
  EXPECT_EQ(opened, 0);
  app.RunFor(0.5);
  EXPECT_EQ(opened, 1);

  GameUtil::PlayAnimation(*animation, "loop", [&] { ++looped; });
  app.RunFor(2);
  EXPECT_EQ(looped, 0);  // a looping clip never calls back
}

TEST_F(GameUtilSceneTest, ADestroyedAnimationDropsTheCallbackAndReportsIt) {
  GameObject* window = engine::GameObject::Create("window");
  auto* animation = window->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->AddClip(MoveClip("UIcolse", 1), "UIcolse");
  int closed = 0;
  GameUtil::PlayOutAnimation(*animation, [&] { ++closed; });
  app.Step();
  engine::GameObject::Destroy(window);
  // Two seconds outlast the one-second clip, so a callback still waiting for its end would have
  // fired by now.
  app.RunFor(2);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(app.log().Errors().empty());
}

TEST_F(GameUtilSceneTest, ParticleColours) {
  GameObject* root = engine::GameObject::Create("fx");
  auto* top = root->AddComponent<engine::ParticleSystem>();
  auto* child = engine::GameObject::Create("spark", root)->AddComponent<engine::ParticleSystem>();
  const engine::Color red(1, 0, 0, 1);
  // Only the top system is passed in, yet the one on the child object must change too.
  GameUtil::SetParticleSystemColor(top, red);
  EXPECT_EQ(top->main.startColor.color, red);
  EXPECT_EQ(child->main.startColor.color, red);
  GameUtil::SetParticleSystemColor(nullptr, red);
  EXPECT_TRUE(app.log().Contains("SetParticleSystemColor: particleSystem is null"));
}

}  // namespace
