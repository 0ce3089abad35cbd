// The pier against the stand-in: the trip loaded at the start, answers that
// are not this farm's, the next trip asked for before a passed one, the
// fills, the sends as request sequences with their bonus, the speed-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/local/LocalPlayerInventory.h"
#include "src/ui/UIManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/features/orders/ShipFixture.h"

namespace testsupport {
namespace {

using engine::JSONNode;

// Goods handed out through GiveGoods before the fills, so that an order asking for one of them can
// be paid from the holdings.
const std::vector<std::string> kGoods = {"material_wheat", "material_corn", "material_egg"};

// Leaves openThePier as ShipFixture has it, so a test starts with the pier unlocked, a trip of
// nine orders applied and the ship docked. ShipLockedPier below turns that flag off.
class ShipOrders : public ShipFixture {
protected:
    ShipOrders() : ShipFixture("ship_orders_flow") {}

    // Whole seconds with the fraction cut off, which is the form the timestamps take when a test
    // writes them into an answer by hand.
    static long long Now() { return static_cast<long long>(TimeManager::currentTime()); }

    // The next trip's ship at the pier, time passing until it is in.
    void DockTheShip() {
        // With the ship already in there is nothing to wait for, and its arrival may lie in the
        // past, which would make the number of seconds below negative.
        if (ShipBehaviour::m_State() == ShipBehaviour::ShipState::Arrived) {
            return;
        }
        // The cast drops the fraction, and the added second makes up for it: with 599.6 seconds
        // left, 599 + 1 = 600 pass and the clock stands just after the arrival.
        PassSeconds(static_cast<long long>(ShipOrdersBehaviour::m_arrives_ts() - TimeManager::currentTime()) + 1);
        // A failed ASSERT returns from this helper only, so a caller has to look at
        // HasFatalFailure before it goes on.
        ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Arrived; }, 6000));
    }

    // A neighbour fills the slot on the stand-in, marked for help there.
    void HelperFills(const std::string& uid, int slot) {
        // The material is read from the client's copy of the trip but given to the neighbour on
        // the server, so both sides must hold the same trip when this runs. Only the order's first
        // item is supplied.
        const std::string material = Order(slot).items.front().name_id;
        server.SetPlayerItem(uid, material, 50);
        // The request goes to the server in the neighbour's name, past the client under test. The
        // client's own order stays open until a Reload brings the filled slot in.
        ASSERT_TRUE(Accepted(As(uid, "url_path=Boat/completesubfriend&friend_id=" + std::string(kShipOwner) +
                                         "&slot_id=slot_" + std::to_string(slot))));
    }
};

TEST_F(ShipOrders, TheFarmOpensWithItsTripAndTheShipAtThePier) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    ASSERT_NE(manager->shipOrdersBehaviour.Get(), nullptr);
    BaseMapObjectBehaviour* pier = manager->shipOrdersBehaviour->baseMapObjectBehaviour.Get();
    ASSERT_NE(pier, nullptr);
    EXPECT_EQ(pier->map_id, MapObjectsManager::MAP_ID_SHIP_ORDERS);
    EXPECT_EQ(pier->stage(), 1) << "the open pier shows its build stage";
    EXPECT_TRUE(ShipOrdersBehaviour::m_IsUnlocked());
    EXPECT_EQ(ShipOrdersBehaviour::orders->size(), 9u);
    EXPECT_EQ(ShipOrdersBehaviour::helps(), 2);
    EXPECT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Arrived);
    EXPECT_TRUE(Ship().hasArrived());
    // The picture may come some steps after the ship has docked, so it is waited for while the
    // state above is checked at once.
    EXPECT_TRUE(StepUntil([] { return Ship().picture() != nullptr; })) << "the docked ship shows its picture";
    EXPECT_GE(Gets(), 1u) << "the own farm asked for its trip";
}

TEST_F(ShipOrders, OnlyThisFarmsTripIsApplied) {
    // Builds an answer with a single order, so one order afterwards means it was applied and nine
    // mean it was ignored. The text in top lands before "profile" and must bring its own trailing
    // comma. The arrival at 1 and the departure at 9999999999 put the trip in the middle of its
    // stay.
    const auto one = [](const std::string& top) {
        return JSONNode::Parse("{" + top + R"("profile": {"boat_timer": 1, "boat_order_timer": 9999999999,
            "boat_order": {"slot_0": {"sname": "material_egg", "amount": 1}}}})");
    };
    struct Case {
        const char* name;
        JSONNode answer;
        bool applied;
    };
    // The last case shows that one bad slot key drops the whole answer: slot_0 in it is well
    // formed, yet the nine orders stay rather than becoming one.
    const std::vector<Case> cases = {
        {"no answer", JSONNode(), false},
        {"no departure", JSONNode::Parse(R"({"profile": {"boat_timer": 1, "boat_order": {}}})"), false},
        {"another player's", one(R"("UserData": {"uid": "100009"}, )"), false},
        {"the player's own", one(R"("UserData": {"uid": "100001"}, )"), true},
        {"without a uid", one(""), true},
        {"a slot key that names no whole number",
         JSONNode::Parse(R"({"profile": {"boat_timer": 1, "boat_order_timer": 9999999999, "boat_order": {
            "slot_0": {"sname": "material_egg", "amount": 1}, "slot_1x": {"sname": "material_egg", "amount": 1}}}})"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The applied cases leave a single order behind, so the nine are brought back before each
        // case.
        ASSERT_TRUE(Reload());
        ShipOrdersBehaviour::LoadDataHandler(c.answer);
        EXPECT_EQ(ShipOrdersBehaviour::orders->size(), c.applied ? 1u : 9u);
        EXPECT_TRUE(ShipOrdersBehaviour::isDataInited()) << "the trip applied before stays";
        // Holds for ignored answers too: a refused answer must not leave the pier waiting for the
        // server.
        EXPECT_FALSE(ShipOrdersBehaviour::waitingServer());
    }
}

