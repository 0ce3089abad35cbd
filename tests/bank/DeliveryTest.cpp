// The delivery of bought products on the farm the client opens against the
// stand-in: the queue credits a confirmed purchase at once, holds it back from
// the HUD's counters, shows one purchase-complete window per record in order
// and only lets the counters rise when the window flies the items.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIDelayedPaymentComplete.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentCompletePrefabUI.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/OfferPackAnimatedItemUIBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace deliverytest {

using Record = DelayedPaymentManager::Record;

// Each call makes a new shared record with its progress flags at their defaults. The test and the
// queue hold the same object, so a test follows a delivery by watching isShown and isItemsAnimated
// on the pointer it kept. Two calls with equal arguments still give two different pointers, which
// matters wherever records are compared with ==.
Record Purchase(const std::string& offerId, std::vector<MainManager::Item> items, const std::string& purchaseId = "",
                const std::string& title = "A pack of gold") {
    auto record = std::make_shared<BankManager::SavedPaymentOrderData>();
    record->offerId = offerId;
    record->items = std::move(items);
    record->title = title;
    record->purchaseId = purchaseId;
    return record;
}

// Fixture that opens the real farm and waits until a purchase window could show. Tests put records
// into DelayedPaymentManager's static queue, step the game and compare three things: the holdings
// in ProfileManager, the amounts held back by BlockedCount, and what the HUD or window shows.
class Delivery : public adventuretest::AdventureOnTheFarm {
protected:
    Delivery() : AdventureOnTheFarm("bank-delivery") {}

    void SetUp() override {
        AdventureOnTheFarm::SetUp();
        // A fatal assertion inside the base SetUp leaves only that function, so its failure has to
        // be asked for here; otherwise the lines below would run on a farm that never opened.
        ASSERT_FALSE(HasFatalFailure());
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(DelayedPaymentCompleteUIBehaviour::Current(), nullptr) << "the farm carries the window";
        // Starting from a free moment means that a window held back later in a test is held by the
        // condition that test sets up, not by the farm still opening.
        ASSERT_TRUE(StepUntil([] { return DelayedPaymentCompleteUIBehaviour::IsFarmFree(); }, 3000))
            << "the farm comes to a free moment";
    }

    // Looked up on each call instead of being kept, because a trip to the island and back changes
    // the scene, and Shows must then ask the window that is current.
    static DelayedPaymentCompleteUIBehaviour* Window() { return DelayedPaymentCompleteUIBehaviour::Current(); }
    // True when the farm's window carries this very record and its frame is active. The window
    // object exists while its frame is hidden, so finding it proves nothing. This can turn true
    // before the record's isShown does, which is why some tests wait for both.
    static bool Shows(const Record& record) {
        DelayedPaymentCompleteUIBehaviour* window = Window();
        return window != nullptr && window->windowData == record && window->baseUI &&
               window->baseUI->gameObject().activeSelf();
    }
    // The number the counter holds now. Tests compare value() where the counter must not have
    // moved, and target() where it must have been given a higher amount, so they need not wait for
    // it to count up.
    int ShownCoins() const { return hud->coinsCountUI->value(); }

    // Both pointers are taken once in SetUp and are not renewed after a scene change; the tests
    // that sail do not use them after the trip.
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
};

// Follows two queued purchases from credit to the last closed window. Holdings rise at AddData and
// stay put from then on; what changes later is the held amount, which drops to 0 for each record
// when its own items fly.
TEST_F(Delivery, TwoPurchasesShowTwoWindowsInOrderAndTheCountersRiseOnlyAsTheItemsFly) {
    const int coins = ProfileManager::coins();
    const int rubies = ProfileManager::rubies();
    // The baselines must be read before the first AddData, since the credit happens inside that
    // call.
    const int shownCoins = ShownCoins();
    const Record first = Purchase("promo_coins_1", {MainManager::Item("coins", 300)}, "order-1");
    const Record second = Purchase("promo_ruby_1", {MainManager::Item("ruby", 40)}, "order-2", "A pile of rubies");
    DelayedPaymentManager::AddData(first);
    DelayedPaymentManager::AddData(second);

    // Credited at once, held back from the counters.
    EXPECT_EQ(ProfileManager::coins(), coins + 300);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 40);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 300);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 40);
    // Makes the counters read the holdings again, so the next check cannot pass merely because
    // nothing refreshed them. With 1000 coins at the start, the holdings are 1300 and 300 are
    // held, so the counter stays at 1000.
    hud->UpdateValues(false);
    EXPECT_EQ(ShownCoins(), shownCoins) << "the counter holds the purchase back";

    ASSERT_TRUE(StepUntil([&] { return Shows(first); }, 600)) << "the first purchase's window";
    // The second record is already queued and credited here, so its unset flag shows that one
    // window is served at a time.
    EXPECT_FALSE(second->isShown);
    DelayedPaymentCompletePrefabUI* body = Window()->body();
    ASSERT_NE(body, nullptr);
    // The frame being active is not yet the shown state: the title and the held amounts are read
    // after isShown is set.
    ASSERT_TRUE(StepUntil([&] { return first->isShown; }, 300));
    EXPECT_EQ(body->titleText->text(), "A pack of gold");
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 300) << "held while the items come up";
    EXPECT_EQ(ShownCoins(), shownCoins);

    // isItemsAnimated marks the release of the hold. It is per record: the 300 coins go to 0 here
    // while the 40 rubies of the other record stay held.
    ASSERT_TRUE(StepUntil([&] { return first->isItemsAnimated; }, 600));
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 0) << "released as the icons leave";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 40) << "the second purchase still waits";
    ASSERT_TRUE(StepUntil([&] { return Shows(second); }, 900)) << "then the second purchase's window";
    EXPECT_EQ(hud->coinsCountUI->target(), coins + 300) << "the coins' icons landed";
    ASSERT_TRUE(StepUntil([&] { return second->isItemsAnimated; }, 900));
    // Two separate ends are awaited: the manager has no current record, and the frame is really
    // hidden. Either alone could be true while the other is still on its way.
    ASSERT_TRUE(StepUntil(
        [&] { return DelayedPaymentManager::currentData() == nullptr && !Window()->baseUI->gameObject().activeSelf(); },
        900));
    EXPECT_EQ(ProfileManager::coins(), coins + 300) << "credited once";
    EXPECT_EQ(ProfileManager::rubies(), rubies + 40);
    EXPECT_TRUE(DelayedPaymentManager::dataList().empty());
}

