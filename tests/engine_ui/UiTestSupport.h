#pragma once
// A headless app with the UI in its frame loop, and builders for the small
// screens the tests tap on. Canvases use a 1080 x 1920 reference on the
// default 1080 x 1920 screen, so canvas units are pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace uitest {

using namespace engine;

// Counts the pointer events it gets.
struct EventLog : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  void Note(const char* what) {
    if (journal) journal->push_back(tag + "." + what);
  }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
};

class UiTest : public ::testing::Test {
protected:
  UiTest() {
    RegisterUiEngine();
    app_ = std::make_unique<engine::testing::HeadlessApp>();
    app_->Boot();
  }

  engine::testing::HeadlessApp& app() { return *app_; }

  static Canvas* MakeCanvas(const std::string& name, int order = 0) {
    GameObject* go = GameObject::CreateUI(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    go->AddComponent<GraphicRaycaster>();
    return canvas;
  }

  // A rect centred on (x, y) from the parent's centre.
  static GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = go->rectTransform();
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    return go;
  }

  static Image* MakeImage(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    return MakeRect(parent, name, centre, size)->AddComponent<Image>();
  }

  static Button* MakeButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, int* clicks) {
    GameObject* go = MakeRect(parent, name, centre, size);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    if (clicks) b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }

  // Screen point of a canvas point (x, y from the screen centre).
  static Vector2 At(float x, float y) { return {540 + x, 960 + y}; }

private:
  std::unique_ptr<engine::testing::HeadlessApp> app_;
};

}  // namespace uitest
