/*
 * Builds the node trees of the journey screens in code and registers each builder under the name
 * its template is created by. Both kinds of node cell go through NodeCell, which lays the track,
 * disc and markers and fills the fields of JourneyItemComponent; the two end cells go through
 * EndCell. The page and the journey window share BuildTrackView for the list, sky strip, buttons
 * and cover. Node names double as addresses: curves find their targets by path, and clip events
 * and signals call methods by name, so a rename must be carried into those strings.
 */
#include "screens/journey/JourneyTemplates.h"

#include <memory>
#include <string>

#include "core/extensions/UIImageAutoSize.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/winstreak/WinStreakTemplates.h"
#include "screens/journey/BgPanel.h"
#include "screens/journey/JourneyEndCells.h"
#include "screens/journey/JourneyItemComponent.h"
#include "screens/journey/JourneyPanel.h"
#include "screens/journey/JourneyRewardUI.h"
#include "screens/journey/JourneyUI.h"
#include "screens/main/Bg_Journey.h"
#include "ui/art/Art.h"
#include "ui/components/NamedLoopListView.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_CanvasSortingLayerOption.h"

namespace Zelmo::JourneyTemplates {

namespace {

using namespace art;

// Each pitch serves both as the height of a cell or tile and as the itemPitch of its list. Keeping
// them one constant makes neighbours touch, so the bars of successive cells read as one track.
constexpr float kPitch = 800;
constexpr float kBgPitch = 1300;
constexpr float kWidth = 1080;
// The track runs up the left of the page; rewards sit to its right.
constexpr float kBarX = -220;
constexpr float kBarWidth = 40;
// Where a node sits along its cell's bar: the bar's fill at the node's own level.
constexpr float kSmallNodeAt = 0.73f;
constexpr float kBigNodeAt = 0.7f;

// Shared by the sky tiles, the page, the window's track frame and the first-frame cover, so
// uncovering the list shows no change of background colour.
const engine::Color kPageSky{0.62f, 0.82f, 0.97f, 1};
const engine::Color kTrack{0.2f, 0.32f, 0.55f, 0.35f};
const engine::Color kTrackEdge{1, 1, 1, 0.9f};
const engine::Color kTrackFill{1.0f, 0.8f, 0.3f, 1};
const engine::Color kAhead{0.46f, 0.55f, 0.72f, 1};
const engine::Color kReached{0.3f, 0.72f, 0.42f, 1};

engine::SpritePtr JourneySprite(const std::string& name) { return AtlasSprite(kAtlas, name); }

// Turns a fraction measured from the cell's bottom into a height measured from its centre. The
// small node at 0.73 lands at (0.73 - 0.5) * 800 = 184, the big one at 0.7 lands at 160.
float NodeY(float at) { return (at - 0.5f) * kPitch; }

engine::GameObject* CellRoot(engine::GameObject& root) {
  root.rectTransform()->SetSizeDelta({kWidth, kPitch});
  return &root;
}

// The cell's stretch of track, bottom to top through the whole cell.
engine::Slider* Track(engine::GameObject* cell, engine::RectTransform** handle = nullptr) {
  // Children draw in the order they are made: the light edge first, 6 units wider than the groove
  // on each side, then the groove, then the fill on top.
  auto* track = Node(cell, "progress", {kBarX, 0}, {kBarWidth, kPitch});
  auto* edge = Node(track, "Edge", {0, 0}, {kBarWidth + 12, kPitch});
  Paint(edge, "", kTrackEdge);
  auto* groove = Node(track, "Groove", {0, 0}, {kBarWidth, kPitch});
  Paint(groove, "", kTrack);
  auto* fill = Node(track, "Fill", {0, 0}, {0, 0});
  // The slider sizes the fill through its anchors, so the fill starts stretched over the track
  // with no size of its own.
  fill->rectTransform()->StretchToParent();
  Paint(fill, "", kTrackFill);
  auto* slider = track->AddComponent<engine::Slider>();
  // The bar only displays progress; a touch on it must not change the value.
  slider->SetInteractable(false);
  slider->SetDirection(engine::Slider::Direction::BottomToTop);
  slider->SetFillRect(fill->rectTransform());
  // Callers that pass a handle get a zero-size node that the slider keeps at the end of the fill.
  // Whatever is parented to it rides along; the end cells pass none and so have no markers.
  if (handle) {
    auto* knob = Node(track, "Handle", {0, 0}, {0, 0});
    slider->SetHandleRect(knob->rectTransform());
    *handle = knob->rectTransform();
  }
  return slider;
}

engine::Text* Outlined(engine::Text* text, engine::Color edge) {
  text->gameObject()->AddComponent<engine::Outline>()->SetEffectColor(edge);
  return text;
}

// A green tick badge: a reached node, a collected reward.
engine::GameObject* Badge(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, float size) {
  auto* badge = Node(parent, name, pos, {size, size});
  Picture(badge, "Disc", Sprite("circle"), {0, 0}, {size, size}, kReached);
  Picture(badge, "Ring", Sprite("ring"), {0, 0}, {size, size}, kWhite);
  Icon(badge, "Tick", "icon_check", {0, 0}, {size * 0.6f, size * 0.6f});
  return badge;
}

// The two markers riding the bar's end: the standing one and the one shown
// while the list animates, each with the finished level on it.
void Markers(engine::GameObject* handle, JourneyItemComponent* cell, float discSize) {
  // One pass fills txt_Tip and progress_Tip together, so index i in both lists belongs to the same
  // marker. Index 1 is the one with the glow. Both start inactive, and the cell's own code has to
  // turn one on.
  for (int i = 0; i < 2; ++i) {
    // Left of the node's disc, which it passes on its way up.
    auto* marker = Node(handle, engine::Format("progress_Tip{0}", i), {-(discSize * 0.5f + 68), 0}, {10, 10});
    if (i == 1) Icon(marker, "Glow", "glow", {0, 0}, {220, 220}, {1, 0.9f, 0.4f, 0.85f});
    // The offset of half the disc plus 68 leaves room for the pin: on a 170 disc the marker sits
    // at -153 and the 126-wide pin ends at -90, 5 units short of the disc's edge at -85. Only the
    // pin is turned; the label hangs on the marker itself and stays upright.
    auto* pin = Picture(marker, "Pin", JourneySprite("journey_pin"), {0, 0}, {126, 126});
    pin->transform()->SetLocalEulerAngles({0, 0, 90});
    cell->txt_Tip.emplace_back(FitLabel(marker, "txt_Tip", "", 46, kInk, {8, 2}, {84, 60}, 26));
    marker->SetActive(false);
    cell->progress_Tip.emplace_back(marker);
  }
}

std::shared_ptr<engine::AnimationClip> MakeClip(const std::string& name, float length) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetLength(length);
  return clip;
}

// Writes the same keys, each a time and a scale, to x and y so the node grows evenly; z is not
// animated. The path is relative to the cell's root, which carries the clips.
void ScaleCurve(engine::AnimationClip& clip, const std::string& path, std::vector<engine::Keyframe> keys) {
  clip.SetCurve(path, "m_LocalScale.x", engine::AnimationCurve(keys));
  clip.SetCurve(path, "m_LocalScale.y", engine::AnimationCurve(std::move(keys)));
}

// The method is found by name when the clip reaches the time, so it has to be among those
// registered for the component on the cell's root.
void AddEvent(engine::AnimationClip& clip, float time, const std::string& method) {
  engine::AnimationEvent event;
  event.time = time;
  event.functionName = method;
  clip.AddEvent(event);
}

engine::SkeletonGraphic* Skeleton(engine::GameObject* parent, const std::string& name, const char* asset,
                                  engine::Vector2 pos, float scale) {
  auto* go = Node(parent, name, pos, {10, 10});
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* graphic = go->AddComponent<engine::SkeletonGraphic>();
  graphic->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(asset));
  return graphic;
}