// The same purchase reported twice (one record twice, or a second record of
// the same purchase id) is credited and held once.
TEST_F(Delivery, ARepeatedPurchaseIsNeitherCreditedNorHeldTwice) {
    // Three reports of one purchase must give 100 coins in the holdings, 100 held and one entry in
    // the list, not 300, 300 and three.
    const int coins = ProfileManager::coins();
    const Record bought = Purchase("promo_coins_1", {MainManager::Item("coins", 100)}, "order-7");
    DelayedPaymentManager::AddData(bought);
    DelayedPaymentManager::AddData(bought);
    // This record is a different object with the same purchase id, so comparing pointers would not
    // catch it; the shared id has to.
    DelayedPaymentManager::AddData(Purchase("promo_coins_1", {MainManager::Item("coins", 100)}, "order-7"));
    EXPECT_EQ(ProfileManager::coins(), coins + 100);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 100);
    EXPECT_EQ(DelayedPaymentManager::dataList().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return bought->isItemsAnimated; }, 900));
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 0) << "never below 0, never released twice";
    ASSERT_TRUE(StepUntil([&] { return DelayedPaymentManager::currentData() == nullptr; }, 900));
    // Extra time after the queue has run dry, in which a repeated credit would still show up in
    // the coin check that follows.
    harness->StepSeconds(3.0);
    EXPECT_EQ(ProfileManager::coins(), coins + 100);
}

// Pet tokens are the server's to count: they are not added here, so they are
// not held either, and their counter never shows less than the holdings.
TEST_F(Delivery, ServerKeptItemsAreNeitherAddedNorHeld) {
    const int tokens = ProfileManager::petTokens;
    const int coins = ProfileManager::coins();
    // One record mixes both kinds of item, which shows that the rule is applied per item: the 5
    // tokens are neither added nor held, while the 50 coins beside them are both.
    const Record bought =
        Purchase("promo_pack_1", {MainManager::Item("pet_token", 5), MainManager::Item("coins", 50)}, "order-9");
    DelayedPaymentManager::AddData(bought);
    EXPECT_EQ(ProfileManager::petTokens, tokens) << "the server's answer brings them";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("pet_token"), 0);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 50);
    EXPECT_EQ(ProfileManager::coins(), coins + 50);
    hud->UpdateValues(false);
    // Holding 5 tokens that were never added would make the counter read 5 below the holdings;
    // with nothing held it equals them.
    EXPECT_EQ(hud->tokenCountUI->value(), tokens) << "the token counter does not dip";
}

// A caller that credited the items itself and holds them on the island's
// counters hands the hold over; nothing is added again.
TEST_F(Delivery, ARecordCreditedByItsCallerTakesOverTheHoldWithoutAddingAgain) {
    // The hold moves from one table to the other: the island's goes from 25 to 0 and the queue's
    // from 0 to 25, so the total held stays 25. The rubies rise by 25 once, from the caller's own
    // AddItem.
    const int rubies = ProfileManager::rubies();
    ProfileManager::AddItem("ruby", 25);
    Adventures::AdventureUIManager::ChangeBlockedItem("ruby", 25);
    const Record bought = Purchase("promo_ruby_1", {MainManager::Item("ruby", 25)}, "order-11");
    // Must be set before AddData, which reads it to decide whether to credit. Left false, the same
    // 25 rubies would be added again and the holdings would rise by 50.
    bought->isItemsAdded = true;
    DelayedPaymentManager::AddData(bought);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 25);
    EXPECT_EQ(Adventures::AdventureUIManager::blockedItems["ruby"], 0);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 25);
}

// An empty record leaves the list within AddData itself. Its isShown stays false, so code that
// waits for that flag on such a record would wait in vain.
TEST_F(Delivery, ARecordWithoutItemsIsDroppedWithoutAWindow) {
    const Record empty = Purchase("promo_coins_1", {}, "order-12");
    DelayedPaymentManager::AddData(empty);
    EXPECT_TRUE(DelayedPaymentManager::dataList().empty());
    // Gives a window that was wrongly started the time to open before the frame is checked.
    harness->StepSeconds(2.0);
    EXPECT_FALSE(empty->isShown);
    EXPECT_FALSE(Window()->baseUI->gameObject().activeSelf());
}

