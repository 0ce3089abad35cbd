// The ship on the test clock: a sailing lasts 6 s without its clip, the
// bonus drops fly (and sound) a quarter second apart before it moves, a
// bonus an answer already counted is taken back before the drops credit it,
// a full ship shows goods on deck, and a ship whose picture never comes
// still arrives. The world's clip sails the hull
// in from the away place and out again, easing into the moorings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/services/AudioManager.h"
#include "src/services/MissingContent.h"
#include "src/net/api/WWWManager.h"
#include "tests/features/orders/ShipFixture.h"

namespace testsupport {
namespace {

// Each test drives the one ship through the game's static state, so the order of calls matters:
// SendAway leaves the ship out with the next trip loaded, UntilItSailsIn takes it from there to
// the start of the arrival, and Follow records a sailing already under way. An ASSERT inside these
// helpers returns only from the helper itself, which is why tests ask HasFatalFailure() after
// calling them.
class ShipOnClock : public ShipFixture {
protected:
    ShipOnClock() : ShipFixture("ship_on_clock") {}

    // The trip sent with an order open: the ship leaves and the next trip
    // is away.
    void SendAway() {
        // The goods have to be in the player's stock before CompleterOrder fills order 0 with
        // them. The other orders stay open, so the ship is sent without being full.
        GiveGoods({"material_wheat"}, 5);
        ShipOrdersBehaviour::CompleterOrder(0, false);
        SendOnceFilled();
        // Two separate waits: the ship reaching its away place and the server's answer about the
        // next trip are independent, and a test that goes on after only one of them could still
        // read the old trip.
        ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Leaved; }, 6000));
        ASSERT_TRUE(StepUntil([] { return !ShipOrdersBehaviour::waitingServer(); }));
    }

    // Time passes until the away ship starts sailing in.
    void UntilItSailsIn() {
        // The next trip is in once its arrival lies ahead: a loaded machine
        // may still be on the sent trip's last answers.
        ASSERT_TRUE(StepUntil([] {
            // An arrival time in the future is what makes the subtraction below positive. With the
            // sent trip's past arrival still in place, the seconds to pass would be negative.
            return !ShipOrdersBehaviour::waitingServer() &&
                   ShipOrdersBehaviour::m_arrives_ts() > TimeManager::currentTime();
        }, 6000));
        // Stops one second short of the arrival, so the start of the sailing is met by ordinary
        // frames rather than jumped over. With the arrival at 1000 and the clock at 400, 599
        // seconds pass and the last one is stepped through.
        PassSeconds(static_cast<long long>(ShipOrdersBehaviour::m_arrives_ts() - TimeManager::currentTime()) - 1);
        ASSERT_TRUE(StepUntil([] {
            return ShipBehaviour::isOnTransition();
        }, 6000));
    }

    // Reads the ship's own animator, the one that moves it. The picture has a separate animator,
    // reached through pictureAnimator().
    int Mover(const char* parameter) const {
        return Ship().shipAnimator->GetInteger(engine::Animator::StringToHash(parameter));
    }

    // A ship's place in the world, from its local one.
    static engine::Vector3 World(const engine::Vector3& local) {
        // The default and away positions are relative to the ship's parent, so it is the parent's
        // transform, not the ship's, that turns them into world places comparable with the hull's
        // position().
        return engine::Transform::Of(Ship().gameObject())->parent()->TransformPoint(local);
    }

    // What Follow saw of one sailing. The fields are meaningful together only when the hull list
    // is not empty.
    struct Sailing {
        std::vector<engine::Vector3> hull;  // one a frame while it sails
        double seconds = 0;
        engine::Vector3 landed{};
    };

    // Frame by frame until the sailing under way ends: where the hull is
    // seen each frame it sails, for how long, and where it comes to rest.
    Sailing Follow() {
        // Must be called while the ship is in transition; otherwise the loop is skipped and the
        // hull list comes back empty. The 6000 frame limit ends the loop without a failure of its
        // own, so the caller's checks on the result have to catch a ship that never lands.
        Sailing sailing;
        for (int frame = 0; frame < 6000 && ShipBehaviour::isOnTransition(); ++frame) {
            // A transition also covers the time before the ship moves, while drops fly or a clip
            // or picture is awaited. Those frames show neither sailing state and are left out of
            // both the path and the duration.
            const int state = Mover("stateI");
            if (state == ShipBehaviour::STATE_ARRIVING || state == ShipBehaviour::STATE_LEAVING) {
                if (sailing.hull.empty()) {
                    // The start time is stored negated and the end time added after the loop. A
                    // sailing from 12.0 to 18.0 goes from -12.0 to 6.0 seconds.
                    sailing.seconds = -engine::Time::time();
                }
                sailing.hull.push_back(engine::Transform::Of(*Ship().hull)->position());
            }
            harness->Step();
        }
        // With no frame recorded this would be the bare clock time rather than a duration, so
        // check the size of the hull list before trusting it.
        sailing.seconds += engine::Time::time();
        sailing.landed = engine::Transform::Of(*Ship().hull)->position();
        return sailing;
    }
};