// An empty answer brings no trip in either case. What differs is whether the pier counts as inited
// afterwards, and that hangs on isLoading at the moment of the unlocking, not when the answer
// comes.
TEST_F(ShipOrders, AnIgnoredAnswerEndsOnlyTheFarmStartsWait) {
    struct Case {
        const char* name;
        bool whileTheFarmLoads;
        bool inited;
    };
    const std::vector<Case> cases = {
        {"locked and opened again outside a load", false, false},
        {"opened while the farm loads", true, true},
    };
    MainManager& main = *MainManager::Singleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves a ship sailing in, and perhaps a request out. Both have to end
        // first, or a late answer could set the inited flag this case is about.
        ASSERT_TRUE(StepUntil([] { return !ShipOrdersBehaviour::waitingServer() && !ShipBehaviour::isOnTransition(); },
                              6000));
        // Locking drops the inited state, so the flag read further down can only come from what
        // happens after this line.
        ShipOrdersBehaviour::isUnlocked(false);
        EXPECT_FALSE(ShipOrdersBehaviour::isDataInited());
        // Raised around the unlocking alone and lowered before the handlers run, so the handlers
        // have to go by what was noted when the pier opened.
        main.isLoading = c.whileTheFarmLoads;
        ShipOrdersBehaviour::isUnlocked(true);
        main.isLoading = false;
        // Both ways in for an answer are given an empty one, before any step lets the real answer
        // through.
        ShipOrdersBehaviour::LoadDataHandler(JSONNode());
        ShipOrdersBehaviour::UpdateDataHandler(JSONNode());
        EXPECT_EQ(ShipOrdersBehaviour::isDataInited(), c.inited);
        // The load the unlocking sent is applied: trip data again.
        ASSERT_TRUE(StepUntil([] { return ShipOrdersBehaviour::isDataInited(); }));
        EXPECT_EQ(ShipOrdersBehaviour::orders->size(), 9u);
    }
}

// The farm's first answer ignored: the trip that comes after it is applied
// like any other, its ship sailing and its tick running.
TEST_F(ShipOrders, AfterAnIgnoredStartAnswerTheNextTripIsAppliedAsUsual) {
    MainManager& main = *MainManager::Singleton();
    // Leaves the pier inited by an ignored answer while the load sent by the unlocking is still
    // out. The ASSERTs in here leave only the lambda, hence the HasFatalFailure check after each
    // call.
    const auto openWhileTheFarmLoads = [&] {
        ASSERT_TRUE(StepUntil([] { return !ShipOrdersBehaviour::waitingServer() && !ShipBehaviour::isOnTransition(); },
                              6000));
        // A farm placed again: the pier locked and opened while it loads.
        main.isLoading = true;
        // Locking puts the ship to Leaved at once, with no sailing out, so a transition seen later
        // belongs to the trip that is applied next.
        ShipOrdersBehaviour::isUnlocked(false);
        ASSERT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Leaved);
        ShipOrdersBehaviour::isUnlocked(true);
        main.isLoading = false;
        // Handed in by hand before any step, so it gets in ahead of the answer to the real load.
        ShipOrdersBehaviour::LoadDataHandler(JSONNode());
        EXPECT_TRUE(ShipOrdersBehaviour::isDataInited()) << "the farm's start does not wait for it";
        EXPECT_FALSE(ShipOrdersBehaviour::isWaitResponseAfterChangeFarm());
    };

    // The load the unlocking sent brings a trip in its stay: the ship sails in.
    openWhileTheFarmLoads();
    ASSERT_FALSE(HasFatalFailure());
    // Emptied so that nine orders can only come from the answer still on its way, not from the
    // trip held before the locking.
    ShipOrdersBehaviour::orders->clear();
    ASSERT_TRUE(StepUntil([] { return ShipOrdersBehaviour::orders->size() == 9u; })) << "the trip is applied";
    EXPECT_TRUE(ShipBehaviour::isOnTransition()) << "the ship sails in at once, not placed away first";
    ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Arrived; }, 6000));

    // A later answer whose arrival and departure have both passed: the tick
    // runs at once and asks for the next trip.
    openWhileTheFarmLoads();
    ASSERT_FALSE(HasFatalFailure());
    // The trip built from this arrived two hours ago (7200 seconds) and left one hour ago (3600
    // seconds), so its whole stay is over when it is applied.
    const long long now = Now();
    ShipOrdersBehaviour::UpdateDataHandler(JSONNode::Parse(R"({"profile": {"boat_timer": )" + std::to_string(now - 7200) +
                                                           R"(, "boat_order_timer": )" + std::to_string(now - 3600) +
                                                           R"(, "boat_order": {}}})"));
    // Checked with no step in between: the request has to go out from within the handler's own
    // call, not on a later frame.
    EXPECT_TRUE(ShipOrdersBehaviour::waitingServer()) << "the stale trip's tick asks for the next one";
    ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Arrived; }, 6000));
    EXPECT_EQ(ShipOrdersBehaviour::orders->size(), 9u);
}

