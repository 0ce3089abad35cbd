// The HUD's flying item icons on the frame clock: the legs, the spread, the
// straight leg timed by speed, the count text, the sound, the arrival (the
// callbacks and the counter once, on arrival only), cancels and the energy
// still in flight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/hud/MainSceneEnergyBar.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "src/ui/hud/MovingUILocalBehaviour.h"
#include "tests/support/HudFlights.h"
#include "tests/ui/hud/HudSceneFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Phase = MovingUIBehaviour::Phase;

// Each test spawns flights through the HUD, advances them with the harness's steps, then reads the
// icon, the counters or the list of played sounds. Icons are destroyed when they land, so a test
// that steps past a landing holds an engine Ref, which turns false, rather than the raw pointer
// the spawners return.
class FlyingIcons : public hudtest::HudSceneFixture {
protected:
    // The base set-up runs first because the harness used below comes from it. The clip source is
    // in place before the AudioManager component is created, and the closing step gives that
    // component a frame before any test spawns a flight.
    void SetUp() override {
        HudSceneFixture::SetUp();
        MainManager::SetIsOnMainScene(true);
        // Every name has a clip, so every requested sound is heard.
        engine::AudioDevice::ResetStaticParams();
        AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
            auto clip = std::make_shared<engine::AudioClip>(name);
            // Half of the 0.1 s that separates two clicks, so one click's clip has ended before
            // the next is due.
            clip->length = 0.05f;
            return clip;
        });
        harness->scene().CreateObject("Audio")->AddComponent<AudioManager>();
        harness->Step();
    }
    // The clip source and the audio device's state are static and would outlive this test, so both
    // are put back before the base fixture takes the scene down.
    void TearDown() override {
        AudioManager::SetClipSource(nullptr);
        engine::AudioDevice::ResetStaticParams();
        HudSceneFixture::TearDown();
    }

    // Returned by reference so that a test can change the tuning; the tests do so before they
    // spawn the icons that should fly with it.
    MovingUIBehaviour& Template() { return hud->MovingTemplate(); }
    std::vector<MovingUIBehaviour*> Flying() const { return testsupport::FlyingIcons(*hud); }
    // Follows the image, which is what travels on the straight leg. The hop of a spread flight is
    // read from the icon's root object instead.
    static Vector3 At(const MovingUIBehaviour& icon) { return icon.image->rectTransform().position(); }
    // Measured in the canvas plane only; z is left out.
    static float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // Steps until the icon is gone; the frames it took, or -1 after `limit`.
    int FramesUntilGone(const engine::Ref<MovingUIBehaviour>& ref, int limit = 400) {
        // The frame in which the icon goes is counted too, so a success is at least 1 and a
        // caller's check for more than 0 catches the -1. A raw pointer passed here becomes a Ref
        // at the call, so the icon must still exist then; an empty Ref returns 1 after a single
        // step. The default limit of 400 frames is 12.5 s at 1/32 s a frame.
        for (int frame = 1; frame <= limit; ++frame) {
            harness->Step();
            if (!ref) {
                return frame;
            }
        }
        return -1;
    }
    int Clicks() const {
        int n = 0;
        for (const auto& played : engine::AudioDevice::played()) {
            n += played.clip == "add_to_inventory" ? 1 : 0;
        }
        return n;
    }
    // Frame numbers in the order the device lists the sounds, so neighbouring entries give the gap
    // between two clicks.
    std::vector<std::int64_t> ClickFrames() const {
        std::vector<std::int64_t> frames;
        for (const auto& played : engine::AudioDevice::played()) {
            if (played.clip == "add_to_inventory") {
                frames.push_back(played.frame);
            }
        }
        return frames;
    }
    // The settings object is shared by the whole client, so a test whose result depends on the
    // counter mode sets it itself first.
    void NewCounterMode(bool on) { MainManager::settings->is_new_coins_counter = on; }
};

