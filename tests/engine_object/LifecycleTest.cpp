/*
 * Pins down when component hooks run and in which order, from waking to destruction, and how
 * quitting, pausing and scene loads fit in. Most tests put a Recorder on an object, advance with
 * Frame() and compare the lines returned by Take(), so the order of lines is part of what is
 * checked. Take() also empties the journal; a bare call drops setup lines before the part under
 * test. Awake and OnEnable arrive inside the call that causes them, while Start, updates and
 * deferred destruction need frames.
 */
#include "ObjectTestSupport.h"

#include "engine/object/Scene.h"
#include "engine/object/Templates.h"

using namespace objtest;
using engine::GameObject;
using Lines = std::vector<std::string>;

TEST_F(EngineTest, AddOnActiveObjectWakesInsideTheCallAndStartsNextFrame) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationOnly) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>("a");
  Frame();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
  // Switching off and on again must give only the disable and enable pair, since Awake runs once
  // in a component's life.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(EngineTest, DestroyBeforeWakeRunsNoDestroyHook) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>("a");
  GameObject::Destroy(go);
  Frame();
  // OnDisable and OnDestroy are owed only to a component that has woken, so one that never woke
  // leaves no lines at all.
  EXPECT_TRUE(Take().empty());
}

// Creates one object from inside Update; the done flag keeps later frames from adding more objects
// and extra journal lines.
struct Spawner : engine::Component {
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    GameObject::Create("late")->AddComponent<Recorder>("late");
  }
};

TEST_F(EngineTest, ObjectMadeDuringUpdateStartsOnTheNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  Frame();
  // The new object wakes inside the spawning Update but joins the loop a frame later, so it gets
  // no LateUpdate in this frame.
  EXPECT_EQ(Take(), (Lines{"late.Awake", "late.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(EngineTest, QuitTellsEveryComponentBeforeTearingDown) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>("b");
  engine::SceneManager::DontDestroyOnLoad(b);
  Frame();
  Take();
  engine::App::Quit();
  auto lines = Take();
  // Two components with three lines each: Quit, OnDisable and OnDestroy.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "a.Quit");
  EXPECT_EQ(lines[1], "b.Quit");
  // Only the suffix is checked, which leaves open whose teardown comes first; what matters is that
  // both Quit lines precede it.
  EXPECT_TRUE(lines[2].ends_with(".OnDisable"));
}

TEST_F(EngineTest, DestroyIsDeferredAndRefsReadNullOnlyAfterTheFrame) {
  GameObject* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>("a");
  engine::Ref<GameObject> goRef(go);
  engine::Ref<Recorder> recRef(rec);
  Frame();
  Take();
  GameObject::Destroy(go);
  EXPECT_TRUE(goRef);
  EXPECT_TRUE(recRef);
  Frame();  // the destroy happens at this frame's end
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(recRef);
  // An object marked for destruction still gets its full last frame of updates before its hooks
  // run.
  EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineTest, DestroyWithDelayWaitsForScaledTime) {
  GameObject* go = GameObject::Create("a");
  engine::Ref<GameObject> ref(go);
  GameObject::Destroy(go, 0.5f);
  // Twenty steps make 0.4 s and ten more make 0.6 s, so both checks stay clear of the 0.5 s limit
  // and do not depend on rounding.
  for (int i = 0; i < 20; ++i) engine::App::Step(0.02);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 10; ++i) engine::App::Step(0.02);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyImmediateRunsHooksAtOnce) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>("c");
  Take();
  engine::Ref<GameObject> ref(child);
  // Destroying the parent takes the child with it, and the child's hooks finish before the call
  // returns, so no frame is needed.
  GameObject::DestroyImmediate(parent);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Take(), (Lines{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(EngineTest, PauseReachesActiveComponents) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  Take();
  engine::App::SetPaused(true);
  // Repeating the same state must report nothing, so two pauses and one resume give only two
  // lines.
  engine::App::SetPaused(true);
  engine::App::SetPaused(false);
  EXPECT_EQ(Take(), (Lines{"a.Pause", "a.Resume"}));
}

// Its exception must be contained to the one component; if it ended the update phase, other
// components could miss their calls for that frame.
struct Thrower : engine::Component {
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(EngineTest, AThrowingComponentDoesNotStopTheLoop) {
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("a")->AddComponent<Recorder>("a");
  Take();
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, DisablingAComponentStopsItsUpdates) {
  auto* rec = GameObject::Create("a")->AddComponent<Recorder>("a");
  Frame();
  Take();
  rec->SetEnabled(false);
  Frame();
  // Disabling stops the updates but leaves the component alive, so no OnDestroy line follows.
  EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
}

TEST_F(EngineTest, StartHooksRunAroundTheFirstScene) {
  engine::App::AddBeforeFirstSceneHook([] { Journal().push_back("before"); });
  engine::App::AddAfterFirstSceneHook([] { Journal().push_back("after"); });
  engine::SceneManager::Register("Main", [](engine::Scene&) { GameObject::Create("m")->AddComponent<Recorder>("m"); });
  engine::SceneManager::AddSceneLoaded([](engine::Scene& s, engine::LoadSceneMode mode) {
    Journal().push_back("loaded " + s.name() + " " + engine::LoadSceneModeName(mode));
  });
  engine::App::Boot("Main");
  // The scene's objects are awake before the loaded handlers run, so a handler can rely on them.
  // Start is still missing here because it waits for the first frame.
  EXPECT_EQ(Take(), (Lines{"before", "m.Awake", "m.OnEnable", "loaded Main Single", "after"}));
  Frame();
  EXPECT_EQ(Take().front(), "m.Start");
}

TEST_F(EngineTest, SceneLoadDestroysOldObjectsThenRaisesLoadedButKeepsPersistentOnes) {
  engine::SceneManager::Register("One", [](engine::Scene&) { GameObject::Create("one")->AddComponent<Recorder>("one"); });
  // The extra path is a second way to ask for the scene; it is loaded as "Scenes/Two" below but
  // still reports the name "Two".
  engine::SceneManager::Register("Two", [](engine::Scene&) {}, "Scenes/Two");
  engine::SceneManager::AddSceneLoaded([](engine::Scene& s, engine::LoadSceneMode) { Journal().push_back("loaded " + s.name()); });
  engine::App::Boot("One");
  GameObject* keep = GameObject::Create("keep");
  keep->AddComponent<Recorder>("keep");
  engine::SceneManager::DontDestroyOnLoad(keep);
  Frame();
  Take();
  // Inside a frame the load waits for the next frame's start.
  struct Loader : engine::Component {
    // Destroying itself limits the component to one load request, since Update would otherwise ask
    // again.
    void Update() override { engine::SceneManager::LoadScene("Scenes/Two"); Destroy(this); }
  };
  GameObject::Create("loader")->AddComponent<Loader>();
  // The load is only requested in this frame and the old scene still runs through it. Its lines
  // are dropped, so the next frame's journal begins with the teardown.
  Frame();
  Take();
  Frame();
  auto lines = Take();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "one.OnDisable");
  EXPECT_EQ(lines[1], "one.OnDestroy");
  EXPECT_EQ(lines[2], "loaded Two");
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Two");
  // The load happens at the frame's start and the rest of the frame then runs as usual, so the
  // persistent object is updated in that same frame.
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), "keep.Update") != lines.end());
}