// Measures in the x and y plane only; a difference in z does not count.
float Distance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

TEST_F(ShipOnClock, TheShipSailsInFromAwayAndOutAgainEasingIntoItsMoorings) {
    ASSERT_NE(Ship().hull.Get(), nullptr) << "the world's ship sails its hull";
    const engine::Vector3 docked = World(Ship().defaultPosition);
    const engine::Vector3 away = World(Ship().awayPosition);
    const float way = Distance(docked, away);
    // The checks below are fractions of this way, so it must not be close to zero. At more than 5
    // units, the 5 percent allowed at the start is at least a quarter of a unit.
    ASSERT_GT(way, 5.f);
    struct Case {
        const char* name;
        bool arrive;
    };
    // Leaving has to come first: the test begins with the ship docked, and it is this departure
    // that brings the next trip for the arriving case to wait on.
    for (const Case& c : {Case{"leaving", false}, Case{"arriving", true}}) {
        SCOPED_TRACE(c.name);
        if (c.arrive) {
            UntilItSailsIn();
        } else {
            ASSERT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Arrived);
            GiveGoods({"material_wheat"}, 5);
            ShipOrdersBehaviour::CompleterOrder(0, false);
            SendOnceFilled();
            ASSERT_TRUE(StepUntil([] { return ShipBehaviour::isOnTransition(); }));
        }
        // Covers a failure inside UntilItSailsIn, which would otherwise let Follow run on a ship
        // that is not sailing.
        if (HasFatalFailure()) {
            return;
        }
        const engine::Vector3 from = c.arrive ? away : docked;
        const engine::Vector3 to = c.arrive ? docked : away;
        const Sailing sailing = Follow();
        ASSERT_GT(sailing.hull.size(), 10u);
        EXPECT_NEAR(sailing.seconds, ShipBehaviour::SAIL_CLIP_SECONDS, 0.1) << "as long as the world's clip";
        // The first recorded frame may already show some movement, so the start is compared with a
        // tolerance: for a way of 10 units the hull may be up to 0.5 from where it rested.
        EXPECT_LT(Distance(sailing.hull.front(), from), way * 0.05f) << "it sets out from where it rested";
        float left = Distance(sailing.hull.front(), to);
        for (const engine::Vector3& at : sailing.hull) {
            // The remaining distance may stay equal or shrink from frame to frame; the 1e-4 only
            // absorbs float rounding. The limit moves along with each frame, so even a small step
            // back in mid-sailing fails.
            EXPECT_LE(Distance(at, to), left + 1e-4f) << "never turning back";
            left = Distance(at, to);
        }
        // Half the time gone it is near its moorings either way: arriving it
        // eased in over the last stretch, leaving it starts as slowly.
        const float halfway = Distance(sailing.hull[sailing.hull.size() / 2], docked) / way;
        // The distance is taken from the docked place in both directions. On a way of 10 units the
        // hull must be between 1 and 4.5 from its moorings at the middle frame. A sailing at
        // constant speed would be at 5 and fail the upper limit, so this is the check that sees
        // the easing.
        EXPECT_GT(halfway, 0.1f);
        EXPECT_LT(halfway, 0.45f);
        // Compared without tolerance: the hull has to come to rest exactly on the target, not
        // merely close to it.
        EXPECT_EQ(sailing.landed.x, to.x);
        EXPECT_EQ(sailing.landed.y, to.y);
        // The ship's own object is checked apart from the hull, since it too must hold the new
        // resting place once the sailing ends.
        EXPECT_EQ(engine::Transform::Of(Ship().gameObject())->localPosition(),
                  c.arrive ? Ship().defaultPosition : Ship().awayPosition);
        ASSERT_TRUE(StepUntil([] { return !ShipOrdersBehaviour::waitingServer(); }));
    }
    if (engine::GameObject* picture = Ship().picture()) {
        // The picture has to be a child of the hull itself. Under any other parent it would not
        // follow the movement the clip gives the hull.
        EXPECT_EQ(engine::Transform::Of(*picture)->parent(), engine::Transform::Of(*Ship().hull))
            << "the picture sails with the hull";
    }
}

