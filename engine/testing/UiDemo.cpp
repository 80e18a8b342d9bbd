/*
 * Builds one screen of the toolkit's widgets in code and offers it as a replay command.
 * BuildUiDemo adds a camera if there is none, then a root canvas, and hangs the widgets under it,
 * mostly through the shared demo builders. Siblings draw in the order they are made, so
 * backgrounds come before what lies on them. Values such as the fill amounts, the scroll offset
 * and the toggle state are fixed while building. The command looks for the atlas first and reports
 * its absence instead of building.
 */
#include "engine/testing/UiDemo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/object/RectTransform.h"
#include "engine/script/Script.h"
#include "engine/testing/DemoWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Makes a captioned button whose background image is also its target graphic. The caption is a
// child as large as the button, raised by 4 units, with a soft shadow 4 units below it.
Button* Btn(GameObject* parent, const std::string& name, const char* sprite, const std::string& caption, Vector2 pos,
            Vector2 size) {
  Image* bg = testing::DemoImage(parent, name, sprite, pos, size, Image::Type::Sliced);
  auto* b = bg->gameObject()->AddComponent<Button>();
  b->SetTargetGraphic(bg);
  Text* t = testing::DemoLabel(bg->gameObject(), "Text", caption, 46, {0, 4}, size, TextAnchor::MiddleCenter, Color::white(), true);
  auto* shadow = t->gameObject()->AddComponent<Shadow>();
  shadow->SetEffectColor({0, 0, 0, 0.35f});
  shadow->SetEffectDistance({0, -4});
  // The handler outlives this call, so it holds its own copy of the caption.
  b->onClick.Add([caption] { Debug::Log("[UiDemo] " + caption + " clicked"); });
  return b;
}

}  // namespace

