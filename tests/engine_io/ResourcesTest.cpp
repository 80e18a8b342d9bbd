/*
 * Exercises the asset layer: Resources finds files under a root by a path without extension,
 * builds them through a loader registered for the type, and caches the result. Asynchronous loads
 * and unloads are queued and finish in Resources::Tick(), which the tests call by hand to see the
 * state before and after. Addressables sits on top, turning keys into paths through a table in the
 * root and counting references for each key. All of this is static state, so the fixture resets it
 * around each test.
 */
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "IoTestSupport.h"

using engine::Addressables;
using engine::AsyncStatus;
using engine::LogLevel;
using engine::Resources;
using engine::TextAsset;
using iotest::WriteFile;

namespace {

// An asset kind of the tests' own, as later parts register theirs.
struct Blob {
  std::string file;
  std::size_t size = 0;
};

class ResourcesTest : public ::testing::Test {
protected:
  void SetUp() override {
    Resources::ResetForTests();
    Resources::SetRoot(root.path());
    // The loader can end in three ways that Load must handle: it throws for "broken", returns null
    // for an empty file, and otherwise returns a Blob that records the path and byte count.
    Resources::RegisterKind<Blob>({".png", ".wav"}, [](const std::string& file, const std::string& bytes) {
      if (bytes == "broken") throw std::runtime_error("bad header");
      if (bytes.empty()) return std::shared_ptr<Blob>();
      return std::make_shared<Blob>(Blob{file, bytes.size()});
    });
  }
  // Runs before the root member is destroyed, so the reset happens while the asset files still
  // exist.
  void TearDown() override { Resources::ResetForTests(); }
  void Put(const std::string& relative, const std::string& bytes) { WriteFile(root / relative, bytes); }

  iotest::TempDir root;
};

TEST_F(ResourcesTest, AMissReturnsNullWithoutALogLine) {
  iotest::LogCapture log;
  // A missing asset is an ordinary answer: the caller gets null and decides for itself whether
  // that matters.
  EXPECT_EQ(Resources::Load<TextAsset>("Configs/absent"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>(""), nullptr);
  // Dots inside names are not parent segments.
  EXPECT_EQ(Resources::Load<TextAsset>("a..b/..c/d.."), nullptr);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRejectedWithAnError) {
  // The file really exists, so a null for a path that leads to it comes from the rejection and not
  // from a miss.
  Put("secret.txt", "x");
  // A ".." segment is refused even where the path would end inside the root, as in "a/../secret".
  // The last case needs its length of 11 to keep the NUL, at which a C file call would cut the
  // name short.
  const std::string cases[] = {
      "..",        "../secret",     "a/../secret", "a/..",         "/etc/passwd",
      "a\\b",      "a\x01" "b",     "a\nb",        "tab\there",    "del\x7f",
      std::string("secret\0.txt", 11),
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    // A new capture for each path, so the expected count of one line starts from zero.
    iotest::LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    EXPECT_EQ(log.lines[0].text.rfind("[Resources] rejected path: ", 0), 0u);
    // The line never carries the raw control byte.
    for (unsigned char c : log.lines[0].text) EXPECT_FALSE(c < 0x20 || c == 0x7f);
  }
}

TEST_F(ResourcesTest, TextAssetsLoadByPathWithoutExtension) {
  Put("Configs/npc.json", "\xEF\xBB\xBF{\"en\":[]}");
  Put("Configs/npc.txt", "shadowed by .json");
  Put("Data/raw.bytes", "\xEF\xBB\xBFraw");
  // Both npc.json and npc.txt fit this path, and .json is tried first. The byte order mark is
  // stripped from it, whereas the .bytes file below keeps its own.
  auto npc = Resources::Load<TextAsset>("Configs/npc");
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->name, "npc");
  EXPECT_EQ(npc->text, "{\"en\":[]}");
  auto raw = Resources::Load<TextAsset>("Data/raw");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->text, "\xEF\xBB\xBFraw");  // bytes stay byte for byte
}

TEST_F(ResourcesTest, RegisteredKindsReadTheirOwnExtensions) {
  Put("Audio/pop.wav", "1234");
  Put("Audio/pop.txt", "text");
  // The extensions registered for Blob decide the file, so pop.wav is chosen although pop.txt lies
  // beside it.
  auto blob = Resources::Load<Blob>("Audio/pop");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->file, root / "Audio/pop.wav");
  EXPECT_EQ(blob->size, 4u);
  // Same path, another type: its own asset.
  EXPECT_EQ(Resources::Load<TextAsset>("Audio/pop")->text, "text");

  struct Unregistered {};
  iotest::LogCapture log;
  // A type without a loader gives null and one error. The exception from the broken file becomes
  // the second error and does not reach the caller.
  EXPECT_EQ(Resources::Load<Unregistered>("Audio/pop"), nullptr);
  Put("Art/bad.png", "broken");
  EXPECT_EQ(Resources::Load<Blob>("Art/bad"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("bad header"));
}