TEST_F(ShipOnClock, ASailingWithoutItsClipLastsSixSeconds) {
    SendAway();
    if (HasFatalFailure()) {
        return;
    }
    // The world's mover carries the clip; this one has none.
    Ship().shipAnimator->SetRuntimeAnimatorController(nullptr);
    // The picture is dropped while the ship is away, so the one found at the end of this test was
    // brought in by the arrival.
    EXPECT_EQ(Ship().picture(), nullptr) << "away without its picture";
    UntilItSailsIn();
    // The two steps bracket the six seconds: at 5.5 the ship must still be sailing, and at 5.5 +
    // 1.0 = 6.5 it must be docked. The half second on either side leaves room for whole frames and
    // the start of the sailing.
    harness->StepSeconds(5.5);
    EXPECT_TRUE(ShipBehaviour::isOnTransition());
    EXPECT_EQ(Mover("stateI"), ShipBehaviour::STATE_ARRIVING);
    harness->StepSeconds(1.0);
    EXPECT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Arrived);
    EXPECT_EQ(Mover("stateI"), ShipBehaviour::STATE_DOCKED);
    EXPECT_NE(Ship().picture(), nullptr);
}

TEST_F(ShipOnClock, TheWorldsShipSailsForItsClipsLength) {
    engine::Animator& mover = *Ship().shipAnimator;
    const int layer = mover.GetLayerIndex("Second Layer");
    // The index is used for the clip queries below, so a mover without this layer has to stop the
    // test here.
    ASSERT_GE(layer, 0);
    EXPECT_TRUE(mover.GetCurrentAnimatorClipInfo(layer).empty()) << "at rest the layer plays nothing";
    SendAway();
    if (HasFatalFailure()) {
        return;
    }
    UntilItSailsIn();
    // The transition begins before the mover is set to arriving, and the layer plays nothing until
    // then. Asking for the clip right after UntilItSailsIn could find an empty list.
    ASSERT_TRUE(StepUntil([&] { return Mover("stateI") == ShipBehaviour::STATE_ARRIVING; }));
    const auto clips = mover.GetCurrentAnimatorClipInfo(layer);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().clip->name, "ship_arrive");
    EXPECT_TRUE(clips.front().clip->hasCurves()) << "the world's clip, loaded into the mover";
    // The end of the sailing is bracketed by a quarter second: still under way 0.25 s before the
    // clip's length, docked 0.25 s after it.
    harness->StepSeconds(ShipBehaviour::SAIL_CLIP_SECONDS - 0.25);
    EXPECT_TRUE(ShipBehaviour::isOnTransition());
    harness->StepSeconds(0.5);
    EXPECT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Arrived);
}

TEST_F(ShipOnClock, ShipAnimateLeavesAShipWhereItIsGoingAlone) {
    engine::AudioDevice::ClearRecord();
    // Docked, told to dock.
    Ship().ShipAnimate(true, false);
    EXPECT_FALSE(ShipBehaviour::isOnTransition());
    EXPECT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Arrived);
    SendAway();
    if (HasFatalFailure()) {
        return;
    }
    // Away, told to be away.
    Ship().ShipAnimate(false, false);
    EXPECT_FALSE(ShipBehaviour::isOnTransition());
    EXPECT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Leaved);
    // Sailing in, told to leave: it sails on in.
    Ship().isFull(true);
    // The full look was set by hand while the ship was away, so finding it cleared as soon as the
    // transition starts shows that the arrival itself resets it.
    UntilItSailsIn();
    EXPECT_FALSE(Ship().isFull()) << "the last trip's full look does not come in with it";
    // An opposite order given in mid-sailing neither stops the transition nor turns it round; the
    // wait below sees it end at the moorings.
    Ship().ShipAnimate(false, false);
    EXPECT_TRUE(ShipBehaviour::isOnTransition());
    ASSERT_TRUE(StepUntil([] { return !ShipBehaviour::isOnTransition(); }, 6000));
    EXPECT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Arrived);
}

