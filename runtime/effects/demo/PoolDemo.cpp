/*
 * Shows pooled particle copies being reused. Build lays out the stage and makes two inactive
 * templates, Start launches Run, and Run asks the pool for a burst twice, waiting for the first
 * copy to go inactive before it asks again. The burst template carries timed events that name the
 * spark template as their prefab. The DemoPooledCopy on each copy numbers it on Awake and moves it
 * into the demo's canvas on enable, writing to the counts and notes that PoolDemo holds. Update
 * meanwhile redraws the pool's figures.
 */
#include "runtime/effects/demo/PoolDemo.h"

#include <memory>

#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/testing/DemoWidgets.h"
#include "engine/text/Format.h"
#include "runtime/effects/ParticleSystemExtend.h"
#include "runtime/effects/PoolManager.h"

namespace runtime::demo {

namespace {

using engine::testing::DemoImage;
using engine::testing::DemoLabel;
using engine::Vector2;
using ZelmoCoreEx::Extention::ParticleSystemExtend;
using ZelmoCoreEx::Extention::PSE_Event_CreatePrefab;
using ZelmoCoreEx::Pool::PoolManager;

constexpr Vector2 kPlaces[] = {{-190, 170}, {200, -170}};  // in the stage
constexpr float kSparkTimes[] = {0.15f, 0.3f, 0.45f, 0.6f, 0.75f};

// The spark template must exist before this runs, because the events store the pointer they are
// given here.
engine::GameObject* BurstTemplate(engine::GameObject* shelf, engine::GameObject* spark, PoolDemo* demo) {
  engine::GameObject* burst = engine::GameObject::CreateUI("Burst", shelf);
  ParticleLook look;
  look.duration = 0.9f;
  look.burst = 48;
  look.lifetime = {0.8f, 1.3f};
  look.speed = {300, 620};
  look.size = {26, 46};
  look.from = WaterColor(3);
  look.to = WaterColor(5);
  look.fadeTo = 0.15f;
  look.gravity = 420;
  look.radius = 12;
  AddParticles(*burst, look);
  engine::GameObject* flash = engine::GameObject::CreateUI("Flash", burst);
  ParticleLook glow;
  glow.duration = 0.3f;
  glow.burst = 1;
  glow.lifetime = 0.5f;
  glow.speed = 0.f;
  glow.size = 380.f;
  glow.from = glow.to = engine::Color(1, 0.93f, 0.6f, 0.85f);
  glow.radius = 0;
  glow.sprite = "Atlas/Common_Atlas/glow";
  AddParticles(*flash, glow);
  auto* extend = burst->AddComponent<ParticleSystemExtend>();
  // Each time gets an event object of its own, so changing one entry leaves the others alone. The
  // times run from 0.15 to 0.75 and so stay below the burst's duration of 0.9; keep them there
  // when changing either.
  for (float at : kSparkTimes) {
    auto spawn = std::make_shared<PSE_Event_CreatePrefab>();
    spawn->mCreateTime_ = at;
    spawn->mRandomPosition_ = {560, 420, 0};
    spawn->mPrefabObject = spark;
    extend->mEventList_.push_back(spawn);
  }
  // The fields are filled in after AddComponent, and Awake and OnEnable both return early while
  // demo is null. A template without demo would give copies that are neither named, counted nor
  // moved to the canvas.
  auto* copy = burst->AddComponent<DemoPooledCopy>();
  copy->kind = "Burst";
  copy->demo = demo;
  return burst;
}

engine::GameObject* SparkTemplate(engine::GameObject* shelf, PoolDemo* demo) {
  engine::GameObject* spark = engine::GameObject::CreateUI("Spark", shelf);
  ParticleLook look;
  look.duration = 0.35f;
  look.burst = 28;
  look.lifetime = {0.5f, 0.9f};
  look.speed = {160, 340};
  look.size = {18, 30};
  look.fadeTo = 0.2f;
  look.gravity = 200;
  look.radius = 6;
  AddParticles(*spark, look);
  spark->AddComponent<ParticleSystemExtend>();
  auto* copy = spark->AddComponent<DemoPooledCopy>();
  copy->kind = "Spark";
  copy->demo = demo;
  return spark;
}

}  // namespace

PoolDemo* PoolDemo::Build() {
  const DemoLayout layout = BuildDemoLayout("PoolDemo", "Object pools",
                                            "A pooled burst spawns pooled sparks, goes back to the pool and plays again",
                                            "PoolManager");
  engine::GameObject* root = layout.root;
  auto* demo = root->AddComponent<PoolDemo>();
  for (int i = 0; i < 2; ++i) {
    const std::string name = "Place" + std::to_string(i + 1);
    DemoImage(layout.backdrop, name, "ring", kPlaces[i], {120, 120}, engine::Image::Type::Simple,
              engine::Color(1, 1, 1, 0.18f));
    DemoLabel(layout.backdrop, name + "Label", "play " + std::to_string(i + 1), 30, {kPlaces[i].x, kPlaces[i].y - 95},
              {200, 44}, engine::TextAnchor::MiddleCenter, engine::Color(kMist.r, kMist.g, kMist.b, 0.7f));
  }
  demo->effects = layout.effects;
  demo->counters = DemoLabel(layout.card, "Counters", "", 36, {0, 20}, {900, 110}, engine::TextAnchor::MiddleLeft, kInk);
  demo->counters->SetLineSpacing(1.15f);
  demo->usage = DemoLabel(layout.card, "Usage", "", 34, {0, -100}, {900, 56}, engine::TextAnchor::MiddleLeft, kAccent, true);
  demo->notes = layout.notes;

  // Templates wait switched off; the pool makes its copies from them.
  engine::GameObject* shelf = engine::GameObject::CreateUI("Templates", root);
  // The shelf goes inactive before anything is built under it, so the templates are never active
  // in the hierarchy while their fields are still being set.
  shelf->SetActive(false);
  // Sparks come first, as the burst template needs a finished spark template to point its events
  // at.
  demo->sparkTemplate = SparkTemplate(shelf, demo);
  demo->burstTemplate = BurstTemplate(shelf, demo->sparkTemplate.get(), demo);
  return demo;
}

void PoolDemo::Start() { StartCoroutine(Run()); }

// Polls the pool on each update instead of being told of changes, so the labels also follow sparks
// that the burst's events take out and that Run never sees.
void PoolDemo::Update() {
  PoolManager* pool = PoolManager::GetInstance();
  auto line = [pool](const char* kind, engine::GameObject* prefab) {
    return engine::Format("{0} pool:  {1} in use,  {2} stored", kind, pool->HotLevelOf(prefab), pool->StoredCountOf(prefab));
  };
  if (counters) counters->SetText(line("Burst", burstTemplate.get()) + "\n" + line("Spark", sparkTemplate.get()));
  if (usage) {
    usage->SetText(pool->NeedShowPoolUsageInfo() ? pool->GetPoolUsageInfo()
                                                 : std::string("PoolUsage = (nothing with 4 or more in use)"));
  }
}

engine::Routine PoolDemo::Run() {
  co_await engine::WaitSeconds(0.3);
  PoolManager* pool = PoolManager::GetInstance();
  for (int play = 1; play <= 2; ++play) {
    engine::GameObject* burst = pool->GetPoolObject(burstTemplate.get(), true);
    if (!burst) {
      notes->Add("the pool gave no burst");
      co_return;
    }
    // kPlaces holds positions local to the effects object, so they are turned into world positions
    // first. This happens after the copy is handed out, because OnEnable may just have given it a
    // new parent.
    burst->transform()->SetPosition(effects->transform()->TransformPoint(
        engine::Vector3{kPlaces[play - 1].x, kPlaces[play - 1].y, 0}));
    // OnEnable raises uses before this reads it. A copy made for play 1 has uses 1; if play 2 gets
    // the same object back, uses is 2 and the note says so.
    const bool fresh = burst->GetComponent<DemoPooledCopy>()->uses == 1;
    // The name is copied now, so the note after the wait does not need the object any more.
    const std::string name = burst->name();
    notes->Add(engine::Format("play {0}: {1} {2}", play, name, fresh ? "(a new copy)" : "(the same copy, from the pool)"));
    // The wait holds its own reference and ends when that turns empty or the copy goes inactive,
    // which is how a burst back in the pool is noticed.
    engine::Ref<engine::GameObject> watched = burst;
    auto shown = engine::WaitWhile([watched] { return watched && watched->activeSelf(); });
    co_await std::move(shown);
    notes->Add(engine::Format("{0} stopped: back in the pool ({1} stored)", name, pool->StoredCountOf(burstTemplate.get())));
    co_await engine::WaitSeconds(0.5);
  }
  // The counts rise in Awake, not on each use, so one burst played twice adds 1 to the burst
  // figure.
  notes->Add(engine::Format("done: two plays made {0} burst and {1} sparks", made["Burst"], made["Spark"]));
}

// The count for the kind goes up before it is used, so numbering starts at 1: the first spark
// becomes "Spark #1" and takes WaterColor(0).
void DemoPooledCopy::Awake() {
  if (!demo) return;
  serial = ++demo->made[kind];
  gameObject()->set_name(kind + " #" + std::to_string(serial));
  if (kind == "Spark") {
    // Each spark keeps its colour for life, so a reused one is easy to spot.
    const engine::Color c = WaterColor(serial - 1);
    auto* ps = GetComponent<engine::ParticleSystem>();
    ps->main.startColor = engine::MinMaxGradient(c, engine::Color::Lerp(c, engine::Color::white(), 0.45f));
  }
}

void DemoPooledCopy::OnEnable() {
  if (!demo || !demo->effects) return;
  // A copy comes out of the pool at the top of the scene or under the pool's
  // object; the demo draws inside its own canvas.
  engine::Transform* t = transform();
  if (t->parent() != demo->effects->transform()) {
    gameObject()->SetParent(demo->effects.get(), true);
    t->SetLocalScale({1, 1, 1});
    t->SetLocalEulerAngles({0, 0, 0});
  }
  // Counted on each enable, whether or not the parent had to change, so a copy that stayed under
  // the effects object still shows its reuse.
  ++uses;
  if (kind == "Spark" && demo->notes) {
    demo->notes->Add(engine::Format("spawn event: {0} {1}", gameObject()->name(),
                                    uses == 1 ? "(a new copy)" : engine::Format("(from the pool, use {0})", uses)));
  }
}

}  // namespace runtime::demo