// Both icons differ only in their count, which decides whether the text object is active at all.
// The quest text stays off because these flights were not spawned with the quest position.
TEST_F(FlyingIcons, ACountOfZeroShowsNoCountTextAndSevenShowsPlusSeven) {
    MovingUIBehaviour* none = hud->InstateMoving("coins", 0, Vector2{300.0f, 300.0f}, true, false);
    MovingUIBehaviour* seven = hud->InstateMoving("coins", 7, Vector2{300.0f, 300.0f}, true, false);
    harness->Step(2);
    EXPECT_FALSE(none->m_Data.withCountText);
    EXPECT_FALSE(none->countText->gameObject().activeSelf());
    EXPECT_TRUE(seven->m_Data.withCountText);
    EXPECT_EQ(seven->countText->text(), "+7");
    EXPECT_TRUE(seven->countText->gameObject().activeSelf());
    EXPECT_FALSE(seven->countQuestText->gameObject().activeSelf());
    EXPECT_EQ(seven->countText->color(), MovingUIBehaviour::defaultTextColor());
    EXPECT_EQ(seven->countTextOutline->effectColor(), MovingUIBehaviour::defaultOutlineColor());
}

TEST_F(FlyingIcons, ASpreadFlightHopsToARandomPointWithinTheRadiusPausesThenFlies) {
    // At 1/32 s a frame the hop takes 8 frames and the pause 16, long enough to sample each phase
    // from the inside.
    Template().time = 0.25f;
    Template().delay = 0.5f;
    Template().radius = 200.0f;
    const Vector2 start{400.0f, 300.0f};
    std::vector<Vector3> spreads;
    for (int run = 0; run < 2; ++run) {
        // Seeded directly before the spawn in each run, because any other draw in between would
        // shift the sequence and move the spread point.
        engine::Random::InitState(7);
        // The count of 0 matters: a counted flight takes its own start as the spread point, and
        // there would be nothing random to compare.
        MovingUIBehaviour* icon = hud->InstateMoving("material_plank", 0, start, true, true);
        harness->Step();
        ASSERT_EQ(icon->phase(), Phase::FirstLeg);
        spreads.push_back(icon->spreadPoint());
        EXPECT_LE(Distance(icon->spreadPoint(), Vector3{start.x, start.y, 0.0f}), 200.0f + 1e-3f);
        // The root arcs to the spread point over `time`, then waits `delay`.
        harness->StepSeconds(0.25);
        EXPECT_EQ(icon->phase(), Phase::Pause);
        const Vector3 root = engine::RectTransform::Of(icon->gameObject())->position();
        EXPECT_NEAR(root.x, icon->spreadPoint().x, 1e-3f);
        EXPECT_NEAR(root.y, icon->spreadPoint().y, 1e-3f);
        // 0.4 s is still inside the 0.5 s pause; the further 0.15 s makes 0.55 s and carries the
        // icon into its second leg.
        harness->StepSeconds(0.4);
        EXPECT_EQ(icon->phase(), Phase::Pause);
        harness->StepSeconds(0.15);
        EXPECT_EQ(icon->phase(), Phase::SecondLeg);
        // Each run ends with its icon gone, so the next one starts with no earlier flight in the
        // air.
        ASSERT_GT(FramesUntilGone(icon), 0);
    }
    EXPECT_FLOAT_EQ(spreads[0].x, spreads[1].x) << "the seedable random replays the spread";
    EXPECT_FLOAT_EQ(spreads[0].y, spreads[1].y);
    engine::Random::InitState(8);
    MovingUIBehaviour* other = hud->InstateMoving("material_plank", 0, start, true, true);
    harness->Step();
    EXPECT_NE(other->spreadPoint().x, spreads[0].x) << "another seed, another point";
}