TEST_F(ShipOnClock, DuringALoadTheShipIsPlacedAtOnceWithoutItsSound) {
    SendAway();
    if (HasFatalFailure()) {
        return;
    }
    AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
        // Real clips are supplied for the ship's sounds so that a started one would appear in the
        // device's record. Without a clip, the absence of "ship_arrive" below would prove nothing.
        if (!name.starts_with("ship_")) {
            return nullptr;
        }
        auto clip = std::make_shared<engine::AudioClip>(name);
        clip->length = 0.5f;
        return clip;
    });
    engine::AudioDevice::ClearRecord();
    MainManager& main = *MainManager::Singleton();
    // The flag is up only around this one call, and no frame is stepped before the state checks.
    // The ship therefore has to be placed within ShipAnimate itself, not by a later update.
    main.isLoading = true;
    Ship().ShipAnimate(true, false);
    main.isLoading = false;
    EXPECT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Arrived);
    EXPECT_FALSE(ShipBehaviour::isOnTransition());
    EXPECT_EQ(Mover("stateI"), ShipBehaviour::STATE_DOCKED);
    EXPECT_EQ(engine::Transform::Of(Ship().gameObject())->localPosition(), Ship().defaultPosition);
    // The picture comes later and takes up the docked state.
    ASSERT_TRUE(StepUntil([] { return Ship().pictureAnimator() != nullptr; }));
    EXPECT_EQ(Ship().pictureAnimator()->GetInteger(engine::Animator::StringToHash("stateI")), ShipBehaviour::STATE_DOCKED);
    EXPECT_FALSE(Ship().pictureAnimator()->GetBool(engine::Animator::StringToHash("moveB")));
    // Ten more frames give a delayed sound the chance to start before the record is searched.
    harness->Step(10);
    for (const auto& played : engine::AudioDevice::played()) {
        EXPECT_NE(played.clip, "ship_arrive");
    }
    // The clip source is static state of AudioManager and outlasts this test, so it is taken off
    // again.
    AudioManager::SetClipSource(nullptr);
}

TEST_F(ShipOnClock, ALeaveOnAVisitedFarmThrowsNoDrops) {
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    MainManager::Singleton()->visiting_uid = kShipNeighbour;
    // Both visiting fields are set before the signal goes out, so that its listeners read a
    // consistent pair.
    MainManager::Singleton()->OnVisitingChanged.Emit();
    const int planks = ProfileManager::ItemCount("material_plank");
    Ship().ShipAnimate(false, true);
    // A bonus is handed over here just as on the player's own farm, so the zero drops and the
    // unchanged plank count come from the visit, not from an empty bonus.
    Ship().OnGetBonus({MainManager::Item("material_plank", 3)}, 10);
    ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Leaved; }, 6000));
    EXPECT_EQ(Ship().lastDropCount(), 0);
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks);
}

TEST_F(ShipOnClock, TheDropsFlyAQuarterSecondApartBeforeTheShipMoves) {
    const std::vector<MainManager::Item> bonus = {MainManager::Item("material_plank", 3),
                                                  MainManager::Item("pet_token", 5)};
    Ship().ShipAnimate(false, true);
    Ship().OnGetBonus(bonus, 10);
    harness->Step();
    const int drops = Ship().lastDropCount();
    ASSERT_GE(drops, 3) << "the experience, the planks and the tokens fly";
    // With three drops a quarter second apart the flight takes 0.75 s. This steps to 0.60 s, where
    // the ship must still be docked, and the 0.3 s below leads to 0.90 s, where it must be
    // leaving.
    harness->StepSeconds(drops * ShipBehaviour::DROP_INTERVAL - 0.15);
    EXPECT_EQ(Mover("stateI"), ShipBehaviour::STATE_DOCKED) << "the drops still fly";
    harness->StepSeconds(0.3);
    EXPECT_EQ(Mover("stateI"), ShipBehaviour::STATE_LEAVING);
    EXPECT_TRUE(Ship().shipAnimator->GetBool(engine::Animator::StringToHash("moveB")));
}