// Slot 1 is marked from the start and slot 0 is not. Two marks plus the one new one give 3, and
// neither the second call for slot 0 nor the call for slot 1 may add to that or send a request.
TEST_F(ShipOrders, AskingHelpMarksTheOrderOnceAndCountsIt) {
    ASSERT_FALSE(Order(0).isNeedHelp);
    ASSERT_EQ(ShipOrdersBehaviour::helps(), 2);
    const std::size_t from = BoatRequests().size();
    ShipOrdersBehaviour::AskHelp(0);
    EXPECT_TRUE(Order(0).isNeedHelp);
    EXPECT_EQ(ShipOrdersBehaviour::helps(), 3);
    ShipOrdersBehaviour::AskHelp(0);
    ShipOrdersBehaviour::AskHelp(1);
    EXPECT_EQ(ShipOrdersBehaviour::helps(), 3) << "a marked order is not marked again";
    ASSERT_TRUE(StepUntil([&] { return BoatRequests().size() > from; }));
    // Further steps give a wrongly repeated request time to show up before the list is compared
    // with exactly one entry.
    harness->Step(30);
    const std::vector<std::string> sent = BoatCommandsSince(from);
    ASSERT_EQ(sent, std::vector<std::string>{"Boat/needfriendhelp/"});
    EXPECT_EQ(BoatRequests()[from].Param("slot_id").value_or(""), "slot_0");
    // The reload replaces the client's trip with the server's, so a mark set only locally would be
    // gone here.
    ASSERT_TRUE(Reload());
    EXPECT_TRUE(Order(0).isNeedHelp) << "the stand-in keeps the mark";
    EXPECT_EQ(ShipOrdersBehaviour::helps(), 3);
}

// The bubble depends on whose farm is shown as well as on the marks: the same pier shows none at
// home and one at a friend's. There it goes away with the last marked order, not the first.
TEST_F(ShipOrders, TheHelpBubbleShowsOnAFriendsPierWhileAMarkedOrderIsOpen) {
    MainManager& main = *MainManager::Singleton();
    JSONNode visit;
    bool answered = false;
    WWWManager::Singleton().LoadVisited(kShipNeighbour, [&](const JSONNode& answer) {
        // The callback gets the answer by reference, so a copy is kept for use after it has
        // returned.
        visit = answer.Clone();
        answered = true;
    });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    ShipOrdersBehaviour* pier = ShipOrdersBehaviour::Current();
    ASSERT_NE(pier, nullptr);
    // The own farm: the owner's marks raise no bubble.
    MapObjectsManager::ResetMapObjectStates(false);
    EXPECT_FALSE(ShipOrdersBehaviour::isHelpRequested());
    EXPECT_EQ(pier->shield.Get(), nullptr);

    // The visiting mode and the uid are both set before OnVisitingChanged is emitted, so a
    // listener finds them in agreement. LoadDataHandler then takes the answer because its uid is
    // the visited player's.
    main.visiting = MainManager::Visiting::Friend;

    main.visiting_uid = kShipNeighbour;

    main.OnVisitingChanged.Emit();
    ShipOrdersBehaviour::LoadDataHandler(visit);
    MapObjectsManager::ResetMapObjectStates(false);
    // Slots 1 and 3 are the marked ones, and the two fills below count them down: two open, then
    // one, then none.
    ASSERT_TRUE(Order(1).isNeedHelp && Order(3).isNeedHelp);
    EXPECT_TRUE(ShipOrdersBehaviour::isHelpRequested());
    EXPECT_NE(pier->shield.Get(), nullptr);
    // Filling one marked order leaves the other asking.
    GiveGoods(kGoods, 10);
    ShipOrdersBehaviour::CompleterOrder(1, false);
    EXPECT_TRUE(ShipOrdersBehaviour::isHelpRequested());
    ShipOrdersBehaviour::CompleterOrder(3, false);
    EXPECT_FALSE(ShipOrdersBehaviour::isHelpRequested());
    // No ResetMapObjectStates is called between the last fill and this check, so the fill itself
    // has to take the bubble away.
    EXPECT_EQ(pier->shield.Get(), nullptr);
}

