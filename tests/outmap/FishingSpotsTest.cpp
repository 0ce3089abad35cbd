// The pier's spots on the farm opened against the stand-in, on its clock: the
// fishing tables from the text asset and the configuration in either order;
// the catch request as the stand-in receives it; the catch shown no sooner
// than the fishing time, or on the frame after a late answer; a catch paid
// once whatever comes first of its answer, its display, a reset or a visit;
// the lilies of spots that start resting together floating apart, and the
// world's clips moving them; the speed-up, from the radial menu too; a catch
// that cannot be sent; and where fish and lures are found.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/fishing/FishInfoUIBehaviour.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Spot = FishingSpotBehaviour;

// The server's scripts, request counts and last answers are looked up by this route without a
// closing slash, while the command as sent ends in one.
constexpr const char* kCatch = "Fishing/catch";
constexpr const char* kLure = "material_lure_all";
constexpr const char* kFillet = "material_fish_fillet";

// The asset and the configuration, each small enough to read in the table.
constexpr const char* kAsset = R"({
  "fish_types": {"river": ["fish_perch"], "": ["skipped"], "sea": ["fish_cod"]},
  "improve_group_prob_by_lure": {"lure_a": {"river": {"from": 10, "to": 30}}, "": {}},
  "group_chances_by_spots": {"spot_1": {"river": 70, "sea": 30}, "spot_2": {"sea": 5}}
})";
// Five keys give three records. "nounderscore" and the empty key are dropped, while "spot_x" has
// its underscore and is kept, though with an empty name_id because no number follows.
constexpr const char* kConfig = R"({"fishings_spots_unlock": {
  "spot_1": {"level": 0, "material_rake": 1, "period": 2, "speed_up": 4, "xp": 6},
  "spot_2": {"level": 3, "material_rake": 2},
  "spot_x": {"level": 1}, "nounderscore": {}, "": {}
}})";

struct OrderCase {
    const char* name;
    bool assetFirst;
};

// These cases need no farm: they parse the two small tables above directly, and the parameter
// decides which is read first.
class FishingTables : public ::testing::TestWithParam<OrderCase> {
protected:
    // The tables are static and outlive a test, so they are cleared here to keep these small
    // records from reaching the farm tests that run in the same process.
    void TearDown() override { Spot::ResetStaticParams(); }
};