// The row of items is centred: neighbours the body's interval apart.
TEST(DeliveryRow, ItemsAreCentredOnTheWindow) {
    struct Row {
        int n;
        std::vector<float> x;
    };
    // The place of item i among n is (i - (n - 1) / 2) times the interval. With an interval of
    // 200, two items stand at -0.5 and 0.5 intervals, so -100 and 100, and three at -200, 0 and
    // 200. RowX is static, so this test needs no farm.
    for (const Row& row : {Row{1, {0.f}}, Row{2, {-100.f, 100.f}}, Row{3, {-200.f, 0.f, 200.f}}}) {
        for (int i = 0; i < row.n; ++i) {
            EXPECT_FLOAT_EQ(DelayedPaymentCompletePrefabUI::RowX(i, row.n, 200.f), row.x[static_cast<std::size_t>(i)])
                << i << " of " << row.n;
        }
    }
}

// Checks that the open window really uses the row's arithmetic: three items at the interval of 200
// must land on the places RowX gives for n = 3, all on the same height.
TEST_F(Delivery, ThreeItemsStandAtMinus200And0And200InTheShownWindow) {
    const Record bought = Purchase("promo_pack_1",
                                   {MainManager::Item("coins", 10), MainManager::Item("ruby", 2),
                                    MainManager::Item("material_plank", 3)},
                                   "order-13");
    DelayedPaymentManager::AddData(bought);
    ASSERT_TRUE(StepUntil([&] { return bought->isShown; }, 900));
    harness->StepSeconds(0.2);
    DelayedPaymentCompletePrefabUI* body = Window()->body();
    ASSERT_NE(body, nullptr);
    ASSERT_GE(body->animatedOfferElements.size(), 3u);
    const float expected[] = {-200.f, 0.f, 200.f};
    for (int i = 0; i < 3; ++i) {
        OfferPackAnimatedItemUIBehaviour* element = body->animatedOfferElements[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(element->rewardRectTransform->anchoredPosition().x, expected[i]);
        EXPECT_FLOAT_EQ(element->rewardRectTransform->anchoredPosition().y, 0.f);
    }
    EXPECT_FALSE(body->animatedOfferElements[3]->gameObject().activeSelf()) << "only as many as items";
    // Grown in: the items at full scale, their sparks at the body's particle scale.
    harness->StepSeconds(body->bonusAnimationDurationStep1);
    for (int i = 0; i < 3; ++i) {
        OfferPackAnimatedItemUIBehaviour* element = body->animatedOfferElements[static_cast<std::size_t>(i)].Get();
        EXPECT_NEAR(element->rewardRectTransform->localScale().y, 1.f, 1e-4f);
        ASSERT_TRUE(element->rewardParticles);
        EXPECT_NEAR(engine::Transform::Of(element->rewardParticles->gameObject())->localScale().x,
                    body->rewardImageAnimationParticleScale, 1e-3f);
    }
}

// A sub-pack that completes its timed pack brings the pack's bonus, shown in
// a second window after the bought product's own.
TEST_F(Delivery, APackCompletedByThePurchaseBringsItsBonusInASecondWindow) {
    // A pack of two with the first part already bought: the purchase of the second is the one that
    // completes it. Were both unbought, the pack would not be complete and no bonus would be due.
    auto first = std::make_shared<OfferWithTimerManager::SubPackData>();
    first->storeId = "offer_pack_sub_1";
    first->isPurchased = true;
    auto last = std::make_shared<OfferWithTimerManager::SubPackData>();
    last->storeId = "offer_pack_sub_2";
    auto pack = std::make_shared<OfferWithTimerManager::PackData>();
    pack->offerId = "offer_pack_1";
    pack->subPacks = {first, last};
    pack->bonusItems = {MainManager::Item("ruby", 15)};
    OfferWithTimerManager::AddPack(pack);
    BankManager::BaseOfferData entry;
    // This id equals the storeId of the last sub-pack, and that match is how the purchase is tied
    // to its pack. The type PackWithTimer is needed as well, as the next call with a Coins product
    // shows.
    entry.offerId = "offer_pack_sub_2";
    entry.offerType = BankManager::BankOfferType::PackWithTimer;
    entry.items = {MainManager::Item("coins", 120)};
    entry.title = "Timed pack";
    BankManager::SetBaseOfferData(entry);

    const Record other = DelayedPaymentManager::CheckCompleteOfferPack(
        BankManager::BaseOfferData{"promo_coins_1", BankManager::BankOfferType::Coins, {}, "", 0.0, ""});
    EXPECT_EQ(other, nullptr) << "only a sub-pack of a timed pack";
    const int rubies = ProfileManager::rubies();
    // The call does more than look: it credits the 15 rubies, holds them and returns the bonus
    // record with both flags set. Calling it is therefore part of delivering the purchase, and its
    // result must be kept.
    const Record bonus = DelayedPaymentManager::CheckCompleteOfferPack(entry);
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->isItemsAdded && bonus->isItemsBlocked) << "the bonus comes with its items added";
    EXPECT_EQ(ProfileManager::rubies(), rubies + 15);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 15) << "and held back until its window flies it";
    EXPECT_EQ(bonus->offerId, "offer_pack_1");
    EXPECT_TRUE(bonus->title.empty());
    ASSERT_EQ(bonus->items.size(), 1u);
    EXPECT_EQ(bonus->items[0].amount(), 15);
    // The first call has used the bonus up, so a repeated report gets null and the rubies stay at
    // 15 above the start.
    EXPECT_EQ(DelayedPaymentManager::CheckCompleteOfferPack(entry), nullptr)
        << "the last sub-pack reported twice brings the bonus once";

    const Record bought = Purchase("offer_pack_sub_2", entry.items, "order-20", entry.title);
    // The bonus is not put in the queue by the test; it travels on the bought product's record and
    // gets its turn after that one. It must be attached before AddData takes the record.
    bought->mainPackData = bonus;
    DelayedPaymentManager::AddData(bought);
    // The bonus's isItemsAdded and isItemsBlocked flags keep the queue from repeating the work:
    // without them the rubies would rise by 30 and 30 would be held.
    EXPECT_EQ(ProfileManager::rubies(), rubies + 15) << "not credited again as the product is queued";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 15) << "nor held twice";
    ASSERT_TRUE(StepUntil([&] { return bought->isShown; }, 900));
    EXPECT_TRUE(pack->isBonusCollected);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 15);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 15);
    // Both holds stand side by side now, 120 coins for the open window and 15 rubies for the next.
    // Each is released by its own record's flight.
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 120) << "the shown window keeps its hold until it flies";
    ASSERT_TRUE(StepUntil([&] { return Shows(bonus); }, 1200)) << "the bonus's own window next";
    ASSERT_TRUE(StepUntil([&] { return bonus->isItemsAnimated; }, 900));
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 0);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 15) << "the bonus is paid once";
}