// UpdateStartObjects must raise OnStageChange again for a pier drawn by a skeleton, although the
// stage's value does not change. Without a skeleton the event must stay silent.
TEST_F(ShipOrders, StartingTheMapsObjectsShowsThePiersStageAgainOnceItIsAnimated) {
    BaseMapObjectBehaviour& base = *ShipOrdersBehaviour::Current()->baseMapObjectBehaviour;
    ASSERT_EQ(base.stage(), 1);
    struct Case {
        const char* name;
        bool skeleton;
        int shown;
    };
    // The order matters: the skeleton added in the second case stays on the pier, so the still
    // picture has to be checked first.
    const std::vector<Case> cases = {
        {"a still picture has its stage already", false, 0},
        {"a skeleton with its data shows it again", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.skeleton) {
            auto* skeleton = base.gameObject().CreateChild("Skeleton")->AddComponent<engine::SkeletonAnimation>();
            skeleton->SetSkeletonDataAsset(std::make_shared<engine::SkeletonData>("outmap_ship_orders_SkeletonData"));
            base.skeletonAnimation = skeleton;
        }
        int shown = 0;
        const auto token = base.OnStageChange.Subscribe([&shown] { ++shown; });
        MapObjectsManager::UpdateStartObjects();
        // Stepping on lets an event raised on a later frame be counted too, so the 0 and the 1 are
        // totals and not just what came at once.
        harness->Step(10);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(base.stage(), 1);
    }
}

// While visiting, an answer is matched against visiting_uid instead of the player's own uid, and
// the trip comes from the visit's answer without a request of its own.
TEST_F(ShipOrders, AVisitShowsTheVisitedFarmsTripFromTheVisitsAnswer) {
    MainManager& main = *MainManager::Singleton();
    JSONNode visit;
    bool answered = false;
    WWWManager::Singleton().LoadVisited(kShipNeighbour, [&](const JSONNode& answer) {
        visit = answer.Clone();
        answered = true;
    });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    main.visiting = MainManager::Visiting::Friend;
    main.visiting_uid = kShipNeighbour;
    main.OnVisitingChanged.Emit();
    const std::size_t gets = Gets();
    // Another player's farm in the answer is not the visited one.
    JSONNode forged = visit.Clone();
    // Only the uid is changed. The trip inside stays valid, so nothing but the owner can be the
    // reason for ignoring the answer.
    forged["UserData"]["uid"] = JSONNode("100009");
    // A local marker: it survives an ignored answer and is overwritten by an applied one, which
    // tells the two apart even though both trips have nine orders.
    ShipOrdersBehaviour::orders->at(0).isCompleted = true;
    ShipOrdersBehaviour::LoadDataHandler(forged);
    EXPECT_TRUE(Order(0).isCompleted);
    ShipOrdersBehaviour::LoadDataHandler(visit);
    EXPECT_FALSE(Order(0).isCompleted) << "the visited farm's own trip";
    EXPECT_EQ(ShipOrdersBehaviour::orders->size(), 9u);
    EXPECT_TRUE(Order(1).isNeedHelp);
    EXPECT_EQ(Gets(), gets) << "nothing is asked for a visited farm";
}

TEST_F(ShipOrders, APassedTripAsksForTheNextBeforeAnythingIsApplied) {
    const std::size_t from = BoatRequests().size();
    const long long firstTrip = ShipOrdersBehaviour::arrivesTS();
    // Takes the clock past the first trip's departure, which leaves the applied trip stale.
    PassSeconds(3601);
    // A changed arrival time is the sign that the next trip has been applied, so both requests are
    // on record by then.
    ASSERT_TRUE(StepUntil([&] { return ShipOrdersBehaviour::arrivesTS() != firstTrip; }));
    const auto requests = BoatRequests();
    // Fatal, because the entries at from and from + 1 are read right below.
    ASSERT_GE(requests.size(), from + 2);
    // rfind with position 0 compares the beginning only, so whatever follows the command's name
    // does not matter.
    EXPECT_EQ(requests[from].command.rfind("Boat/get", 0), 0u);
    EXPECT_EQ(requests[from + 1].command.rfind("Boat/generate", 0), 0u);
    // A trip that ran out by itself carries neither mark: order_cancel goes with sending a ship
    // that has open orders, speedup with paying for an earlier arrival.
    EXPECT_FALSE(requests[from + 1].Param("order_cancel").has_value());
    EXPECT_FALSE(requests[from + 1].Param("speedup").has_value());
    // The next trip: three orders, an hour away; the ship sails out.
    EXPECT_EQ(ShipOrdersBehaviour::orders->size(), 3u);
    EXPECT_GT(ShipOrdersBehaviour::m_arrives_ts(), TimeManager::currentTime());
    ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Leaved; }, 6000));
}

