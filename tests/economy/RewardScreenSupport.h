/*
 * Boots the app into an empty scene and builds the screen in the fixture's constructor, so a
 * derived test starts with everything wired. CoinUIComponent gets the text to write to,
 * FlyAnimator gets its end points, curves and icon template, and Shown reads the count back from
 * that text. Registrations come before the boot and the wiring comes before the first frame.
 */
#pragma once
// A small test screen: a canvas with a coin counter and a coin flyer whose
// icons fly from the middle of the screen to the counter.
#include "EconomyTestSupport.h"
#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/FlyAnimator.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "runtime/assets/GameResourceManager.h"
#include "ui/framework/UI_Manager.h"

namespace economytest {

class RewardScreenFixture : public EconomyFixture {
protected:
  RewardScreenFixture() {
    Zelmo::EconomyTemplates::Register();
    // Boot starts this scene by name, so it has to be registered first; the empty loader leaves
    // the scene bare for the objects built below.
    engine::SceneManager::Register("EconomyTest", [](engine::Scene&) {});
    ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
    app.Boot("EconomyTest");
    GameResourceManager::I()->Initialize();
    screen = engine::GameObject::CreateUI("TestScreen");
    screen->rectTransform()->SetSizeDelta({1080, 1920});
    screen->AddComponent<engine::Canvas>();

    auto* counterGo = engine::GameObject::CreateUI("Coin", screen);
    counterGo->rectTransform()->SetAnchoredPosition({300, 800});
    auto* textGo = engine::GameObject::CreateUI("Number", counterGo);
    text = textGo->AddComponent<engine::Text>();
    counter = counterGo->AddComponent<Zelmo::CoinUIComponent>();
    counter->coinNumberText = text;

    auto* flyGo = engine::GameObject::CreateUI("CoinFly", screen);
    auto* start = engine::GameObject::CreateUI("Start", screen);
    fly = flyGo->AddComponent<Zelmo::FlyAnimator>();
    fly->targetObject = screen->rectTransform();
    fly->iconStart = start->rectTransform();
    fly->iconFinish = counterGo->rectTransform();
    fly->positionAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    fly->scaleAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    icon = engine::Templates::Instantiate(Zelmo::EconomyTemplates::kFlyItemPath, flyGo);
    // The instance serves only as the template for flying icons, so it is switched off before the
    // first frame.
    icon->SetActive(false);
    fly->itemTemplate = icon;
    // Runs one frame only after each reference is set, so components doing their first work here
    // already find the text, curves and template.
    app.Step();
  }

  // std::stoi throws when the text does not start with a number and stops at the first other
  // character: "1,200" would read as 1.
  int Shown() const { return std::stoi(text->text()); }

  engine::GameObject* screen = nullptr;
  engine::GameObject* icon = nullptr;
  engine::Text* text = nullptr;
  Zelmo::CoinUIComponent* counter = nullptr;
  Zelmo::FlyAnimator* fly = nullptr;
};

}  // namespace economytest