TEST_P(FishingTables, EitherOrderGivesTheSameRecords) {
    // Cleared at the start too, since an earlier test in the process may have filled the tables.
    Spot::ResetStaticParams();
    const engine::JSONNode asset = engine::JSONNode::Parse(kAsset);
    const engine::JSONNode config = engine::JSONNode::Parse(kConfig);
    std::vector<Spot::Info> records;
    // Neither call may rely on the other having run: whichever table comes second has to complete
    // the records, and the checks below are the same for both orders.
    if (GetParam().assetFirst) {
        Spot::Info::PreParseFishData(asset);
        records = Spot::Info::ParseArray(config);
    } else {
        records = Spot::Info::ParseArray(config);
        Spot::Info::PreParseFishData(asset);
    }
    EXPECT_EQ(Spot::Info::fishTypeSnameList, (std::vector<std::string>{"river", "sea"}));
    EXPECT_EQ(Spot::Info::lureSnameList, (std::vector<std::string>{"lure_a"}));
    // The range from 10 to 30 is held as the pair {10, 30}. The lure says nothing of "sea", yet
    // that type still has an entry, an empty one; without it, at() would throw on the next line.
    EXPECT_EQ(Spot::Info::lureDict.at("lure_a").fishingProbabilityDict.at("river"), (std::vector<int>{10, 30}));
    EXPECT_TRUE(Spot::Info::lureDict.at("lure_a").fishingProbabilityDict.at("sea").empty());
    ASSERT_EQ(records.size(), 3u) << "keys without \"_\" and empty keys are skipped";
    const Spot::Info& first = Spot::Info::spotDict.at("spot_1");
    EXPECT_EQ(first.fishingProbabilityDict, (std::map<std::string, std::int32_t>{{"river", 70}, {"sea", 30}}));
    // The asset gives spot_2 only "sea" with 5. The known type it leaves out is filled in as 0, so
    // a spot's table covers both fish types.
    EXPECT_EQ(Spot::Info::spotDict.at("spot_2").fishingProbabilityDict,
              (std::map<std::string, std::int32_t>{{"river", 0}, {"sea", 5}}));
    // A period of 2 becomes 7200 seconds, that is 2 times 3600, so the configuration counts in
    // hours and the record in seconds.
    EXPECT_EQ(first.time, 7200);
    EXPECT_EQ(first.speedupCost, 4);
    EXPECT_EQ(first.dropXp, 6);
    EXPECT_EQ(first.spotLocaleTitle, "MAP_OBJECT_HINT_FISHING_SPOT_TITLE_1");
    EXPECT_EQ(first.unlock.lvl, 0) << "a level of 0 is kept as none";
    ASSERT_EQ(first.unlock.items.size(), 1u);
    // The configuration's key "material_rake" turns into the item id "recipe_rake", and its value
    // 1 into the amount.
    EXPECT_EQ(first.unlock.items[0].name_id, "recipe_rake");
    EXPECT_EQ(first.unlock.items[0].amount(), 1);
    // The list holds map ids, and 12 is not the spot's own: the farm tests below reach spot_1
    // under 15.
    EXPECT_EQ(first.unlock.unlocks, (std::vector<std::uint64_t>{12}));
    EXPECT_EQ(Spot::Info::spotDict.at("spot_2").unlock.lvl, 3);
    EXPECT_TRUE(Spot::Info::spotDict.at("spot_x").name_id.empty()) << "no number, no spot";
    EXPECT_TRUE(Spot::Info::group_chances_by_spots().IsNull()) << "nothing held once both are in";
}

// The generator turns each case's name into the end of the test's name, so names may hold only
// letters, digits and underscores and must differ from one another.
INSTANTIATE_TEST_SUITE_P(Orders, FishingTables,
                         ::testing::Values(OrderCase{"AssetFirst", true}, OrderCase{"ConfigurationFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class FishingSpots : public testsupport::OpenFarmFixture {
protected:
    FishingSpots() : OpenFarmFixture("fishing-spots") {}
    // A fatal assertion inside OpenTheFarmOnTheStandIn returns only from that function, so the
    // failure is asked for here before any frame is stepped on a farm that did not open.
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (!HasFatalFailure()) {
            harness->Step(10);
        }
    }

    // An id without a spot makes at() throw. The reference is to the live object, so it must not
    // be used after the spot is destroyed or its farm rebuilt.
    static Spot& SpotOf(std::uint64_t mapId) { return *MapObjectsManager::Singleton()->fishingSpotBehaviours.at(mapId); }
    // This is also true of a spot that has not been fished yet, so it tells that a catch has been
    // shown only when asked after Place.
    static bool Shown(const Spot& spot) { return !spot.isStartFishing && !spot.bobberObject; }
    // Without a lily the answer is 1, the neutral scale: it disturbs neither the largest nor the
    // smallest value the tests gather from frame to frame.
    static float LilyScale(Spot& spot) {
        engine::Animation* lily = spot.waterLilyAnimation.Get();
        return lily != nullptr ? engine::Transform::Of(lily->gameObject())->localScale().x : 1.0f;
    }

    // The catch answer the stand-in gave last: the fish's count and the xp.
    std::pair<int, int> LastCatch() const {
        // With no answer yet the pair is {-1, -1}, which fails the callers' check that the count
        // is above zero. In an answer, the first drop is the fish and the second the xp.
        const auto body = server.LastAnswerTo(kCatch);
        if (!body) {
            return {-1, -1};
        }
        const engine::JSONNode answer = engine::JSONNode::Parse(*body);
        return {answer["Drop"][0]["count"].AsInt(), answer["Drop"][1]["count"].AsInt()};
    }

    // Places a lure on spot 1 (ready on the world's farm) with the answer
    // held; returns the frame clock at the start.
    double StartHeld(Spot& spot) {
        // The hold has to be scripted before Place, or the answer could arrive before the test
        // releases it. It covers one request, so later catches are answered as usual.
        server.Script(kCatch, {.times = 1, .hold = true});
        // EXPECT is used because this function returns a value, and the fatal ASSERT macros
        // compile only in functions returning void.
        EXPECT_TRUE(spot.canFishing());
        // Read before Place, so the time measured from here cannot come out shorter than the time
        // the spot itself has been fishing.
        const double start = engine::Time::time();
        spot.Place(kLure);
        // The request leaves with the frame's transfers.
        EXPECT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld(kCatch, 1, 0); }, 600));
        return start;
    }
};

