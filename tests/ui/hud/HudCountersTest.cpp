// The counters: where every item's icon lands, landings in both counter
// modes, spending, the wallet with held-back purchases, and the level-up fill.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/core/Settings.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "tests/ui/hud/HudFixture.h"

namespace hudtest {
namespace {

// --- landing points --------------------------------------------------------------------------

struct TargetRow {
    // The id also becomes the test case's name through the generator at the end of the list, so
    // ids must be unique and may hold only letters, digits and underscores.
    const char* name_id;
    // The HUD field whose rectangle the icon lands on.
    engine::RectTransform* (*expected)(HudUIBehaviour&);
};

// The raw pointer serves for an identity check only. The counter must be bound in the layout,
// since it is dereferenced without a check.
engine::RectTransform* CounterTarget(const engine::Ref<CountUIBehaviour>& counter) {
    return counter->targetRectTransform.Get();
}

// A button has no separate landing field like a counter's, so the rectangle of its own object is
// the expected target.
engine::RectTransform* ButtonRect(const engine::Ref<engine::Button>& button) {
    return engine::RectTransform::Of(button->gameObject());
}

class Landing : public HudFixture, public ::testing::WithParamInterface<TargetRow> {};

TEST_P(Landing, EveryItemHasAPlaceToLand) {
    const TargetRow& row = GetParam();
    engine::RectTransform* target = hud->GetTarget(row.name_id);
    // The null check has to come first and stop the test: if the expected field were unbound too,
    // null would equal null and the comparison below would pass.
    ASSERT_NE(target, nullptr) << row.name_id;
    EXPECT_EQ(target, row.expected(*hud)) << row.name_id;
}

// The last row holds an id that belongs to no item named here. It pins the fallback: an unknown id
// still gets the middle of the screen and not null.
INSTANTIATE_TEST_SUITE_P(
    Hud, Landing,
    ::testing::Values(
        TargetRow{"coins", [](HudUIBehaviour& h) { return CounterTarget(h.coinsCountUI); }},
        TargetRow{"ruby", [](HudUIBehaviour& h) { return CounterTarget(h.rubiesCountUI); }},
        TargetRow{"xp", [](HudUIBehaviour& h) { return CounterTarget(h.xpCountUI); }},
        TargetRow{"pet_token", [](HudUIBehaviour& h) { return CounterTarget(h.tokenCountUI); }},
        TargetRow{"pinecone", [](HudUIBehaviour& h) { return CounterTarget(h.pineconeCountUI); }},
        TargetRow{"energy", [](HudUIBehaviour& h) { return h.energyFlyTargetRT.Get(); }},
        TargetRow{"bomb", [](HudUIBehaviour& h) { return h.bombFlyTargetRT.Get(); }},
        // Their buildings are not on this map: the middle of the screen.
        TargetRow{"trophy", [](HudUIBehaviour& h) { return h.defaultMoving.Get(); }},
        TargetRow{"flag_blue", [](HudUIBehaviour& h) { return h.defaultMoving.Get(); }},
        TargetRow{"material_season_event_from_board_orders", [](HudUIBehaviour& h) { return h.defaultMoving.Get(); }},
        TargetRow{"material_season_event_from_trees", [](HudUIBehaviour& h) { return h.defaultMoving.Get(); }},
        TargetRow{"envelop", [](HudUIBehaviour& h) { return h.defaultMoving.Get(); }},
        TargetRow{"material_balloon_seller_point", [](HudUIBehaviour& h) { return h.defaultMoving.Get(); }},
        TargetRow{"material_postman_point", [](HudUIBehaviour& h) { return h.defaultMoving.Get(); }},
        TargetRow{"collection_treasure_3", [](HudUIBehaviour& h) { return ButtonRect(h.islandTreasureCollectionButton); }},
        TargetRow{"decoration_bench", [](HudUIBehaviour& h) { return ButtonRect(h.inventoryButton); }},
        TargetRow{"something_else", [](HudUIBehaviour& h) { return h.defaultMoving.Get(); }}),
    [](const auto& info) { return std::string(info.param.name_id); });

// --- landings, spending and the wallet ---------------------------------------------------------

class Counters : public HudFixture {
protected:
    // The four wallet amounts all differ, so a counter wired to the wrong item shows up as a wrong
    // number. UpdateValues comes last because it carries the amounts into the counters; the tests
    // start from there.
    void SetUp() override {
        HudFixture::SetUp();
        ProfileManager::SetCoins(1000);
        ProfileManager::SetRubies(80);
        ProfileManager::petTokens = 5;
        SanctuaryManager::pineconeCount = 7;
        hud->UpdateValues(false);
    }
    // The mode lives in the shared settings and not in the HUD, so a test can switch it between
    // two calls on the same HUD, as the purchase test below does.
    void NewCounterMode(bool on) { MainManager::settings->is_new_coins_counter = on; }
};

TEST_F(Counters, LandingCoinsInBothModes) {
    struct Row {
        bool newMode;
        int wallet;
        int carried;
        int target;
    };
    // New mode: the icon's amount is added, however far the wallet already
    // is. Old mode: the counter goes to the wallet, whatever the icon carried.
    for (const Row& row : {Row{true, 1100, 100, 1100}, Row{true, 1500, 100, 1100}, Row{false, 1500, 100, 1500}}) {
        NewCounterMode(row.newMode);
        // Each row puts the wallet and the counter back to 1000 first. Without the refresh the
        // second row would start from the 1100 left by the first, and its landing would aim at
        // 1200.
        ProfileManager::SetCoins(1000);
        hud->UpdateValues(false);
        // The wallet moves without a refresh, so only the landing can move the counter. With a
        // wallet of 1500 and 100 carried, the new mode aims at 1000 + 100 = 1100 and the old mode
        // at 1500.
        ProfileManager::SetCoins(row.wallet);
        hud->OnValuesChangedFromFlyingIcons("coins", true, row.carried, 0);
        EXPECT_EQ(hud->coinsCountUI->target(), row.target) << "new mode " << row.newMode << " wallet " << row.wallet;
        // No frame has run since the landing, so the shown value must still be behind the target.
        EXPECT_LT(hud->coinsCountUI->value(), row.target) << "the counter animates, it does not jump";
    }
}

TEST_F(Counters, SpendingLowersTheTargetsAtOnce) {
    struct Row {
        const char* name_id;
        // A pointer to member lets one loop read four different counters of the same HUD.
        engine::Ref<CountUIBehaviour> HudUIBehaviour::*counter;
        int before;
    };
    for (const Row& row : {Row{"ruby", &HudUIBehaviour::rubiesCountUI, 80}, Row{"coins", &HudUIBehaviour::coinsCountUI, 1000},
                           Row{"pet_token", &HudUIBehaviour::tokenCountUI, 5},
                           Row{"pinecone", &HudUIBehaviour::pineconeCountUI, 7}}) {
        // The signal is raised on the root and not called on the HUD, so the subscription is
        // tested too. The wallet stays as it was, so the new target can only come from the amount
        // in the signal: 80 rubies less 3 gives 77.
        root->OnInventoryTaken.Emit(row.name_id, 3);
        EXPECT_EQ(((*hud).*row.counter)->target(), row.before - 3) << row.name_id;
    }
    // Experience is never taken.
    const int xpTarget = hud->xpCountUI->target();
    root->OnInventoryTaken.Emit("xp", 3);
    EXPECT_EQ(hud->xpCountUI->target(), xpTarget);
}

TEST_F(Counters, UpdateValuesHoldsBackPurchasesWhoseWindowIsQueued) {
    // These amounts are already in the wallet but must not show yet. Rubies read 580 - 500 = 80
    // and coins 1000 - 40 = 960, while tokens and pinecones have no entry and show in full.
    DelayedPaymentManager::blockedItems = std::map<std::string, int, std::less<>>{{"ruby", 500}, {"coins", 40}};
    ProfileManager::SetRubies(580);
    ProfileManager::envelopes = 4;
    hud->UpdateValues(false);
    EXPECT_EQ(hud->rubiesCountUI->value(), 80);
    EXPECT_EQ(hud->coinsCountUI->value(), 960);
    EXPECT_EQ(hud->tokenCountUI->value(), 5);
    EXPECT_EQ(hud->pineconeCountUI->value(), 7);
    EXPECT_EQ(ParcelOpenUIBehaviour::shownEnvelopes(), 4);
    // A new level in the new mode leaves the animated counters alone.
    NewCounterMode(true);
    ProfileManager::SetRubies(9000);
    // The same call is made twice with 9000 rubies in the wallet. In the new mode the counter
    // keeps its 80; in the old mode it follows the wallet, still less the 500 held back, which
    // gives 8500.
    hud->UpdateValues(true);
    EXPECT_EQ(hud->rubiesCountUI->value(), 80);
    NewCounterMode(false);
    hud->UpdateValues(true);
    EXPECT_EQ(hud->rubiesCountUI->value(), 8500);
}

// The last argument is the level the experience belongs to. At level 8, 50 points of level 7 are
// dropped and the total stays 100; 50 points of level 8 make it 150. The cap of 1000 is far enough
// away that no level-up fill gets in the way.
TEST_F(Counters, ExperienceOfALowerLevelAddsNothing) {
    NewCounterMode(true);
    ProfileManager::SetLevel(8);
    ProfileManager::cap = 1000;
    ProfileManager::SetXpShow(100);
    hud->UpdateValues(false);
    hud->OnValuesChangedFromFlyingIcons("xp", true, 50, 7);
    EXPECT_EQ(ProfileManager::xpShow(), 100);
    hud->OnValuesChangedFromFlyingIcons("xp", true, 50, 8);
    EXPECT_EQ(ProfileManager::xpShow(), 150);
    EXPECT_EQ(hud->xpCountUI->target(), 150);
}

// --- the level-up fill --------------------------------------------------------------------------

struct FillRow {
    const char* name;
    // The level the HUD still displays while the profile already holds trueLevel.
    int shownLevel;
    int trueLevel;
    // Experience needed to finish a level, keyed by level. The shown level's entry decides where
    // the bars stop and how much is carried off.
    std::map<int, int> maxByLevel;
    // The cap of the true level, in force once the answer has arrived.
    int cap;
    // The experience the icons bring. The count starts from 0, so this is also the total before
    // the level advances.
    int xpShow;
    // The bars stop here before the level advances.
    int barsStopAt;
    // What is left once the shown level's maximum is taken off, such as 1250 - 1000 = 250.
    int xpAfter;
};

class LevelUpFill : public HudFixture, public ::testing::WithParamInterface<FillRow> {};

TEST_P(LevelUpFill, FillsToTheLevelsEndThenCarriesTheOverflow) {
    const FillRow& row = GetParam();
    MainManager::settings->is_new_coins_counter = true;
    // The HUD first settles on the old level with that level's own cap and no experience. The
    // refresh must happen before the level is raised below, or there would be no gap between the
    // shown and the true level to fill.
    ProfileManager::SetLevel(row.shownLevel);
    ProfileManager::cap = row.maxByLevel.count(row.shownLevel) ? row.maxByLevel.at(row.shownLevel) : row.cap;
    ProfileManager::SetXpShow(0);
    hud->UpdateValues(false);
    // The answer raises the true level; the icons bring the experience.
    ProfileManager::maxXpByLevels = row.maxByLevel;
    // No refresh follows this change on purpose: the level text must keep the old level until the
    // fill has ended.
    ProfileManager::SetLevel(row.trueLevel);
    ProfileManager::cap = row.cap;
    // Level 0 is not treated as a lower level: the amount counts in full here, unlike the level 7
    // points in the test above.
    hud->OnValuesChangedFromFlyingIcons("xp", true, row.xpShow, 0);
    // Both bars stop at the end of the shown level even though more experience has arrived: 1000
    // of 1250 in the first row.
    EXPECT_EQ(hud->xpCountUI->target(), row.barsStopAt);
    EXPECT_EQ(hud->xpOffsetedCountUI->target(), row.barsStopAt);
    EXPECT_EQ(hud->levelText->text(), std::to_string(row.shownLevel));

    harness->Step(200);  // the bar's fill ends and calls back
    EXPECT_EQ(hud->levelText->text(), std::to_string(row.trueLevel));
    EXPECT_EQ(hud->levelOffsetedText->text(), std::to_string(row.trueLevel));
    EXPECT_EQ(ProfileManager::levelShow(), row.trueLevel);
    // Only the shown level's maximum is subtracted. From level 8 to 10 with 2400 points, 1400
    // remain and not 300, even though that is above the new cap of 1300.
    EXPECT_EQ(ProfileManager::xpShow(), row.xpAfter);
    EXPECT_EQ(hud->xpCountUI->target(), row.xpAfter);
}

// The second and third rows differ only in the maximum of level 9, 1100 against 0, and expect the
// same result, which shows that the skipped level's entry plays no part.
INSTANTIATE_TEST_SUITE_P(
    Hud, LevelUpFill,
    ::testing::Values(
        FillRow{"OneLevel", 8, 9, {{8, 1000}}, 1200, 1250, 1000, 250},
        // A jump of several levels advances in one step and carries off one
        // level's worth: the shown level's.
        FillRow{"TwoLevels", 8, 10, {{8, 1000}, {9, 1100}}, 1300, 2400, 1000, 1400},
        FillRow{"NextLevelWithoutMax", 8, 10, {{8, 1000}, {9, 0}}, 1300, 2400, 1000, 1400},
        // A hostile answer: a billion levels of one experience each and the
        // largest experience; one step, no loop over the levels.
        FillRow{"BillionLevels", 1, 1'000'000'000, {{1, 1}}, 1, 2'147'483'647, 1, 2'147'483'646}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Counters, FillCompleteAtTheTrueLevelChangesNothing) {
    ProfileManager::SetLevel(4);
    hud->UpdateValues(false);
    ProfileManager::SetXpShow(30);
    // The callback is called directly, as if a fill had ended with no level to gain. With the
    // shown and the true level both 4, it must not take a level's worth off the 30 points.
    hud->OnCompleteFillXpAnimation();
    EXPECT_EQ(ProfileManager::xpShow(), 30);
    EXPECT_EQ(hud->levelText->text(), "4");
}

}  // namespace
}  // namespace hudtest
