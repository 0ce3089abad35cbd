// The fortune wheel's slot layout over many seeds: rubies and coins spread
// apart around the ring (slot 11 touches slot 0), rubies off the ignored
// slots, the ignored list idle without rubies, empty slots for fewer stacks,
// retries that never lay a stack twice, a bounded search that ends in a
// plain layout, and a spin's stacks read from the server's node with the
// prize it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"

namespace {

using Spin = OutmapFortuneWheelBehaviour::WheelSpinRewardsData;
using Kind = Spin::Kind;

// Each seed gives one repeatable layout, so a seed printed by a failing assertion is enough to
// replay that case alone.
constexpr int kSeeds = 2000;

// "RRCO..": a ruby, a ruby, coins, another stack, ...
std::vector<Kind> KindsOf(const std::string& text) {
    std::vector<Kind> kinds;
    for (const char c : text) {
        // Only R and C carry meaning. Every other letter becomes Other, so "O" and "." read the
        // same.
        kinds.push_back(c == 'R' ? Kind::Ruby : c == 'C' ? Kind::Coins : Kind::Other);
    }
    return kinds;
}

// The generator is built afresh from the seed on each call, so equal arguments give equal layouts
// and two calls can be compared slot by slot. The result holds positions into `kinds`, not kinds.
// `keep` is the position of the stack that must survive when there are more stacks than slots; the
// default -1 names none.
Spin::Layout LayOut(const std::string& kinds, int slots, const std::vector<int>& ignored, unsigned seed,
                    int keep = -1) {
    std::mt19937 generator(seed);
    return Spin::LayOut(KindsOf(kinds), slots, ignored, generator, keep);
}

// Every stack of `expected` on exactly one slot, the rest empty.
::testing::AssertionResult EachOnce(const Spin::Layout& layout, int slots, const std::set<int>& expected) {
    if (static_cast<int>(layout.slots.size()) != slots) {
        return ::testing::AssertionFailure() << layout.slots.size() << " slots";
    }
    // A multiset keeps repeats, so a stack laid twice is caught: slots {0, 0, 1} differ from the
    // expected {0, 1}, where a plain set would call them equal.
    std::multiset<int> placed;
    for (const int position : layout.slots) {
        if (position >= 0) placed.insert(position);
    }
    if (placed != std::multiset<int>(expected.begin(), expected.end())) {
        return ::testing::AssertionFailure() << placed.size() << " placed, " << expected.size() << " expected";
    }
    return ::testing::AssertionSuccess();
}

// The positions 0 to count - 1, so Positions(3) is {0, 1, 2}: the expected set when no stack is
// dropped.
std::set<int> Positions(int count) {
    std::set<int> all;
    for (int p = 0; p < count; ++p) all.insert(p);
    return all;
}

// Goes from slot to stack position to kind. An empty slot counts as Other, which lets Spread
// accept two empty neighbours. The slot is not range-checked, so callers must pass one below
// layout.slots.size().
Kind KindOn(const Spin::Layout& layout, const std::string& kinds, int slot) {
    const int position = layout.slots[static_cast<std::size_t>(slot)];
    return position < 0 ? Kind::Other : KindsOf(kinds)[static_cast<std::size_t>(position)];
}

// Two rubies or two coin stacks side by side on the ring, or a ruby on an ignored slot.
::testing::AssertionResult Spread(const Spin::Layout& layout, const std::string& kinds, const std::vector<int>& ignored) {
    const int n = static_cast<int>(layout.slots.size());
    for (int s = 0; s < n; ++s) {
        const Kind here = KindOn(layout, kinds, s);
        // The remainder closes the ring: with twelve slots, s = 11 is compared with slot 0. A
        // table without slots skips the loop, so the remainder by zero is not reached.
        const Kind next = KindOn(layout, kinds, (s + 1) % n);
        if (here != Kind::Other && here == next) {
            return ::testing::AssertionFailure() << "slots " << s << " and " << (s + 1) % n << " hold one kind";
        }
        if (here == Kind::Ruby && std::count(ignored.begin(), ignored.end(), s) != 0) {
            return ::testing::AssertionFailure() << "a ruby on ignored slot " << s;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every case here has a spread solution, so each seed has to report `spread` as well as pass the
// two independent checks. The claim of the layout code alone is not taken as proof.
TEST(FortuneWheelLayout, RubiesAndCoinsNeverTouchAroundTheRing) {
    struct Case {
        const char* kinds;
        int slots;
        std::vector<int> ignored;
    };
    // The counts stay within what a ring allows: twelve slots hold at most six stacks of one kind
    // without two touching, and the largest group here is five. In "RCO" on three slots each stack
    // touches both others, which is fine because the kinds differ.
    const Case cases[] = {
        {"RRRCCCOOOOOO", 12, {}},
        {"RRRCCCOOOOOO", 12, {0, 6}},
        {"RCCCCCOOOOOO", 12, {0, 6}},
        {"RRRRRCOOOOOO", 12, {}},
        {"RRCCCOOOOO", 12, {0, 6}},  // ten stacks: two slots stay empty
        {"RCO", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        const int stacks = static_cast<int>(std::string(c.kinds).size());
        bool rubyOnLastSlot = false;
        for (unsigned seed = 0; seed < kSeeds; ++seed) {
            const Spin::Layout layout = LayOut(c.kinds, c.slots, c.ignored, seed);
            ASSERT_TRUE(layout.spread) << "seed " << seed;
            ASSERT_TRUE(EachOnce(layout, c.slots, Positions(stacks))) << "seed " << seed;
            ASSERT_TRUE(Spread(layout, c.kinds, c.ignored)) << "seed " << seed;
            // Gathered over all seeds of a case. If no ruby ever landed on the last slot, the wrap
            // from that slot to slot 0 would pass without having been exercised for rubies.
            rubyOnLastSlot = rubyOnLastSlot || KindOn(layout, c.kinds, c.slots - 1) == Kind::Ruby;
        }
        EXPECT_TRUE(rubyOnLastSlot) << "the last slot is used, so its touching slot 0 was tested";
    }
}

TEST(FortuneWheelLayout, WithoutRubiesTheIgnoredSlotsPlayNoPartAndCoinsMayTouch) {
    bool coinsTouch = false;
    bool coinOnIgnored = false;
    // Four coin stacks and eight others fill the twelve slots with no ruby among them, which is
    // the condition that switches the spreading rules off.
    const std::string kinds = "CCCCOOOOOOOO";
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        const Spin::Layout free = LayOut(kinds, 12, {}, seed);
        const Spin::Layout ignoring = LayOut(kinds, 12, {0, 6}, seed);
        // Both runs start from the same seed, so equal slots show that without rubies the ignored
        // list neither moves a stack nor changes the use of the random numbers.
        ASSERT_EQ(free.slots, ignoring.slots) << "seed " << seed;
        ASSERT_TRUE(EachOnce(free, 12, Positions(12)));
        // Spread is used the other way round here. With no ruby and an empty ignored list, its
        // only way to fail is a pair of touching coin stacks.
        coinsTouch = coinsTouch || !Spread(free, kinds, {});
        // Looking at the free layout is enough, because the assertion above has already shown it
        // equal to the one where slot 0 was ignored.
        coinOnIgnored = coinOnIgnored || KindOn(free, kinds, 0) == Kind::Coins;
    }
    EXPECT_TRUE(coinsTouch);
    EXPECT_TRUE(coinOnIgnored);
}

// Five rubies on the ten slots between 0 and 6 often fail a first attempt;
// the retry starts from an empty table, so ten stacks still leave two slots empty.
TEST(FortuneWheelLayout, ARetryStartsFromAnEmptyTable) {
    const std::string kinds = "RRRRRCCCOO";
    int retried = 0;
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        const Spin::Layout layout = LayOut(kinds, 12, {0, 6}, seed);
        ASSERT_TRUE(layout.spread) << "seed " << seed;
        ASSERT_TRUE(EachOnce(layout, 12, Positions(10))) << "seed " << seed;
        // Twelve slots less ten stacks leave two, and an empty slot must hold exactly -1. Stacks
        // left over from a failed attempt would lower this count.
        ASSERT_EQ(std::count(layout.slots.begin(), layout.slots.end(), -1), 2);
        ASSERT_TRUE(Spread(layout, kinds, {0, 6})) << "seed " << seed;
        // The comparison adds 1 or 0. At least one seed must need a second attempt, otherwise the
        // test would say nothing about retries.
        retried += layout.attempts > 1;
    }
    EXPECT_GT(retried, 0);
}

// No spread layout exists: the attempts are bounded and every stack still
// gets one slot; stacks beyond the slots are dropped, never the prize.
TEST(FortuneWheelLayout, WhatCannotBeSpreadIsLaidOutPlainlyAndTheSurplusDropped) {
    struct Case {
        const char* name;
        const char* kinds;
        int slots;
        std::vector<int> ignored;
        int keep;
        bool spread;
        std::set<int> placed;
        bool rubiesOffIgnored;
    };
    // Seven of a kind exceed the six that fit apart on twelve slots. With slots 0 to 5 ignored,
    // the free run 6 to 11 holds three rubies apart (6, 8, 10), so four cannot be spread but still
    // avoid the ignored slots. With only 9, 10 and 11 free, the fourth ruby has to take an ignored
    // slot. Keeping stack 13 of fourteen drops 11 and 12; keeping stack 3 drops 12 and 13, since
    // it is among the first twelve anyway.
    const Case cases[] = {
        {"seven rubies on twelve", "RRRRRRROOOOO", 12, {}, -1, false, Positions(12), true},
        {"four rubies, six allowed slots in a row", "RRRRCOOO", 12, {0, 1, 2, 3, 4, 5}, -1, false, Positions(8), true},
        {"four rubies, three allowed slots", "RRRRCOOO", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8}, -1, false, Positions(8), false},
        {"rubies and every slot ignored", "RRCOO", 6, {0, 1, 2, 3, 4, 5}, -1, false, Positions(5), false},
        {"seven coins on twelve", "RCCCCCCCOOOO", 12, {}, -1, false, Positions(12), true},
        {"fourteen stacks, the prize last", "RRCCOOOOOOOOOO", 12, {}, 13, true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}, true},
        {"fourteen stacks, the prize kept", "OOOOOOOOOOOOOO", 12, {}, 3, true, Positions(12), true},
        {"no slots", "RCO", 0, {}, 0, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned seed = 0; seed < 50; ++seed) {
            const Spin::Layout layout = LayOut(c.kinds, c.slots, c.ignored, seed, c.keep);
            ASSERT_EQ(layout.spread, c.spread);
            ASSERT_LE(layout.attempts, Spin::kMaxLayoutAttempts);
            ASSERT_TRUE(EachOnce(layout, c.slots, c.placed)) << "seed " << seed;
            // Even a layout that gives up on spreading keeps rubies off ignored slots as long as
            // enough other slots exist; the flag marks the cases where that is possible.
            if (c.rubiesOffIgnored) {
                for (const int slot : c.ignored) ASSERT_NE(KindOn(layout, c.kinds, slot), Kind::Ruby);
            }
        }
    }
}

// The spin record takes its slot count and ignored slots from the wheel's static configuration, so
// this fixture sets twelve slots with 0 and 6 ignored, and puts back a default Info afterwards to
// keep later tests independent.
class FortuneWheelSpinRecord : public ::testing::Test {
protected:
    void SetUp() override {
        OutmapFortuneWheelBehaviour::Info info;
        info.rewardCountInWheel = 12;
        info.rubyIgnoredIndices = {0, 6};
        OutmapFortuneWheelBehaviour::info(std::move(info));
    }
    void TearDown() override { OutmapFortuneWheelBehaviour::info(OutmapFortuneWheelBehaviour::Info()); }