TEST_F(ShipOnClock, ALeavesSoundsDropByDropThenTheShipMoves) {
    // The ship's sounds, each a short clip of its own, so that the device
    // records what they start.
    AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
        // The prefix has no underscore because the drop's sound, "shiporder_drop", has to be
        // matched as well as "ship_leave".
        if (!name.starts_with("ship")) {
            return nullptr;
        }
        auto clip = std::make_shared<engine::AudioClip>(name);
        clip->length = 0.1f;
        return clip;
    });
    struct Case {
        const char* name;
        // Passed to ShipAnimate as its second argument, and also decides whether OnGetBonus is
        // called. The two go together: a leave told to wait is held until the bonus is handed
        // over.
        bool waitsForBonus;
        std::vector<MainManager::Item> bonus;
        int xp;
    };
    const std::vector<Case> cases = {
        {"a full ship's bonus", true, {MainManager::Item("material_plank", 3), MainManager::Item("pet_token", 5)}, 10},
        {"an empty bonus", true, {}, 0},
        {"the end of the stay, no bonus", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trip is never sent in this test, so after each case's leave the ship comes back in
        // by itself, and the next case starts from the docked state.
        ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Arrived; }, 6000));
        engine::AudioDevice::ClearRecord();
        const double start = engine::Time::time();
        Ship().ShipAnimate(false, c.waitsForBonus);
        if (c.waitsForBonus) {
            Ship().OnGetBonus(c.bonus, c.xp);
        }
        // Frame by frame: when each drop's sound starts, when the leave's
        // sound does and when the mover sets out.
        std::vector<double> drops;
        // A negative value means not seen yet; the loop runs until the mover's time replaces it.
        double leaveSound = -1;
        double moves = -1;
        double frame = 0;
        // Index of the first record entry not yet examined. It carries over between frames, so
        // each sound is dated once, with the time of the frame in which it appeared.
        std::size_t seen = 0;
        for (int i = 0; i < 600 && moves < 0; ++i) {
            const double before = engine::Time::time();
            harness->Step();
            // Keeps the longest frame seen. Events are only known to the frame they show up in, so
            // the tolerances below are multiples of this length rather than fixed times.
            frame = std::max(frame, engine::Time::time() - before);
            const auto& played = engine::AudioDevice::played();
            for (; seen < played.size(); ++seen) {
                if (played[seen].clip == "shiporder_drop") {
                    drops.push_back(engine::Time::time());
                } else if (played[seen].clip == "ship_leave") {
                    leaveSound = engine::Time::time();
                }
            }
            // Looked at after the sounds of the same frame, so a leave sound that starts together
            // with the movement is still recorded before the loop ends.
            if (Mover("stateI") == ShipBehaviour::STATE_LEAVING) {
                moves = engine::Time::time();
            }
        }
        ASSERT_GE(moves, 0) << "the ship sets out";
        const int n = Ship().lastDropCount();
        if (c.bonus.empty()) {
            EXPECT_EQ(n, 0);
        } else {
            EXPECT_GE(n, 3) << "the experience, the planks and the tokens fly";
        }
        ASSERT_EQ(static_cast<int>(drops.size()), n) << "one sound a drop";
        for (int k = 0; k < n; ++k) {
            // Each drop is measured from the first one, not from its neighbour, so small delays
            // cannot add up unnoticed: drop 2 is due 0.5 s after drop 0.
            EXPECT_NEAR(drops[k] - drops[0], k * ShipBehaviour::DROP_INTERVAL, frame * 1.5) << "drop " << k;
        }
        // With drops the wait is counted from the first drop's sound, so three drops put the
        // departure 0.75 s later. Without drops it is counted from just before the ShipAnimate
        // call, and the expected wait is zero.
        const double from = n > 0 ? drops[0] : start;
        EXPECT_NEAR(moves - from, n * ShipBehaviour::DROP_INTERVAL, frame * 2.5)
            << (n > 0 ? "the drops have flown" : "nothing to wait for: it moves at once");
        EXPECT_NEAR(leaveSound, moves, frame * 1.5) << "the leave sounds as it sets out";
        // Lets the leave finish before the next case, or before the clip source is removed.
        ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() != ShipBehaviour::ShipState::Transit; }, 6000));
    }
    AudioManager::SetClipSource(nullptr);
}

