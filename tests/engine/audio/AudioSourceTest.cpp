/*
 * Checks a source's own bookkeeping of play, pause, delay and one-shots by stepping frames on the
 * harness clock. No test opens a device, so the clips need only a name and a length, and what was
 * asked for is read from the device's record.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/FrameHarness.h"

namespace {

// Sets no encoded audio. The length alone decides when the source regards the clip as finished.
std::shared_ptr<engine::AudioClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<engine::AudioClip>(name);
    clip->length = length;
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioDevice::ResetStaticParams();
        source = engine::GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
    }
    testsupport::FrameHarness harness;  // 1/32 s frames
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthOnUnscaledTime) {
    source->clip = Clip("drop", 0.5f);
    source->volume = 0.25f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine::Time::SetTimeScale(0);  // game speed does not stop sound
    harness.StepSeconds(0.25);
    EXPECT_TRUE(source->isPlaying());
    // One frame lasts 1/32 s, about 0.031, so the tolerance of 0.04 allows for one frame of
    // rounding.
    EXPECT_NEAR(source->time(), 0.25, 0.04);
    // Brings the total to about 0.55 s, just past the clip's 0.5 s.
    harness.StepSeconds(0.3);
    EXPECT_FALSE(source->isPlaying());

    ASSERT_EQ(engine::AudioDevice::played().size(), 1u);
    EXPECT_EQ(engine::AudioDevice::played()[0].clip, "drop");
    EXPECT_FLOAT_EQ(engine::AudioDevice::played()[0].volume, 0.25f);
}

TEST_F(AudioSourceTest, LoopPauseDelayAndOneShots) {
    source->clip = Clip("music", 1.0f);
    source->loop = true;
    source->Play();
    // Two and a half lengths of the clip, so without the loop it would have ended long before.
    harness.StepSeconds(2.5);
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    const double at = source->time();
    harness.StepSeconds(1);
    // Compared exactly: a paused clock must not creep forward at all.
    EXPECT_DOUBLE_EQ(source->time(), at);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());

    source->PlayOneShot(Clip("click", 0.1f), 0.5f);
    source->PlayOneShot(Clip("click", 0.1f), 0.5f);
    // Two one-shots of the same clip overlap and are counted separately. Neither replaces the
    // other or the looping music.
    EXPECT_EQ(source->oneShotCount(), 2u);
    harness.StepSeconds(0.2);
    EXPECT_EQ(source->oneShotCount(), 0u);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->PlayDelayed(0.5);
    // At 0.4 s the delay of 0.5 s is still running. The next step brings the total to 0.6 s, past
    // it.
    harness.StepSeconds(0.4);
    EXPECT_FALSE(source->isPlaying());
    harness.StepSeconds(0.2);
    EXPECT_TRUE(source->isPlaying());

    source->clip = nullptr;
    source->Play();  // nothing to play: no crash, nothing sounds
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