// While the reward for updating the game waits, no delivery window shows;
// the holdings were credited all the same.
TEST_F(Delivery, ThePendingUpdateRewardHoldsTheWindowBack) {
    // These three settings together make the update reward pending: the tutorial is done, the
    // release version equals the running one and the reward flag is set. Later tests use the same
    // three to keep a record waiting on the farm; clearing the flag alone lets the window come.
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::settings);
    MainManager::myUserInfo->main_tutorial = true;
    MainManager::settings->release_version = MainManager::VERSION_CODE;
    MainManager::settings->release_update_reward = true;
    const int coins = ProfileManager::coins();
    const Record bought = Purchase("promo_coins_1", {MainManager::Item("coins", 70)}, "order-30");
    DelayedPaymentManager::AddData(bought);
    EXPECT_EQ(ProfileManager::coins(), coins + 70);
    harness->StepSeconds(5.0);
    EXPECT_FALSE(bought->isShown);
    // The record has already been chosen as the current one; what waits is its window. So
    // currentData being set does not mean that something is on screen.
    EXPECT_EQ(DelayedPaymentManager::currentData(), bought);
    MainManager::settings->release_update_reward = false;
    ASSERT_TRUE(StepUntil([&] { return Shows(bought); }, 600)) << "shown once the reward is no longer pending";
}

// The error reset before the bought product's window shows: the queue is
// emptied, but the pack's bonus was credited with the purchase and its hold
// goes with the queue, so the counters show it.
TEST_F(Delivery, TheErrorResetBeforeTheFirstWindowKeepsThePacksBonus) {
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::settings);
    MainManager::myUserInfo->main_tutorial = true;
    MainManager::settings->release_version = MainManager::VERSION_CODE;
    MainManager::settings->release_update_reward = true;
    // The pack has a single part, so this one purchase completes it and its bonus comes at once.
    auto last = std::make_shared<OfferWithTimerManager::SubPackData>();
    last->storeId = "offer_pack_sub_9";
    auto pack = std::make_shared<OfferWithTimerManager::PackData>();
    pack->offerId = "offer_pack_9";
    pack->subPacks = {last};
    pack->bonusItems = {MainManager::Item("ruby", 25)};
    OfferWithTimerManager::AddPack(pack);
    BankManager::BaseOfferData entry;
    entry.offerId = "offer_pack_sub_9";
    entry.offerType = BankManager::BankOfferType::PackWithTimer;
    entry.items = {MainManager::Item("coins", 60)};
    BankManager::SetBaseOfferData(entry);

    const int rubies = ProfileManager::rubies();
    const Record bought = Purchase("offer_pack_sub_9", entry.items, "order-90");
    // The 25 rubies are credited and held here, before the bought product itself is queued, so
    // they no longer depend on the queue reaching them.
    bought->mainPackData = DelayedPaymentManager::CheckCompleteOfferPack(entry);
    ASSERT_NE(bought->mainPackData, nullptr);
    DelayedPaymentManager::AddData(bought);
    harness->StepSeconds(1.0);
    EXPECT_FALSE(bought->isShown) << "the pending update reward holds the window back";
    // Counts the holds anew. The bonus is not in the list itself and is reached through the
    // mainPackData of the queued record; a count over the list's own items alone would drop its 25
    // rubies.
    DelayedPaymentManager::CheckList();
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 25) << "a later count keeps the unqueued bonus held";
    // Emptying the queue lifts the holds but takes nothing back from the holdings. The rubies stay
    // 25 up with 0 held, so the counter's target becomes the full amount.
    DelayedPaymentManager::ClearDataList();
    EXPECT_EQ(ProfileManager::rubies(), rubies + 25) << "the bonus is not lost with the queue";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 0);
    hud->UpdateValues(false);
    EXPECT_EQ(hud->rubiesCountUI->target(), ProfileManager::rubies()) << "the counter shows it";
}