TEST_F(ShipOnClock, ABonusAnAnswerAlreadyCountedIsTakenBackBeforeItFlies) {
    struct Case {
        const char* name;
        bool answeredAfterHandOver;
    };
    for (const Case& c : {Case{"no answer since the hand-over", false}, Case{"an answer counted it", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Arrived; }, 6000));
        // Both totals are read before the hand-over, as the expected end values are built on them.
        const int tokens = ProfileManager::ItemCount("pet_token");
        const int xp = ProfileManager::xp();
        Ship().ShipAnimate(false, true);
        Ship().OnGetBonus({MainManager::Item("pet_token", 5)}, 10);
        // The answer comes a second after the hand-over and carries totals, not gains. With 2
        // tokens before, it sets the count to 7; if the drops then simply credited their 5, the
        // player would end with 12.
        if (c.answeredAfterHandOver) {
            PassSeconds(1);
            engine::JSONNode answer = engine::JSONNode::Object();
            answer["profile"]["pet_token"] = engine::JSONNode(tokens + 5);
            answer["profile"]["exp"] = engine::JSONNode(xp + 10);
            WWWManager::CallbackBase(answer);
        }
        // Long enough for the drops to fly and credit what they carry.
        harness->StepSeconds(4.0);
        // The expected totals are the same in both cases: the bonus counts exactly once, whether
        // the drops alone bring it or an answer had already included it.
        EXPECT_EQ(ProfileManager::ItemCount("pet_token"), tokens + 5);
        EXPECT_EQ(ProfileManager::xp(), xp + 10);
        // Back in for the next case: the trip is still in.
        ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() != ShipBehaviour::ShipState::Transit; }, 6000));
    }
}

TEST_F(ShipOnClock, AFullShipCarriesGoodsOnDeckUntilItLeaves) {
    // Looks the goods up afresh on every call, because the picture goes away with the ship and the
    // next arrival brings another. A pointer kept from the first picture would not be valid for
    // the second.
    const auto cargo = [] {
        engine::GameObject* picture = Ship().picture();
        return picture != nullptr ? picture->FindChild("Cargo") : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return cargo() != nullptr; })) << "the world's picture has its goods";
    const auto* goods = cargo()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(goods, nullptr);
    ASSERT_NE(goods->sprite(), nullptr) << "the goods' own look";
    EXPECT_EQ(goods->sortingOrder(), Ship().shipSprite->sortingOrder()) << "drawn with the ship, over its hull";
    EXPECT_EQ(goods->sortingLayerName(), Ship().shipSprite->sortingLayerName());
    // A few frames let the ship apply its look before the goods are expected to be hidden.
    harness->Step(3);
    EXPECT_FALSE(cargo()->activeSelf()) << "an empty ship carries nothing";

    // Every order filled.
    for (const auto& [slot, order] : *ShipOrdersBehaviour::orders) {
        for (const MainManager::Item& item : order.items) {
            // Gives the amount each item asks for, so that every order can be filled, not just the
            // first.
            GiveGoods({item.name_id}, item.amount());
        }
    }
    // The slot numbers are copied out first, so that the order map is not being walked while
    // CompleterOrder works on the orders.
    std::vector<int> slots;
    for (const auto& [slot, order] : *ShipOrdersBehaviour::orders) {
        slots.push_back(slot);
    }
    for (int slot : slots) {
        ShipOrdersBehaviour::CompleterOrder(slot, false);
    }
    ASSERT_TRUE(Ship().isFull());
    ASSERT_TRUE(StepUntil([&] { return cargo()->activeSelf(); })) << "the full look shows the goods";

    // Sent full, the ship sails out with them and the next one comes in empty.
    SendOnceFilled();
    ASSERT_TRUE(StepUntil([] { return ShipBehaviour::m_State() == ShipBehaviour::ShipState::Leaved; }, 6000));
    EXPECT_EQ(Ship().picture(), nullptr);
    ASSERT_TRUE(StepUntil([] { return !ShipOrdersBehaviour::waitingServer(); }));
    UntilItSailsIn();
    // UntilItSailsIn only returns from itself on failure, so its result is checked here before the
    // new picture is awaited.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return cargo() != nullptr; }));
    harness->Step(3);
    EXPECT_FALSE(Ship().isFull());
    EXPECT_FALSE(cargo()->activeSelf()) << "the goods went with the last ship";
    EXPECT_EQ(cargo()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), Ship().shipSprite->sortingOrder())
        << "a new picture sorts with the ship too";
    // A picture that could not be found is listed by name, so no entry may mention the ship's
    // pictures after two ships have been shown.
    for (const std::string& name : MissingContent::Pictures()) {
        EXPECT_EQ(name.find("outmap_ship_orders"), std::string::npos) << name << " is missing";
    }
}

