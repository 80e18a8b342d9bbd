/*
 * Plays a queue of three requests on a pooled orb and reports its progress on screen. Build makes
 * the screen, registers the orb's template and gives the manager its parents and paths. Start then
 * launches Run, which fills in the requests, hands them to ShowQueue and waits for the queue to
 * end. The finish callbacks write the states and notes, while Update reads the manager's tables
 * and refreshes the labels. Build must have set the stage, manager and notes before Run gets past
 * its first wait, since Run uses them unchecked.
 */
#include "runtime/effects/demo/PfxDemo.h"

#include <cmath>

#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/testing/DemoWidgets.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"

namespace runtime::demo {

namespace {

using Brantle::Particles::TeskParticleConf;
using Brantle::Particles::TeskParticleControl;
using Brantle::Particles::TeskParticleInfo;
using engine::testing::DemoImage;
using engine::testing::DemoLabel;
using engine::Vector2;

constexpr int kOrb = 1;
constexpr int kThresholdSettings = 1;
constexpr const char* kOrbPath = "Effects/PfxDemo/Orb";
constexpr const char* kThresholdPath = "Effects/PfxDemo/ThresholdMove";
// These two serve only the drawing and the caption. The move itself takes its values from the
// settings file, so a change must be made in both places.
constexpr float kThreshold = 120;  // as the settings file has it
constexpr float kDistance = -450;

constexpr Vector2 kA{-330, 250}, kB{230, 250}, kC{310, -250};
// C is 80 to the side of B, under the threshold of 120, so x becomes 230 - 450 = -220; y stays C's
// own -250.
const Vector2 kLanding{kB.x + kDistance, kC.y};

// A glowing orb with a halo of sparkles: what the queue moves around.
void BuildOrb(engine::GameObject& root) {
  root.rectTransform()->SetSizeDelta({160, 160});
  auto* control = root.AddComponent<TeskParticleControl>();
  control->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
  // The control fades only when both the flag and the group are set.
  control->_hasCanvasGroup = true;
  // Siblings are drawn in the order they are created: the glow at the back, then the sparkles,
  // then the core in front.
  DemoImage(&root, "Glow", "glow", {0, 0}, {300, 300}, engine::Image::Type::Simple, WaterColor(7))->SetRaycastTarget(false);
  engine::GameObject* sparkles = engine::GameObject::CreateUI("Sparkles", &root);
  ParticleLook look;
  look.loop = true;
  look.rate = 36;
  look.lifetime = {0.5f, 0.9f};
  look.speed = {50, 130};
  look.size = {10, 20};
  look.from = WaterColor(7);
  look.to = engine::Color::white();
  look.radius = 50;
  AddParticles(*sparkles, look);
  DemoImage(&root, "Core", "circle", {0, 0}, {84, 84}, engine::Image::Type::Simple, engine::Color::white())
      ->SetRaycastTarget(false);
  // Comes last because it lists only the renderers that exist below the root by now, the sparkles'
  // among them.
  control->GetAllRenderers();
}

void Marker(engine::GameObject* stage, const std::string& name, Vector2 at, const std::string& caption, engine::Color color,
            Vector2 captionOffset = {0, -88}) {
  DemoImage(stage, name, "ring", at, {110, 110}, engine::Image::Type::Simple, color)->SetRaycastTarget(false);
  // An offset of 88 clears the ring's half height of 55 and the label's of 22 by 11 pixels.
  DemoLabel(stage, name + "Label", caption, 32, at + captionOffset, {420, 44}, engine::TextAnchor::MiddleCenter, color, true);
}

// Dots from one marker's edge to the other's: the way a request goes.
void Path(engine::GameObject* stage, const std::string& name, Vector2 from, Vector2 to, engine::Color color) {
  const Vector2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  constexpr float kGap = 34, kClear = 70;  // the markers' rings stay clear
  int i = 0;
  // A to B is 560 long, so dots run from 70 to 478 in steps of 34, 13 in all. Points less than 140
  // apart get none, which also keeps a zero length from being divided by.
  for (float at = kClear; at <= length - kClear; at += kGap, ++i) {
    const Vector2 p = from + d * (at / length);
    DemoImage(stage, name + std::to_string(i), "circle", p, {12, 12}, engine::Image::Type::Simple, color)
        ->SetRaycastTarget(false);
  }
}

}  // namespace

engine::GameObject* DemoPfxManager::LoadTemplate(const std::string& path, engine::Transform* parent) {
  return engine::Templates::Instantiate(path, parent ? parent->gameObject() : nullptr);
}

std::shared_ptr<TeskParticleConf> DemoPfxManager::LoadInfoAsset(const std::string& path) {
  return TeskParticleConf::LoadFromResources(path);
}

PfxDemo* PfxDemo::Build() {
  // The check lets Build run more than once without registering the template again.
  if (!engine::Templates::Exists(kOrbPath)) engine::Templates::Register(kOrbPath, &BuildOrb, true);
  const DemoLayout layout =
      BuildDemoLayout("PfxDemo", "Pooled effects", "A derived effect manager plays a queue of three requests on one effect",
                      "ShowQueue");
  engine::GameObject* root = layout.root;
  auto* demo = root->AddComponent<PfxDemo>();
  demo->stage = layout.effects;
  engine::GameObject* backdrop = layout.backdrop;
  const engine::Color dim(kMist.r, kMist.g, kMist.b, 0.55f);
  const engine::Color landing = WaterColor(3);
  Path(backdrop, "PathAB", kA, kB, engine::Color(kMist.r, kMist.g, kMist.b, 0.35f));
  Path(backdrop, "PathBC", kB, kC, engine::Color(kMist.r, kMist.g, kMist.b, 0.15f));
  Path(backdrop, "PathBLanding", kB, kLanding, engine::Color(landing.r, landing.g, landing.b, 0.45f));
  Marker(backdrop, "A", kA, "A", dim, {0, 88});
  Marker(backdrop, "B", kB, "B", dim, {0, 88});
  Marker(backdrop, "C", kC, "target C", dim);
  Marker(backdrop, "Landing", kLanding, "lands here", landing);
  DemoLabel(backdrop, "Rule",
            engine::Format("C lies less than {0} px to the side of B, so the move goes the set {1} px left instead",
                           kThreshold, -kDistance),
            30, {0, -410}, {900, 90}, engine::TextAnchor::MiddleCenter, kMist)
      ->SetLineSpacing(1.1f);
  DemoLabel(layout.card, "Requests", "1   A to B, fading in\n2   a looping request\n3   B to C, from the settings file",
            34, {0, 5}, {900, 150}, engine::TextAnchor::MiddleLeft, kInk)
      ->SetLineSpacing(1.1f);
  // Shares the request list's box, font size and line spacing but is aligned right, so each state
  // stands on the row of its request.
  demo->queueText =
      DemoLabel(layout.card, "States", "", 34, {0, 5}, {900, 150}, engine::TextAnchor::MiddleRight, kInk, true);
  demo->queueText->SetLineSpacing(1.1f);
  demo->stateText =
      DemoLabel(layout.card, "State", "", 32, {0, -118}, {900, 50}, engine::TextAnchor::MiddleLeft, kAccent, true);
  demo->notes = layout.notes;

  engine::GameObject* host = engine::GameObject::CreateUI("DemoPfxManager", root);
  demo->manager = host->AddComponent<DemoPfxManager>();
  // The effects layer serves as both parents, so whatever plays stays inside the stage's mask.
  demo->manager->InitInternal(layout.effects->transform(), layout.effects->transform());
  // The requests in Run carry these same numbers as PfxType and InfoAssetType, so both must be
  // known to the manager before the queue starts.
  demo->manager->AddParticleDesc(kOrb, kOrbPath);
  demo->manager->AddInfoAssetDesc(kThresholdSettings, kThresholdPath);
  return demo;
}

engine::Vector3 PfxDemo::World(Vector2 onStage) const {
  // Requests take world positions, while the constants above are in stage coordinates.
  return stage->transform()->TransformPoint({onStage.x, onStage.y, 0});
}

void PfxDemo::Start() { StartCoroutine(Run()); }

void PfxDemo::Update() {
  if (!manager) return;
  if (queueText) queueText->SetText(states[0] + "\n" + states[1] + "\n" + states[2]);
  // The pool holds a stack for each effect type, so the total is the sum of their sizes.
  size_t kept = 0;
  for (const auto& [type, stack] : manager->_pfxPool) kept += stack.size();
  if (stateText) {
    stateText->SetText(engine::Format("showing {0}   kept {1}   queues {2}", manager->_showingPfx.size(), kept,
                                      manager->_queueCoroutines.size()));
  }
}

engine::Routine PfxDemo::Run() {
  co_await engine::WaitSeconds(0.3);
  // The ids are given out here from left to right, and the copies in the vector keep them.
  std::vector<TeskParticleInfo> queue{TeskParticleInfo(kOrb), TeskParticleInfo(kOrb), TeskParticleInfo(kOrb)};
  // References into the vector stay valid only because it doesn't grow after this point.
  TeskParticleInfo& first = queue[0];
  first.OriginPos = World(kA);
  first.TargetPos = World(kB);
  first.StayTime = 0.3f;
  first.Duration = 1.2f;
  first.Move.IsEnable = true;
  first.Move.EaseX = first.Move.EaseY = engine::Ease::InOutQuad;
  first.Scale.IsEnable = true;
  first.Scale.From = {0.5f, 0.5f, 1};
  first.Scale.To = {1, 1, 1};
  first.Fade.IsEnable = true;
  first.Fade.From = 0;
  first.Fade.To = 1;
  first.Fade.Ease = engine::Ease::OutQuad;
  // An endless request has no finish for a queue to wait for; it is here to show the skip.
  queue[1].IsLoop = true;
  queue[1].OriginPos = World(kB);
  queue[1].Duration = 1;
  TeskParticleInfo& third = queue[2];
  // Neither a move nor a duration is set on this request: both are left to the settings file.
  third.InfoAssetType = kThresholdSettings;
  third.OriginPos = World(kB);
  third.TargetPos = World(kC);

  // A callback may come after the demo is destroyed, so each holds a Ref and tests it instead of
  // relying on a bare this.
  engine::Ref<PfxDemo> self(this);
  first.OnFinish = [self](TeskParticleControl*) {
    if (!self) return;
    // All three rows change here, because the skipped request has no callback to report for it.
    self->states[0] = "done";
    self->states[1] = "skipped";
    self->states[2] = "showing";
    self->notes->Add("request 1 finished at B; request 2 loops, so the queue skips it");
  };
  third.OnFinish = [self](TeskParticleControl* orb) {
    if (!self) return;
    self->states[2] = "done";
    // Turned back into stage coordinates, to be compared with the markers: the landing point is
    // (-220, -250), while C is at (310, -250).
    const engine::Vector3 at = self->stage->transform()->InverseTransformPoint(orb->transform()->position());
    self->notes->Add(engine::Format("request 3 finished at ({0:F0}, {1:F0}), not at C", at.x, at.y));
  };
  // The callbacks are set before this call, so no request can start without them.
  manager->ShowQueue(queue);
  notes->Add(engine::Format("queue of 3 requests under id {0}; the second loops", queue[0].Id));
  states[0] = "showing";
  const std::uint32_t id = queue[0].Id;
  // The queue is listed under its first request's id, so the wait ends once that entry has left
  // the table.
  auto queueRuns = engine::WaitWhile([self, id] { return self && self->manager && self->manager->_queueCoroutines.count(id); });
  co_await std::move(queueRuns);
  size_t kept = 0;
  for (const auto& [type, stack] : manager->_pfxPool) kept += stack.size();
  notes->Add(engine::Format("queue done: its one effect is kept for reuse ({0} kept)", kept));
}

}  // namespace runtime::demo