TEST_F(ResourcesTest, TheCacheKeepsIdentityUntilReleased) {
  Put("Configs/npc.txt", "original");
  auto first = Resources::Load<TextAsset>("Configs/npc");
  EXPECT_EQ(Resources::Load<TextAsset>("Configs/npc"), first);
  // The edit marks the object in memory: reading it back means that the cache returned the same
  // object, while "original" means that the file was read again.
  first->text = "changed in memory";
  first.reset();
  // Still held by the cache.
  EXPECT_EQ(Resources::Load<TextAsset>("Configs/npc")->text, "changed in memory");

  auto held = Resources::Load<TextAsset>("Configs/npc");
  Resources::Release("Configs/npc");
  // Release by path gives up the cache's own hold, but the cache can still find the object while
  // somebody holds it, so no second copy is made.
  EXPECT_EQ(Resources::Load<TextAsset>("Configs/npc"), held);  // a holder keeps it shared
  // Once this release and the reset below are done nothing owns the object, and the next load goes
  // to disk.
  Resources::Release(held);
  held.reset();
  EXPECT_EQ(Resources::Load<TextAsset>("Configs/npc")->text, "original");  // read again
}

TEST_F(ResourcesTest, UnloadUnusedAssetsFinishesOnALaterTickAndKeepsHeldAssets) {
  Put("a.txt", "a");
  Put("b.txt", "b");
  // The returned pointer dies with this statement, so the cache alone holds "a", while b is held
  // by the test through the unload.
  Resources::Load<TextAsset>("a")->text = "a in memory";
  auto b = Resources::Load<TextAsset>("b");

  auto op = Resources::UnloadUnusedAssets();
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.0f);
  Resources::Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  // The edit is gone, which shows that "a" was really unloaded and read anew.
  EXPECT_EQ(Resources::Load<TextAsset>("a")->text, "a");
  EXPECT_EQ(Resources::Load<TextAsset>("b"), b);
}

TEST_F(ResourcesTest, AsyncLoadsCompleteOnTheNextTickNeverInsideTheCall) {
  Put("Music/theme.wav", "ogg?");
  int calls = 0;
  std::shared_ptr<engine::ResourceRequest<Blob>> chained;
  auto request = Resources::LoadAsync<Blob>("Music/theme");
  request->OnCompleted([&](engine::ResourceRequest<Blob>& r) {
    ++calls;
    EXPECT_NE(r.asset(), nullptr);
    // Loading from inside a callback adds to the queue while Tick() is working through it. The new
    // request must wait, or a callback that always loads again would keep one tick running
    // forever.
    chained = Resources::LoadAsync<Blob>("Music/theme");
  });
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->asset(), nullptr);
  EXPECT_EQ(calls, 0);

  Resources::Tick();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(calls, 1);
  ASSERT_NE(chained, nullptr);
  EXPECT_FALSE(chained->isDone());  // queued during the tick: waits for the next one
  Resources::Tick();
  // Both requests yield one object, because the second load finds it in the cache.
  EXPECT_EQ(chained->asset(), request->asset());

  // Adding a callback to a finished request runs it at once.
  bool late = false;
  request->OnCompleted([&](engine::AsyncOperation&) { late = true; });
  EXPECT_TRUE(late);
}