// The node's disc on the track: "Level" over its number, blue ahead, green reached.
void Disc(engine::GameObject* cell, JourneyItemComponent* view, float y, float size, int numberSize) {
  // The ahead and reached discs lie exactly on top of each other. One goes into itemLockList and
  // the other, with the tick, into itemUnlockList, so switching those two lists switches the whole
  // look of the node. Other builders add their own parts to the same lists.
  auto* disc = Node(cell, "Disc", {kBarX, y}, {size, size});
  auto* ahead = Picture(disc, "Ahead", Sprite("circle"), {0, 0}, {size, size}, kAhead);
  auto* reached = Picture(disc, "Reached", Sprite("circle"), {0, 0}, {size, size}, kReached);
  Picture(disc, "Ring", Sprite("ring"), {0, 0}, {size, size}, kWhite);
  view->itemLockList.emplace_back(ahead->gameObject());
  view->itemUnlockList.emplace_back(reached->gameObject());
  view->txt_LevelText = Label(disc, "txt_LevelText", "Level", numberSize / 2, kWhite, {0, size * 0.2f}, {size, 40});
  view->txt_LevelNumber =
      FitLabel(disc, "txt_LevelNumber", "", numberSize, kWhite, {0, -size * 0.08f}, {size * 0.9f, static_cast<float>(numberSize + 10)});
  Outlined(view->txt_LevelNumber.get(), {0.1f, 0.2f, 0.3f, 0.6f});
  view->itemUnlockList.emplace_back(Badge(disc, "Check", {size * 0.36f, -size * 0.36f}, size * 0.34f));
}