TEST_F(FishingSpots, LockedSpotsShowTheirLockAndThePierItsOpenLook) {
    // willow's farm: the pier with spot 1, and spot 2, open.
    for (const Spot::Identity& identity : Spot::kSpots) {
        SCOPED_TRACE(identity.name_id);
        const Spot& spot = SpotOf(identity.map_id);
        // The same loop covers open and locked spots: 1 and 2 are open, and any higher index must
        // have a lock and refuse to fish. Neither kind can be sped up, as none is resting.
        const bool open = identity.index <= 2;
        EXPECT_EQ(static_cast<bool>(spot.lockObject), !open);
        EXPECT_EQ(spot.canFishing(), open);
        EXPECT_FALSE(spot.canSpeedUp());
        EXPECT_FALSE(spot.waterLilyObject) << "nothing rests";
        ASSERT_TRUE(Spot::SpeedupCost(identity.name_id));
        const auto requirement = Spot::UnlockRequirement(identity.name_id);
        ASSERT_TRUE(requirement);
        EXPECT_EQ(requirement->lvl, identity.index) << "the world's configuration";
    }
    const FishingBehaviour* pier = MapObjectsManager::Singleton()->fishing.Get();
    ASSERT_NE(pier, nullptr);
    ASSERT_TRUE(pier->baseMapObjectBehaviour);
    EXPECT_EQ(pier->baseMapObjectBehaviour->stage(), 1);
    // Opened on the farm, a spot drops its lock at once.
    MapObjectsManager::Unlock(17, false, false);
    // No frame is stepped between the unlock and this check, so the lock has to go within the call
    // and not after the server's answer.
    EXPECT_FALSE(SpotOf(17).lockObject);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("Fishing/clear") == 1; }));
    // The map and the server number spots differently: map id 17 is the server's spot 3, as 15 is
    // its spot 1.
    EXPECT_EQ(server.RequestsTo("Fishing/clear")[0].Param("spot_id"), "3");
}

TEST_F(FishingSpots, TheCatchIsSentAsTheStandInReceivesIt) {
    Spot& spot = SpotOf(15);
    ASSERT_EQ(spot.info.name_id, "outmap_fishing_spot_small_1");
    EXPECT_EQ(spot.info.serverNameId, "spot_1") << "the configuration reached the placed spot";
    EXPECT_EQ(spot.info.speedupCost, 3);
    // Place does not take the lure from the player. Tests that compare lure counts take it first
    // with TryTakeItem.
    spot.Place(kLure);
    // These states are checked before any frame passes: the spot is busy and its bobber is out
    // from the call itself, without waiting for the server.
    EXPECT_TRUE(spot.isStartFishing);
    EXPECT_FALSE(spot.canFishing());
    EXPECT_FALSE(spot.canSpeedUp());
    EXPECT_TRUE(spot.bobberObject) << "the bobber is out";
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kCatch) == 1; }));
    const auto sent = server.RequestsTo(kCatch);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "Fishing/catch/");
    EXPECT_EQ(sent[0].Param("spot_id"), "1");
    EXPECT_EQ(sent[0].Param("lure_id"), kLure);
    EXPECT_EQ(sent[0].Param("uid"), "100001");
}