TEST_F(ShipOrders, AFillSendsItsRequestAndPaysAtOnce) {
    struct Case {
        const char* name;
        int slot;
        bool bought;
        bool visiting;
        const char* command;
    };
    // Each case has a slot of its own, because a filled order stays completed for the cases after
    // it. The visit comes last, as the visiting state is not put back.
    const std::vector<Case> cases = {
        {"from the holdings", 0, false, false, "Boat/completesub"},
        {"the missing goods bought", 2, true, false, "Boat/buy_and_completesub"},
        {"on the visited farm", 1, false, true, "Boat/completesubfriend"},
    };
    GiveGoods(kGoods, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.visiting) {
            MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
            MainManager::Singleton()->visiting_uid = kShipNeighbour;
            MainManager::Singleton()->OnVisitingChanged.Emit();
        }
        const std::size_t from = BoatRequests().size();
        const int coins = ProfileManager::ItemCount("coins");
        const int xp = ProfileManager::xp();
        // Taken as a copy before the fill, so the price and experience compared below are those
        // the order had while it was open.
        const ShipOrdersBehaviour::Order order = Order(c.slot);
        // Cleared first, so that a true afterwards can only be the work of this fill.
        Ship().isFull(false);
        ShipOrdersBehaviour::CompleterOrder(c.slot, c.bought);
        // No step runs between the fill and these checks: the reward, the completed mark and the
        // full ship must not wait for the server's answer.
        EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + order.price.front().amount());
        EXPECT_EQ(ProfileManager::xp(), xp + order.xp);
        EXPECT_TRUE(Order(c.slot).isCompleted);
        EXPECT_TRUE(Ship().isFull()) << "the ship shows full at once";
        ASSERT_TRUE(StepUntil([&] { return BoatRequests().size() > from; }));
        const testserver::RecordedRequest sent = BoatRequests()[from];
        EXPECT_EQ(sent.command, c.command);
        EXPECT_EQ(sent.Param("slot_id").value_or(""), "slot_" + std::to_string(c.slot));
        // Only a fill on a visited farm has to name the farm's owner and carry the parcel points.
        if (c.visiting) {
            EXPECT_EQ(sent.Param("friend_id").value_or(""), kShipNeighbour);
            EXPECT_EQ(sent.Param("parcel_points").value_or(""), "1");
        }
    }
}

TEST_F(ShipOrders, AFillTheStandInRefusesEndsInTheReSynchronisation) {
    // Nothing of the goods is held on the stand-in: it refuses the fill.
    ProfileManager::AddItem(Order(4).items.front().name_id, 5);
    server.SetPlayerItem(kShipOwner, Order(4).items.front().name_id, 0);
    const std::size_t gets = Gets();
    ShipOrdersBehaviour::CompleterOrder(4, false);
    EXPECT_TRUE(Order(4).isCompleted);
    // Waits for a new load to be both sent and answered. Looking at waitingServer alone could pass
    // before the refusal has arrived.
    ASSERT_TRUE(StepUntil([&] { return Gets() > gets && !ShipOrdersBehaviour::waitingServer(); }, 6000));
    ASSERT_TRUE(StepUntil([] { return !Order(4).isCompleted; }, 6000)) << "the server's trip again";
    // The reload takes the pier and the ship away for a while, so Current() may be null and has to
    // be checked on each step.
    EXPECT_TRUE(StepUntil([] { return ShipOrdersBehaviour::Current() != nullptr && ShipBehaviour::Current() != nullptr; },
                          6000))
        << "the farm's reload places the pier and its ship again";
}

// A fill's goods leave the local copy as the fill is sent: a storage read
// while its answer is out (a tap on the pier reloads the storages, answered
// by that copy) leaves them in the crate, and only a refusal's
// re-synchronisation brings them back.
class ShipFillUnanswered : public ShipOrders, public ::testing::WithParamInterface<bool> {
protected:
    // The server and the client both hold that many.
    void HoldOnly(const std::string& name, int count) {
        server.SetPlayerItem(kShipOwner, name, count);
        // Reading through to the server makes the client's count the same as the one just set.
        // Without it the two sides would start from different numbers.
        ASSERT_TRUE(ReadStorages(true));
        ASSERT_EQ(StoragesManager::ItemCount(name), count);
    }
    // With false the storages are answered by the local copy, as after a tap on the pier; with
    // true they come from the server. Returns false when the read does not finish in time.
    bool ReadStorages(bool fromTheServer) {
        bool read = false;
        StoragesManager::UpdateData([&] { read = true; }, fromTheServer);
        return StepUntil([&] { return read; });
    }
};