    // Names repeat every four stacks and counts rise by one, so stack k is recognisable. Items(12)
    // has rubies at 0, 4 and 8, and its stack 2 is "exp" with count 3.
    static std::string Items(int count) {
        static const char* names[] = {"ruby", "coins", "exp", "material_egg"};
        std::string text = "[";
        for (int k = 0; k < count; ++k) {
            text += std::string(k ? "," : "") + R"({"sname":")" + names[k % 4] + R"(","count":)" + std::to_string(k + 1) + "}";
        }
        return text + "]";
    }
};

TEST_F(FortuneWheelSpinRecord, OnlyAPrizeAmongTheStacksLaysThemOut) {
    struct Case {
        const char* winItem;  // the node's "win_item" text, none when null
        int prize;            // 0-based stack of the prize, -1 for none
    };
    // The node counts prizes from 1 and accepts a number or a number in quotes, so "12" is stack
    // 11 and the text "5" is stack 4. Zero, negatives, 13 of twelve, other text and a missing key
    // all mean no prize.
    const Case cases[] = {{"1", 0}, {"12", 11}, {"\"5\"", 4}, {"0", -1}, {"-1", -1}, {"13", -1}, {"\"x\"", -1},
                          {nullptr, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winItem ? c.winItem : "none");
        const std::string text =
            R"({"items":)" + Items(12) + (c.winItem ? std::string(R"(,"win_item":)") + c.winItem : "") + "}";
        const engine::JSONNode node = engine::JSONNode::Parse(text);
        const Spin spin(&node, 3);
        EXPECT_EQ(spin.orderInList, 3);
        EXPECT_TRUE(spin.isRewardsInited);
        ASSERT_EQ(spin.baseRewardList.size(), 12u);
        EXPECT_EQ(spin.baseRewardList[0]->name_id, "ruby");
        EXPECT_EQ(spin.baseRewardList[2]->name_id, "xp") << "names in the client's form";
        EXPECT_EQ(spin.baseRewardList[2]->amount(), 3);
        // Without a prize the stacks are still read, but nothing is laid out: the base list is
        // full while the wheel's own list stays empty.
        if (c.prize < 0) {
            EXPECT_EQ(spin.rewardItem, nullptr);
            EXPECT_FALSE(spin.isRewardsShuffled);
            EXPECT_TRUE(spin.rewardList.empty());
            continue;
        }
        EXPECT_EQ(spin.rewardItem, spin.baseRewardList[static_cast<std::size_t>(c.prize)]);
        EXPECT_TRUE(spin.isRewardsShuffled);
        ASSERT_EQ(spin.rewardList.size(), 12u);
        EXPECT_EQ(std::count(spin.rewardList.begin(), spin.rewardList.end(), spin.rewardItem), 1);
        // Together with the size of twelve, equal sets show that the wheel holds the same stacks
        // as the base list in some order, with none lost or repeated.
        EXPECT_EQ(std::set<OutmapFortuneWheelBehaviour::Stack>(spin.rewardList.begin(), spin.rewardList.end()),
                  std::set<OutmapFortuneWheelBehaviour::Stack>(spin.baseRewardList.begin(), spin.baseRewardList.end()));
        for (const int slot : {0, 6}) EXPECT_NE(spin.rewardList[static_cast<std::size_t>(slot)]->name_id, "ruby");
    }
}

TEST_F(FortuneWheelSpinRecord, ThePrizeStaysOnTheWheelAndFewerStacksLeaveEmptySlots) {
    struct Case {
        int stacks;
        int winItem;
        std::size_t empty;
    };
    // Twelve slots less ten stacks leave two empty, and less one leave eleven. With fourteen
    // stacks the prize is the last, beyond the twelfth, so it must displace another stack.
    for (const Case& c : {Case{10, 10, 2}, Case{14, 14, 0}, Case{1, 1, 11}}) {
        SCOPED_TRACE(c.stacks);
        const engine::JSONNode node = engine::JSONNode::Parse(R"({"items":)" + Items(c.stacks) +
                                                              R"(,"win_item":)" + std::to_string(c.winItem) + "}");
        const Spin spin(&node, 0);
        ASSERT_EQ(spin.rewardList.size(), 12u);
        EXPECT_EQ(static_cast<std::size_t>(std::count(spin.rewardList.begin(), spin.rewardList.end(), nullptr)),
                  c.empty);
        // This also rules out a missing prize: a null rewardItem would match the empty slots, and
        // none of the cases has exactly one of those.
        EXPECT_EQ(std::count(spin.rewardList.begin(), spin.rewardList.end(), spin.rewardItem), 1);
    }
}

TEST_F(FortuneWheelSpinRecord, StacksAreReadOnceFromAnArrayOrAnObject) {
    Spin empty(nullptr, 1);
    EXPECT_FALSE(empty.isRewardsInited);
    EXPECT_TRUE(empty.baseRewardList.empty());

    const engine::JSONNode none;
    empty.UpdateDataFromProfile(none);
    EXPECT_FALSE(empty.isRewardsInited) << "a missing node reads nothing";

    const engine::JSONNode object = engine::JSONNode::Parse(
        R"({"items":{"a":{"sname":"coins","count":50},"b":{"sname":"ruby"}},"win_item":2})");
    empty.UpdateDataFromProfile(object);
    ASSERT_EQ(empty.baseRewardList.size(), 2u);
    EXPECT_EQ(empty.baseRewardList[1]->amount(), 0) << "a missing count is 0";
    EXPECT_EQ(empty.rewardItem, empty.baseRewardList[1]);
    // A copy, because the layout is random and the list itself could be changed by the later
    // update it is compared with.
    const std::vector<OutmapFortuneWheelBehaviour::Stack> laid = empty.rewardList;

    const engine::JSONNode later = engine::JSONNode::Parse(R"({"items":)" + Items(12) + R"(,"win_item":1})");
    empty.UpdateDataFromProfile(later);
    EXPECT_EQ(empty.baseRewardList.size(), 2u) << "read stacks stay";
    EXPECT_EQ(empty.rewardList, laid);

    const engine::JSONNode noItems = engine::JSONNode::Parse(R"({"win_item":1})");
    const Spin bare(&noItems, 0);
    // A node without "items" still counts as read. Its prize number 1 points past an empty list,
    // so there is neither a prize nor a layout.
    EXPECT_TRUE(bare.isRewardsInited);
    EXPECT_EQ(bare.rewardItem, nullptr);
    EXPECT_TRUE(bare.rewardList.empty());
}

}  // namespace