// The moment passed between the wait's check and the show (here the daily
// bonus is reset in that frame): the record waits again and shows once the
// moment is back, instead of staying current with no window for ever.
TEST_F(Delivery, ARecordWhoseMomentPassedBeforeItsShowWaitsAgain) {
    DelayedPaymentCompleteUIBehaviour* window = Window();
    // Handed straight to Set, as the wait does after its last frame: no other
    // wait runs for this record.
    const Record bought = Purchase("promo_coins_1", {MainManager::Item("coins", 35)}, "order-95");
    // Cleared before Set, so the window finds the moment already gone when it tries to show. The
    // record did not pass through AddData, so this test says nothing about credit.
    DailyBonus5DayUIBehaviour::SetDailyBonusInited(false);
    window->Set(bought, false);
    harness->StepSeconds(1.0);
    EXPECT_FALSE(bought->isShown);
    EXPECT_FALSE(window->baseUI->gameObject().activeSelf());
    // Setting the flag back is all that happens here: nobody calls Set again, so the wait must
    // have been taken up by the earlier call.
    DailyBonus5DayUIBehaviour::SetDailyBonusInited(true);
    ASSERT_TRUE(StepUntil([&] { return Shows(bought); }, 1200)) << "shown once the moment is back";
    ASSERT_TRUE(StepUntil([&] { return bought->isItemsAnimated; }, 900));
}

// A body that never arrives: a bounded number of tries, then the purchase is
// delivered without its window and the next one follows.
TEST_F(Delivery, ABodyThatNeverLoadsDeliversWithoutTheWindow) {
    DelayedPaymentCompleteUIBehaviour* window = Window();
    window->prefabName = "DelayedPaymentCompleteMissingBody";
    window->InitPrefabs();
    // The attempt to load has to end first, so that the purchases below meet a window that settled
    // without a body and not one still loading.
    ASSERT_TRUE(StepUntil([&] { return !window->isPrefabInitInProgress; }, 600));
    const Record first = Purchase("promo_coins_1", {MainManager::Item("coins", 30)}, "order-40");
    const Record second = Purchase("promo_coins_1", {MainManager::Item("coins", 40)}, "order-41");
    DelayedPaymentManager::AddData(first);
    DelayedPaymentManager::AddData(second);
    // Without a window the flags are still set, and isShown then means that the record was dealt
    // with, not that the player saw it. Code waiting on the flags goes on as usual, and the holds
    // of 30 and 40 coins are both released.
    ASSERT_TRUE(StepUntil([&] { return first->isShown && second->isShown; }, 3000));
    EXPECT_TRUE(first->isItemsAnimated && second->isItemsAnimated);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 0);
    EXPECT_FALSE(window->baseUI->gameObject().activeSelf());
    EXPECT_EQ(DelayedPaymentManager::currentData(), nullptr);
}

// The pending update reward keeps the record from being shown, so the reset meets a queue that is
// still full. Afterwards the list, the current record and the held amount must all be cleared, or
// the next purchase would start from leftovers.
TEST_F(Delivery, TheErrorResetEmptiesTheQueue) {
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::settings);
    MainManager::myUserInfo->main_tutorial = true;
    MainManager::settings->release_version = MainManager::VERSION_CODE;
    MainManager::settings->release_update_reward = true;
    DelayedPaymentManager::AddData(Purchase("promo_coins_1", {MainManager::Item("coins", 70)}, "order-50"));
    DelayedPaymentManager::ClearDataList();
    EXPECT_TRUE(DelayedPaymentManager::dataList().empty());
    EXPECT_EQ(DelayedPaymentManager::currentData(), nullptr);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 0);
}

// A record the farm chose but had not shown when the player sailed: the
// island's window shows it, and later purchases follow it.
TEST_F(Delivery, ARecordChosenBeforeASceneChangeIsShownInTheNewScene) {
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::settings);
    MainManager::myUserInfo->main_tutorial = true;
    MainManager::settings->release_version = MainManager::VERSION_CODE;
    MainManager::settings->release_update_reward = true;
    // Kept waiting by the pending update reward, so that the scene changes while this record is
    // the current one and has no window yet.
    const Record waiting = Purchase("promo_coins_1", {MainManager::Item("coins", 80)}, "order-60");
    DelayedPaymentManager::AddData(waiting);
    harness->StepSeconds(1.0);
    ASSERT_EQ(DelayedPaymentManager::currentData(), waiting) << "chosen, waiting for its moment";

    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    // The update reward is still pending at this point, so that condition holds back the farm's
    // window but not the island's.
    ASSERT_TRUE(StepUntil([&] { return waiting->isShown; }, 900)) << "the island shows it";
    Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(island != nullptr && island->delayedPaymentCompleteUI);
    // isShown alone would not prove a window, since a record delivered without one gets the flag
    // too. The island's window must carry this record.
    EXPECT_EQ(island->delayedPaymentCompleteUI->windowData, waiting) << "in its own window, not without one";
    EXPECT_TRUE(island->delayedPaymentCompleteUI->isActive());
    const Record later = Purchase("promo_ruby_1", {MainManager::Item("ruby", 5)}, "order-61");
    DelayedPaymentManager::AddData(later);
    ASSERT_TRUE(StepUntil([&] { return later->isItemsAnimated; }, 1500)) << "a later purchase is not blocked";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 0);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 0);
}