TEST_F(ResourcesTest, AsyncMissesAndRejectionsCompleteWithNull) {
  iotest::LogCapture log;
  auto miss = Resources::LoadAsync<TextAsset>("nothing");
  auto rejected = Resources::LoadAsync<TextAsset>("../x");
  // The path is checked during the call, but the request still completes in Tick() like the
  // others, and the rejection is not logged a second time there.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);  // the rejection, at once
  Resources::Tick();
  EXPECT_TRUE(miss->isDone());
  EXPECT_TRUE(rejected->isDone());
  EXPECT_EQ(miss->asset(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ResourcesTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  Put("a.txt", "a");
  auto request = Resources::LoadAsync<TextAsset>("a");
  bool second = false;
  request->OnCompleted([](engine::AsyncOperation&) { throw std::runtime_error("boom"); });
  request->OnCompleted([&](engine::AsyncOperation&) { second = true; });
  // The capture is in place before Tick(), because the callbacks and their exceptions run there.
  iotest::LogCapture log;
  Resources::Tick();
  EXPECT_TRUE(second);
  EXPECT_TRUE(log.Contains("boom"));
}

// ---- Addressables --------------------------------------------------------------

class AddressablesTest : public ResourcesTest {};

TEST_F(AddressablesTest, KeysResolveOnALaterTickThroughTheKeyTable) {
  // The table maps a key to a path without extension, so "sfx_pop" ends up at Audio/pop.wav.
  Put("addressables.json", R"({"sfx_pop": "Audio/pop"})");
  Put("Audio/pop.wav", "pop!");
  Put("Audio/direct.wav", "direct");
  auto handle = Addressables::LoadAssetAsync<Blob>("sfx_pop");
  auto direct = Addressables::LoadAssetAsync<Blob>("Audio/direct");  // not listed: the key is the path
  int completed = 0;
  handle.Completed([&](engine::AsyncHandle<Blob> h) {
    ++completed;
    EXPECT_EQ(h.Status(), AsyncStatus::Ok);
  });
  EXPECT_FALSE(handle.isDone());
  EXPECT_EQ(handle.Status(), AsyncStatus::Pending);
  EXPECT_EQ(completed, 0);

  Resources::Tick();
  EXPECT_EQ(completed, 1);
  ASSERT_NE(handle.Result(), nullptr);
  EXPECT_EQ(handle.Result()->size, 4u);
  EXPECT_EQ(direct.Status(), AsyncStatus::Ok);
  Addressables::Release(handle);
  Addressables::Release(direct);
}

TEST_F(AddressablesTest, EveryLoadAddsAReferenceAndEveryReleaseTakesOneAway) {
  Put("Audio/pop.wav", "pop!");
  std::vector<engine::AsyncHandle<Blob>> handles;
  for (int i = 0; i < 3; ++i) handles.push_back(Addressables::LoadAssetAsync<Blob>("Audio/pop"));
  // The count rises during the call and not when the load completes, so it is already 3 before the
  // tick.
  EXPECT_EQ(Addressables::RefCount("Audio/pop"), 3);
  Resources::Tick();
  EXPECT_EQ(handles[0].Result(), handles[2].Result());

  EXPECT_TRUE(Addressables::Release(handles[0]));
  // A handle can give back its reference once. Were the second call to count as well, the result
  // would be 1 instead of 2, and the asset could go while two handles still use it.
  EXPECT_FALSE(Addressables::Release(handles[0]));  // once per load
  EXPECT_FALSE(handles[0].IsValid());
  EXPECT_EQ(handles[0].Result(), nullptr);
  EXPECT_EQ(Addressables::RefCount("Audio/pop"), 2);
  Addressables::Release(handles[1]);
  Addressables::Release(handles[2]);
  EXPECT_EQ(Addressables::RefCount("Audio/pop"), 0);
  EXPECT_EQ(Addressables::RefCount("never-loaded"), 0);
}

TEST_F(AddressablesTest, AMissFailsQuietlyAndAnEarlyReleaseCancels) {
  Put("Audio/pop.wav", "pop!");
  iotest::LogCapture log;
  auto miss = Addressables::LoadAssetAsync<Blob>("nothing");
  auto cancelled = Addressables::LoadAssetAsync<Blob>("Audio/pop");
  bool called = false;
  cancelled.Completed([&](engine::AsyncHandle<Blob>) { called = true; });
  // Released while pending, the handle ends as Failed, its callback is dropped and nothing is
  // logged.
  Addressables::Release(cancelled);
  Resources::Tick();
  EXPECT_EQ(miss.Status(), AsyncStatus::Failed);
  EXPECT_EQ(miss.Result(), nullptr);
  EXPECT_EQ(cancelled.Status(), AsyncStatus::Failed);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(Addressables::RefCount("nothing"), 1);  // the failed load still holds its reference
  // Even a failed load has to be released, or its key would keep a count of 1.
  Addressables::Release(miss);
  EXPECT_EQ(Addressables::RefCount("nothing"), 0);
}

TEST_F(AddressablesTest, WaitForCompletionLoadsInTheCall) {
  Put("Audio/pop.wav", "pop!");
  auto handle = Addressables::LoadAssetAsync<Blob>("Audio/pop");
  bool called = false;
  handle.Completed([&](engine::AsyncHandle<Blob>) { called = true; });
  // Loads the asset and runs the callbacks inside this call, with no tick needed.
  EXPECT_NE(handle.WaitForCompletion(), nullptr);
  EXPECT_TRUE(called);
  // Cleared so that a second run of the callback during the tick would show.
  called = false;
  Resources::Tick();  // already finished: nothing runs twice
  EXPECT_FALSE(called);
  Addressables::Release(handle);
}

TEST_F(AddressablesTest, ABrokenKeyTableIsLoggedAndKeysActAsPaths) {
  Put("addressables.json", "{ not json");
  Put("Audio/pop.wav", "pop!");
  iotest::LogCapture log;
  // The first lookup reads the table and logs the one error; the key is then returned unchanged as
  // the path.
  EXPECT_EQ(Addressables::PathOf("Audio/pop"), "Audio/pop");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  auto handle = Addressables::LoadAssetAsync<Blob>("Audio/pop");
  EXPECT_NE(handle.WaitForCompletion(), nullptr);
  Addressables::Release(handle);

  // A key table entry that leaves the root is rejected like any path.
  Resources::SetRoot(root.path());
  // Setting the root again, even to the same directory, makes the table be read anew. With the
  // broken one still in effect, "evil" would act as a plain path and simply miss.
  Put("addressables.json", R"({"evil": "../outside"})");
  auto evil = Addressables::LoadAssetAsync<Blob>("evil");
  EXPECT_EQ(evil.WaitForCompletion(), nullptr);
  EXPECT_TRUE(log.Contains("[Resources] rejected path: "));
  Addressables::Release(evil);
}

}  // namespace