TEST_F(EngineTest, ActiveSceneChangesAreRaisedUntilTheHandlerIsRemoved) {
  engine::SceneManager::Register("One", [](engine::Scene&) {});
  engine::SceneManager::Register("Side", [](engine::Scene&) {});
  int id = engine::SceneManager::AddActiveSceneChanged([](engine::Scene* previous, engine::Scene& next) {
    // The first load has no scene before it, so previous is null then.
    Journal().push_back((previous ? previous->name() : std::string("none")) + " -> " + next.name());
  });
  // Outside a frame a load takes effect inside the call, which is why the scene list can be read
  // below without stepping.
  engine::SceneManager::LoadScene("One");
  engine::SceneManager::LoadScene("Side", engine::LoadSceneMode::Additive);  // stays behind "One"
  engine::Scene* side = engine::SceneManager::LoadedScenes()[1];
  EXPECT_TRUE(engine::SceneManager::SetActiveScene(side));
  EXPECT_TRUE(engine::SceneManager::SetActiveScene(side));  // no change, no event
  EXPECT_EQ(Take(), (std::vector<std::string>{"none -> One", "One -> Side"}));

  engine::SceneManager::RemoveActiveSceneChanged(id);
  // This load replaces "Side" as the active scene, so an empty journal shows the handler is really
  // gone.
  engine::SceneManager::LoadScene("One");
  EXPECT_TRUE(Take().empty());
}

struct MakesOnDestroy : engine::Component {
  void OnDestroy() override {
    // Like a singleton accessor touched during shutdown.
    GameObject::Create("late-singleton")->AddComponent<Recorder>("late");
  }
};

TEST_F(EngineTest, AnObjectMadeDuringTeardownIsDestroyedInTheSameTeardown) {
  GameObject::Create("a")->AddComponent<MakesOnDestroy>();
  Take();
  engine::App::Quit();
  // Teardown has to go on until nothing is left: the new object wakes normally, then is disabled
  // and destroyed. It gets no Quit line because it was made after the quit calls went out.
  EXPECT_EQ(Take(), (Lines{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
  EXPECT_EQ(engine::App::liveComponentCount(), 0u);
}