// Bought on the island: the first purchase shows there; the second, still
// waiting when the player sails home, is shown by the farm.
TEST_F(Delivery, APurchaseStillWaitingOnTheIslandIsShownOnTheFarmAfterTheTripHome) {
    // The trip home starts as soon as the first window is shown, so one record is in the middle of
    // its delivery and the other has not begun. Both must finish and both holds must reach 0.
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    const Record onIsland = Purchase("promo_coins_1", {MainManager::Item("coins", 90)}, "order-70");
    const Record waiting = Purchase("promo_ruby_1", {MainManager::Item("ruby", 9)}, "order-71");
    DelayedPaymentManager::AddData(onIsland);
    DelayedPaymentManager::AddData(waiting);
    ASSERT_TRUE(StepUntil([&] { return onIsland->isShown; }, 900)) << "the island's window";
    EXPECT_FALSE(waiting->isShown);
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return Shows(waiting); }, 3000)) << "the farm's window shows the one left";
    ASSERT_TRUE(StepUntil([&] { return waiting->isItemsAnimated; }, 900));
    EXPECT_TRUE(onIsland->isItemsAnimated) << "the first one's flight ran to its end across the trip";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 0);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 0);
}

// A tile of the bank a test taps.
class TappedTile : public IBankElement {
public:
    explicit TappedTile(std::string id) : id_(std::move(id)) {}
    // The purchase is chosen by this id alone; the tile has no look and does nothing when the
    // purchase succeeds.
    std::string GetOfferId() override { return id_; }
    void OnPurchaseSuccess() override {}
    bool IsVisible() override { return true; }

private:
    std::string id_;
};

// Two purchases the stand-in's store confirms one after the other: delivered
// in the order of their confirmations. The second one's product leaves the client's list before its
// confirmation comes: the store's answer says what was paid, and that is
// what the player gets.
TEST_F(Delivery, TwoStorePurchasesArriveInOrderEvenWhenTheSecondsProductLeftTheList) {
    // Sends purchases to the fixture's own server, whose requests are counted below.
    engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
    const int rubies = ProfileManager::rubies();
    const int axes = ProfileManager::ItemCount("material_axe");
    TappedTile rubyTile("ruby_50");
    TappedTile packTile("promo_pack_1");
    ASSERT_TRUE(BankManager::Purchase(rubyTile));
    // The first purchase must be over before the second tap, because IsPurchasing covers the bank
    // as a whole and not one tile.
    ASSERT_TRUE(StepUntilAnswered([] { return !BankManager::IsPurchasing(); }));
    ASSERT_TRUE(BankManager::Purchase(packTile));
    // A farm answer between the taps and the confirmations: the pack's
    // entry no longer carries its items. (The table outlives the test: the
    // entry is put back below.)
    const std::shared_ptr<const BankManager::BaseOfferData> listed = BankManager::GetBaseOfferData("promo_pack_1");
    ASSERT_TRUE(listed);
    // A copy is emptied and put in the table, while listed keeps the full entry for putting back
    // at the end. From here a delivery built from the client's own table would bring no items.
    BankManager::BaseOfferData emptied = *listed;
    emptied.items.clear();
    BankManager::SetBaseOfferData(emptied);
    ASSERT_TRUE(StepUntilAnswered([] { return !BankManager::IsPurchasing(); }));
    ASSERT_EQ(server.RequestsTo("Store/purchase").size(), 2u);

    // Collects the records in the order their windows show. The check runs again and again while
    // one window is up, so a record is added only when it differs from the last one: A, A, A, B, B
    // gives A, B. The empty check comes first because back() on an empty vector is undefined.
    std::vector<Record> shownInOrder;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (const Record& current = DelayedPaymentManager::currentData();
                current && current->isShown && (shownInOrder.empty() || shownInOrder.back() != current)) {
                shownInOrder.push_back(current);
            }
            return shownInOrder.size() == 2 && shownInOrder.back()->isItemsAnimated;
        },
        3000));
    EXPECT_EQ(shownInOrder[0]->offerId, "ruby_50");
    EXPECT_EQ(shownInOrder[1]->offerId, "promo_pack_1");
    // The table's entry has no items now, so the 10 axes can only come from the store's answer.
    ASSERT_EQ(shownInOrder[1]->items.size(), 1u) << "the answer's items";
    EXPECT_EQ(shownInOrder[1]->items[0].name_id, "material_axe");
    EXPECT_EQ(shownInOrder[1]->items[0].amount(), 10);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 50);
    EXPECT_EQ(ProfileManager::ItemCount("material_axe"), axes + 10);
    BankManager::SetBaseOfferData(*listed);
    engine::Store::ResetStaticParams();
}