// A node cell: the track, the node's disc on it at `at` of the cell and the
// markers; y receives the disc's height in the cell.
JourneyItemComponent* NodeCell(engine::GameObject& root, float at, float discSize, int numberSize, float* y) {
  // The track comes first because the markers need its handle, and because the disc, a later
  // sibling, then draws over the bar. The returned height lets the builders line up the reward
  // with the disc.
  auto* cell = CellRoot(root);
  auto* view = root.AddComponent<JourneyItemComponent>();
  engine::RectTransform* handle = nullptr;
  view->slider = Track(cell, &handle);
  view->progress = view->slider->gameObject();
  *y = NodeY(at);
  Disc(cell, view, *y, discSize, numberSize);
  Markers(handle->gameObject(), view, discSize);
  return view;
}

void BuildPropItem(engine::GameObject& root) {
  float y = 0;
  auto* view = NodeCell(root, kSmallNodeAt, 170, 60, &y);
  auto* cell = &root;

  // The reward in its bubble to the right; the door over it opens when reached.
  auto* bubble = Node(cell, "Reward", {110, y}, {330, 200});
  Paint(bubble, "panel", kWhite);
  // The resting clip fades the bubble through this group's alpha, so the curve has no target
  // without it.
  bubble->AddComponent<engine::CanvasGroup>();
  auto* icon = Picture(bubble, "img_Reward", nullptr, {-70, 0}, {130, 130});
  view->img_Reward = icon;
  auto* fit = icon->gameObject()->AddComponent<UIImageAutoSize>();
  fit->size = {130, 130};
  view->imageAutoSize_Icon = fit;
  view->txt_RewardNumber = FitLabel(bubble, "txt_RewardNumber", "", 52, kInk, {75, 0}, {150, 80}, 30);
  // Hidden until the resting clip switches it on through its m_IsActive curve.
  Badge(bubble, "Claimed", {150, 80}, 76)->SetActive(false);
  view->skeleton_Door = Skeleton(bubble, "skeleton_Door", "Spine/JourneyDoor", {-70, 0}, 1);
  auto* tail = Node(bubble, "Tail", {-158, 0}, {34, 34});
  Paint(tail, "", kWhite)->transform()->SetLocalEulerAngles({0, 0, 45});
  // First among the bubble's children, the tail draws over the panel but under the icon, text and
  // door. Turned by 45 degrees, the 34-unit square reaches about 24 units from its centre, so its
  // tip shows some 17 units past the bubble's left edge.
  tail->transform()->SetAsFirstSibling();

  // "JourneyProp": the bubble pops and its door opens; "JourneyPropCompleted": it rests, ticked.
  auto opening = MakeClip(view->propItemCompletingAniName, 0.9f);
  ScaleCurve(*opening, "Reward", {{0, 1}, {0.2f, 1.18f}, {0.45f, 0.96f}, {0.7f, 1.05f}, {0.9f, 1}});
  // Falls on the 0.2 second key where the bubble is at its largest, 1.18, so the event fires at
  // the peak of the pop.
  AddEvent(*opening, 0.2f, "PropAniStart");
  auto done = MakeClip(view->propItemCompletedAniName, 0.3f);
  done->SetCurve("Reward", "CanvasGroup.m_Alpha", engine::AnimationCurve::Linear(0, 1, 0.3f, 0.85f));
  // Constant curves hold from time 0: the tick appears and the door disappears at once, uncovering
  // the icon beneath it, while the alpha takes the full 0.3 seconds to reach 0.85.
  done->SetCurve("Reward/Claimed", "m_IsActive", engine::AnimationCurve::Constant(0, 0.3f, 1));
  done->SetCurve("Reward/skeleton_Door", "m_IsActive", engine::AnimationCurve::Constant(0, 0.3f, 0));
  view->animation = winstreak::Clips(&root, {opening, done});
}