TEST_P(ShipFillUnanswered, KeepsItsGoodsInTheCrateUntilARefusalGivesThemBack) {
    const bool refused = GetParam();
    const int slot = 0;
    ASSERT_FALSE(Order(slot).isCompleted);
    const MainManager::Item goods = Order(slot).items.front();
    // Two more than the order takes, so that 2 is left after one deduction. For an order of 3 that
    // is 5 held and 2 left, which differs from an untouched, an emptied and a twice-charged crate.
    const int held = goods.amount() + 2;
    ASSERT_NO_FATAL_FAILURE(HoldOnly(goods.name_id, held));
    // Set up before the fill is sent, or the request could be answered normally. With times at 1
    // it applies to one request only.
    server.Script("Boat/completesub", refused ? testserver::Behaviour{.refused = true, .times = 1}
                                              : testserver::Behaviour{.times = 1, .hold = true});
    ShipOrdersBehaviour::CompleterOrder(slot, false);
    // Read straight after the call, before a step could bring an answer: the storages and the
    // local copy must both have given the goods up already.
    EXPECT_EQ(StoragesManager::ItemCount(goods.name_id), 2);
    EXPECT_EQ(LocalPlayerInventory::ItemCount(goods.name_id).value_or(0), 2) << "gone from the local copy at once";
    if (refused) {
        // The refusal's re-synchronisation reads the server's storages back.
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->IsSyncActive(); }));
        ASSERT_TRUE(StepUntilAnswered([] { return !UIManager::Singleton()->IsSyncActive(); }, 20000));
        EXPECT_EQ(StoragesManager::ItemCount(goods.name_id), held) << "the server kept them";
    } else {
        // Makes sure the fill has reached the server and is held there, so the read that follows
        // really happens while the answer is out.
        ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Boat/completesub", 1, 0); }));
        ASSERT_TRUE(ReadStorages(false));
        EXPECT_EQ(StoragesManager::ItemCount(goods.name_id), 2) << "a read while the fill is out keeps them gone";
        server.Release("Boat/completesub");
        ASSERT_TRUE(StepUntil([&] { return server.PlayerHoldings(kShipOwner).Count(goods.name_id) == 2; }));
        // The server has taken the goods by now. These steps let the client receive the answer,
        // which must neither take them a second time nor start a synchronisation.
        harness->Step(10);
        EXPECT_EQ(StoragesManager::ItemCount(goods.name_id), 2);
        EXPECT_FALSE(UIManager::Singleton()->IsSyncActive());
    }
    ASSERT_TRUE(ReadStorages(false));
    EXPECT_EQ(StoragesManager::ItemCount(goods.name_id), server.PlayerHoldings(kShipOwner).Count(goods.name_id))
        << "the local copy goes on from what the server holds";
}

