#pragma once
// A headless app with the UI and renderer in its loop, plus builders for
// flat-coloured rects and a software target to look at the pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace rendertest {

using namespace engine;

class RenderTest : public ::testing::Test {
protected:
  RenderTest() {
    RegisterUiEngine();
    app_ = std::make_unique<engine::testing::HeadlessApp>();
    app_->Boot();
  }
  engine::testing::HeadlessApp& app() { return *app_; }

  static Camera* MakeCamera(Color background = Color::black()) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->SetBackgroundColor(background);
    return cam;
  }

  static Canvas* MakeCanvas(const std::string& name, int order = 0) {
    GameObject* go = GameObject::CreateUI(name);
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    auto* s = go->AddComponent<CanvasScaler>();
    s->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    s->SetReferenceResolution({1080, 1920});
    go->AddComponent<GraphicRaycaster>();
    return c;
  }

  static Image* Box(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color color) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->SetAnchoredPosition(centre);
    go->rectTransform()->SetSizeDelta(size);
    auto* img = go->AddComponent<Image>();
    img->SetColor(color);
    return img;
  }

  // The frame as drawn now.
  SoftwareRenderTarget& Draw() {
    Screenshot::RenderTo(target_);
    return target_;
  }
  // A pixel at a canvas point (x, y from the screen centre; 1080 x 1920 screen).
  Color32 PixelAt(float x, float y) { return target_.PixelAt(static_cast<int>(540 + x), static_cast<int>(960 + y)); }

private:
  std::unique_ptr<engine::testing::HeadlessApp> app_;
  SoftwareRenderTarget target_;
};

inline bool Near(Color32 a, Color32 b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace rendertest
