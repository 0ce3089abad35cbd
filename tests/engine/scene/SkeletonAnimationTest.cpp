#include "engine/scene/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/FrameHarness.h"

namespace {

std::shared_ptr<engine::SkeletonData> Data() {
    auto data = std::make_shared<engine::SkeletonData>("decoration_windmill_SkeletonData");
    data->json = R"({"animations": {
        "idle": {"duration": 1.0, "events": [{"name": "creak", "time": 0.5}]},
        "hover": {"duration": 0.25},
        "walk": {}}})";
    return data;
}

TEST(SkeletonAnimation, TrackZeroPlaysNamedAnimationsAndRaisesEventsOnTheFrameClock) {
    testsupport::FrameHarness harness(0.125);
    auto* skeleton = engine::GameObject::Create("Spine")->AddComponent<engine::SkeletonAnimation>();
    EXPECT_FALSE(skeleton->SetAnimation(0, "idle", true)) << "no skeleton built yet";
    skeleton->SetSkeletonDataAsset(Data());
    skeleton->Initialize(false);
    ASSERT_TRUE(skeleton->valid());
    EXPECT_TRUE(skeleton->FindAnimation("walk"));
    EXPECT_FALSE(skeleton->FindAnimation("run"));
    EXPECT_FALSE(skeleton->SetAnimation(0, "run", true));

    std::vector<std::string> events;
    std::vector<std::string> completes;
    auto a = skeleton->OnEvent.Subscribe([&](const std::string& e) { events.push_back(e); });
    auto b = skeleton->OnComplete.Subscribe([&](const std::string& e) { completes.push_back(e); });
    ASSERT_TRUE(skeleton->SetAnimation(0, "idle", true));
    harness.Step(12);  // 1.5 s of a 1 s loop: the event twice, one loop done
    EXPECT_EQ(events, (std::vector<std::string>{"creak", "creak"}));
    EXPECT_EQ(completes, (std::vector<std::string>{"idle"}));

    skeleton->SetTimeScale(0.5f);
    ASSERT_TRUE(skeleton->SetAnimation(0, "hover", false));
    harness.Step(8);  // 0.5 s of a 0.25 s clip at half speed: ends once
    EXPECT_EQ(completes.size(), 2u);
    EXPECT_TRUE(skeleton->GetCurrent(0)->complete);
    EXPECT_FLOAT_EQ(skeleton->GetCurrent(0)->time, 0.25f);
}

TEST(SkeletonAnimation, ReinitialiseDiscardsTheStateClearKeepsTheSkeleton) {
    testsupport::FrameHarness harness(0.125);
    auto* skeleton = engine::GameObject::Create("Spine")->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(Data());
    skeleton->Initialize(false);
    skeleton->SetAnimation(0, "idle", true);
    skeleton->Initialize(false);
    EXPECT_NE(skeleton->GetCurrent(0), nullptr) << "without overwrite a built skeleton stays";
    skeleton->Initialize(true);
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
    skeleton->SetAnimation(0, "idle", true);
    skeleton->ClearState();
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
    EXPECT_TRUE(skeleton->valid());
    skeleton->SetSkeletonDataAsset(nullptr);
    skeleton->Initialize(true);
    EXPECT_FALSE(skeleton->valid()) << "no data, no skeleton";
    skeleton->Advance(0.0f);
    EXPECT_EQ(skeleton->initializeCount(), 4);
}

}  // namespace