INSTANTIATE_TEST_SUITE_P(Answers, ShipFillUnanswered, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Refused" : "Answered"); });

// Each round docks a ship, fills it wholly or in part, sends it, and compares the recorded
// requests, the bonus handed to the ship and the final holdings.
TEST_F(ShipOrders, SendingSendsItsRequestsInOrderAndTheFullShipPaysItsBonusOnce) {
    struct Case {
        const char* name;
        bool fillAll;
        std::vector<std::string> commands;
        // "slot_id" of the thanks; "order_cancel" of the next trip's request.
        const char* thanks;
        bool cancel;
    };
    const std::vector<Case> cases = {
        {"every order filled, two helped",
         true,
         {"Boat/sendthanks", "Boat/completefull/", "Boat/generate/"},
         "slot_1,slot_3",
         false},
        {"orders open", false, {"Boat/generate/"}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DockTheShip();
        // Ends the whole test, since the next round builds on this one's ship having sailed.
        if (HasFatalFailure()) {
            return;
        }
        if (c.fillAll) {
            HelperFills(kShipNeighbour, 1);
            HelperFills(kShipCoopMember, 3);
            // The helpers' fills exist only on the server so far. After the reload the client
            // knows slots 1 and 3 as completed, and the loop below fills the other seven of the
            // nine.
            ASSERT_TRUE(Reload());
            GiveGoods(kGoods, 30);
            // Fills while walking the map itself, which works only as long as CompleterOrder
            // changes the orders in place and neither adds nor removes entries.
            for (const auto& [slot, order] : *ShipOrdersBehaviour::orders) {
                if (!order.isCompleted) {
                    ShipOrdersBehaviour::CompleterOrder(slot, false);
                }
            }
        } else {
            // One filled order and the rest open: the ship may still be sent, but the request for
            // the next trip then has to carry order_cancel.
            GiveGoods(kGoods, 5);
            ShipOrdersBehaviour::CompleterOrder(0, false);
        }
        ASSERT_TRUE(StepUntil([] { return !ShipOrdersBehaviour::waitingServer(); }));
        harness->Step();
        // Taken once no answer is awaited any more, so the loads made while filling do not count
        // among the send's requests.
        const std::size_t from = BoatRequests().size();
        const long long planks = server.PlayerHoldings(kShipOwner).Count("material_plank");
        const int tokens = ProfileManager::ItemCount("pet_token");
        SendOnceFilled();
        // What the leaving ship is handed, seen before its drops fly.
        std::optional<std::vector<MainManager::Item>> handed;
        // The -1 stands for a bonus that was never seen, and it passes the check for a ship that
        // left without one.
        int handedXp = -1;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Runs on every step until the ship has left and keeps the first bonus it sees,
                // since the ship need not hold it to the end.
                if (!handed && Ship().bonus()) {
                    handed = Ship().bonus();
                    handedXp = Ship().bonusExperience();
                }
                return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Leaved;
            },
            6000));
        if (c.fillAll) {
            ASSERT_TRUE(handed.has_value());
            ASSERT_EQ(handed->size(), 2u) << "the two plank entries are one";
            EXPECT_EQ((*handed)[0].name_id, "material_plank");
            EXPECT_EQ((*handed)[0].amount(), 3);
            EXPECT_EQ((*handed)[1].name_id, "pet_token");
            EXPECT_EQ((*handed)[1].amount(), 5);
            EXPECT_EQ(handedXp, 40) << "the trip's own bonus experience";
        } else {
            EXPECT_TRUE(!handed || handed->empty());
            EXPECT_TRUE(handedXp <= 0);
        }
        ASSERT_TRUE(StepUntil([] { return !ShipOrdersBehaviour::waitingServer(); }));
        // The fills go out in their own time; the send's requests keep their order.
        std::vector<std::string> sent;
        // Fills may still be going out after the mark was taken, so they are left out before the
        // order is compared.
        for (const std::string& command : BoatCommandsSince(from)) {
            if (command != "Boat/completesub") {
                sent.push_back(command);
            }
        }
        // The next trip's load follows the send's own requests.
        ASSERT_FALSE(sent.empty());
        // The load is checked by its beginning and taken off the list, because the table names
        // only the send's own requests.
        EXPECT_EQ(sent.back().rfind("Boat/get", 0), 0u);
        sent.pop_back();
        EXPECT_EQ(sent, c.commands);
        const auto requests = BoatRequests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            if (requests[i].command == "Boat/sendthanks") {
                EXPECT_EQ(requests[i].Param("slot_id").value_or(""), c.thanks);
            }
            if (requests[i].command == "Boat/generate/") {
                EXPECT_EQ(requests[i].Param("order_cancel").has_value(), c.cancel);
            }
        }
        // Plank drops of 2 and 1 fly as 3 with the answer's 5 pet tokens and
        // the trip's experience; the planks, which no answer tells, are
        // credited once.
        EXPECT_EQ(Ship().lastDropCount() > 0, c.fillAll);
        // Time passes before the counting, so a second crediting would show: the planks would have
        // grown by 6 instead of 3.
        PassSeconds(5);
        harness->Step();
        EXPECT_EQ(server.PlayerHoldings(kShipOwner).Count("material_plank"), planks + (c.fillAll ? 3 : 0));
        // The client credits the planks by itself, and this shows that it ends at the server's
        // number.
        EXPECT_EQ(ProfileManager::ItemCount("material_plank"), server.PlayerHoldings(kShipOwner).Count("material_plank"));
        EXPECT_EQ(ProfileManager::ItemCount("pet_token") - tokens, c.fillAll ? 5 : 0);
    }
}

TEST_F(ShipOrders, ASpeedUpBringsTheShipInKeepingTheStaysLength) {
    // A ship with one order filled is sent off so that there is a next trip on its way to speed
    // up.
    GiveGoods(kGoods, 5);
    ShipOrdersBehaviour::CompleterOrder(0, false);
    SendOnceFilled();
    ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Leaved; }, 6000));
    ASSERT_TRUE(StepUntil([] { return !ShipOrdersBehaviour::waitingServer(); }));
    // The next trip comes an hour after it was asked for and stays an hour.
    PassSeconds(std::llround(ShipOrdersBehaviour::m_arrives_ts() - TimeManager::currentTime()) - 600);
    ASSERT_NEAR(ShipOrdersBehaviour::m_arrives_ts() - TimeManager::currentTime(), 600, 2);
    ASSERT_NEAR(ShipOrdersBehaviour::m_leaves_ts() - TimeManager::currentTime(), 4200, 2);
    const long long rubies = server.PlayerHoldings(kShipOwner).ruby;
    // Read before the request goes out, as the lower bound for the new arrival time.
    const double asked = TimeManager::currentTime();
    ShipOrdersBehaviour::SpeedUpShip();
    ASSERT_TRUE(StepUntil([] { return !ShipOrdersBehaviour::waitingServer(); }));
    // In when the stand-in took the speed-up, between the ask and its answer
    // (many frames apart on a loaded machine); a second either way for whole
    // seconds.
    const double now = TimeManager::currentTime();
    EXPECT_GE(ShipOrdersBehaviour::m_arrives_ts(), asked - 1);
    EXPECT_LE(ShipOrdersBehaviour::m_arrives_ts(), now + 1);
    // The departure moves forward with the arrival, so the stay is still an hour. Had only the
    // arrival moved, the ship would stay about 4200 seconds.
    EXPECT_NEAR(ShipOrdersBehaviour::m_leaves_ts() - ShipOrdersBehaviour::m_arrives_ts(), 3600, 1);
    EXPECT_EQ(server.PlayerHoldings(kShipOwner).ruby, rubies - 12);
    const auto requests = BoatRequests();
    EXPECT_EQ(requests.back().Param("speedup").value_or(""), "1");
    ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Arrived; }, 6000));
}

}  // namespace
}  // namespace testsupport

