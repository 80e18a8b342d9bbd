/*
 * Checks that a routine ends with the component that started it and is neither copied nor started
 * when it should not be. Ticker counts its steps into the test's own variable, and the tests watch
 * that count, or the scheduler's, after changing the host.
 */
#include "ObjectTestSupport.h"

#include "engine/object/Templates.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"

using namespace objtest;
using engine::GameObject;

namespace {
// Never finishes by itself, so a count that stops rising means the routine was ended from outside.
// The caller's counter must outlive it.
engine::Routine Ticker(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame();
  }
}
struct Host : engine::Component {};
}  // namespace

TEST_F(EngineTest, RoutinesDieWithTheirHost) {
  struct Case {
    const char* what;
    void (*end)(GameObject*);
  };
  const Case cases[] = {
      {"destroyed", [](GameObject* go) { GameObject::Destroy(go); }},
      {"deactivated", [](GameObject* go) { go->SetActive(false); }},
      {"component destroyed", [](GameObject* go) { GameObject::Destroy(go->GetComponent<Host>()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create("host");
    engine::Ref<GameObject> ref(go);
    auto* host = go->AddComponent<Host>();
    int ticks = 0;
    host->StartCoroutine(Ticker(&ticks));
    EXPECT_EQ(ticks, 1);  // the first step runs inside the start call
    Frame();
    EXPECT_EQ(ticks, 2);
    c.end(go);
    // Destruction is deferred to the end of a frame, so this frame may still add a tick. The
    // baseline is read after it, and the two frames that follow must add nothing.
    Frame();
    int after = ticks;
    Frame();
    Frame();
    EXPECT_EQ(ticks, after);
    // Only the first case removes the object; the others leave it alive, so it is cleared before
    // the next case.
    if (ref) GameObject::DestroyImmediate(ref.get());
  }
}

TEST_F(EngineTest, ARunningRoutineIsNotCopiedWithItsHost) {
  GameObject* go = GameObject::Create("host");
  auto* host = go->AddComponent<Host>();
  int ticks = 0;
  host->StartCoroutine(Ticker(&ticks));
  size_t before = engine::RoutineScheduler::Main().Count();
  engine::Instantiate(*go);
  EXPECT_EQ(engine::RoutineScheduler::Main().Count(), before);
}

TEST_F(EngineTest, StartingARoutineOnAnInactiveObjectRunsNothing) {
  GameObject* go = GameObject::Create("host");
  auto* host = go->AddComponent<Host>();
  go->SetActive(false);
  int ticks = 0;
  host->StartCoroutine(Ticker(&ticks));
  Frame();
  // Even the first step, which normally runs inside the start call, must not happen, so the count
  // is 0 rather than 1.
  EXPECT_EQ(ticks, 0);
}