struct DelayCase {
    const char* name;
    double answerAfter;  // seconds after the start the stand-in answers
};

// FishingSpots is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FishingAnswerDelays : public FishingSpots, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(FishingAnswerDelays, TheCatchShowsAfterTheFishingTimeOrOnTheFrameAfterTheAnswer) {
    Spot& spot = SpotOf(15);
    const int fillets = ProfileManager::ItemCount(kFillet);
    const int xp = ProfileManager::xp();
    const double start = StartHeld(spot);
    // The delay is measured on the frame clock, the same clock that StartHeld read, so it does not
    // depend on how fast the machine runs.
    while (engine::Time::time() - start < GetParam().answerAfter) {
        harness->Step();
    }
    EXPECT_FALSE(Shown(spot)) << "nothing to show before the answer";
    server.Release(kCatch);
    std::optional<double> answered;
    ASSERT_TRUE(StepUntilAnswered([&] {
        // The first frame that holds the drop is noted before Shown can end the wait; otherwise a
        // catch stored and shown within one frame would leave no answer time to compare with.
        if (!answered && spot.jsonNodeLastDrop.IsObject()) {
            answered = engine::Time::time();
        }
        return Shown(spot);
    }));
    const double shownAt = engine::Time::time();
    const double frame = harness->frameSeconds();
    // The branch follows from the delay and FISHING_TIME, not from the case's name. An early
    // answer must wait out the fishing time, with two frames to spare; a late one has one frame
    // from the moment its drop was seen.
    if (GetParam().answerAfter < Spot::FISHING_TIME) {
        EXPECT_GE(shownAt - start, Spot::FISHING_TIME);
        EXPECT_LE(shownAt - start, Spot::FISHING_TIME + 2 * frame);
    } else {
        ASSERT_TRUE(answered);
        EXPECT_LE(shownAt - *answered, frame) << "on the next frame";
    }
    const auto [count, caughtXp] = LastCatch();
    ASSERT_GT(count, 0);
    // The lily floats over the resting spot until the answer's time.
    EXPECT_TRUE(spot.waterLilyObject);
    // The rest is already running down when it is read, so it is held to a lower bound and not an
    // exact length.
    EXPECT_GT(spot.leftTime(), 3000.0);
    EXPECT_TRUE(spot.canSpeedUp());
    // The xp flies to its counter; the fish waits in the catch window and
    // is credited when the player closes it.
    FishInfoUIBehaviour* info = FishInfoUIBehaviour::Current();
    ASSERT_NE(info, nullptr);
    BaseUIBehaviour& window = *info->baseUI;
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(&window); })) << "the catch window opens";
    // Three seconds let the xp reach its counter while the window stays open. The fillets must not
    // move in that time, which shows that the two rewards are credited at different moments.
    harness->StepSeconds(3.0);
    EXPECT_EQ(ProfileManager::xp(), xp + caughtXp);
    EXPECT_EQ(ProfileManager::ItemCount(kFillet), fillets) << "held by the open window";
    EXPECT_EQ(info->filletAmount->text(), "x" + std::to_string(count));
    window.Hide();
    ASSERT_TRUE(StepUntil([&] { return !window.isActive(); }));
    // The extra second after the close gives a second payment time to appear, so the exact sums
    // below would catch it.
    harness->StepSeconds(1.0);
    EXPECT_EQ(ProfileManager::ItemCount(kFillet), fillets + count) << "credited on the close, once";
    EXPECT_EQ(ProfileManager::xp(), xp + caughtXp) << "the xp only once";
}