void BuildBigItem(engine::GameObject& root) {
  float y = 0;
  // The 240 disc ends at x = -100 and the 560-wide card placed at 185 begins at -95, so only 5
  // units separate them. Enlarging either one makes them overlap.
  auto* view = NodeCell(root, kBigNodeAt, 240, 52, &y);
  auto* cell = &root;

  // The theme's card: its picture, its name, and the lock until it is reached.
  auto* card = Node(cell, "Theme", {185, y}, {560, 420});
  Paint(card, "panel", kWhite);
  auto* picture = Picture(card, "img_Reward", nullptr, {0, 30}, {520, 320});
  view->img_Reward = picture;
  auto* ribbon = Node(card, "Ribbon", {0, -165}, {440, 100});
  Paint(ribbon, "btn_purple", kWhite);
  view->txt_ThemeName = FitLabel(ribbon, "txt_ThemeName", "", 50, kWhite, {0, 6}, {400, 80}, 28);
  // Both cell kinds fill the same component, so a big node gets a count label too, empty and tiny.
  view->txt_RewardNumber = Label(card, "txt_RewardNumber", "", 40, kInk, {0, 0}, {10, 10});

  auto* locked = Node(card, "Locked", {0, 30}, {520, 320});
  // Covers exactly the picture's rectangle. The lock is its child, so the group's alpha fades
  // shade and lock together.
  Paint(locked, "", {0.1f, 0.12f, 0.22f, 0.55f});
  locked->AddComponent<engine::CanvasGroup>();
  view->skeleton_Lock = Skeleton(locked, "skeleton_Lock", "Spine/JourneyLock", {0, -10}, 1.6f);
  view->itemLockList.emplace_back(locked);
  auto* unlocked = Icon(card, "Unlocked", "icon_star", {240, 190}, {100, 100}, kGold);
  view->itemUnlockList.emplace_back(unlocked->gameObject());
  view->playUnLockAni = Skeleton(card, "playUnLockAni", "Spine/JourneyUnlock", {0, 30}, 1.5f);
  // Starts inactive; the clip's PlayUnLockAni event at 0.3 seconds is the cue for it.
  view->playUnLockAni->gameObject()->SetActive(false);
  view->particleUnlock.emplace_back(Sparkle(card, "particleUnlock", {0, 30}, 28));

  // "JourneyBig": the card swells, bursts open and the lock fades away.
  auto big = MakeClip(view->bgItemCompletedAniName, 1.2f);
  ScaleCurve(*big, "Theme", {{0, 1}, {0.3f, 1.12f}, {0.6f, 0.97f}, {0.9f, 1.04f}, {1.2f, 1}});
  // The fade begins at 0.3 seconds, when the card peaks at 1.12 and the event fires, and is half
  // done at 0.6. It ends at 0.9, before the last 0.3 seconds of settling.
  big->SetCurve("Theme/Locked", "CanvasGroup.m_Alpha", engine::AnimationCurve::Linear(0.3f, 1, 0.9f, 0));
  AddEvent(*big, 0.3f, "PlayUnLockAni");
  view->animation = winstreak::Clips(&root, {big});
}