// The window closes only when its flight has ended: it has no corner
// button, and neither the curtain nor the device's back closes it early.
TEST_F(Delivery, TheWindowCannotBeClosedWhileItsItemsFly) {
    DelayedPaymentCompleteUIBehaviour* window = Window();
    BaseUIBehaviour* frame = window->baseUI.Get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->backButton.Get(), nullptr);
    const Record bought = Purchase("promo_coins_1", {MainManager::Item("coins", 20)}, "order-80");
    DelayedPaymentManager::AddData(bought);
    // The opening transition must be over as well: a back press refused merely because the frame
    // was still moving would prove nothing about the open window.
    ASSERT_TRUE(StepUntil([&] { return Shows(bought) && bought->isShown && !frame->isInTransition(); }, 900));
    if (engine::GameObject* corner = frame->gameObject().FindChild(UIWindowTable::kWindowBackButton)) {
        EXPECT_FALSE(corner->activeInHierarchy()) << "no close button";
    }
    if (RaycastBlockerUIBehaviour* curtain = frame->backCurtain.Get()) {
        curtain->OnClick.Emit();
    }
    // The curtain tap and the back press are both tried before any further step; a false result
    // means the press was not taken.
    EXPECT_FALSE(frame->PressBackButton());
    // A few steps let a close that was started by mistake take effect. They must stay few: the
    // check on isItemsAnimated below confirms that the flight had not yet released the items.
    harness->Step(5);
    EXPECT_TRUE(frame->gameObject().activeSelf()) << "still open mid-flight";
    EXPECT_FALSE(bought->isItemsAnimated);
    ASSERT_TRUE(StepUntil([&] { return bought->isItemsAnimated; }, 900));
    ASSERT_TRUE(StepUntil([&] { return !frame->gameObject().activeSelf(); }, 900)) << "closed by its flight's end";
}

// The error reset while a window waits for its moment: the record is gone
// and is not shown later.
TEST_F(Delivery, TheErrorResetEndsAWaitForTheMoment) {
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::settings);
    MainManager::myUserInfo->main_tutorial = true;
    MainManager::settings->release_version = MainManager::VERSION_CODE;
    MainManager::settings->release_update_reward = true;
    const Record waiting = Purchase("promo_coins_1", {MainManager::Item("coins", 45)}, "order-81");
    DelayedPaymentManager::AddData(waiting);
    // Waits until a window's wait really runs for the record. A reset before that would test only
    // the emptying of the list, not the ending of the wait.
    ASSERT_TRUE(StepUntil([&] { return DelayedPaymentManager::IsWaitedFor(waiting); }, 300));
    DelayedPaymentManager::ClearDataList();
    EXPECT_FALSE(DelayedPaymentManager::IsWaitedFor(waiting));
    // With the reward no longer pending, the farm could show the window, so from here only the
    // reset keeps the record away.
    MainManager::settings->release_update_reward = false;
    harness->StepSeconds(2.0);
    EXPECT_FALSE(waiting->isShown);
    EXPECT_FALSE(Window()->baseUI->gameObject().activeSelf());
    const Record later = Purchase("promo_ruby_1", {MainManager::Item("ruby", 3)}, "order-82");
    DelayedPaymentManager::AddData(later);
    ASSERT_TRUE(StepUntil([&] { return later->isItemsAnimated; }, 1500)) << "the queue goes on";
    EXPECT_FALSE(waiting->isShown);
}

// A search started again while a window already waits with the record
// (a flight's end, a scene's start) hands it over no second time.
TEST_F(Delivery, ARecordAWaitHoldsIsNotHandedToTheWindowAgain) {
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::settings);
    MainManager::myUserInfo->main_tutorial = true;
    MainManager::settings->release_version = MainManager::VERSION_CODE;
    MainManager::settings->release_update_reward = true;
    int shows = 0;
    const int coins = ProfileManager::coins();
    const Record bought = Purchase("promo_coins_1", {MainManager::Item("coins", 15)}, "order-83");
    DelayedPaymentManager::AddData(bought);
    ASSERT_TRUE(StepUntil([&] { return DelayedPaymentManager::IsWaitedFor(bought); }, 300));
    // Both ways of starting a search are used while the wait runs, and the steps after them let
    // the started coroutine act. The record must stay current and keep its one wait.
    DelayedPaymentManager::ShowData();
    DelayedPaymentManager::StartShowNextDataCoroutine();
    harness->Step(3);
    EXPECT_EQ(DelayedPaymentManager::currentData(), bought);
    MainManager::settings->release_update_reward = false;
    bool wasShowing = false;
    // Counts openings, not frames: a rise from hidden to showing adds one. Hidden, showing,
    // showing, hidden gives 1, while a record handed over twice would open the frame again and
    // give 2.
    ASSERT_TRUE(StepUntil(
        [&] {
            const bool showing = Window()->baseUI->gameObject().activeSelf();
            if (showing && !wasShowing) {
                ++shows;
            }
            wasShowing = showing;
            return bought->isItemsAnimated && !showing;
        },
        1500));
    harness->StepSeconds(2.0);
    EXPECT_FALSE(Window()->baseUI->gameObject().activeSelf()) << "not shown again";
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(ProfileManager::coins(), coins + 15) << "credited once";
    EXPECT_FALSE(DelayedPaymentManager::IsWaitedFor(bought));
}

