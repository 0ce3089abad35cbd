/*
 * Decodes animation clips from JSON text, plays them on small object trees and compares the
 * resulting transforms, alpha and active switches with values worked out by hand. Clips are driven
 * in two ways: by the Animation component, which plays a named clip directly, and by an Animator,
 * whose controller picks a state that names a clip and a speed. Time moves only through the frame
 * harness, in steps of 0.125 or 0.25 s; both are exact in binary, so sums of steps land exactly on
 * key times. Curves find their targets by child path, so the names in the tree must match those in
 * the JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;
using engine::Transform;

// Sends the text through the real asset decoder as if it were the bytes of an .anim file and takes
// the first record. The result is null when nothing was decoded, which a caller has to check
// before reading the clip.
std::shared_ptr<const AnimationClip> Decoded(const std::string& text, const std::string& name = "clip") {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const auto records = engine::AssetDecoder::Decode(engine::AssetKind::Animation, name + ".anim", bytes, nullptr);
    return records.empty() ? nullptr : engine::AssetCast<AnimationClip>(records.front());
}

// Over one second: x goes 0 -> 4 in a straight line, the child "Body/Flag"
// fades 1 -> 0 and its switch goes off at 0.5 s; "Body" stretches 1 -> 3.
const char* const kClip = R"({"length": 1.0, "loop": false, "curves": [
    {"path": "", "property": "localPosition.x",
     "keys": [{"time": 0, "value": 0, "out": 4}, {"time": 1, "value": 4, "in": 4}]},
    {"path": "Body/Flag", "property": "color.a",
     "keys": [{"time": 0, "value": 1, "out": -1}, {"time": 1, "value": 0, "in": -1}]},
    {"path": "Body/Flag", "property": "active", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]},
    {"path": "Body", "property": "localScale.y",
     "keys": [{"time": 0, "value": 1, "out": 2}, {"time": 1, "value": 3, "in": 2}]},
    {"path": "Body", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": 0}]}
]})";

// The object names made for this tree are the path parts used by the clips: "" is root, "Body" its
// child and "Body/Flag" the child below that. Renaming one would leave its curves without a
// target.
struct Rig {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* flag = nullptr;
    engine::SpriteRenderer* flagSprite = nullptr;
};

Rig MakeRig() {
    Rig rig;
    rig.root = GameObject::Create("ship");
    rig.body = rig.root->CreateChild("Body");
    rig.flag = rig.body->CreateChild("Flag");
    // The "color.a" curve needs a renderer on the flag to write to.
    rig.flagSprite = rig.flag->AddComponent<engine::SpriteRenderer>();
    return rig;
}

TEST(AnimationClipCurves, JsonGivesCurvesByPathAndPropertyAndLeavesOutWhatNoCurveCanDrive) {
    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it must be taken out again before the
    // test ends. The line is copied into a string because a string_view does not own its text.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    const auto clip = Decoded(R"({"length": 2, "curves": [
        {"path": "A", "property": "localPosition.y", "keys": [{"time": 1, "value": 5}, {"time": 0, "value": 2}]},
        {"path": "A", "property": "material.glow", "keys": [{"time": 0, "value": 1}]},
        {"path": "A", "property": "localScale.x", "keys": []},
        "not a curve"
    ]})");
    // Done ahead of the ASSERTs, since a failing one returns at once and would leave a sink that
    // points to a dead vector.
    engine::Log::SetSink({});
    ASSERT_NE(clip, nullptr);
    // Of the four entries only the first survives: the second names a property that cannot be
    // driven, the third has no keys and the last is not an object. Those three account for the
    // three warnings.
    ASSERT_EQ(clip->curves.size(), 1u);
    EXPECT_EQ(clip->curves[0].path, "A");
    EXPECT_EQ(clip->curves[0].property, AnimationClip::Property::LocalPositionY);
    // The JSON lists the key at 1 s before the one at 0 s, so a front key at 0 shows that loading
    // sorted them.
    EXPECT_EQ(clip->curves[0].curve.keys().front().time, 0.0f) << "keys sorted by time";
    EXPECT_EQ(warnings.size(), 3u) << "each left-out entry named once at load";

    // A clip without any curves is valid and still has a length, so a player can run it for its
    // time without changing a pose.
    const auto plain = Decoded(R"({"length": 3})");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->hasCurves());
    EXPECT_FLOAT_EQ(plain->length, 3.0f);
}

// The legacy player's pose at times of a once clip: every property, on the
// object and on children by path, and the end held once it stopped.
TEST(AnimationClipCurves, PlayerPutsThePoseOfItsTimeOnTheObjectAndChildren) {
    testsupport::FrameHarness harness(0.125);
    Rig rig = MakeRig();
    auto* player = rig.root->AddComponent<Animation>();
    player->AddClip("fly", Decoded(kClip), Animation::WrapMode::Once);
    harness.Step();
    EXPECT_FALSE(player->updateWanted()) << "nothing playing: out of the update stage";

    ASSERT_TRUE(player->Play("fly"));
    EXPECT_TRUE(player->updateWanted());
    EXPECT_FLOAT_EQ(Transform::Of(*rig.root)->localPosition().x, 0.0f) << "the first pose is put on at once";
    // Frames are counted from Play, not from the row before. At frame 2, or 0.25 s, x is 4 x 0.25
    // = 1, alpha 1 - 0.25 = 0.75 and the stretch 1 + 2 x 0.25 = 1.5. Frame 4 lands exactly on 0.5
    // s, where the switch key already applies. Frame 12 is half a second past the end and must
    // repeat the values of frame 8.
    struct At {
        int frames;  // frames since Play, 0.125 s each
        float x, alpha, scaleY;
        bool flagActive;
    };
    int stepped = 0;
    for (const At& at : {At{2, 1.0f, 0.75f, 1.5f, true}, At{4, 2.0f, 0.5f, 2.0f, false},
                         At{6, 3.0f, 0.25f, 2.5f, false}, At{8, 4.0f, 0.0f, 3.0f, false},
                         At{12, 4.0f, 0.0f, 3.0f, false}}) {
        // Turns the running count into the steps still to go; stepping by at.frames itself would
        // add up the rows and overshoot.
        harness.Step(at.frames - stepped);
        stepped = at.frames;
        SCOPED_TRACE(at.frames);
        EXPECT_NEAR(Transform::Of(*rig.root)->localPosition().x, at.x, 1e-4);
        // From frame 4 on the flag is inactive, yet its alpha must keep following the curve: a
        // switched-off object is still driven.
        EXPECT_NEAR(rig.flagSprite->alpha(), at.alpha, 1e-4);
        EXPECT_NEAR(Transform::Of(*rig.body)->localScale().y, at.scaleY, 1e-4);
        EXPECT_EQ(rig.flag->activeSelf(), at.flagActive);
    }
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->updateWanted()) << "an ended clip costs a frame nothing";

    // Sampling a time puts that pose on without playing.
    player->Sample("fly", 0.25f);
    EXPECT_NEAR(Transform::Of(*rig.root)->localPosition().x, 1.0f, 1e-4);
    EXPECT_TRUE(rig.flag->activeSelf());
    EXPECT_FALSE(player->isPlaying());
}

TEST(AnimationClipCurves, LoopingClipWrapsAndStartingPartWayShowsThatPose) {
    testsupport::FrameHarness harness(0.125);
    Rig rig = MakeRig();
    auto* player = rig.root->AddComponent<Animation>();
    player->AddClip("pulse", Decoded(R"({"length": 0.5, "loop": true, "curves": [
        {"path": "Body", "property": "localScale.x",
         "keys": [{"time": 0, "value": 1, "out": 2}, {"time": 0.5, "value": 2, "in": 2}]}]})"),
                    Animation::WrapMode::Loop);
    // The start is in seconds: 0.25 s into the clip gives 1 + 2 x 0.25 = 1.5, and it must show at
    // once, before any step.
    ASSERT_TRUE(player->PlayAt("pulse", 0.25f, 0));
    EXPECT_NEAR(Transform::Of(*rig.body)->localScale().x, 1.5f, 1e-4);
    struct At {
        int frames;
        float scale;
    };
    // Here the frames add to one another, unlike in the once clip's table. From 0.25 s one step
    // gives 0.375 s and 1.75. The next reaches 0.5 s, which wraps to the start and shows 1.0, not
    // the end value 2. Three more come to 0.375 s again.
    for (const At& at : {At{1, 1.75f}, At{1, 1.0f}, At{3, 1.75f}}) {
        harness.Step(at.frames);
        EXPECT_NEAR(Transform::Of(*rig.body)->localScale().x, at.scale, 1e-4) << player->time();
    }
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->updateWanted());
}

TEST(AnimationClipCurves, MissingPathIsLeftOutAndReportedOnceWhileTheRestPlays) {
    testsupport::FrameHarness harness(0.125);
    int reports = 0;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        // Counts only lines that name the missing path, so that other warnings cannot change the
        // result.
        if (level == engine::LogLevel::Warning && line.find("Nowhere") != std::string_view::npos) {
            ++reports;
        }
    });
    GameObject* root = GameObject::Create("ship");
    auto* player = root->AddComponent<Animation>();
    player->AddClip("fly", Decoded(R"({"length": 1, "curves": [
        {"path": "Nowhere", "property": "localPosition.x", "keys": [{"time": 0, "value": 9}]},
        {"path": "", "property": "localPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}]})"),
                    Animation::WrapMode::Once);
    player->AddClip("other", Decoded(R"({"length": 1, "curves": [
        {"path": "", "property": "localScale.x", "keys": [{"time": 0, "value": 1}]}]})"),
                    Animation::WrapMode::Once);
    player->AddClip("still", Decoded(R"({"length": 1})"), Animation::WrapMode::Once);
    // Three rounds bind the first clip three times, since other clips take its place in between; a
    // report made at each binding would give 3 rather than 1.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(player->Play("fly"));
        harness.Step(4);
        ASSERT_TRUE(player->Play("other"));  // another clip in between: the first is bound again
        harness.Step();
        ASSERT_TRUE(player->Play("still"));
        harness.Step();
    }
    engine::Log::SetSink({});
    EXPECT_EQ(reports, 1);
    // Each round leaves "fly" after 4 x 0.125 = 0.5 s, halfway from 0 to 2. "other" drives only
    // the scale and "still" drives nothing, so neither may reset the height.
    EXPECT_NEAR(Transform::Of(*root)->localPosition().y, 1.0f, 1e-4) << "a clip without curves keeps the pose";
    // The curve with the missing path holds 9; a root still at 0 shows that the value was dropped
    // and not put on the root instead.
    EXPECT_EQ(Transform::Of(*root)->localPosition().x, 0.0f);
}

// An animator's state samples its clip at the state's time (times speed),
// holds the end of a once clip and then rests; a looping one never rests.
TEST(AnimationClipCurves, AnimatorStatesSampleTheirClipAndRestOnceTheClipEnded) {
    testsupport::FrameHarness harness(0.125);
    auto arrive = std::make_shared<AnimationClip>("arrive");
    // The length is set by hand because this JSON holds only curves. The slope of -8 at both keys
    // makes the path a straight line, y = 8 - 8t.
    arrive->length = 1.0f;
    arrive->SetJson(R"({"curves": [{"path": "Body", "property": "localPosition.y",
        "keys": [{"time": 0, "value": 8, "out": -8}, {"time": 1, "value": 0, "in": -8}]}]})");
    auto bob = std::make_shared<AnimationClip>("bob");
    bob->length = 1.0f;
    bob->isLooping = true;
    bob->SetJson(R"({"curves": [{"path": "Body", "property": "localEulerAngles.z",
        "keys": [{"time": 0, "value": 0, "out": 10}, {"time": 1, "value": 10, "in": 10}]}]})");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter({"bobB", engine::AnimatorController::ParameterType::Bool, 0, false})
        .AddClip(arrive)
        .AddClip(bob);
    auto& layer = controller->AddLayer("Base Layer");
    // A state gives its own name, the clip's name and its speed. The first one listed is entered
    // by default, so "arrive" must come before "bob".
    layer.states = {{"arrive", "arrive", 1.0f, {}}, {"bob", "bob", 1.0f, {}}};
    layer.transitions = {{"arrive", "bob", {{engine::AnimatorController::ConditionMode::If, "bobB", 0}}, false, 1.0f}};

    Rig rig = MakeRig();
    auto* animator = rig.root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // Doubles the pace of every state: a step of 0.125 s moves the clip by 0.25 s, which the
    // expected values below are based on.
    animator->SetSpeed(2.0f);
    harness.Step();  // the default state entered and 0.25 s of it sampled
    EXPECT_NEAR(Transform::Of(*rig.body)->localPosition().y, 6.0f, 1e-4);
    harness.Step(2);
    // Three steps in all make 0.75 s, so y = 8 - 6 = 2. Three more would bring the time to 1.5 s,
    // past the end, where the once clip holds 0.
    EXPECT_NEAR(Transform::Of(*rig.body)->localPosition().y, 2.0f, 1e-4);
    EXPECT_FALSE(animator->atRest()) << "the clip still moves";
    harness.Step(3);
    EXPECT_EQ(Transform::Of(*rig.body)->localPosition().y, 0.0f) << "held at the end";
    EXPECT_TRUE(animator->atRest());

    // The animator is at rest at this point, so the step that follows also shows that setting a
    // parameter wakes it and lets the transition be taken.
    animator->SetBool(engine::Animator::StringToHash("bobB"), true);
    harness.Step(5);  // entered, then 5 x 0.25 s: 0.25 s into the second round
    EXPECT_NEAR(Transform::Of(*rig.body)->localEulerAngles().z, 2.5f, 1e-3);
    // Eleven steps of 0.25 s since entry are 2.75 s, or 0.75 s into the third round, which gives
    // 10 x 0.75 = 7.5 degrees.
    harness.Step(6);
    EXPECT_FALSE(animator->atRest()) << "a looping clip with curves keeps moving";
    EXPECT_NEAR(Transform::Of(*rig.body)->localEulerAngles().z, 7.5f, 1e-3);
}

// A state running backwards enters at its clip's end, plays it to its start,
// holds the first pose there and rests.
TEST(AnimationClipCurves, AStateRunningBackwardsPlaysItsClipFromItsEndToItsStart) {
    testsupport::FrameHarness harness(0.25);
    auto arrive = std::make_shared<AnimationClip>("arrive");
    arrive->length = 1.0f;
    arrive->SetJson(R"({"curves": [{"path": "Body", "property": "localPosition.y",
        "keys": [{"time": 0, "value": 8, "out": -8}, {"time": 1, "value": 0, "in": -8}]}]})");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddClip(arrive);
    // The negative speed is what turns the clip round; the clip itself is the same falling line
    // from 8 to 0, so played backwards the height rises.
    controller->AddLayer("Base Layer").states = {{"leave", "arrive", -1.0f, {}}};

    Rig rig = MakeRig();
    auto* animator = rig.root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    harness.Step();  // entered at 1 s and 0.25 s of it played back
    EXPECT_NEAR(Transform::Of(*rig.body)->localPosition().y, 2.0f, 1e-4);
    // The normalised time counts from the clip's start in both directions, so it falls from 1 as
    // the state runs backwards.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4);
    harness.Step(2);
    EXPECT_NEAR(Transform::Of(*rig.body)->localPosition().y, 6.0f, 1e-4);
    EXPECT_FALSE(animator->atRest());
    // Five steps carry the time to -0.25 s. It has to stop at 0, where the first key gives 8, and
    // not run on below the start.
    harness.Step(2);
    EXPECT_EQ(Transform::Of(*rig.body)->localPosition().y, 8.0f) << "held at the start";
    EXPECT_TRUE(animator->atRest());
}

// A looping clip played backwards goes round: past its start it carries on
// from its end, never holding the first pose.
TEST(AnimationClipCurves, ALoopingClipPlayedBackwardsGoesRoundPastItsStart) {
    testsupport::FrameHarness harness(0.25);
    auto bob = std::make_shared<AnimationClip>("bob");
    bob->length = 1.0f;
    bob->isLooping = true;
    bob->SetJson(R"({"curves": [{"path": "Body", "property": "localEulerAngles.z",
        "keys": [{"time": 0, "value": 0, "out": 10}, {"time": 1, "value": 10, "in": 10}]}]})");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddClip(bob);
    controller->AddLayer("Base Layer").states = {{"back", "bob", -1.0f, {}}};

    Rig rig = MakeRig();
    auto* animator = rig.root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // Steps add up, and the tilt is 10 x time. From 1 s the times are 0.75 and 0.25; two more
    // steps reach -0.25, which comes round to 0.75. Four steps are a whole round and leave the
    // tilt unchanged, and one more gives 0.5 s and 5 degrees.
    const std::vector<std::pair<int, float>> tilts = {{1, 7.5f}, {2, 2.5f}, {2, 7.5f}, {4, 7.5f}, {1, 5.0f}};
    for (const auto& [frames, tilt] : tilts) {
        harness.Step(frames);
        EXPECT_NEAR(Transform::Of(*rig.body)->localEulerAngles().z, tilt, 1e-3) << frames;
        // Checked after each row, including the one that passes the start, because a state that
        // took the start for an end would come to rest there.
        EXPECT_FALSE(animator->atRest());
    }
}

}  // namespace