// Builds either end of the list. These cells have no JourneyItemComponent; each gets its own
// controller, which is handed the slider.
void EndCell(engine::GameObject& root, bool top) {
  auto* cell = CellRoot(root);
  engine::Slider* slider = Track(cell);
  if (top) {
    // The track's end: a flag past the last theme.
    slider->gameObject()->rectTransform()->SetSizeDelta({kBarWidth, kPitch * 0.5f});
    slider->gameObject()->rectTransform()->SetAnchoredPosition({kBarX, -kPitch * 0.25f});
    Picture(cell, "Flag", JourneySprite("icon_journey_tab"), {kBarX + 10, 80}, {220, 220});
    auto* sign = Node(cell, "Sign", {170, 60}, {560, 150});
    Paint(sign, "panel_dark", kWhite);
    FitLabel(sign, "Text", "More journeys are on the way!", 44, kWhite, {0, 0}, {520, 120}, 28);
    root.AddComponent<JourneyTopItemController>()->slider = slider;
  } else {
    // The track's start: it begins at the first level.
    slider->gameObject()->rectTransform()->SetSizeDelta({kBarWidth, kPitch * 0.5f});
    slider->gameObject()->rectTransform()->SetAnchoredPosition({kBarX, kPitch * 0.25f});
    auto* start = Node(cell, "Start", {kBarX, 0}, {150, 150});
    Picture(start, "Disc", Sprite("circle"), {0, 0}, {150, 150}, kReached);
    Outlined(Label(start, "Text", "Start", 40, kWhite, {0, 2}, {150, 60}), {0.1f, 0.3f, 0.15f, 0.6f});
    root.AddComponent<JourneyBottomItemController>()->slider = slider;
  }
}

// One tile of the sky behind the track; tiles repeat, so both edges share a colour.
void BuildBgItem(engine::GameObject& root) {
  root.rectTransform()->SetSizeDelta({kWidth, kBgPitch});
  Paint(&root, "", kPageSky);
  // Clouds of three puffs each, and a few faint stars between them.
  struct Cloud {
    float x, y, scale, alpha;
  };
  // Positions are from the tile's centre. Every puff stays inside the tile's half height of 650:
  // the lowest cloud reaches down to about -545, so no cloud is cut where two tiles meet.
  const Cloud clouds[] = {{-300, 430, 1.1f, 0.7f}, {330, 120, 0.9f, 0.6f}, {-60, -260, 0.7f, 0.5f},
                          {290, -480, 1.0f, 0.65f}};
  int i = 0;
  for (const auto& c : clouds) {
    // The scale sits on the parent, so the puffs' offsets shrink or grow with their sizes and the
    // cloud keeps its shape.
    auto* cloud = Node(&root, engine::Format("Cloud{0}", i++), {c.x, c.y}, {10, 10});
    cloud->transform()->SetLocalScale({c.scale, c.scale, 1});
    const engine::Color white{1, 1, 1, c.alpha};
    Icon(cloud, "PuffA", "circle", {-80, -10}, {170, 110}, white);
    Icon(cloud, "PuffB", "circle", {20, 20}, {200, 150}, white);
    Icon(cloud, "PuffC", "circle", {110, -12}, {150, 100}, white);
  }
  for (int s = 0; s < 6; ++s) {
    // Stars step evenly to the right while (s * 3) % 5 shuffles their heights: for s = 0 to 5 it
    // gives 0, 3, 1, 4, 2, 0, hence y = 560, -130, 330, -360, 100, 560.
    const float x = -420.f + 170.f * static_cast<float>(s);
    const float yy = 560.f - 230.f * static_cast<float>((s * 3) % 5);
    Icon(&root, engine::Format("Star{0}", s), "icon_star", {x, yy}, {36, 36}, {1, 1, 1, 0.45f});
  }
}

