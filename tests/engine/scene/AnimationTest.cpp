/*
 * Steps a clip player through frames of 0.125 s and checks its clock, clip choice and play state.
 * Clips are registered by name and length before they are played; the frame clock then advances
 * the time, which stops at the clip's end or wraps, depending on the wrap mode. The step is a
 * power of two, so the frame times add up without rounding.
 */
#include "engine/scene/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/FrameHarness.h"

namespace {

TEST(Animation, PlaysNamedClipsOnTheFrameClockOnceOrLooping) {
    testsupport::FrameHarness harness(0.125);
    auto* player = engine::GameObject::Create("arrow")->AddComponent<engine::Animation>();
    EXPECT_FALSE(player->Play()) << "no clips";
    player->AddClip("bounce", 0.5f);
    player->AddClip("spin", 0.25f, engine::Animation::WrapMode::Loop);
    // The first clip added becomes the default, which Play() without a name starts.
    EXPECT_EQ(player->clip(), "bounce");
    EXPECT_FALSE(player->Play("missing"));
    EXPECT_TRUE(player->Play());
    EXPECT_TRUE(player->IsPlaying("bounce"));
    harness.Step(2);
    EXPECT_FLOAT_EQ(player->time(), 0.25f);
    harness.Step(2);
    EXPECT_FALSE(player->isPlaying()) << "a once clip stops at its end";
    EXPECT_FLOAT_EQ(player->time(), 0.5f);

    EXPECT_TRUE(player->Play("spin"));
    harness.Step(3);  // 0.375 s on a 0.25 s loop
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->time(), 0.125f);
    // Stop puts the time back to 0, unlike the once clip's own end above, which left it at 0.5.
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0.0f);
    player->SetTime(0.2f);
    player->Sample();
    EXPECT_EQ(player->sampleCount(), 1);
    // Counts the two successful starts, bounce and spin; the two refused calls add nothing.
    EXPECT_EQ(player->playCount(), 2);
}

}  // namespace

namespace {

TEST(Animation, DefaultClipRewindAndStartAtATimeOnALayer) {
    testsupport::FrameHarness harness(0.125);
    auto* player = engine::GameObject::Create("arrow")->AddComponent<engine::Animation>();
    player->AddClip("idle", 1.0f, engine::Animation::WrapMode::Loop);
    player->AddClip("hover", 0.5f);
    // Takes the default away from idle, which held it as the first clip added.
    player->SetClip("hover");
    ASSERT_TRUE(player->Play()) << "Play() starts the default clip";
    EXPECT_TRUE(player->IsPlaying("hover"));
    harness.Step(2);
    player->Rewind("idle");
    EXPECT_FLOAT_EQ(player->time(), 0.25f) << "rewinding another clip leaves the current one";
    player->Rewind();
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    EXPECT_TRUE(player->isPlaying()) << "a rewind does not stop";

    ASSERT_TRUE(player->PlayAt("idle", 0.75f, 2));
    EXPECT_EQ(player->GetClipLayer("idle"), 2);
    EXPECT_FLOAT_EQ(player->time(), 0.75f);
    harness.Step(3);  // 1.125 s into a 1 s loop
    EXPECT_FLOAT_EQ(player->time(), 0.125f);
    EXPECT_TRUE(player->PlayAt("hover", 9.0f, 0));
    EXPECT_FLOAT_EQ(player->time(), 0.5f) << "clamped to the clip";
    EXPECT_FALSE(player->PlayAt("missing", 0.0f, 0));
    EXPECT_FLOAT_EQ(player->GetClipLength("hover"), 0.5f);
    EXPECT_FLOAT_EQ(player->GetClipLength("missing"), 0.0f);
}

}  // namespace
