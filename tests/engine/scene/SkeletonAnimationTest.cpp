#include "engine/scene/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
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

// Runs a call from its update; made before the figure, it runs ahead of it.
class Earlier : public engine::Component {
public:
    std::function<void()> call;

protected:
    void Update() override {
        if (call) {
            std::exchange(call, {})();
        }
    }
};

// A figure with nothing to move is not advanced by the frame; whatever can
// move it again moves it from the frame a poll would have: an animation put
// on earlier in the update stage advances in that same frame, one put on
// between frames from the next, one put on by its own end's handler without
// a lost frame, and a time scale back above zero at once.
TEST(SkeletonAnimation, AFigureAtRestIsNotAdvancedAndMovesAgainInTheFrameAPollWould) {
    testsupport::FrameHarness harness(0.125);
    auto* earlier = engine::GameObject::Create("Earlier")->AddComponent<Earlier>();
    auto* skeleton = engine::GameObject::Create("Spine")->AddComponent<engine::SkeletonAnimation>();
    harness.Step(2);
    const int unbuilt = skeleton->advanceCount();
    harness.Step(3);
    EXPECT_EQ(skeleton->advanceCount(), unbuilt) << "no skeleton: at rest";

    skeleton->SetSkeletonDataAsset(Data());
    skeleton->Initialize(true);
    harness.Step(2);
    EXPECT_EQ(skeleton->advanceCount(), unbuilt) << "no track: at rest";

    earlier->call = [&] { skeleton->SetAnimation(0, "hover", false); };
    harness.Step();
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(skeleton->GetCurrent(0)->time, 0.125f) << "advanced in the frame it was put on";
    harness.Step();
    EXPECT_TRUE(skeleton->GetCurrent(0)->complete);
    const int ended = skeleton->advanceCount();
    harness.Step(3);
    EXPECT_EQ(skeleton->advanceCount(), ended) << "at its end: at rest";

    skeleton->SetAnimation(0, "hover", false);
    harness.Step();
    EXPECT_FLOAT_EQ(skeleton->GetCurrent(0)->time, 0.125f) << "put on between frames: from the next frame";

    // Its end's handler puts the next one on: it goes on the next frame.
    std::vector<std::string> completes;
    auto chained = skeleton->OnComplete.Subscribe([&](const std::string& name) {
        completes.push_back(name);
        if (name == "hover") {
            skeleton->SetAnimation(0, "idle", false);
        }
    });
    harness.Step();
    ASSERT_EQ(completes, (std::vector<std::string>{"hover"}));
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "idle");
    harness.Step();
    EXPECT_FLOAT_EQ(skeleton->GetCurrent(0)->time, 0.125f);

    skeleton->SetTimeScale(0.0f);
    harness.Step();
    const int stopped = skeleton->advanceCount();
    harness.Step(2);
    EXPECT_EQ(skeleton->advanceCount(), stopped) << "no time scale: at rest";
    earlier->call = [&] { skeleton->SetTimeScale(1.0f); };
    harness.Step();
    EXPECT_FLOAT_EQ(skeleton->GetCurrent(0)->time, 0.25f) << "moving again in the frame the scale came back";
}

}  // namespace

// The skin a build starts in and a change of skin afterwards, by what the
// data lists: a figure never wears a skin its data lacks.
TEST(SkeletonAnimation, BuildStartsInTheInitialSkinAndChangesOnlyToListedSkins) {
    testsupport::FrameHarness harness(0.125);
    const auto withSkins = [] {
        auto data = std::make_shared<engine::SkeletonData>("visitor_maria_SkeletonData");
        data->json = R"({"animations": {"idle": {}}, "skins": [{"name": "default"}, {"name": "head_big"},
                         {"name": "head_small"}]})";
        return data;
    };
    struct Case {
        std::shared_ptr<engine::SkeletonData> data;
        std::string initial;
        std::string built;
    };
    const std::vector<Case> cases = {
        {withSkins(), "head_big", "head_big"},
        {withSkins(), "hat", "default"},
        {withSkins(), "", "default"},
        {Data(), "head_big", "head_big"},  // lists no skins: taken on trust
    };
    for (const Case& c : cases) {
        auto* skeleton = engine::GameObject::Create("Spine")->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetInitialSkinName(c.initial);
        EXPECT_FALSE(skeleton->SetSkin("head_small")) << "nothing built yet";
        EXPECT_EQ(skeleton->skinName(), "");
        skeleton->SetSkeletonDataAsset(c.data);
        skeleton->Initialize(true);
        EXPECT_EQ(skeleton->skinName(), c.built) << c.initial;
    }
    auto* skeleton = engine::GameObject::Create("Spine")->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(withSkins());
    skeleton->SetInitialSkinName("head_big");
    skeleton->Initialize(true);
    EXPECT_TRUE(skeleton->SetSkin("head_small"));
    EXPECT_EQ(skeleton->skinName(), "head_small");
    EXPECT_FALSE(skeleton->SetSkin("hat"));
    EXPECT_EQ(skeleton->skinName(), "head_small");
    skeleton->Initialize(true);
    EXPECT_EQ(skeleton->skinName(), "head_big") << "a new build starts in the initial skin again";
}