// Makes a vertical scroll area with its content node. The journey list asks for the hooked kind,
// the sky strip for the plain one; both are held as ScrollRect, which is also how BuildTrackView
// looks the list's up again.
engine::GameObject* ListArea(engine::GameObject* parent, const std::string& name, bool hooked) {
  auto* area = Stretch(parent, name);
  engine::ScrollRect* scroll = hooked ? area->AddComponent<HookedScrollRect>() : area->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  auto* content = Node(area, "Content", {0, 0}, {kWidth, 10});
  scroll->SetContent(content->rectTransform());
  return area;
}

// The track over its sky strip, both fast-scroll buttons and the cover
// shown for the list's first frame, stretched over parent.
struct TrackView {
  JourneyPanel* panel;
  BgPanel* strip;
};
// Creation order is drawing order here: sky strip, list, buttons, then the cover over all of them.
// The parent needs its final size before the call, since the buttons are placed from its width.
TrackView BuildTrackView(engine::GameObject* parent, float buttonsTop, float buttonsBottom) {
  auto* stripArea = ListArea(parent, "BgPanel", false);
  auto* stripList = stripArea->AddComponent<NamedLoopListView>();
  stripList->itemPitch = kBgPitch;
  auto* strip = stripArea->AddComponent<BgPanel>();
  strip->bgLoopList = stripList;

  auto* area = ListArea(parent, "JourneyList", true);
  // A fully transparent image gives the list's area something to touch, so a drag can also start
  // between the cells' pictures.
  Paint(area, "", {0, 0, 0, 0}, true);
  auto* list = area->AddComponent<NamedLoopListView>();
  list->itemPitch = kPitch;
  auto* panel = area->AddComponent<JourneyPanel>();
  panel->loopListView = list;
  panel->scrollRect = area->GetComponent<engine::ScrollRect>();

  // Puts the button centres 95 units inside the right edge: x = 445 on the 1080-wide page and 375
  // in the window's 940-wide frame.
  const float right = parent->rectTransform()->rect().width * 0.5f - 95;
  auto* up = IconButton(parent, "btnScrollToTop", "btn_blue", "icon_arrow_left", {right, buttonsTop}, 130);
  // Both buttons use the left arrow: turned by -90 degrees it points up, by 90 it points down.
  up->transform()->Find("Icon")->SetLocalEulerAngles({0, 0, -90});
  auto* down = IconButton(parent, "btnScrollToBottom", "btn_blue", "icon_arrow_left", {right, buttonsBottom}, 130);
  down->transform()->Find("Icon")->SetLocalEulerAngles({0, 0, 90});
  panel->btnScrollToTop = up;
  panel->btnScrollToBottom = down;
  // Hidden from the start; JourneyPanel decides when either is shown.
  up->gameObject()->SetActive(false);
  down->gameObject()->SetActive(false);

  auto* cover = Stretch(parent, "ScrollBG");
  Paint(cover, "", kPageSky);
  panel->ScrollBG = cover;
  return {panel, strip};
}

