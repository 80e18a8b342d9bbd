/*
 * Tests the components that fit UI objects to their surroundings: particle renderers to the
 * sorting of their window, rectangles to a screen notch, and images to a gray look and back. Each
 * test builds its objects by hand and sets the component's fields, then steps frames where the
 * component does its work during a frame. What a component records, and when, decides the result
 * in the gray tests, so the order of adding, stepping and changing matters there. Notch height and
 * callback sit in one shared manager, and time scale and screen size are global too.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "ui/framework/UI_Gray.h"
#include "ui/framework/UI_GrayGroup.h"
#include "ui/framework/UI_NotchAdapter.h"
#include "ui/framework/UI_ParticleRenderOption.h"

namespace ui_test {
namespace {

using engine::GameObject;
using engine::ShaderKind;

class AdaptersTest : public UiTest {};

// Every renderer takes over the window's order n, which would lose their order among themselves.
// It survives as the fudge, at -0.1 per step: own orders 0, 1 and 2 become 0, -0.1 and -0.2.
TEST_F(AdaptersTest, ParticlesTakeTheirWindowsOrderAndKeepTheirOwnAsFudge) {
  TestPopup* w = Open();
  Step();
  const int n = OrderOf(w);
  GameObject* effect = GameObject::Create("effect", w->gameObject());
  effect->AddComponent<engine::ParticleSystem>();
  std::vector<engine::ParticleSystemRenderer*> renderers;
  for (int i = 0; i < 3; ++i) {
    // The first renderer sits on the effect object itself, the others on its children, so both
    // places are covered.
    GameObject* part = i == 0 ? effect : GameObject::Create("part" + std::to_string(i), effect);
    auto* r = part->AddComponent<engine::ParticleSystemRenderer>();
    r->sortingOrder = i;
    renderers.push_back(r);
  }
  renderers[2]->gameObject()->SetActive(false);  // inactive ones follow too
  effect->AddComponent<ZelmoCoreEx::UI_ParticleRenderOption>();
  Step();
  const float fudges[] = {0, -0.1f, -0.2f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(renderers[i]->sortingOrder, n) << i;
    EXPECT_EQ(renderers[i]->sortingLayerName, "PopupUI") << i;
    EXPECT_FLOAT_EQ(renderers[i]->sortingFudge, fudges[i]) << i;
  }
}

TEST_F(AdaptersTest, UnscaledParticleTimeRunsWhileTheGameIsPaused) {
  GameObject* effect = GameObject::Create("effect");
  auto* ps = effect->AddComponent<engine::ParticleSystem>();
  auto* renderer = effect->AddComponent<engine::ParticleSystemRenderer>();
  auto* feed = effect->AddComponent<ZelmoCoreEx::UI_ParticleRenderUVUnTimeScale>();
  feed->mPs_ = engine::Ref<engine::ParticleSystem>(ps);
  feed->mPropertyName_ = "_UnscaledTime";
  // With the scale at 0 scaled time stands still, so a value that still follows the real clock
  // must come from unscaled time.
  engine::Time::SetTimeScale(0);
  Step(3);
  const int id = engine::Shader::PropertyToID("_UnscaledTime");
  ASSERT_TRUE(renderer->floatProperties.count(id));
  // The value written in the last frame equals the clock as read now, not merely something close
  // to it.
  EXPECT_FLOAT_EQ(renderer->floatProperties[id], static_cast<float>(engine::Time::realtimeSinceStartup()));
  EXPECT_GT(renderer->floatProperties[id], 0);
  // The time scale is global and would stop animations in later tests.
  engine::Time::SetTimeScale(1);
}

TEST_F(AdaptersTest, NotchHeightIsAtLeastFourPercentOfTheScreen) {
  // The size is global; it is kept here and put back at the end.
  const int width = engine::Screen::width(), height = engine::Screen::height();
  engine::Screen::SetSize(600, 1000);
  GameObject* go = GameObject::CreateUI("canvas");
  auto* canvas = go->AddComponent<engine::Canvas>();
  Step();
  auto* manager = ZelmoCoreEx::UI_NotchAdapterManager::GetInstance();
  struct Case {
    float sdk;
    float expected;
  } cases[] = {{30, 40}, {100, 100}};
  for (const Case& c : cases) {
    manager->Init(canvas, c.sdk, [] { return true; });
    EXPECT_NEAR(manager->GetNotchAdaptValue(), c.expected, 0.01f) << c.sdk;
  }
  // Without a notch the height stays, the callback is kept.
  manager->Init(canvas, 300, [] { return false; });
  // The 300 passed in is ignored: 100 is what the last case above left behind.
  EXPECT_NEAR(manager->GetNotchAdaptValue(), 100, 0.01f);
  EXPECT_FALSE(manager->IsNotchEnable());
  engine::Screen::SetSize(width, height);
}

TEST_F(AdaptersTest, NotchAdaptersLogAndStayPutWithoutACallback) {
  ZelmoCoreEx::UI_NotchAdapterManager::GetInstance()->SetNotchAdaptValue(50);
  GameObject* panel = GameObject::CreateUI("panel");
  panel->rectTransform()->SetSizeDelta({200, 300});
  auto* adapter = panel->AddComponent<ZelmoCoreEx::UI_NotchAdapter>();
  adapter->mAdaptDatas_.push_back({engine::Ref<engine::RectTransform>(panel->rectTransform()),
                                   ZelmoCoreEx::UI_NotchAdapter::AdapterType::eSizeDeltaY_Minus_AdaptY});
  // Cleared so that the count of one belongs to this adapter alone.
  app().log().Clear();
  Step();
  EXPECT_EQ(app().log().Count("UI_NotchAdapterManager Not Set The CheckNotchCallBack!"), 1);
  // Without a callback there is no answer about a notch, so the panel is not shortened by 50 and
  // keeps its height of 300.
  EXPECT_EQ(panel->rectTransform()->sizeDelta().y, 300);

  // With a notch each kind moves its rectangle once by the height.
  ZelmoCoreEx::UI_NotchAdapterManager::GetInstance()->SetCheckNotchCallBack([] { return true; });
  using Type = ZelmoCoreEx::UI_NotchAdapter::AdapterType;
  GameObject* a = GameObject::CreateUI("a");
  GameObject* b = GameObject::CreateUI("b");
  // The starting height of 10 tells the set kind apart from an adding one: setting gives 50,
  // adding would give 60.
  b->rectTransform()->SetSizeDelta({10, 10});
  auto* both = a->AddComponent<ZelmoCoreEx::UI_NotchAdapter>();
  // The middle entry has no rectangle. It must be passed over without keeping the entry after it
  // from being applied.
  both->mAdaptDatas_ = {{engine::Ref<engine::RectTransform>(a->rectTransform()), Type::ePosY_Minus_AdaptY},
                        {{}, Type::eSizeDeltaY_Set_AdaptY},
                        {engine::Ref<engine::RectTransform>(b->rectTransform()), Type::eSizeDeltaY_Set_AdaptY}};
  // Two frames, yet a has moved by 50 and not by 100: the adaptation is done once.
  Step(2);
  EXPECT_EQ(a->rectTransform()->localPosition().y, -50);
  EXPECT_EQ(b->rectTransform()->sizeDelta().y, 50);
  both->DoAdapterLogic(true);  // the editor's preview height
  // The direct call moves it again from where it stands. -50 - 60 = -110, so the preview height is
  // 60 and not the manager's 50.
  EXPECT_EQ(a->rectTransform()->localPosition().y, -110);
}

TEST_F(AdaptersTest, GrayImageRemembersItsMaterialFromTheTemplate) {
  auto own = std::make_shared<engine::Material>(ShaderKind::Additive, "glow");
  // The image gets its material before the gray component is added, so the material is already
  // there to be remembered.
  engine::Templates::Register("ui_test/GrayIcon", [own](GameObject& root) {
    root.AddComponent<engine::Image>()->SetMaterial(own);
    root.AddComponent<ZelmoCoreEx::UI_Gray>();
  }, true);
  GameObject* icon = engine::Templates::Instantiate("ui_test/GrayIcon");
  ASSERT_NE(icon, nullptr);
  auto* gray = icon->GetComponent<ZelmoCoreEx::UI_Gray>();
  auto* image = icon->GetComponent<engine::Image>();
  gray->SetGray(true, false);
  EXPECT_EQ(image->material()->shader(), ShaderKind::Gray);
  gray->SetGray(false, true);
  // Pointers are compared: the very same material object comes back, not an equal copy.
  EXPECT_EQ(image->material(), own);
}

TEST_F(AdaptersTest, GrayRequestedBeforeTheImageWaitsForTheFirstFrame) {
  GameObject* icon = GameObject::CreateUI("icon");
  auto* gray = icon->AddComponent<ZelmoCoreEx::UI_Gray>();
  // There is no image to change yet, so the request is only noted in mGrayTag.
  gray->SetGray(true, false);
  EXPECT_TRUE(gray->mGrayTag);
  auto* image = icon->AddComponent<engine::Image>();
  Step();
  // The first frame finds the image, applies the gray and clears the note, so the request is not
  // pending any more.
  EXPECT_FALSE(gray->mGrayTag);
  EXPECT_EQ(image->material()->shader(), ShaderKind::Gray);
}

TEST_F(AdaptersTest, GrayGroupRestoresTheMaterialsItRecorded) {
  auto first = std::make_shared<engine::Material>(ShaderKind::Additive, "first");
  GameObject* root = GameObject::CreateUI("group");
  auto* a = GameObject::CreateUI("a", root)->AddComponent<engine::Image>();
  auto* b = GameObject::CreateUI("b", root)->AddComponent<engine::Image>();
  a->SetMaterial(first);
  auto* group = root->AddComponent<ZelmoCoreEx::UI_GrayGroup>();
  // Only a is listed when the first frame makes the record; b joins later.
  group->mImageList_ = {engine::Ref<engine::Image>(a)};
  Step();  // records a's material
  auto later = std::make_shared<engine::Material>(ShaderKind::Default, "later");
  a->SetMaterial(later);  // changed after the record: not what comes back
  group->mImageList_.push_back(engine::Ref<engine::Image>(b));
  // b was not part of the record, so the material it has when the group turns gray is the one
  // expected back.
  const auto bBefore = b->material();
  group->SetGray(true);
  EXPECT_EQ(a->material()->shader(), ShaderKind::Gray);
  EXPECT_EQ(b->material()->shader(), ShaderKind::Gray);
  b->SetMaterial(std::make_shared<engine::Material>(ShaderKind::Additive, "while gray"));  // lost
  group->SetGray(false);
  // The record made on the first frame wins over the material set after it.
  EXPECT_EQ(a->material(), first);
  EXPECT_EQ(b->material(), bBefore);
}

}  // namespace
}  // namespace ui_test
