// The framework's sound path: queued clips play once per source per frame.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "engine/audio/AudioBackend.h"
#include "runtime/assets/AddressableManager.h"
#include "runtime/audio/SoundManager.h"

namespace {

using ZelmoCoreEx::Sound::SoundManager;

class SoundManagerTest : public runtime_test::RuntimeTest {
protected:
  // The recording backend goes in before the manager is first asked for, so the manager's sources
  // play into it from the start. Both pointers are borrowed; the fixture frees neither.
  void SetUp() override {
    RuntimeTest::SetUp();
    rec_ = &engine::Audio::UseRecording();
    sm_ = SoundManager::GetInstance();
  }
  // Each call makes a new clip object, even for the same name, so a test that needs one clip twice
  // keeps the pointer. Plays are counted by name.
  static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 0.5f);
  }
  size_t Plays(const std::string& clip) const { return rec_->PlaysOf(clip).size(); }

  engine::RecordingAudioBackend* rec_ = nullptr;
  SoundManager* sm_ = nullptr;
};

TEST_F(SoundManagerTest, WakesWithFourSourcesInOrder) {
  auto sources = sm_->gameObject()->GetComponents<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 4u);
  EXPECT_EQ(sources[0], sm_->musicSource());
  EXPECT_EQ(sources[1], sm_->soundSource());
  EXPECT_EQ(sources[2], sm_->soundSourceNoTimeScale());
  EXPECT_EQ(sources[3], sm_->singleSource());
  EXPECT_EQ(sm_->gameObject()->name(), "(singleton) ZelmoCoreEx.Sound.SoundManager");
}

TEST_F(SoundManagerTest, AClipQueuedThriceInAFramePlaysOnce) {
  auto clip = Clip("tick");
  // The calls only queue; the frame plays the queue and empties it. Three calls give one play, a
  // call in a later frame gives a second, and a frame with nothing queued adds none.
  for (int i = 0; i < 3; ++i) sm_->PlaySound(clip, true);
  Step();
  EXPECT_EQ(Plays("tick"), 1u);
  sm_->PlaySound(clip, true);
  Step();
  EXPECT_EQ(Plays("tick"), 2u);
  Step();
  EXPECT_EQ(Plays("tick"), 2u);
}

TEST_F(SoundManagerTest, EachSourcePlaysItsQueueOnce) {
  auto clip = Clip("tick");
  auto other = Clip("tock");
  // The flag picks the source, and each source has its own queue. "tick" sits in both and plays
  // twice, while "tock" shares the second queue and plays once.
  sm_->PlaySound(clip, true);
  sm_->PlaySound(clip, false);
  sm_->PlaySound(other, false);
  Step();
  EXPECT_EQ(Plays("tick"), 2u);
  EXPECT_EQ(Plays("tock"), 1u);
}

TEST_F(SoundManagerTest, QueuedClipsWaitOutAMuteAndCallsWhileMutedAreDropped) {
  auto queued = Clip("queued");
  auto dropped = Clip("dropped");
  sm_->PlaySound(queued, true);
  sm_->SetSoundMute(true);
  // The mute acts at two points: a call made while muted is refused outright, but a clip already
  // queued stays in the queue through the three frames and plays after the mute ends.
  sm_->PlaySound(dropped, true);
  Step(3);
  EXPECT_EQ(Plays("queued"), 0u);
  sm_->SetSoundMute(false);
  Step();
  EXPECT_EQ(Plays("queued"), 1u);
  EXPECT_EQ(Plays("dropped"), 0u);
}

TEST_F(SoundManagerTest, MuteLeavesTheSingleSoundAlone) {
  sm_->PlaySingleSound(Clip("loop"), true);
  sm_->SetSoundMute(true);
  EXPECT_TRUE(sm_->singleSource()->isPlaying());
  EXPECT_FALSE(sm_->soundSource()->enabled());
  // A running single sound survives the mute, but a new one is refused, so the source keeps
  // "loop".
  sm_->PlaySingleSound(Clip("refused"), false);
  EXPECT_EQ(sm_->singleSource()->clip()->name, "loop");
  sm_->StopSingleSound();
  EXPECT_FALSE(sm_->singleSource()->clip());
}

TEST_F(SoundManagerTest, MusicRestartsOnlyForANewClip) {
  auto song = Clip("song");
  sm_->PlayMusic(song, true);
  // The clip is the same object as the one playing, so the call leaves the music running and the
  // count at 1.
  sm_->PlayMusic(song, true);
  EXPECT_EQ(Plays("song"), 1u);
  sm_->SetMusicMute(true);
  EXPECT_FALSE(sm_->musicSource()->enabled());
  sm_->PlayMusic(Clip("other"), false);  // not refused by the mute flag
  EXPECT_EQ(sm_->musicSource()->clip()->name, "other");
  sm_->StopMusic();
  EXPECT_FALSE(sm_->musicSource()->clip());
}

TEST_F(SoundManagerTest, ClipsByPathAndByKey) {
  sm_->PlaySoundFromResources("Sound/coin", false);
  sm_->PlaySoundFromResources("Sound/none", false);  // quietly nothing
  sm_->PlaySoundFromAB("Sound/open_box", true);
  sm_->PlaySoundFromAB("Sound/open_box", true);
  Step();
  // Plays are recorded under the last part of the path. Both open_box calls fell into one frame,
  // hence one play, though each call loaded the asset and counted.
  EXPECT_EQ(Plays("coin"), 1u);
  EXPECT_EQ(Plays("open_box"), 1u);
  EXPECT_TRUE(log().Errors().empty());
  // Each call holds a count that nothing gives back.
  EXPECT_EQ(ZelmoCoreEx::AddressableManager::GetInstance()->GetRefCountByKey("Sound/open_box"), 2);
}

TEST_F(SoundManagerTest, AsyncMusicLoadStartsOnALaterFrame) {
  sm_->PlayMusicAsyncFormResources("Sound/mainbg1", true);
  // The clip is still empty right after the call, so code that needs the music source filled must
  // wait for a later frame.
  EXPECT_FALSE(sm_->musicSource()->clip());
  Step(2);
  ASSERT_TRUE(sm_->musicSource()->clip());
  EXPECT_EQ(sm_->musicSource()->clip()->name, "mainbg1");
  EXPECT_TRUE(sm_->musicSource()->isPlaying());
}

}  // namespace