void BuildPage(engine::GameObject& root) {
  root.rectTransform()->SetSizeDelta({kWidth, 1920});
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::GraphicRaycaster>();
  auto* page = root.AddComponent<Bg_Journey>();
  page->canvasLayer = root.AddComponent<ZelmoCoreEx::UI_CanvasSortingLayerOption>();
  root.AddComponent<engine::RectMask2D>();
  Paint(&root, "", kPageSky);
  const auto view = BuildTrackView(&root, 650, -640);
  page->journeyPanel = view.panel;
  page->bgPanel = view.strip;
  // Added as the sixth child, after the cover. Moving it to index 6 - 2 = 4 pushes the cover back
  // to the last place, so this count depends on the cover being the last thing BuildTrackView
  // makes.
  auto* title = Node(&root, "Title", {0, 850}, {620, 130});
  Paint(title, "btn_blue", kWhite);
  Outlined(Label(title, "Text", "Journey", 64, kWhite, {0, 8}, {580, 110}), {0.1f, 0.2f, 0.45f, 0.8f});
  // The title stays over the track, under the cover of the first frame.
  title->transform()->SetSiblingIndex(root.transform()->childCount() - 2);
}

// The journey window: the track on a card over the dimmed result screen.
void BuildJourneyWindow(engine::GameObject& root) {
  WindowRoot(root, 0, "PopupUI");
  auto* ui = root.AddComponent<JourneyUI>();
  auto* mask = Stretch(&root, "Mask");
  Paint(mask, "", {0.05f, 0.08f, 0.2f, 0.72f}, true);
  ui->Mask = mask;
  auto* card = Card(&root, "Journey", {1000, 1760});
  card->rectTransform()->SetAnchoredPosition({0, -20});
  // Narrower than the 1080-wide cells, so the mask trims 70 units from each side. The theme card's
  // right edge at 465 still fits inside the frame's 470; cell content placed further right would
  // be cut here, though not on the page.
  auto* frame = Node(card, "TrackFrame", {0, -50}, {940, 1580});
  frame->AddComponent<engine::RectMask2D>();
  Paint(frame, "", kPageSky);
  const auto view = BuildTrackView(frame, 620, -620);
  ui->journeyPanel = view.panel;
  ui->bgPanel = view.strip;
  // Over the ribbon, which the card drew first.
  card->transform()->Find("Ribbon")->SetAsLastSibling();
  ui->Btn_Close = CloseButton(card, {440, 830});
}