// A count above zero, with the spread still requested, gives a first leg whose two ends are the
// same point. Any height gained halfway through can therefore only come from the arc.
TEST_F(FlyingIcons, ACountedSpreadFlightHopsInPlace) {
    const Vector2 start{400.0f, 300.0f};
    MovingUIBehaviour* icon = hud->InstateMoving("material_plank", 3, start, true, true);
    harness->Step();
    ASSERT_EQ(icon->phase(), Phase::FirstLeg);
    EXPECT_FLOAT_EQ(icon->spreadPoint().x, start.x);
    EXPECT_FLOAT_EQ(icon->spreadPoint().y, start.y);
    // The arc still rises above its ends on the way.
    harness->StepSeconds(Template().time / 2.0);
    EXPECT_GT(engine::RectTransform::Of(icon->gameObject())->position().y, start.y + 1.0f);
}

// A straight second leg to the default target, 960 units away, at a speed of
// 960 reference units a second.
struct SpeedCase {
    // The speed is scaled by the width against 1920. At 1920 the 960 units take 960 / 960 = 1 s;
    // at 960 the speed is halved to 480 units a second, and the same distance takes 2 s.
    float canvasWidth;
    float seconds;
};

class FlyingIconsBySpeed : public FlyingIcons, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FlyingIconsBySpeed, AStraightLegIsTimedByDistanceOverSpeedOnTheCanvasWidth) {
    // The canvas gets its size, and a frame to settle, before the target's position is read,
    // because the start is worked out from that position.
    canvas->SetScreenSize(Vector2{GetParam().canvasWidth, 1080.0f});
    harness->Step();
    Template().speed = 960.0f;
    Template().isSpeed = true;
    const Vector3 end = hud->defaultMoving->position();
    // Same height as the target and exactly 960 units to its left, so the distance is a round
    // number and y must stay constant on the way.
    const Vector2 start{end.x - 960.0f, end.y};
    // No map building takes this item: it lands on the default target.
    MovingUIBehaviour* icon = hud->InstateMoving("material_nowhere", 0, start, true, false);
    // Checked before any frame runs: the target is chosen at the spawn, not in flight.
    ASSERT_EQ(icon->m_Data.endRectTransform.Get(), hud->defaultMoving.Get());
    harness->Step();
    // Without a spread there is no hop and no pause, so one frame is enough to reach the second
    // leg.
    ASSERT_EQ(icon->phase(), Phase::SecondLeg);
    EXPECT_FLOAT_EQ(icon->secondLegTime(), GetParam().seconds);
    // Halfway along a straight line at even speed.
    harness->StepSeconds(GetParam().seconds / 2.0 - kFrame);
    // The allowance is one frame of travel plus rounding: 960 / 32 = 30 units for the 1 s flight,
    // 15 for the 2 s one. The step above is one frame short of half the time because the leg had
    // already begun in an earlier step.
    EXPECT_NEAR(At(*icon).x, start.x + 480.0f, 960.0f / (GetParam().seconds * 32.0f) + 1e-2f);
    EXPECT_NEAR(At(*icon).y, start.y, 1e-3f);
    const int frames = FramesUntilGone(icon);
    // The other half of the flight is 16 frames in the first case and 32 in the second, give or
    // take two.
    EXPECT_NEAR(frames * kFrame, GetParam().seconds / 2.0, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Canvases, FlyingIconsBySpeed,
                         ::testing::Values(SpeedCase{1920.0f, 1.0f}, SpeedCase{960.0f, 2.0f}));

TEST_F(FlyingIcons, FlyTimeAndMinFlyTimeSetTheLegs) {
    struct Row {
        const char* name;
        float flyTime;
        float minFlyTime;
        float firstLeg;
        float secondLeg;
    };
    Template().time = 0.25f;
    // With no pause the second leg follows the first closely, which keeps the two measurements
    // apart from any waiting.
    Template().delay = 0.0f;
    // A flyTime of 0 or 0.0001 leaves the template's 0.25 s, while 0.5 replaces it on both legs.
    // In the last row the second leg is the larger of 0.25 and 1.0, and the first keeps its 0.25.
    const std::vector<Row> rows = {
        {"0.0001 keeps the template's time", 0.0001f, 0.0f, 0.25f, 0.25f},
        {"0.5 makes each leg half a second", 0.5f, 0.0f, 0.5f, 0.5f},
        {"a longer minimum stretches only the second leg", 0.0f, 1.0f, 0.25f, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MovingUIBehaviour::Data data;
        data.name_id = "coins";
        // Without a spread there would be no first leg to measure.
        data.hasSpread = true;
        data.flyTime = row.flyTime;
        data.minFlyTime = row.minFlyTime;
        MovingUIBehaviour* icon = hud->InstateMovingBaseWithoutRectTransform(data, Vector2{300.0f, 300.0f});
        harness->Step();
        // Starts at 1 because the step above already was the leg's first frame. The limits in both
        // loops stop a flight that is stuck in a phase from hanging the test; the checks after
        // them then fail.
        int firstLegFrames = 1;
        while (icon->phase() == Phase::FirstLeg && firstLegFrames < 200) {
            harness->Step();
            ++firstLegFrames;
        }
        EXPECT_NEAR(firstLegFrames * kFrame, row.firstLeg, 2 * kFrame);
        // Passes over whatever is left between the legs. The counter only serves as a limit here,
        // since the first leg's length has already been checked.
        while (icon->phase() != Phase::SecondLeg && firstLegFrames < 400) {
            harness->Step();
            ++firstLegFrames;
        }
        EXPECT_FLOAT_EQ(icon->secondLegTime(), row.secondLeg);
        EXPECT_NEAR(FramesUntilGone(icon) * kFrame, row.secondLeg, 2 * kFrame);
    }
}

TEST_F(FlyingIcons, GoodsClickOneAfterAnotherCoinsXpAndMutedFlightsFlySilently) {
    for (const char* item : {"material_plank", "material_nail", "material_brick"}) {
        hud->InstateMoving(item, 1, Vector2{300.0f, 300.0f}, true, false);
    }
    for (const char* item : {"coins", "xp"}) {
        hud->InstateMoving(item, 5, Vector2{300.0f, 300.0f}, true, false);
    }
    // The same item as a flight that does click, so its silence comes from the mute flag and not
    // from its name.
    MovingUIBehaviour::Data muted;
    muted.name_id = "material_plank";
    muted.mute = true;
    hud->InstateMovingBaseWithoutRectTransform(muted, Vector2{300.0f, 300.0f});
    // The clicks queue 0.1 s apart, so the last of the three is due about 0.2 s after the first,
    // well within this second.
    harness->StepSeconds(1.0);
    ASSERT_EQ(Clicks(), 3) << "one click per good as its second leg starts";
    const std::vector<std::int64_t> frames = ClickFrames();
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // 0.1 s apart: at least three frames of 1/32 s.
        EXPECT_GE(frames[i] - frames[i - 1], 3) << i;
        // 0.1 s is 3.2 frames, so a click falls on the third or the fourth frame after the one
        // before it.
        EXPECT_LE(frames[i] - frames[i - 1], 4) << i;
    }
}

TEST_F(FlyingIcons, CountersMoveOnArrivalOnlyInEitherCounterMode) {
    for (bool newMode : {true, false}) {
        SCOPED_TRACE(newMode ? "new counter mode" : "old counter mode");
        NewCounterMode(newMode);
        // The wallet already holds the 100 coins while the counter still shows 900, as it does
        // when a reward is booked before its icon lands.
        ProfileManager::SetCoins(1000);
        hud->coinsCountUI->SetValue(900);
        MovingUIBehaviour* icon = hud->InstateMoving("coins", 100, Vector2{300.0f, 300.0f}, true, false);
        EXPECT_EQ(icon->m_Data.endRectTransform.Get(), hud->coinsCountUI->targetRectTransform.Get());
        harness->Step(3);
        EXPECT_EQ(hud->coinsCountUI->target(), 900) << "nothing moves while the icon flies";
        ASSERT_GT(FramesUntilGone(icon), 0);
        // The new mode adds what the icon carried; the old one shows the wallet.
        EXPECT_EQ(hud->coinsCountUI->target(), 1000);
        // The first landing gives 1000 in both modes, as 900 + 100 equals the wallet, so it cannot
        // tell them apart. Moving the wallet to 5000 does: the new mode adds to its own figure and
        // reaches 1100, the old one jumps to 5000.
        ProfileManager::SetCoins(5000);
        MovingUIBehaviour* more = hud->InstateMoving("coins", 100, Vector2{300.0f, 300.0f}, true, false);
        ASSERT_GT(FramesUntilGone(more), 0);
        EXPECT_EQ(hud->coinsCountUI->target(), newMode ? 1100 : 5000);
    }
}

TEST_F(FlyingIcons, WithoutNeedAddToInventoryTheCallbackRunsAndNoCounterMoves) {
    // In this mode a landing adds the icon's own amount, so a flight that wrongly reported to the
    // HUD would show up as 60 instead of 10.
    NewCounterMode(true);
    hud->coinsCountUI->SetValue(10);
    int called = 0;
    MovingUIBehaviour::Data data;
    data.name_id = "coins";
    data.resourceCount = 50;
    data.needAddToInventory = false;
    data.callback = [&] { ++called; };
    MovingUIBehaviour* icon = hud->InstateMovingBaseWithoutRectTransform(data, Vector2{300.0f, 300.0f});
    ASSERT_GT(FramesUntilGone(icon), 0);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(hud->coinsCountUI->target(), 10);
}

TEST_F(FlyingIcons, ACancelLandsAtOnceRunningCallbacksAndTheCounterOnce) {
    NewCounterMode(true);
    hud->coinsCountUI->SetValue(0);
    std::vector<std::string> order;
    MovingUIBehaviour::Data data = {};
    data.name_id = "coins";
    data.resourceCount = 30;
    data.callback = [&] { order.push_back("own"); };
    engine::GameObject* start = ControlAt(Vector2{300.0f, 300.0f});
    // This spawner builds its own description from the arguments; the data above, with its "own"
    // callback, is used only by the second flight below.
    MovingUIBehaviour* icon = hud->InstateMovingWithSize(HudUIBehaviour::Icon("coins", engine::RectTransform::Of(*start)),
                                                         30, true, false, false, 0.0f, false,
                                                         [&] { order.push_back("custom"); });
    harness->Step(3);
    ASSERT_EQ(icon->phase(), Phase::SecondLeg);
    icon->Cancel();
    // Checked without a step in between: the cancel runs the callback and moves the counter before
    // it returns.
    EXPECT_EQ(order, (std::vector<std::string>{"custom"}));
    EXPECT_EQ(hud->coinsCountUI->target(), 30);
    EXPECT_TRUE(icon->isStartAddToHUD);
    EXPECT_TRUE(icon->isAddedToHUD);
    // A second cancel on an icon that has already landed must do nothing, or the coins would be
    // counted twice.
    icon->Cancel();
    const engine::Ref<MovingUIBehaviour> ref(icon);
    harness->Step(40);
    EXPECT_FALSE(ref) << "the icon went";
    EXPECT_EQ(order.size(), 1u) << "neither a second cancel nor the timed end lands again";
    EXPECT_EQ(hud->coinsCountUI->target(), 30);

    // The spawner's callback runs after the HUD's own.
    MovingUIBehaviour* both = hud->InstateMovingBase(data, [&] { order.push_back("custom"); });
    both->Cancel();
    // The first "custom" is left over from the earlier flight. This landing adds the callback
    // passed as an argument, then the one in the description. The flight was cancelled before its
    // first frame, so landing does not depend on having been stepped.
    EXPECT_EQ(order, (std::vector<std::string>{"custom", "custom", "own"}));
}

TEST_F(FlyingIcons, TheTravelToAnAdventureLandsEveryIconInBothLayers) {
    NewCounterMode(true);
    hud->coinsCountUI->SetValue(0);
    // One icon above the windows with a spread and one below without, so the two are in different
    // layers and phases when everything is cancelled.
    hud->InstateMoving("coins", 5, Vector2{300.0f, 300.0f}, true, true);
    hud->InstateMoving("coins", 6, Vector2{300.0f, 300.0f}, false, false);
    harness->Step();
    ASSERT_EQ(Flying().size(), 2u);
    MovingUIBehaviour::CancelAll();
    // 5 + 6: both icons reach the counter within the call, and no frame is needed for them to
    // leave the list either.
    EXPECT_EQ(hud->coinsCountUI->target(), 11);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(FlyingIcons, TheSpawnersFillTheirDescriptions) {
    engine::GameObject* start = ControlAt(Vector2{300.0f, 300.0f});
    engine::RectTransform* rect = engine::RectTransform::Of(*start);
    engine::RectTransform* target = engine::RectTransform::Of(*ControlAt(Vector2{900.0f, 900.0f}, "Target"));
    // Set before the spawns because the description records the level at that moment; the flight
    // between two rectangles records 0 instead.
    ProfileManager::SetLevelShow(6);
    struct Row {
        const char* name;
        std::function<MovingUIBehaviour*()> spawn;
        std::function<void(const MovingUIBehaviour::Data&)> check;
    };
    const std::vector<Row> rows = {
        {"screen point, below the windows",
         [&] { return hud->InstateMoving("ruby", 4, Vector2{10.0f, 20.0f}, false, true); },
         [&](const MovingUIBehaviour::Data& d) {
             EXPECT_EQ(d.flyText, "+4");
             EXPECT_EQ(d.createAtLevel, 6);
             EXPECT_FALSE(d.isAbove);
             EXPECT_TRUE(d.hasSpread);
             // A screen point has no rectangle of its own, so the HUD's temp rectangle serves as
             // the start.
             EXPECT_EQ(d.startRectTransform.Get(), hud->temp.Get());
             EXPECT_EQ(d.endRectTransform.Get(), hud->rubiesCountUI->targetRectTransform.Get());
         }},
        {"medium size",
         [&] { return hud->InstateMovingWithMediumSize("xp", 2, Vector2{10.0f, 20.0f}, true, false); },
         [&](const MovingUIBehaviour::Data& d) {
             EXPECT_TRUE(d.withMediumSize);
             // The width when the caller gives none; the quest row below passes 80 and gets that
             // instead.
             EXPECT_FLOAT_EQ(d.mediumIconWidth, 120.0f);
             EXPECT_FLOAT_EQ(d.radius, 100.0f);
         }},
        {"from a rectangle at its size",
         [&] { return hud->InstateMovingWithSize("pet_token", rect, true, false); },
         [&](const MovingUIBehaviour::Data& d) {
             EXPECT_TRUE(d.withSize);
             // This overload takes no count, so there is no text to show.
             EXPECT_FALSE(d.withCountText);
             EXPECT_EQ(d.startRectTransform.Get(), rect);
         }},
        {"from a quest's icon",
         [&] {
             return hud->InstateMovingWithSize(HudUIBehaviour::Icon("coins", rect), 3, true, false, true, 80.0f, true,
                                               {});
         },
         [&](const MovingUIBehaviour::Data& d) {
             EXPECT_TRUE(d.withMediumSize);
             EXPECT_FLOAT_EQ(d.mediumIconWidth, 80.0f);
             EXPECT_TRUE(d.questTextPosition);
         }},
        {"between two rectangles, no count",
         [&] {
             return hud->InstateMovingBase("material_corn", rect, target, true, false, true, {}, Vector2{2.0f, 1.0f},
                                           true, 0.3f);
         },
         [&](const MovingUIBehaviour::Data& d) {
             EXPECT_EQ(d.endRectTransform.Get(), target);
             EXPECT_EQ(d.createAtLevel, 0);
             EXPECT_EQ(d.resourceCount, 0);
             EXPECT_TRUE(d.mute);
             EXPECT_FLOAT_EQ(d.scaleSize.x, 2.0f);
             EXPECT_FLOAT_EQ(d.flyTime, 0.3f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MovingUIBehaviour* icon = row.spawn();
        ASSERT_NE(icon, nullptr);
        // Read straight after the spawn, before any frame, so only what the spawner filled in is
        // checked.
        row.check(icon->m_Data);
    }
    // The quest's count shows on the quest text.
    harness->Step(2);
    const std::vector<MovingUIBehaviour*> flying = Flying();
    // All rows' icons are in the air together, since nothing was stepped between the spawns; only
    // the quest row sets this flag, so it picks out that one.
    const auto quest = std::find_if(flying.begin(), flying.end(), [](auto* i) { return i->m_Data.questTextPosition; });
    ASSERT_NE(quest, flying.end());
    EXPECT_TRUE((*quest)->countQuestText->gameObject().activeSelf());
    EXPECT_FALSE((*quest)->countText->gameObject().activeSelf());
    EXPECT_EQ((*quest)->countQuestText->text(), "+3");
}

TEST_F(FlyingIcons, ASizedFlightEndsAtTheTargetsSizeTimesScaleAndPetTokensAtAHundred) {
    engine::RectTransform* start = engine::RectTransform::Of(*ControlAt(Vector2{300.0f, 300.0f}));
    engine::RectTransform* target = engine::RectTransform::Of(*ControlAt(Vector2{900.0f, 900.0f}, "Target"));
    // Scaled by (2, 1) this gives the 80 x 30 expected for the corn. The pet token ends at 100 x
    // 100 whatever the target's size and the scale are.
    target->SetSizeDelta(Vector2{40.0f, 30.0f});
    struct Row {
        const char* item;
        Vector2 end;
    };
    for (const Row& row : {Row{"material_corn", Vector2{80.0f, 30.0f}}, Row{"pet_token", Vector2{100.0f, 100.0f}}}) {
        SCOPED_TRACE(row.item);
        // The size the image has when the icon lands.
        Vector2 landed{-1.0f, -1.0f};
        // Declared apart from the spawn because the callback captures it by reference and reads it
        // at landing, when the assignment has long been made. The -1 sizes above would remain if
        // the callback did not run.
        MovingUIBehaviour* icon = nullptr;
        // With a spread, so the first leg shows the starting size unchanged.
        icon = hud->InstateMovingBase(row.item, start, target, true, true, true,
                                      [&] { landed = icon->image->rectTransform().sizeDelta(); }, Vector2{2.0f, 1.0f},
                                      true, 0.25f);
        // Read before the first step. Divided by the scale of (2, 1), the 160 x 80 means a start
        // rectangle of 80 x 80.
        EXPECT_FLOAT_EQ(icon->image->rectTransform().sizeDelta().x, 160.0f) << "starts at its start's size x scale";
        EXPECT_FLOAT_EQ(icon->image->rectTransform().sizeDelta().y, 80.0f);
        ASSERT_GT(FramesUntilGone(icon), 0);
        EXPECT_NEAR(landed.x, row.end.x, 1e-3f);
        EXPECT_NEAR(landed.y, row.end.y, 1e-3f);
    }
}

// The scale is 1.15 x 100 / the longer side: 200 gives a factor of 0.5 and 400 gives 0.25. A side
// of 0.5 would give 200, yet the factor stays 1, so a tiny or empty size is not blown up. The
// function is static and needs no scene, hence no fixture.
TEST(FlyingIconTreasure, APieceIsScaledToAHundredUnitsOnItsLongerSide) {
    EXPECT_FLOAT_EQ(MovingUIBehaviour::TreasureScale(Vector2{200.0f, 100.0f}), 1.15f * 0.5f);
    EXPECT_FLOAT_EQ(MovingUIBehaviour::TreasureScale(Vector2{100.0f, 400.0f}), 1.15f * 0.25f);
    EXPECT_FLOAT_EQ(MovingUIBehaviour::TreasureScale(Vector2{0.5f, 0.5f}), 1.15f);
    EXPECT_FLOAT_EQ(MovingUIBehaviour::TreasureScale(Vector2{0.5f, 0.0f}), 1.15f);
}

TEST_F(FlyingIcons, TrophyAndEventItemsLandOnTheDefaultTargetWhenTheirBuildingIsAbsent) {
    auto* map = harness->scene().CreateObject("Map")->AddComponent<MapObjectsManager>();
    // The map component exists in the scene but is switched off, and the test gives it no
    // buildings.
    map->SetEnabled(false);
    for (const char* item : {"trophy", "material_season_event_from_board_orders", "material_season_event_from_trees",
                             "envelop", "material_balloon_seller_point", "material_postman_point", "flag_blue"}) {
        SCOPED_TRACE(item);
        int landed = 0;
        MovingUIBehaviour* icon =
            hud->InstateMovingWithCallback(item, 1, Vector2{300.0f, 300.0f}, [&] { ++landed; }, true, false);
        // The fallback is settled at the spawn. The landing below then shows that a flight to it
        // still runs its callback, once.
        EXPECT_EQ(icon->m_Data.endRectTransform.Get(), hud->defaultMoving.Get());
        ASSERT_GT(FramesUntilGone(icon), 0);
        EXPECT_EQ(landed, 1);
    }
}

TEST_F(FlyingIcons, TheLocalVariantFliesTheSameAndOnlyCallsBack) {
    // The mode in which a landing adds the icon's amount, so the 9 would appear on the counter if
    // this variant reported to the HUD.
    NewCounterMode(true);
    hud->coinsCountUI->SetValue(0);
    MovingUIBehaviour* icon = MovingUIBehaviour::Create(*hud->parentAbove, true);
    ASSERT_NE(dynamic_cast<MovingUILocalBehaviour*>(icon), nullptr);
    // Created directly and not by one of the HUD's spawners, so the test copies the tuning and
    // names the end rectangle itself.
    icon->CopyTuning(hud->MovingLocalTemplate());
    int called = 0;
    MovingUIBehaviour::Data data;
    data.name_id = "coins";
    data.resourceCount = 9;
    data.endRectTransform = hud->coinsCountUI->targetRectTransform;
    data.callback = [&] { ++called; };
    icon->Set(data);
    // Code that looks at m_Data to learn what an icon carries finds nothing on this variant, even
    // while it flies.
    EXPECT_TRUE(icon->m_Data.name_id.empty()) << "it keeps no description";
    ASSERT_GT(FramesUntilGone(icon), 0);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(hud->coinsCountUI->target(), 0) << "it never tells the HUD";
}

TEST_F(FlyingIcons, TheEnergyBarCountsEnergyInFlightUntilItBeginsToLand) {
    // The bar shows the energy owned less the energy in flight. Three icons of 5 hold back 15;
    // after one lands 10 are held back and the text reads 20 - 10 = 10; with none left it reads
    // 20.
    ProfileManager::SetMaxAdventureEnergy(20);
    ProfileManager::SetAdventureEnergy(20);
    std::vector<engine::Ref<MovingUIBehaviour>> icons;
    for (int i = 0; i < 3; ++i) {
        // Only the middle icon goes into the layer below the windows. Refs are kept because the
        // icons disappear at different times.
        icons.emplace_back(hud->InstateMoving("energy", 5, Vector2{300.0f, 300.0f}, i != 1, false));
    }
    EXPECT_EQ(MainSceneEnergyBar::GetEnergyInIcons(), 15) << "both layers count";
    icons[0]->Cancel();
    EXPECT_EQ(MainSceneEnergyBar::GetEnergyInIcons(), 10) << "one has begun its arrival";
    MainSceneEnergyBar* bar = MainSceneEnergyBar::Singleton();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->energyText->text(), "10") << "the landing made the bar look again";
    harness->Step();
    EXPECT_EQ(MainSceneEnergyBar::GetEnergyInIcons(), 10);
    FramesUntilGone(icons[1]);
    // This icon may already have gone during the wait for the one before; the empty Ref then costs
    // just one more step.
    FramesUntilGone(icons[2]);
    EXPECT_EQ(MainSceneEnergyBar::GetEnergyInIcons(), 0);
    EXPECT_EQ(bar->energyText->text(), "20");
}

}  // namespace