namespace testsupport {
namespace {

class ShipLockedPier : public ShipFixture {
protected:
    // The flag is assigned after the base constructor has run, so it steers only what the fixture
    // does later on.
    ShipLockedPier() : ShipFixture("ship_locked_pier") { openThePier = false; }

    // Gives an empty string whenever the pier, its map object, the renderer or the sprite is
    // absent, so it can be polled on each step while the farm changes.
    static std::string PierPicture() {
        // A farm being placed again has no pier for a few frames.
        const ShipOrdersBehaviour* pier = ShipOrdersBehaviour::Current();
        const BaseMapObjectBehaviour* base = pier != nullptr ? pier->baseMapObjectBehaviour.Get() : nullptr;
        if (base == nullptr) {
            return {};
        }
        const auto* sprite = base->spriteRenderer ? base->spriteRenderer->sprite().get() : nullptr;
        return sprite != nullptr ? sprite->name : std::string();
    }
};

TEST_F(ShipLockedPier, ATapOnTheLockedPierLeadsToItOpening) {
    // Kept until the end, where it is compared with Current(): the same object means the farm was
    // not placed anew during the unlocking.
    const ShipOrdersBehaviour* pier = ShipOrdersBehaviour::Current();
    ASSERT_NE(pier, nullptr);
    const BaseMapObjectBehaviour* base = pier->baseMapObjectBehaviour.Get();
    EXPECT_EQ(base->stage(), 0);
    EXPECT_TRUE(StepUntil([] { return PierPicture() == "outmap_ship_orders_0"; })) << PierPicture();
    EXPECT_FALSE(ShipOrdersBehaviour::isDataInited());
    const std::size_t from = BoatRequests().size();
    // Both final counts, the server's and the client's, are measured against this one, less the
    // 100 coins the window asks for.
    const long long coins = server.PlayerHoldings(kShipOwner).Count("coins");

    TapThePier();
    // The window may not exist yet or may exist without being shown, so both are checked before it
    // is used.
    ASSERT_TRUE(StepUntil([] {
        const UnlockUIBehaviour* window = UnlockWindow();
        return window != nullptr && window->gameObject().activeInHierarchy();
    })) << "the tap shows the pier's unlock";
    UnlockUIBehaviour& window = *UnlockWindow();
    EXPECT_EQ(window.nameText->text(), "Ship orders");
    EXPECT_EQ(window.descriptionText->text(), "Load the ship's orders for coins and a bonus.");
    ASSERT_TRUE(window.m_Requirement);
    ASSERT_EQ(window.m_Requirement->items.size(), 1u);
    EXPECT_EQ(window.m_Requirement->items[0].name_id, "coins");
    EXPECT_EQ(window.m_Requirement->items[0].amount(), 100);
    EXPECT_TRUE(BoatCommandsSince(from).empty()) << "nothing before the player unlocks";

    window.unlockButton()->Press();
    ASSERT_TRUE(StepUntil([] { return ShipOrdersBehaviour::m_IsUnlocked(); }));
    bool sailed = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Remembers that the ship was once under way, because the sailing is over by the time
            // the other two conditions hold.
            sailed = sailed || ShipBehaviour::isOnTransition();
            return ShipOrdersBehaviour::isDataInited() && ShipBehaviour::m_State() == ShipBehaviour::ShipState::Arrived;
        },
        6000));
    EXPECT_TRUE(sailed) << "the player's own unlocking shows the ship sailing in";
    EXPECT_EQ(ShipOrdersBehaviour::orders->size(), 9u);
    const std::vector<std::string> sent = BoatCommandsSince(from);
    // Only the presence of the unlock is checked, as the trip's own requests are recorded after
    // the same mark.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "Boat/unlock"), sent.end());
    EXPECT_EQ(server.PlayerHoldings(kShipOwner).Count("coins"), coins - 100);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins - 100);
    // Fatal on purpose: base was taken from this pier at the start, and it may be read below only
    // if the pier is still the same object.
    ASSERT_EQ(ShipOrdersBehaviour::Current(), pier) << "no reload of the farm on the way";
    EXPECT_EQ(base->stage(), 1);
    EXPECT_TRUE(StepUntil([] { return PierPicture() == "outmap_ship_orders_1"; })) << PierPicture();
}

}  // namespace
}  // namespace testsupport