// The theme's reward: its picture in a frame, its levels and name, Collect.
void BuildThemeWindow(engine::GameObject& root) {
  WindowRoot(root, 0, "PopupUI");
  auto* ui = root.AddComponent<JourneyRewardUI>();
  auto* dim = Stretch(&root, "Dim");
  Paint(dim, "", {0.05f, 0.08f, 0.2f, 0.8f}, true);
  dim->AddComponent<engine::CanvasGroup>();
  auto* glow = Icon(&root, "Journeybg", "glow", {0, 200}, {1200, 1200}, {1, 0.86f, 0.4f, 0.9f});
  ui->Journeybg = glow->gameObject();
  auto* card = Node(&root, "Card", {0, 120}, {880, 1060});
  Paint(card, "panel", kWhite);
  // This group and the one on the dim layer are the targets of the alpha curves in both timelines
  // below.
  card->AddComponent<engine::CanvasGroup>();
  auto* ribbon = Node(card, "Ribbon", {0, 510}, {700, 140});
  Paint(ribbon, "btn_purple", kWhite);
  FitLabel(ribbon, "Title", "New theme!", 64, kWhite, {0, 8}, {640, 120}, 32);
  auto* frame = Node(card, "Frame", {0, 140}, {760, 520});
  Paint(frame, "panel_dark", kWhite);
  ui->Journeytheme = Picture(frame, "Journeytheme", nullptr, {0, 0}, {720, 480});
  // The word is aligned right and the number left, so they meet near the middle whatever the
  // number's length: their boxes end at -5 and begin at 15.
  ui->Txt_LeveText = Label(card, "Txt_LeveText", "Level", 46, kInk, {-115, -185}, {220, 70});
  ui->Txt_LeveText->SetAlignment(engine::TextAnchor::MiddleRight);
  ui->Txt_LeveNumber = Label(card, "Txt_LeveNumber", "", 60, kDeepSky, {145, -185}, {260, 80});
  ui->Txt_LeveNumber->SetAlignment(engine::TextAnchor::MiddleLeft);
  ui->Txt_ThemeName = FitLabel(card, "Txt_ThemeName", "", 84, {0.45f, 0.28f, 0.75f, 1}, {0, -290}, {780, 110}, 40);
  auto* hint = FitLabel(card, "Hint", "Your home takes on this theme.", 40, kInk, {0, -400}, {780, 70}, 26);
  hint->SetColor({0.22f, 0.25f, 0.36f, 0.8f});
  // A child of the root, not of the card, so the card's scaling and fading leave it alone and it
  // needs curves of its own.
  ui->Btn_Get = UIPillButton(&root, "Btn_Get", "btn_green", "Collect", {0, -620}, {460, 150}, nullptr, 60);

  std::vector<Curve> appear;
  // Keys are pairs of time and value. The card is in place at 0.45 seconds, the glow at 0.7 and
  // the button last: it stays at zero until 0.5 and settles at 0.8, the timeline's full length,
  // which is also when the window starts to accept the tap.
  AddScale(appear, "Card", {{0, 0.5f}, {0.3f, 1.06f}, {0.45f, 1}});
  appear.push_back({"Card", "CanvasGroup.m_Alpha", {{0, 0}, {0.2f, 1}}});
  appear.push_back({"Dim", "CanvasGroup.m_Alpha", {{0, 0}, {0.25f, 1}}});
  AddScale(appear, "Journeybg", {{0, 0}, {0.25f, 0}, {0.55f, 1.1f}, {0.7f, 1}});
  AddScale(appear, "Btn_Get", {{0, 0}, {0.5f, 0}, {0.7f, 1.1f}, {0.8f, 1}});
  ui->AppearPlayablesJourney = Director(&root, "AppearPlayablesJourney", 0.8, {{0.1, "GoToHome"}}, &root, appear);
  std::vector<Curve> leave;
  // Each leaving curve starts at 1, where the appear curves end, so nothing jumps when collecting
  // begins. All are finished by 0.3 seconds, the length given to the director.
  AddScale(leave, "Card", {{0, 1}, {0.08f, 1.05f}, {0.3f, 0.7f}});
  leave.push_back({"Card", "CanvasGroup.m_Alpha", {{0, 1}, {0.1f, 1}, {0.3f, 0}}});
  leave.push_back({"Dim", "CanvasGroup.m_Alpha", {{0, 1}, {0.3f, 0}}});
  AddScale(leave, "Journeybg", {{0, 1}, {0.25f, 0}});
  AddScale(leave, "Btn_Get", {{0, 1}, {0.2f, 0}});
  ui->DisappearPlayable = Director(&root, "DisappearPlayable", 0.3, {}, nullptr, leave);
}

}  // namespace

// Has to run before anything creates these templates by name. The cells use JourneyPanel's own
// constants, so the list and the registry cannot drift apart. The two RegisterMethods calls supply
// the names that the clip events and the GoToHome signal refer to.
void Register() {
  JourneyItemComponent::RegisterMethods();
  engine::Templates::Register(JourneyPanel::kPropItem, BuildPropItem, true);
  engine::Templates::Register(JourneyPanel::kBigItem, BuildBigItem, true);
  engine::Templates::Register(JourneyPanel::kBottomItem, [](engine::GameObject& root) { EndCell(root, false); }, true);
  engine::Templates::Register(JourneyPanel::kTopItem, [](engine::GameObject& root) { EndCell(root, true); }, true);
  engine::Templates::Register(kBgItem, BuildBgItem, true);
  engine::Templates::Register(Bg_Journey::kTemplate, BuildPage, true);
  JourneyRewardUI::RegisterMethods();
  engine::Templates::Register(JourneyUI::NAME, BuildJourneyWindow, true);
  engine::Templates::Register(JourneyRewardUI::NAME, BuildThemeWindow, true);
}

}  // namespace Zelmo::JourneyTemplates