// A body load that never ends is given up after its time: the purchase is
// delivered without its window.
TEST_F(Delivery, ABodyLoadThatNeverEndsDeliversWithoutTheWindow) {
    DelayedPaymentCompleteUIBehaviour* window = Window();
    window->prefabName = "DelayedPaymentCompleteMissingBody";
    window->InitPrefabs();
    // The real attempt must have ended before the flag is forced on below; its end would otherwise
    // clear the flag and the load would no longer look endless.
    ASSERT_TRUE(StepUntil([&] { return !window->isPrefabInitInProgress; }, 600));
    window->isPrefabInitInProgress = true;  // a load whose bundle is held
    // The limit is static and outlives the test, so the old value is kept and put back.
    const double limit = DelayedPaymentManager::bodyLoadSeconds;
    DelayedPaymentManager::bodyLoadSeconds = 0.3;
    const Record bought = Purchase("promo_coins_1", {MainManager::Item("coins", 25)}, "order-84");
    DelayedPaymentManager::AddData(bought);
    // The result is stored and asserted later, because a failed assertion returns at once and
    // would skip putting back the limit and the flag.
    const bool delivered = StepUntil(
        [&] {
            // Lets real time pass between the checks, since stepped frames can run faster than the
            // clock. At 2 ms each, about 150 checks cover the limit of 0.3 seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return bought->isItemsAnimated;
        },
        3000);
    DelayedPaymentManager::bodyLoadSeconds = limit;
    window->isPrefabInitInProgress = false;
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(bought->isShown);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("coins"), 0);
    EXPECT_FALSE(window->baseUI->gameObject().activeSelf());
}

// The farm is not free for the window while an object is being placed or
// another farm is visited.
TEST_F(Delivery, TheFarmIsNotFreeWhilePlacingOrVisiting) {
    // Each row pairs the action that makes the farm busy with the one that undoes it, so one loop
    // can check both directions.
    struct Row {
        const char* name;
        std::function<void()> hold;
        std::function<void()> release;
    };
    ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get();
    ASSERT_NE(tools, nullptr);
    MapObjectBehaviour* object = engine::SceneManager::FindObjectOfType<MapObjectBehaviour>();
    ASSERT_NE(object, nullptr);
    MainManager* main = MainManager::Singleton();
    const Row rows[] = {
        {"placing", [&] { tools->mapObjectBehaviour(object); }, [&] { tools->mapObjectBehaviour(nullptr); }},
        {"visiting", [&] { main->visiting = MainManager::Visiting::Friend; },
         [&] { main->visiting = MainManager::Visiting::None; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Checked before each row too, so that a busy farm left behind by the row before is not
        // taken for the effect of this one.
        ASSERT_TRUE(DelayedPaymentCompleteUIBehaviour::IsFarmFree());
        row.hold();
        EXPECT_FALSE(DelayedPaymentCompleteUIBehaviour::IsFarmFree());
        row.release();
        EXPECT_TRUE(DelayedPaymentCompleteUIBehaviour::IsFarmFree());
    }
}

// The island's window waits while the island's window changes are locked,
// and the error reset during that wait drops the record.
TEST_F(Delivery, TheIslandsWindowWaitsForAFreeIslandAndTheErrorResetEndsTheWait) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(island != nullptr && island->delayedPaymentCompleteUI);
    // The lock is static and is set before the purchase is queued, so the island's window cannot
    // slip in ahead of it.
    Adventures::AdventureUIManager::lockChanges = true;
    const Record held = Purchase("promo_coins_1", {MainManager::Item("coins", 55)}, "order-85");
    DelayedPaymentManager::AddData(held);
    harness->StepSeconds(1.5);
    EXPECT_FALSE(held->isShown) << "not while the window changes are locked";
    EXPECT_FALSE(island->delayedPaymentCompleteUI->isActive());
    // The reset comes before the unlock. The other way round, the freed island could show the
    // record first and the test would no longer say what ended the wait.
    DelayedPaymentManager::ClearDataList();
    Adventures::AdventureUIManager::lockChanges = false;
    harness->StepSeconds(1.5);
    EXPECT_FALSE(held->isShown) << "the reset ended the wait";
    // Shows that the reset ended one wait and not the delivery itself: a purchase made afterwards
    // goes through the same island window, while the dropped record stays unshown to the end.
    const Record later = Purchase("promo_ruby_1", {MainManager::Item("ruby", 4)}, "order-86");
    DelayedPaymentManager::AddData(later);
    ASSERT_TRUE(StepUntil([&] { return later->isShown; }, 900)) << "a free island shows the next one";
    EXPECT_EQ(island->delayedPaymentCompleteUI->windowData, later);
    ASSERT_TRUE(StepUntil([&] { return later->isItemsAnimated; }, 900));
    EXPECT_FALSE(held->isShown);
}

}  // namespace deliverytest
