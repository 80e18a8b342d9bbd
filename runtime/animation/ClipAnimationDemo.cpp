/*
 * Builds a self-contained scene that shows one clip asset twice, once driven by a timeline and
 * once playing by itself. BuildClipAnimationDemo loads the asset, hides the other canvases, sets
 * up camera, backdrop and captions, and then adds the two players. The director's stopped event
 * schedules its next start, which keeps the show going. Meanwhile two components on the root work
 * in LateUpdate: one writes the mascot's state into the captions, the other keeps newly opened
 * screens hidden until the root is destroyed.
 */
#include "runtime/animation/ClipAnimationDemo.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/testing/DemoRegistry.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "runtime/animation/ClipAnimation.h"
#include "runtime/animation/ClipAnimationDataAsset.h"
#include "runtime/animation/ClipAnimationTracks.h"
#include "runtime/animation/PlayableDirectorControl.h"
#include "runtime/animation/TimelineUtil.h"

namespace ZelmoCoreEx {

namespace {

using Timeline::TimelineUtil;

// The demo's own layer: only its camera draws the players there on top.
constexpr int kDemoLayer = 30;
// Used for the control's first start and for the pause before a replay, so both waits match. The
// log text in the stopped handler spells out half a second and has to change along with it.
constexpr float kReplayDelay = 0.5f;
constexpr engine::Color kNavy{31 / 255.f, 42 / 255.f, 68 / 255.f, 1};

// The anchor is the top centre of the canvas, so a negative y moves the caption down. The box is
// 1.6 times the font size high: size 36 gets 57.6 units.
engine::Text* Caption(engine::GameObject* canvas, const char* name, int size, float y, engine::Color color) {
  engine::GameObject* go = engine::GameObject::CreateUI(name, canvas);
  auto* rt = go->rectTransform();
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetAnchoredPosition({0, y});
  rt->SetSizeDelta({1000, static_cast<float>(size) * 1.6f});
  auto* text = go->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(color);
  // Captions are for reading only and must not catch pointer input.
  text->SetRaycastTarget(false);
  return text;
}

engine::GameObject* Canvas(engine::GameObject* root, const char* name, engine::Camera* camera, int order) {
  engine::GameObject* go = engine::GameObject::CreateUI(name, root);
  // The demo camera's culling mask holds this one layer, so a canvas left on another layer would
  // not be drawn by it.
  go->layer = kDemoLayer;
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  // Both demo canvases get the same distance from the camera, so the sorting order has to decide
  // which of them covers the other.
  canvas->SetPlaneDistance(5);
  canvas->SetSortingOrder(order);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  return go;
}

// Both players receive the same asset pointer and so share one parsed record; position and scale
// are set on their own objects.
ClipAnimation* Player(engine::GameObject* root, const char* name, const std::shared_ptr<ClipAnimationDataAsset>& asset,
                      engine::Vector3 position, float scale) {
  engine::GameObject* go = engine::GameObject::Create(name, root);
  go->layer = kDemoLayer;
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* player = go->AddComponent<ClipAnimation>();
  player->SetClipAnimationDataAsset_(asset);
  return player;
}

// Says what holds the mascot: the timeline's clips, or the player itself.
class ClipDemoStatus : public engine::Component {
public:
  engine::Ref<ClipAnimation> player;
  engine::Ref<engine::PlayableDirector> director;
  engine::Ref<engine::Text> clock;
  engine::Ref<engine::Text> holder;
  engine::Ref<engine::Text> mirror;
  void LateUpdate() override {
    ClipAnimation* p = player.get();
    engine::PlayableDirector* d = director.get();
    // The references can come back empty, for instance before BuildClipAnimationDemo has filled
    // them, and then the captions stay as they are.
    if (!p || !d || !clock || !holder || !mirror) return;
    char time[48];
    std::snprintf(time, sizeof time, "timeline %.2f s", d->time());
    clock->SetText(d->isPlaying() ? time : "timeline stopped");
    // OverrideActive tells whether a clip holds the player. In a gap the player's own
    // CurrentActionID_ is shown instead, as the override ID no longer names an action.
    holder->SetText(p->OverrideActive() ? "play-action clip: action " + std::to_string(p->OverrideActionID_)
                                        : "gap: the player plays action " + std::to_string(p->CurrentActionID_) + " itself");
    // The flip track holds the mirror until the timeline stops, gaps included.
    mirror->SetText(p->UseOverrideFlip_ && p->OverrideFlipY_ ? "mirrored by the flip track" : "not mirrored");
  }
};

// The game's screens are overlay canvases, drawn over every camera: the demo
// switches them off while it is up (windows opened later too; a nested
// canvas sorts on its own once its parent is off) and back on when it goes.
class ClipDemoCover : public engine::Component {
public:
  // Holds just the canvases switched off here. One that was already off is skipped below, so
  // OnDestroy does not turn it on by mistake.
  std::vector<engine::Ref<engine::Canvas>> hidden;
  void HideScreensBelow() {
    // Switching a parent off can turn its nested canvas into a root, so the search repeats until a
    // pass finds nothing. With B nested in A, the first pass takes A, the second B, and the third
    // ends the loop. Each repeat follows at least one canvas switched off.
    for (bool more = true; more;) {
      more = false;
      for (engine::Canvas* c : engine::Canvas::RootCanvases()) {
        // The demo's own canvases are children of this object and must stay on.
        if (c->gameObject() == gameObject() || c->gameObject()->IsChildOf(gameObject()) || !c->enabled()) continue;
        c->SetEnabled(false);
        hidden.emplace_back(c);
        more = true;
      }
    }
  }
  void LateUpdate() override { HideScreensBelow(); }
  void OnDestroy() override {
    for (auto& c : hidden) {
      // A screen may have been destroyed while the demo was up; its reference is then empty and is
      // skipped.
      if (c) c->SetEnabled(true);
    }
  }
};

}  // namespace

std::shared_ptr<engine::TimelineAsset> MakeClipDemoTimeline() {
  auto timeline = std::make_shared<engine::TimelineAsset>("ClipDemo");
  timeline->frameRate = 60;
  // The fixed length runs past the last clip's end at 5.5, which leaves half a second of gap
  // before the timeline stops.
  timeline->SetDuration(6);
  auto* group = TimelineUtil::CreateTrackAsset<engine::GroupTrack>(timeline.get(), "Mascot", nullptr);
  auto* actions = TimelineUtil::CreateTrackAsset<ClipAnimationPlayActionTrack>(timeline.get(), "Actions", group);
  auto* mirror = TimelineUtil::CreateTrackAsset<ClipAnimationFlipTrack>(timeline.get(), "Mirror", group);

  // Each call makes its own content object, so the action and play type of one clip do not affect
  // another.
  auto play = [actions](int action, double start, double duration, const char* name) {
    auto content = std::make_shared<ClipAnimationPlayActionTimelineClip>();
    content->template_.ActionID_ = action;
    content->template_.PlayType_ = ClipAnimation::PlayType::eCircle;
    engine::TimelineClip* clip = TimelineUtil::CreateTimelineClip(actions, content);
    clip->start = start;
    clip->duration = duration;
    clip->displayName = name;
  };
  play(0, 0, 2, "idle");
  play(1, 3, 2.5, "cheer");

  auto flip = std::make_shared<ClipAnimationFlipTimelineClip>();
  flip->FlipY_ = true;
  engine::TimelineClip* clip = TimelineUtil::CreateTimelineClip(mirror, flip);
  // Start and duration repeat those of the cheer clip and need to move with it, or the mirror
  // would no longer cover that action.
  clip->start = 3;
  clip->duration = 2.5;
  clip->displayName = "mirrored";
  return timeline;
}

engine::GameObject* BuildClipAnimationDemo() {
  auto asset = ClipAnimationDataAsset::Load(kClipDemoAsset);
  // The file is parsed before any object is created, so a failure returns null without leaving
  // half a scene behind or hiding a screen.
  if (!asset || !asset->GetClipAnimationData(false)) return nullptr;

  engine::GameObject* root = engine::GameObject::Create("ClipAnimationDemo");
  root->layer = kDemoLayer;
  // Called here directly as well, so the screens are already off before the component's first
  // LateUpdate.
  root->AddComponent<ClipDemoCover>()->HideScreensBelow();
  engine::GameObject* camGo = engine::GameObject::Create("ClipDemoCamera", root);
  camGo->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = camGo->AddComponent<engine::Camera>();
  camera->SetDepth(100);  // after the game's cameras: the demo draws over them
  camera->SetCullingMask(1 << kDemoLayer);
  camera->SetOrthographicSize(9.6f);  // a world unit is 100 pixels of the 1920-pixel screen
  camera->SetBackgroundColor(kNavy);

  engine::GameObject* back = Canvas(root, "Backdrop", camera, -100);
  auto atlas = engine::SpriteAtlas::Load("Atlas/Common_Atlas");
  auto* fill = engine::GameObject::CreateUI("Fill", back)->AddComponent<engine::Image>();
  fill->rectTransform()->StretchToParent();
  // Without the atlas the images get no sprite, and the demo still goes on.
  fill->SetSprite(atlas ? atlas->GetSprite("white") : nullptr);
  fill->SetType(engine::Image::Type::Sliced);  // a stretched 8-pixel sprite would blur at the edges
  fill->SetColor(kNavy);
  auto* glow = engine::GameObject::CreateUI("Glow", back)->AddComponent<engine::Image>();
  glow->rectTransform()->SetSizeDelta({1300, 1300});
  glow->rectTransform()->SetAnchoredPosition({0, 180});
  glow->SetSprite(atlas ? atlas->GetSprite("glow") : nullptr);
  glow->SetColor(engine::Color::FromBytes(95, 130, 220, 110));

  engine::GameObject* captions = Canvas(root, "Captions", camera, 100);
  Caption(captions, "Title", 84, -130, engine::Color::FromBytes(255, 226, 140))->SetText("Clip animation");
  engine::Text* clock = Caption(captions, "Clock", 36, -245, engine::Color::FromBytes(255, 244, 224));
  engine::Text* holder = Caption(captions, "Holder", 36, -300, engine::Color::FromBytes(220, 230, 250));
  engine::Text* mirror = Caption(captions, "Mirror", 36, -355, engine::Color::FromBytes(170, 190, 225));
  Caption(captions, "Strip", 30, -1135, engine::Color::FromBytes(170, 190, 225))->SetText("flip codes 0 to 7");
  Caption(captions, "SuitLabel", 34, -1780, engine::Color::FromBytes(170, 230, 205))->SetText("the mint suit, playing by itself");

  ClipAnimation* mascot = Player(root, "Mascot", asset, {0, 0.6f, 0}, 1.4f);
  auto* director = mascot->gameObject()->AddComponent<engine::PlayableDirector>();
  director->playOnAwake = false;  // the control plays it
  director->playableAsset = MakeClipDemoTimeline();
  // The replay hangs on the stopped event, so the timeline has to end by itself; a looping or
  // holding mode would break that chain.
  director->extrapolationMode = engine::DirectorWrapMode::None;
  auto* control = mascot->gameObject()->AddComponent<PlayableDirectorControl>();
  control->mDelayTime_ = kReplayDelay;
  // The delayed call keeps a Ref and looks the director up again when it fires, so one destroyed
  // during the wait is not played. One round takes 6 s of timeline plus 0.5 s of pause, 6.5 s in
  // all.
  director->stopped.Add([target = engine::Ref<engine::PlayableDirector>(director), root](engine::PlayableDirector*) {
    engine::Debug::Log("[ClipAnimationDemo] the timeline ended; it plays again in half a second");
    engine::TweenManager::DelayedCall(kReplayDelay, [target] {
      if (engine::PlayableDirector* d = target.get()) d->Play();
    })->SetLink(root);
  });
  director->played.Add([](engine::PlayableDirector*) { engine::Debug::Log("[ClipAnimationDemo] the timeline plays"); });

  // No director is attached, so no timeline drives this player. At 100 pixels a unit, y -6.2 lies
  // 620 pixels below the centre, or 1580 from the top, which puts its label at 1780 some 200
  // pixels lower.
  ClipAnimation* mint = Player(root, "MascotMint", asset, {0, -6.2f, 0}, 0.75f);
  mint->SetSuit(0, 0);

  auto* status = root->AddComponent<ClipDemoStatus>();
  status->player = mascot;
  status->director = director;
  status->clock = clock;
  status->holder = holder;
  status->mirror = mirror;
  engine::Debug::Log("[ClipAnimationDemo] shown");
  return root;
}

void RegisterClipAnimationDemo() {
  engine::testing::RegisterDemo("clip", [] {
    // The builder reports failure by returning null; throwing passes it on to the code that runs
    // the demo.
    if (!BuildClipAnimationDemo()) throw std::runtime_error("the demo clip's asset \"" + std::string(kClipDemoAsset) + "\" does not load");
  });
}

}  // namespace ZelmoCoreEx