GameObject* BuildUiDemo() {
  // A camera is added only where the scene has no main one, so the demo also works in an empty
  // scene and leaves a game's own camera alone.
  if (!Camera::main()) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetBackgroundColor(Color::FromBytes(31, 42, 68));
  }
  GameObject* root = GameObject::CreateUI("UiDemo");
  root->AddComponent<Canvas>()->SetSortingOrder(10);
  auto* scaler = root->AddComponent<CanvasScaler>();
  // The positions and sizes below are units of a 1080 x 1920 layout, which the scaler fits to the
  // real screen.
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  root->AddComponent<GraphicRaycaster>();

  Image* bg = testing::DemoImage(root, "Background", "white", {0, 0}, {0, 0}, Image::Type::Sliced, Color::FromBytes(31, 42, 68));
  // The 0 x 0 size given above does not matter, because stretching ties the image to its parent's
  // size.
  bg->rectTransform()->StretchToParent();
  Image* glow = testing::DemoImage(root, "Glow", "glow", {0, 560}, {1100, 1100}, Image::Type::Simple, Color::FromBytes(95, 130, 220, 90));
  // The glow is decoration 1100 units across, wider than the layout itself, so it must not take
  // pointer hits.
  glow->SetRaycastTarget(false);

  // Title: bold, outlined, with a two-colour gradient and a shine part way across.
  Text* title = testing::DemoLabel(root, "Title", "Pourwell", 120, {0, 760}, {1000, 170}, TextAnchor::MiddleCenter, Color::white(), true);
  auto* outline = title->gameObject()->AddComponent<Outline>();
  outline->SetEffectColor(Color::FromBytes(27, 38, 64));
  outline->SetEffectDistance({4, -4});
  auto* gradient = title->gameObject()->AddComponent<UIGradient>();
  gradient->SetTopColor(Color::FromBytes(255, 240, 170));
  gradient->SetBottomColor(Color::FromBytes(255, 170, 60));
  auto* shiny = title->gameObject()->AddComponent<UIShiny>();
  shiny->SetEffectFactor(0.45f);
  testing::DemoLabel(root, "Subtitle", "UI toolkit demo screen", 44, {0, 650}, {1000, 70}, TextAnchor::MiddleCenter,
        Color::FromBytes(200, 212, 235));

  // Buttons on a sliced panel.
  Image* panel = testing::DemoImage(root, "Panel", "panel", {0, 300}, {960, 520}, Image::Type::Sliced);
  // What is parented to pg is placed from the panel's centre, which sits 300 above the middle of
  // the screen: Play at {-220, 130} ends up at {-220, 430}.
  GameObject* pg = panel->gameObject();
  // The buttons form a 2 x 2 grid. Centres 440 apart with a width of 400 leave 40 between columns,
  // and centres 150 apart with a height of 130 leave 20 between rows.
  Btn(pg, "Play", "btn_green", "Play", {-220, 130}, {400, 130});
  Btn(pg, "Options", "btn_blue", "Options", {220, 130}, {400, 130});
  Btn(pg, "Shop", "btn_orange", "Shop", {-220, -20}, {400, 130});
  Button* locked = Btn(pg, "Locked", "btn_gray", "Locked", {220, -20}, {400, 130});
  // Shows the disabled state beside three live buttons.
  locked->SetInteractable(false);
  Image* lock = testing::DemoImage(locked->gameObject(), "Lock", "icon_lock", {150, 0}, {72, 72});
  // The lock lies over part of the button; with its raycasts off, a pointer there meets the
  // button's own graphic.
  lock->SetRaycastTarget(false);

  // Progress: a bar and a ring, both filled to 40 %.
  testing::DemoImage(pg, "BarBack", "bar_bg", {-100, -170}, {560, 56}, Image::Type::Sliced);
  // The fill is 20 units narrower and 16 lower than its back, which leaves a rim of 10 at the ends
  // and 8 above and below. At 0.4 it shows 216 of its 540 units.
  Image* fill = testing::DemoImage(pg, "BarFill", "bar_flat", {-100, -170}, {540, 40}, Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.4f);
  // This caption is fixed text and not tied to the fill amount, so a change to one has to be made
  // in the other as well.
  testing::DemoLabel(pg, "BarText", "40%", 38, {-100, -168}, {560, 56}, TextAnchor::MiddleCenter, Color::white(), true);
  testing::DemoImage(pg, "RingBack", "ring", {300, -170}, {140, 140}, Image::Type::Simple, Color::FromBytes(27, 38, 64, 200));
  Image* ring = testing::DemoImage(pg, "Ring", "ring", {300, -170}, {140, 140}, Image::Type::Filled, Color::FromBytes(255, 200, 80));
  // The dark copy behind has the same sprite, place and size, so it shows wherever this ring is
  // not filled. 0.4 of a full turn is 144 degrees, counted from the top.
  ring->SetFillMethod(Image::FillMethod::Radial360);
  ring->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  ring->SetFillAmount(0.4f);
  testing::DemoImage(pg, "Star", "icon_star", {300, -170}, {70, 70});

  // A vertical scroll list, masked by its viewport, scrolled part way so rows are cut.
  GameObject* view = testing::DemoImage(root, "List", "panel_dark", {-220, -420}, {560, 600}, Image::Type::Sliced)->gameObject();
  // The list is nested as view, viewport and content: the viewport clips, while the content holds
  // the rows and is what scrolls.
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = testing::DemoRect(view, "Viewport", {0, 0}, {0, 0});
  viewport->rectTransform()->StretchToParent();
  // Insets of 16 on all four sides leave a viewport of 528 x 568 inside the 560 x 600 panel.
  viewport->rectTransform()->SetOffsetMin({16, 16});
  viewport->rectTransform()->SetOffsetMax({-16, -16});
  viewport->AddComponent<RectMask2D>();
  GameObject* content = testing::DemoRect(viewport, "Content", {0, 0}, {0, 0}, {0.5f, 1});
  auto* crt = content->rectTransform();
  // Replaces the point anchor given above. Anchored along the viewport's top edge with the pivot
  // at the top, the content grows downwards as rows are added, and a width delta of 0 keeps it as
  // wide as the viewport.
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 0});
  auto* vlg = content->AddComponent<VerticalLayoutGroup>();
  vlg->SetSpacing(14);
  vlg->SetPadding({10, 10, 10, 10});
  vlg->childForceExpandHeight = false;
  // The height follows from the rows: 12 of 110, 11 gaps of 14 and 20 of padding make 1320 + 154 +
  // 20 = 1494 units, well over the 568 in view, so there is something to scroll.
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetViewport(viewport->rectTransform());
  scroll->SetContent(crt);
  const char* icons[] = {"icon_star", "icon_heart", "icon_coin"};
  for (int i = 1; i <= 12; ++i) {
    Image* row = testing::DemoImage(content, "Row" + std::to_string(i), "card", {0, 0}, {500, 110}, Image::Type::Sliced);
    // With forced expansion switched off on the group, the rows keep the height asked for here.
    row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(110);
    // i starts at 1, so row 1 gets the heart, row 2 the coin and row 3 the star, and then the
    // three repeat.
    testing::DemoImage(row->gameObject(), "Icon", icons[i % 3], {-190, 0}, {76, 76});
    testing::DemoLabel(row->gameObject(), "Name", "Level " + std::to_string(i), 44, {30, 0}, {340, 90}, TextAnchor::MiddleLeft,
          Color::FromBytes(43, 53, 80), true);
    row->gameObject()->AddComponent<Button>();
  }
  // Below 10 units of padding the first row covers 10 to 120 from the content's top. Moved up by
  // 95, only its lowest 25 units stay in view.
  crt->SetAnchoredPosition({0, 95});  // part way down: the first row is cut by the mask

  // A horizontal masked strip of coloured tubes, also cut at its edges.
  GameObject* strip = testing::DemoImage(root, "Strip", "panel_dark", {290, -420}, {380, 600}, Image::Type::Sliced)->gameObject();
  // Here the mask sits on the panel itself, so its padding does the work of the list's inset
  // viewport and keeps the children 14 units off the edge.
  auto* mask = strip->AddComponent<RectMask2D>();
  mask->SetPadding({14, 14, 14, 14});
  const Color tubes[] = {Color::FromBytes(239, 90, 85), Color::FromBytes(76, 195, 106), Color::FromBytes(74, 144, 226),
                         Color::FromBytes(255, 197, 61)};
  for (int i = 0; i < 4; ++i) {
    // Centres fall at -170, -50, 70 and 190. The mask reaches 190 - 14 = 176 to either side, so
    // the first tube, 96 wide from -218 to -122, loses its left part and the last one shows only
    // from 142 to 176.
    float x = -170.f + i * 120.f;
    // Made before its tube, so the tube draws over it. The liquid spans -210 to 90 in height,
    // inside a tube that spans -235 to 235.
    Image* liquid = testing::DemoImage(strip, "Liquid" + std::to_string(i), "white", {x, -60}, {60, 300}, Image::Type::Sliced, tubes[i]);
    liquid->SetRaycastTarget(false);
    testing::DemoImage(strip, "Tube" + std::to_string(i), "bottle", {x, 0}, {96, 470});
  }

  // A toggle and a slider.
  GameObject* toggleBox = testing::DemoImage(root, "Toggle", "card", {-300, -810}, {96, 96}, Image::Type::Sliced)->gameObject();
  auto* toggle = toggleBox->AddComponent<Toggle>();
  Image* check = testing::DemoImage(toggleBox, "Check", "icon_check", {0, 0}, {80, 80}, Image::Type::Simple, Color::FromBytes(63, 178, 94));
  toggle->SetGraphic(check);
  // Sets the starting state without notifying listeners, after the check mark has been connected
  // as the toggle's graphic.
  toggle->SetIsOnWithoutNotify(true);
  testing::DemoLabel(root, "ToggleText", "Sound", 44, {-130, -810}, {220, 90}, TextAnchor::MiddleLeft, Color::white(), true);
  GameObject* sliderGo = testing::DemoRect(root, "Slider", {230, -810}, {420, 40});
  auto* slider = sliderGo->AddComponent<Slider>();
  Image* track = testing::DemoImage(sliderGo, "Track", "bar_bg", {0, 0}, {0, 0}, Image::Type::Sliced);
  track->rectTransform()->StretchToParent();
  // The slider places the fill and the handle relative to their parents, so each gets an area of
  // its own stretched over the whole slider.
  GameObject* fillArea = testing::DemoRect(sliderGo, "FillArea", {0, 0}, {0, 0});
  fillArea->rectTransform()->StretchToParent();
  Image* sfill = testing::DemoImage(fillArea, "Fill", "bar_fill", {0, 0}, {0, 0}, Image::Type::Sliced);
  sfill->rectTransform()->SetSizeDelta({0, 0});
  GameObject* handleArea = testing::DemoRect(sliderGo, "HandleArea", {0, 0}, {0, 0});
  handleArea->rectTransform()->StretchToParent();
  Image* handle = testing::DemoImage(handleArea, "Handle", "circle", {0, 0}, {72, 32}, Image::Type::Simple, Color::white());
  // The box of 72 x 32 is not square; keeping the aspect stops the circle from being drawn as an
  // ellipse.
  handle->SetPreserveAspect(true);
  slider->SetFillRect(sfill->rectTransform());
  slider->SetHandleRect(handle->rectTransform());
  slider->SetTargetGraphic(handle);
  // Comes last, when the fill and the handle are connected and can take their places for 0.65.
  slider->SetValueWithoutNotify(0.65f);
  return root;
}

void RegisterUiDemoCommand() {
  // RegisterUiScriptCommands calls this each time it runs, so a repeated call has to end here.
  if (Script::HasCommand("ui-demo")) return;
  Script::RegisterCommand("ui-demo", {[](const ScriptLine& l) -> std::string { return l.args.empty() ? "" : "ui-demo takes no arguments"; },
                                      [](const ScriptLine&, ScriptContext&) -> std::string {
                                        // Tested before building, since without the atlas the
                                        // sprites would be null and the screen would come up
                                        // without its pictures.
                                        if (!SpriteAtlas::Load("Atlas/Common_Atlas")) return "ui-demo: the UI atlas is missing";
                                        BuildUiDemo();
                                        return "";
                                      }});
}

}  // namespace engine
