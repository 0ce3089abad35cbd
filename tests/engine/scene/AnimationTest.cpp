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
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0.0f);
    player->SetTime(0.2f);
    player->Sample();
    EXPECT_EQ(player->sampleCount(), 1);
    EXPECT_EQ(player->playCount(), 2);
}

}  // namespace