INSTANTIATE_TEST_SUITE_P(Answers, FishingAnswerDelays,
                         ::testing::Values(DelayCase{"AtAFifthOfASecond", 0.2}, DelayCase{"AtFourSeconds", 4.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishingSpots, ACatchAnsweredAfterAResetIsPaidOnceWithoutItsRest) {
    Spot& spot = SpotOf(15);
    const int fillets = ProfileManager::ItemCount(kFillet);
    const int xp = ProfileManager::xp();
    // Kept to show later that the paid catch left the spot's ready time alone.
    const double readyAt = spot.m_ts;
    StartHeld(spot);
    // The spot is still fishing and its answer still held when the reset comes, so the answer
    // finds a spot that no longer waits for it.
    harness->StepSeconds(0.5);
    MapObjectsManager::ResetMapObjectStates(false);
    EXPECT_FALSE(spot.isStartFishing) << "the reset ended the fishing";
    EXPECT_FALSE(spot.bobberObject);
    server.Release(kCatch);
    // The wait ends at the first change of the count. The three seconds after it would let a
    // second payment through, and the sum is compared only then.
    ASSERT_TRUE(StepUntilAnswered([&] { return ProfileManager::ItemCount(kFillet) != fillets; }));
    harness->StepSeconds(3.0);
    const auto [count, caughtXp] = LastCatch();
    EXPECT_EQ(ProfileManager::ItemCount(kFillet), fillets + count) << "paid at once, once";
    EXPECT_EQ(ProfileManager::xp(), xp + caughtXp);
    EXPECT_EQ(spot.m_ts, readyAt) << "the rest is not taken from a catch that was not shown";
    // The drop does not stay on the spot, so no later display can pay it again.
    EXPECT_FALSE(spot.jsonNodeLastDrop.IsObject());
}

// The spot destroyed (its farm rebuilt) in the moment between the catch and
// its window: the catch pays at once, and the window neither shows it nor
// pays it again.
TEST_F(FishingSpots, ACatchWhoseSpotGoesBeforeItsWindowShowsIsPaidOnce) {
    Spot& spot = SpotOf(15);
    const int fillets = ProfileManager::ItemCount(kFillet);
    ASSERT_TRUE(ProfileManager::TryTakeItem(MainManager::Item(kLure, 1), false));
    spot.Place(kLure);
    // Waiting on this flag hits the short gap in which the answer has come but the window has not
    // opened yet.
    ASSERT_TRUE(StepUntilAnswered([&] { return spot.isCatchShowPending; }));
    // From here on the spot reference is dead, so the rest of the test reads only the profile, the
    // server and the window.
    engine::Object::Destroy(&spot.gameObject());
    harness->StepSeconds(1.0);
    const auto [count, caughtXp] = LastCatch();
    ASSERT_GT(count, 0);
    EXPECT_EQ(ProfileManager::ItemCount(kFillet), fillets + count);
    BaseUIBehaviour& window = *UIManager::Singleton()->fishInfoUI;
    EXPECT_FALSE(window.isActive());
    // Closing the window credits the fish it holds, so opening and closing it by hand would reveal
    // a catch left inside.
    window.Show();
    harness->StepSeconds(1.0);
    window.Hide();
    harness->StepSeconds(1.0);
    EXPECT_EQ(ProfileManager::ItemCount(kFillet), fillets + count) << "and not again";
}

TEST_F(FishingSpots, ACatchAnsweredDuringAVisitIsPaidOnce) {
    Spot& spot = SpotOf(15);
    const int fillets = ProfileManager::ItemCount(kFillet);
    StartHeld(spot);
    MainManager& main = *MainManager::Singleton();
    main.StartVisitingPlayer("100004", true);
    // The answer is let go once the visit has begun but before its loading is waited for, so it
    // arrives while the player is leaving or already away.
    server.Release(kCatch);
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    harness->StepSeconds(3.0);
    // Confirms that the visit really took place; otherwise the count below would only show an
    // ordinary catch at home.
    ASSERT_EQ(main.visiting, MainManager::Visiting::Friend);
    const auto [count, caughtXp] = LastCatch();
    ASSERT_GT(count, 0);
    EXPECT_EQ(ProfileManager::ItemCount(kFillet), fillets + count) << "paid at once, without the catch window";
    // Coming home loads the farm again, which is the second chance for the same catch to be paid.
    main.CancellVisitingPlayer();
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    harness->StepSeconds(3.0);
    EXPECT_EQ(ProfileManager::ItemCount(kFillet), fillets + count) << "and not again at home";
}

TEST_F(FishingSpots, LiliesOfSpotsThatStartRestingTogetherFloatApart) {
    Spot& first = SpotOf(15);
    Spot& second = SpotOf(16);
    const double now = TimeManager::currentTime();
    // Both spots get the same ready time, 600 seconds ahead, so their rests begin together and
    // only their own delays can part the lilies.
    first.data({first.info.name_id, now + 600});
    second.data({second.info.name_id, now + 600});
    EXPECT_NE(first.delayWaterLilyFloatingOnStart, second.delayWaterLilyFloatingOnStart);
    ASSERT_TRUE(first.waterLilyObject && second.waterLilyObject) << "each resting spot has its lily";
    std::optional<double> firstAt, secondAt;
    const auto floating = [](const Spot& s) {
        const engine::Animation* lily = s.waterLilyAnimation.Get();
        return lily != nullptr && lily->IsPlaying(Spot::ANIMATION_CLIP_WATER_LILY_FLOATING);
    };
    ASSERT_TRUE(StepUntil([&] {
        // The two checks are independent, so both lilies may be noted in one frame. The difference
        // would then be 0 and fail the check below.
        if (!firstAt && floating(first)) firstAt = TimeManager::currentTime();
        if (!secondAt && floating(second)) secondAt = TimeManager::currentTime();
        return firstAt && secondAt;
    }));
    EXPECT_GT(std::abs(*firstAt - *secondAt), 0.3) << "no two lilies start within 0.3 s";
    EXPECT_LE(std::max(*firstAt, *secondAt) - now, 3.0 + 2.0 + 0.1);
    // The world's floating clip moves the leaf: it swells and settles.
    float largest = 1.0f;
    // The clip swells and settles, so the largest scale seen so far is kept and not the current
    // one. It starts at 1, and a swell of more than 5 percent ends the wait.
    EXPECT_TRUE(StepUntil([&] {
        largest = std::max(largest, LilyScale(first));
        return largest > 1.05f;
    })) << "the lily never swelled while floating";
}

// The player ends a spot's rest from the radial menu's speed-up panel: it
// prices the spot by its own record and takes what the stand-in takes.
TEST_F(FishingSpots, TheMenusSpeedUpPanelChargesTheSpotsPriceAsTheStandInDoes) {
    Spot& spot = SpotOf(15);
    spot.Place(kLure);
    // The speed-up is offered only once the catch has been shown and the spot rests, so the menu
    // is opened after that.
    ASSERT_TRUE(StepUntilAnswered([&] { return Shown(spot); }));
    ASSERT_TRUE(spot.canSpeedUp());
    RadialUIBehaviour* menu = RadialUIBehaviour::Current();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(spot.baseMapObjectBehaviour.Get(), nullptr);
    engine::GameObject* root = &spot.baseMapObjectBehaviour->gameObject();
    // The call with an object makes it the menu's target, and the one without reads that target
    // back.
    menu->click(root);
    ASSERT_EQ(menu->click(), root);
    EXPECT_TRUE(menu->items.empty()) << "a resting spot takes no lure";
    menu->UpdateSpeedupPanel();
    EXPECT_EQ(menu->speedupButtonCostText->text(), std::to_string(spot.info.speedupCost));
    // Both balances are read before the approval, the client's and the server's, because they
    // change at different times: the client's within the call, the server's when the request
    // reaches it.
    const int rubies = ProfileManager::ItemCount("ruby");
    const long long held = server.PlayerHoldings("100001").Count("ruby");
    menu->SpeedupButtonApproved();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - spot.info.speedupCost);
    EXPECT_TRUE(spot.canFishing());
    // Waits for any change and then compares the exact sum, so a wrong price shows up as a clear
    // mismatch and not as a wait that runs out.
    ASSERT_TRUE(StepUntilAnswered([&] { return server.PlayerHoldings("100001").Count("ruby") != held; }));
    EXPECT_EQ(server.PlayerHoldings("100001").Count("ruby"), held - spot.info.speedupCost);
}

TEST_F(FishingSpots, ACatchThatCannotBeSentGivesTheLureBackAndLeavesTheSpotReady) {
    Spot& spot = SpotOf(15);
    auto& ids = WWWManager::map_id_server_id;
    // A copy, since the entry is erased on the next line and a reference to its string would
    // dangle.
    const std::string serverId = ids.at(15);
    ids.erase(15);
    const int lures = ProfileManager::ItemCount(kLure);
    // As the radial menu does: the lure is taken, then placed.
    ASSERT_TRUE(ProfileManager::TryTakeItem(MainManager::Item(kLure, 1), false));
    spot.Place(kLure);
    // The frames pass while the id is still missing, so the failed send and the return of the lure
    // are over before the id is put back.
    harness->Step(10);
    ids[15] = serverId;
    EXPECT_EQ(ProfileManager::ItemCount(kLure), lures);
    EXPECT_FALSE(spot.isStartFishing);
    EXPECT_FALSE(spot.bobberObject);
    EXPECT_TRUE(spot.canFishing());
    // The count of zero shows that nothing left the client, so the lure came back without the
    // server's part.
    EXPECT_EQ(server.CountOfRequestsTo(kCatch), 0u);
    // The spot fishes as ever once its id is known.
    spot.Place(kLure);
    ASSERT_TRUE(StepUntilAnswered([&] { return Shown(spot); }));
    EXPECT_EQ(server.CountOfRequestsTo(kCatch), 1u);
}

// A refused catch frees the spot, and the re-synchronisation gives the lure
// taken back as the server still holds it.
TEST_F(FishingSpots, ARefusedCatchFreesTheSpotAndTheReSynchronisationGivesTheLureBack) {
    Spot& spot = SpotOf(15);
    // Read from the server before the lure is taken on the client; the refusal must leave this
    // number as it is, and both sides are compared with it at the end.
    const long long held = server.PlayerHoldings("100001").Count(kLure);
    ASSERT_GT(held, 0);
    server.Script(kCatch, {.refused = true, .times = 1});
    // The counter is static and may already have risen in earlier tests, so only its growth
    // counts.
    const int syncs = WWWRequestManager::synchronizeRequests;
    ASSERT_TRUE(ProfileManager::TryTakeItem(MainManager::Item(kLure, 1), false));
    spot.Place(kLure);
    ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }))
        << "the refusal ends in the re-synchronisation";
    EXPECT_FALSE(spot.isStartFishing);
    EXPECT_FALSE(spot.isWaitFishingResponse);
    EXPECT_FALSE(spot.bobberObject);
    ASSERT_TRUE(StepUntil([] { return !UIManager::Singleton()->IsSyncActive(); }, 20000));
    EXPECT_EQ(ProfileManager::ItemCount(kLure), held);
    EXPECT_EQ(server.PlayerHoldings("100001").Count(kLure), held);
    // The spot is looked up again instead of using the old reference, because the
    // re-synchronisation may have rebuilt the farm.
    EXPECT_TRUE(SpotOf(15).canFishing()) << "the spot fishes again";
    EXPECT_FALSE(UIManager::Singleton()->fishInfoUI->isActive()) << "no catch shows";
}