TEST_F(ShipOnClock, AMeshUnderTheShipTakesTheShipSpritesPlaceOnce) {
    // The flag stays up while the ship still looks for a mesh to sort, and the steps below take it
    // down. Had it been down already, the meshes added here would not be picked up.
    ASSERT_TRUE(Ship().isWaitCheckLayer) << "the world's picture is drawn in sprites: no mesh yet";
    engine::GameObject& hull = *Ship().hull;
    auto* first = hull.CreateChild("Mesh")->AddComponent<engine::MeshRenderer>();
    auto* second = hull.CreateChild("Mesh2")->AddComponent<engine::MeshRenderer>();
    harness->Step(2);
    EXPECT_FALSE(Ship().isWaitCheckLayer);
    EXPECT_EQ(first->sortingOrder(), Ship().shipSprite->sortingOrder());
    EXPECT_EQ(first->sortingLayerName(), Ship().shipSprite->sortingLayerName());
    // The second mesh keeps its own sorting order. This tells the two apart because the ship
    // sprite's order differs from that of a newly made mesh.
    EXPECT_NE(second->sortingOrder(), Ship().shipSprite->sortingOrder()) << "only the first";
}

// An arrival that starts while the sailing clip is still loading sails as
// soon as the clip is in, not at the end of the longest wait.
TEST_F(ShipOnClock, AnArrivalWaitingForItsClipSailsOnceTheClipIsIn) {
    SendAway();
    if (HasFatalFailure()) {
        return;
    }
    UntilItSailsIn();
    if (HasFatalFailure()) {
        return;
    }
    // Swapped only after the transition has begun: the mover gets a fresh controller and
    // LoadMoverClip starts the loading anew, so the arrival has to wait for the clip in
    // mid-transition.
    Ship().shipAnimator->SetRuntimeAnimatorController(ShipBehaviour::CreateMoverController());
    Ship().LoadMoverClip();
    const double started = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return Mover("stateI") == ShipBehaviour::STATE_ARRIVING; }));
    // Half the longest wait is the dividing line: a ship that sat out the full
    // PICTURE_WAIT_SECONDS would be well beyond it.
    EXPECT_LT(engine::Time::time() - started, ShipBehaviour::PICTURE_WAIT_SECONDS / 2);
    engine::Animator& mover = *Ship().shipAnimator;
    const auto clips = mover.GetCurrentAnimatorClipInfo(mover.GetLayerIndex("Second Layer"));
    ASSERT_FALSE(clips.empty());
    EXPECT_TRUE(clips.front().clip->hasCurves()) << "the world's clip, loaded into the mover";
}

TEST_F(ShipOnClock, AShipWhosePictureNeverComesArrivesWithoutIt) {
    SendAway();
    if (HasFatalFailure()) {
        return;
    }
    // Renamed while the ship is away and has no picture, so the coming arrival is the one that
    // asks for a picture under this name.
    Ship().nameId = "outmap_ship_orders_lost";
    UntilItSailsIn();
    // Adds up the longest course of such an arrival: the full wait for the picture, then a sailing
    // of the default length, and one second to spare.
    harness->StepSeconds(ShipBehaviour::PICTURE_WAIT_SECONDS + ShipBehaviour::DEFAULT_SAIL_SECONDS + 1.0);
    EXPECT_EQ(ShipBehaviour::m_State(), ShipBehaviour::ShipState::Arrived);
    // The arrival has to be complete in the ship's own flag as well as in the shared state, even
    // though there is still no picture.
    EXPECT_TRUE(Ship().hasArrived());
    EXPECT_EQ(Ship().picture(), nullptr);
}

}  // namespace
}  // namespace testsupport