TEST_F(FishingSpots, TheWorldTellsWhereFishAndLuresAreFound) {
    // A reference to the shared table itself. Reading with [] gives an empty string for an item
    // without a source, so a missing one fails its comparison instead of throwing.
    auto& sources = MainManager::materials_objects;
    EXPECT_EQ(sources["fish_perch"], "outmap_fishing_spot_small_1");
    EXPECT_EQ(sources["fish_carp"], "outmap_fishing_spot_small_1");
    EXPECT_EQ(sources[kLure], "outmap_ship_orders");
    EXPECT_TRUE(ItemCountElementUIBehaviour::CanShowById(kLure, false)) << "the lure's row offers where to find it";
    // The asset read again names a source only to the items without one.
    sources["fish_carp"] = "outmap_mine";
    sources.erase("fish_perch");
    // The flag is cleared so that the load runs as if for the first time. One source was changed
    // and one erased above: the changed one must survive, and the erased one must be filled in
    // again.
    FishingBehaviour::SetInitialized(false);
    FishingBehaviour::InitializeFromBundleLoad();
    EXPECT_EQ(sources["fish_carp"], "outmap_mine");
    EXPECT_EQ(sources["fish_perch"], "outmap_fishing_spot_small_1");
}

TEST_F(FishingSpots, ASpeedUpReadiesTheSpotAtOnceAndTheStandInTakesItsRubies) {
    Spot& spot = SpotOf(15);
    spot.Place(kLure);
    ASSERT_TRUE(StepUntilAnswered([&] { return Shown(spot); }));
    ASSERT_TRUE(spot.canSpeedUp());
    const long long rubies = server.PlayerHoldings("100001").Count("ruby");
    spot.SpeedUp();
    // Checked before any frame is stepped, so the readiness comes from the call itself. The lily
    // is still there at this point, playing its disappearing clip.
    EXPECT_EQ(spot.leftTime(), 0.0) << "ready at once, whatever the server answers";
    EXPECT_TRUE(spot.canFishing());
    ASSERT_TRUE(spot.waterLilyAnimation);
    EXPECT_TRUE(spot.waterLilyAnimation->IsPlaying(Spot::ANIMATION_CLIP_WATER_LILY_DISAPPEAR));
    // The world's disappearing clip shrinks and fades the leaf before it goes.
    float smallest = 1.0f, faintest = 1.0f;
    // The lily is gone when the wait ends, so its scale and alpha are gathered on each frame while
    // it exists; the animation is tested first because it may vanish between two frames.
    ASSERT_TRUE(StepUntilAnswered([&] {
        if (spot.waterLilyAnimation) {
            smallest = std::min(smallest, LilyScale(spot));
            const auto* leaf = spot.waterLilyAnimation->gameObject().GetComponent<engine::SpriteRenderer>();
            faintest = std::min(faintest, leaf != nullptr ? leaf->alpha() : 1.0f);
        }
        // The request and the lily's end come in no fixed order, so the wait needs both.
        return server.CountOfRequestsTo("Fishing/speedup") == 1 && !spot.waterLilyObject;
    }));
    EXPECT_LT(smallest, 0.5f);
    EXPECT_LT(faintest, 0.5f);
    const auto sent = server.RequestsTo("Fishing/speedup");
    EXPECT_EQ(sent[0].Param("spot_id"), "1");
    // The request counted above does not yet prove the charge, so the server's holdings are waited
    // for separately.
    ASSERT_TRUE(StepUntilAnswered([&] { return server.PlayerHoldings("100001").Count("ruby") != rubies; }));
    EXPECT_EQ(server.PlayerHoldings("100001").Count("ruby"), rubies - spot.info.speedupCost);
}

}  // namespace
