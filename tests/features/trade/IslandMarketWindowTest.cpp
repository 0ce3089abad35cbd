// The island market opened by a tap on the market of the island the player
// is at, against the stand-in: trades give the product at once and fly the
// reputation to the bar; the trade that reaches the goal gives way to the
// slot unlocked window, once; a slot rests from its answer's whole second;
// rubies end the rest; a refusal re-synchronises the farm.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/NotInClient.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/trade/IslandMarketElementUIBehaviour.h"
#include "src/features/trade/IslandMarketSlotUnlockedUIBehaviour.h"
#include "src/features/trade/IslandMarketUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "tests/features/trade/IslandWindowsFixture.h"
#include "tests/support/RisingTexts.h"
#include "tests/support/BankWatch.h"

namespace {

using testsupport::IslandWindowsFixture;

// Tests trade through the rows and compare three things: the widgets, the slot's data and the
// requests sent. Many of them script an answer to be held and release it later, which opens a gap
// between request and answer where a second tap, a reopened market or a change of island can be
// tried. Goods are set on the server before the farm opens, 20 of each, enough for several trades.
class IslandMarketWindow : public IslandWindowsFixture {
protected:
    IslandMarketWindow() : IslandWindowsFixture("island-market-window") {}
    void SetUp() override {
        // Amber's slots take 3 wheat, 2 corn and 2 eggs.
        server.SetPlayerItem(kUid, "material_wheat", 20);
        server.SetPlayerItem(kUid, "material_corn", 20);
        server.SetPlayerItem(kUid, "material_egg", 20);
        OpenWithIslands();
    }

    static IslandMarketUIBehaviour& Market() { return *IslandMarketUIBehaviour::Current(); }
    // A row belongs to a position, not to a slot: Row(0) shows the first slot of whichever island
    // the market was last set to.
    static IslandMarketElementUIBehaviour& Row(int k) { return *Market().m_Elements[static_cast<std::size_t>(k)]; }
    static bool MarketOpen() { return AtRest(Ui().islandMarketUI); }

    // At amber, as a visit leaves the player, the market tapped.
    void OpenMarket() {
        // Set before the tap, because the market opens for the island the player is currently at.
        IslandContainerBehaviour::currentIslandData = &Island(0);
        ASSERT_TRUE(TapName("outmap_island_market"));
        ASSERT_TRUE(StepUntil(MarketOpen));
        // Waits for the title too, so that rows read afterwards belong to amber even if the market
        // showed another island before. The ASSERT macros need a function returning void, which is
        // why this helper gives no result.
        ASSERT_TRUE(StepUntil([] { return Market().titleText->text() == "Amber Island"; }));
    }
    // Frames until the stand-in has answered the route `count` times and the
    // client has taken the answer in.
    bool Answered(const std::string& route, std::size_t count) {
        // Both waits are needed. The first sees the request arrive while its answer may still be
        // on the way; the second alone could pass before anything was sent. The count is the total
        // since the test began, so a second trade is awaited with 2, not 1.
        return StepUntil([&] { return server.RequestsTo(route).size() >= count; }) &&
               StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; });
    }
};

// Amber's goal is 10 and the first two trades bring 5 each, so the reputation goes 0, 5, 10 and
// the second trade is the one that opens the third slot.
TEST_F(IslandMarketWindow, TradesFlyTheReputationAndTheGoalOpensTheSlotWindowOnce) {
    OpenMarket();
    TreasureIslandBehaviour::Data& amber = Island(0);
    EXPECT_EQ(amber.reputationNeed, 10);
    EXPECT_TRUE(Market().reputationBackgroundImage->gameObject().activeSelf());
    EXPECT_EQ(Market().reputationProgressText->text(), "0 / 10");
    // From the first show, open slots are drawn plain and the one waiting for reputation grey.
    for (const auto& [slot, look] : {std::pair{0, TargetUIBehaviour::State::Normal},
                                     std::pair{1, TargetUIBehaviour::State::Normal},
                                     std::pair{2, TargetUIBehaviour::State::Disabled}}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Row(slot).nodeTargetUI->state(), look);
        EXPECT_TRUE(Painted(*Row(slot).nodeTargetUI, look));
    }
    // The third slot waits for 10 reputation: its tap says so, its trade cannot start.
    IslandMarketElementUIBehaviour& locked = Row(2);
    EXPECT_TRUE(locked.isBlockedByReputation());
    EXPECT_FALSE(locked.exchangeButton->interactable());
    // The row's own button still takes taps while its trade button does not, which is how a
    // blocked slot can explain itself.
    ASSERT_TRUE(Tap(*locked.nodeButton));
    ASSERT_NE(testsupport::NewestRisingText(), nullptr);
    EXPECT_EQ(testsupport::TextOf(*testsupport::NewestRisingText()), "Opens at 10 reputation");
    // Held over needed: 20 wheat in store, 3 asked by the slot.
    EXPECT_EQ(Row(0).itemFromCountText->text(), "20/3");

    // Wheat for a plank: both at once, the reputation when its icon lands.
    const int wheat = ProfileManager::ItemCount("material_wheat");
    const int planks = ProfileManager::ItemCount("material_plank");
    ASSERT_TRUE(Tap(*Row(0).exchangeButton));
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 3);
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks + 1);
    // The data jumps to 5 with the tap, while the text keeps the old value until the icon arrives.
    // Code that needs the true reputation must read the data, not the bar.
    EXPECT_EQ(amber.reputationCollected, 5);
    EXPECT_EQ(Market().reputationProgressText->text(), "0 / 10") << "the bar moves when the icon lands";
    ASSERT_TRUE(StepUntil([] { return Market().reputationProgressText->text() == "5 / 10"; }));
    ASSERT_TRUE(Answered("Islands/buy", 1));
    EXPECT_EQ(Sent("Islands/buy", "island_id"), "island_amber");
    EXPECT_EQ(Sent("Islands/buy", "slot_id"), "s1");
    EXPECT_TRUE(Row(0).isResting()) << "the rest starts with the answer";
    // The two buttons take turns: a resting slot offers the speed-up in place of the trade.
    EXPECT_FALSE(Row(0).exchangeButton->gameObject().activeSelf());
    EXPECT_TRUE(Row(0).speedupButton->gameObject().activeSelf());
    // 5 of 10 is not enough, so the first trade must leave the third slot blocked.
    EXPECT_TRUE(Row(2).isBlockedByReputation());

    // Corn for a nail reaches the goal: the bar goes and the market gives way.
    ASSERT_TRUE(Tap(*Row(1).exchangeButton));
    EXPECT_EQ(amber.reputationCollected, 10);
    IslandMarketSlotUnlockedUIBehaviour* unlocked = IslandMarketSlotUnlockedUIBehaviour::Current();
    ASSERT_TRUE(StepUntil([] { return AtRest(Ui().islandMarketSlotUnlockedUI); }));
    EXPECT_TRUE(Gone(Ui().islandMarketUI));
    EXPECT_EQ(unlocked->titleText->text(), LocalizationManager::GetText("ISLAND_UNLOCK_SLOT_COMPLETE_WINDOW_TITLE"));
    EXPECT_EQ(unlocked->descriptionText->text(), "Your reputation has opened a new trade!");
    ASSERT_TRUE(Tap(*unlocked->okButton));
    ASSERT_TRUE(StepUntil([] { return Gone(Ui().islandMarketSlotUnlockedUI); }));

    // Opened again, the goal reached: no bar, the third slot open, and no second announcement.
    ASSERT_TRUE(Answered("Islands/buy", 2));
    // The tap alone is enough here, since amber is still the current island from the first
    // opening.
    ASSERT_TRUE(TapName("outmap_island_market"));
    ASSERT_TRUE(StepUntil(MarketOpen));
    EXPECT_FALSE(Market().reputationBackgroundImage->gameObject().activeSelf());
    EXPECT_FALSE(Row(2).isBlockedByReputation());
    EXPECT_TRUE(Row(2).exchangeButton->interactable());
    ASSERT_TRUE(Tap(*Row(2).exchangeButton));
    // The condition is never met, so this simply runs its 90 frames, time in which a second
    // announcement would appear. The result is ignored on purpose.
    StepUntil([] { return false; }, 90);
    EXPECT_TRUE(MarketOpen());
    EXPECT_FALSE(AtRest(Ui().islandMarketSlotUnlockedUI));
    EXPECT_EQ(amber.reputationCollected, 10) << "no reputation is collected past the goal";
}

TEST_F(IslandMarketWindow, TheRestEndsOneSecondShortOfTheCooldownFromTheAnswersWholeSecond) {
    OpenMarket();
    TreasureIslandBehaviour::TradeItem& slot = Island(0).tradeList[0];
    // The 59 expected below is this interval less one second, so another interval would make that
    // number wrong.
    ASSERT_EQ(slot.tradeInterval, 60);
    // The answer is held back; frames stop moving the clock while it comes,
    // at a fraction of .6 of a second.
    server.Script("Islands/buy", testserver::Behaviour{.times = 1, .hold = true});
    ASSERT_TRUE(Tap(*Row(0).exchangeButton));
    // The request has to be out before the clock is moved, so that only the answer falls on the
    // chosen fraction.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Islands/buy").empty(); }));
    const double now = TimeManager::time();
    // Goes to .6 of the next second. From 1000.25 it adds 1.35 and from 1000.9 it adds 0.7, both
    // reaching 1001.6. Aiming at .6 of the current second would ask for a negative step in the
    // second case.
    harness->AdvanceRealtime(std::floor(now) + 1.6 - now);
    // With frames of no length, the wait for the answer cannot carry the clock over into the next
    // second and change the expected value.
    harness->SetFrameSeconds(0.0);
    const double answeredAt = TimeManager::time();
    ASSERT_NEAR(answeredAt - std::floor(answeredAt), 0.6, 1e-6);
    EXPECT_FALSE(Row(0).isResting()) << "no rest before the answer";
    server.Release("Islands/buy");
    // The slot's value is 0 until the answer sets it, so any other value shows the answer has been
    // taken in.
    ASSERT_TRUE(StepUntil([&] { return slot.buyEST != 0; }));
    // An answer at 1001.6 gives 1001 + 59 = 1060. Rounding the time up, or leaving out the one
    // second, would give 1061.
    EXPECT_EQ(slot.buyEST, static_cast<int>(std::floor(TimeManager::time())) + 59);
    EXPECT_TRUE(Row(0).isResting());
    // Gives the frames their length back, or nothing timed would move on in the rest of the test.
    harness->SetFrameSeconds(testsupport::FrameHarness::kDefaultFrameSeconds);

    // The rest shows its time left; when it ends by itself the trade is back.
    EXPECT_TRUE(Row(0).overItemText->gameObject().activeSelf());
    // rfind with position 0 tests for a prefix; the time that follows it is left open.
    EXPECT_EQ(Row(0).overItemText->text().rfind("Back in ", 0), 0u) << Row(0).overItemText->text();
    // The rest lasts at most 59 s from the answer, so 60 s are sure to pass its end. The single
    // frame after it lets the row notice without a tap.
    PassSeconds(60);
    harness->Step();
    EXPECT_FALSE(Row(0).isResting());
    EXPECT_FALSE(Row(0).overItemText->gameObject().activeSelf());
    EXPECT_TRUE(Row(0).exchangeButton->gameObject().activeSelf());
    EXPECT_TRUE(Row(0).exchangeButton->interactable());
}

// A market closed and opened again while a trade is on its way: the slot is
// not traded a second time before the answer rests it.
TEST_F(IslandMarketWindow, ASlotOnItsWayIsNotTradedAgainFromAReopenedMarket) {
    OpenMarket();
    server.Script("Islands/buy", testserver::Behaviour{.times = 1, .hold = true});
    ASSERT_TRUE(Tap(*Row(0).exchangeButton));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Islands/buy").empty(); }));
    Market().baseUI->Hide();
    // The market must really be closed before it is opened again, otherwise the same showing would
    // be tested.
    ASSERT_TRUE(StepUntil([] { return !Ui().islandMarketUI->isActive(); }));
    OpenMarket();
    // The tap's result is left unasserted: the button may refuse it or the row may ignore it, and
    // the request count below judges either way.
    Tap(*Row(0).exchangeButton);
    harness->Step(5);
    server.Release("Islands/buy");
    ASSERT_TRUE(Answered("Islands/buy", 1));
    harness->Step(5);
    // Answered accepts one request or more, so the exact count has to be checked separately.
    EXPECT_EQ(server.RequestsTo("Islands/buy").size(), 1u);
    EXPECT_TRUE(Row(0).isResting());
}

TEST_F(IslandMarketWindow, RubiesEndTheRestOnTheSecondTapAndARestEndedCostsNothing) {
    OpenMarket();
    TreasureIslandBehaviour::TradeItem& slot = Island(0).tradeList[0];
    ASSERT_TRUE(Tap(*Row(0).exchangeButton));
    ASSERT_TRUE(Answered("Islands/buy", 1));
    ASSERT_TRUE(Row(0).isResting());
    // The label is the price that the second tap takes from the rubies further down.
    EXPECT_EQ(Row(0).speedupButtonCountText->text(), "2");
    const int rubies = ProfileManager::ItemCount("ruby");
    // Asked to confirm first, where the button shows it, then paid.
    RubyApproveBehaviour& approve = *Row(0).rubyApproveBehaviour;
    ASSERT_NE(approve.approveObject.Get(), nullptr);
    EXPECT_FALSE(approve.approveObject->activeSelf());
    ASSERT_TRUE(Tap(*Row(0).speedupButton));
    // The first tap only arms the confirmation; the checks after it show that no ruby has gone and
    // no request was sent.
    ASSERT_TRUE(approve.isSecondClick());
    EXPECT_TRUE(approve.approveObject->activeSelf()) << "the first tap shows it waits for the second";
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies);
    EXPECT_TRUE(server.RequestsTo("Islands/speedup").empty());
    ASSERT_TRUE(Tap(*Row(0).speedupButton));
    // Checked before waiting for the answer: like the goods of a trade, the rubies leave the
    // client's count at the tap.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 2);
    ASSERT_TRUE(Answered("Islands/speedup", 1));
    EXPECT_EQ(Sent("Islands/speedup", "slot_id"), "s1");
    // The rest is ended by moving its end to the current whole second, not by clearing it to 0. At
    // 1005.3 the slot holds 1005, which already lies behind the clock.
    EXPECT_EQ(slot.buyEST, static_cast<int>(std::floor(TimeManager::time())));
    harness->Step(2);
    EXPECT_TRUE(Row(0).exchangeButton->gameObject().activeSelf());
    // A speed-up that comes after the rest has ended only refreshes the row.
    Row(0).Speedup();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 2);
    EXPECT_EQ(server.RequestsTo("Islands/speedup").size(), 1u);
}

TEST_F(IslandMarketWindow, ARefusedTradeOrSpeedUpSynchronisesTheFarmAgain) {
    struct Case {
        const char* route;
        // A speed-up needs a slot that rests, so that round makes an accepted trade first.
        bool restFirst;
    };
    for (const Case& c : {Case{"Islands/buy", false}, Case{"Islands/speedup", true}}) {
        SCOPED_TRACE(c.route);
        OpenMarket();
        if (c.restFirst) {
            ASSERT_TRUE(Tap(*Row(0).exchangeButton));
            // The count is the number already received, so the first wait is met at once and this
            // waits for the outstanding answer.
            ASSERT_TRUE(Answered("Islands/buy", server.RequestsTo("Islands/buy").size()));
            ASSERT_TRUE(Row(0).isResting());
        }
        const int synchronisations = WWWRequestManager::synchronizeRequests;
        const std::size_t islandLoads = server.RequestsTo("Islands/get").size();
        // Refuses once only. The second round needs an accepted trade on the route that the first
        // round had refused.
        server.Script(c.route, testserver::Behaviour{.refused = true, .times = 1});
        if (c.restFirst) {
            Row(0).Speedup();
        } else {
            ASSERT_TRUE(Tap(*Row(0).exchangeButton));
        }
        ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }))
            << "the client's own bookkeeping would stand against the server's";
        // The farm comes back with the server's holdings and islands.
        ASSERT_TRUE(StepUntil(
            [&] {
                // A refused trade leaves the client with 17 wheat against the server's 20, so the
                // counts agree again only after the server's holdings have been read back.
                return !Ui().errorUI->activeSelf() && TreasureIslandBehaviour::isTreasureInited() &&
                       ProfileManager::ItemCount("material_wheat") ==
                           server.PlayerHoldings(kUid).Count("material_wheat") &&
                       ProfileManager::ItemCount("ruby") == server.PlayerHoldings(kUid).Count("ruby");
            },
            6000));
        ASSERT_TRUE(Answered("Islands/get", islandLoads + 1)) << "the islands are read again";
        // The refused trade's 5 reputation is gone after the reload, giving 0. In the other round
        // the trade before the speed-up was accepted, so its 5 stays.
        EXPECT_EQ(Island(0).reputationCollected, c.restFirst ? 5 : 0);
        IslandContainerBehaviour::currentIslandData = nullptr;
    }
}

TEST_F(IslandMarketWindow, ALateAnswerRestsTheSlotTradedNotTheOneTheRowShowsByThen) {
    struct Case {
        const char* route;
    };
    for (const Case& c : {Case{"Islands/buy"}, Case{"Islands/speedup"}}) {
        SCOPED_TRACE(c.route);
        // Made a std::string first, since comparing two char pointers would compare addresses
        // instead of letters.
        const bool speedUp = std::string(c.route) == "Islands/speedup";
        OpenMarket();
        TreasureIslandBehaviour::TradeItem& amberSlot = Island(0).tradeList[0];
        TreasureIslandBehaviour::TradeItem& graniteSlot = Island(1).tradeList[0];
        // The second round usually finds amber's slot still resting from the first, whose answer
        // set up to 59 s; the trade is made only if that rest is over.
        if (speedUp && !Row(0).isResting()) {
            ASSERT_TRUE(Tap(*Row(0).exchangeButton));
            ASSERT_TRUE(Answered("Islands/buy", server.RequestsTo("Islands/buy").size()));
        }
        // Each round needs its own start: a free slot to trade, or a resting one to speed up.
        ASSERT_EQ(Row(0).isResting(), speedUp);
        const int amberRest = amberSlot.buyEST;
        const int graniteRest = graniteSlot.buyEST;
        const std::size_t sent = server.RequestsTo(c.route).size();
        server.Script(c.route, testserver::Behaviour{.times = 1, .hold = true});
        if (speedUp) {
            testsupport::PressThroughRubyApprove(Row(0).rubyApproveBehaviour.Get(), [&] { Row(0).Speedup(); });
        } else {
            ASSERT_TRUE(Tap(*Row(0).exchangeButton));
        }
        // The request must have left for amber before the row is given another island, or there
        // would be no late answer to misplace.
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo(c.route).size() > sent; }));
        // The row shows granite's first slot before amber's answer comes.
        Market().Set(&Island(1));
        // Confirms that the row has changed slots, without which the checks below would prove
        // nothing.
        ASSERT_EQ(Row(0).data(), &graniteSlot);
        server.Release(c.route);
        ASSERT_TRUE(Answered(c.route, sent + 1));
        harness->Step(2);
        EXPECT_EQ(graniteSlot.buyEST, graniteRest) << "the row's current slot keeps its rest";
        // Rest ends are kept as whole seconds, so the clock is cut down to match.
        const int now = static_cast<int>(std::floor(TimeManager::time()));
        if (speedUp) {
            EXPECT_LT(amberSlot.buyEST, amberRest) << "the slot sped up is the one that ends its rest";
            EXPECT_LE(amberSlot.buyEST, now);
        } else {
            EXPECT_GT(amberSlot.buyEST, now) << "the slot traded rests";
        }
        // Holds in both rounds, because the row now shows granite's slot, which has not been
        // traded.
        EXPECT_FALSE(Row(0).isResting());
        Market().Hide();
        ASSERT_TRUE(StepUntil([] { return Gone(Ui().islandMarketUI); }));
        IslandContainerBehaviour::currentIslandData = nullptr;
    }
}

TEST_F(IslandMarketWindow, TooFewGoodsOrRubiesOpenTheirShopBehindTheKeptCurtainAndSendNothing) {
    struct Case {
        const char* what;
        bool speedUp;
    };
    for (const Case& c : {Case{"too few goods", false}, Case{"too few rubies", true}}) {
        SCOPED_TRACE(c.what);
        OpenMarket();
        if (c.speedUp) {
            ASSERT_TRUE(Tap(*Row(0).exchangeButton));
            ASSERT_TRUE(Answered("Islands/buy", server.RequestsTo("Islands/buy").size()));
            ASSERT_TRUE(Row(0).isResting());
            // One ruby against a price of 2, changed in the client alone.
            ProfileManager::SetRubies(1);
        } else {
            // Leaves 2 wheat where the slot asks 3, the smallest shortage there can be.
            ProfileManager::TakeItem("material_wheat", ProfileManager::ItemCount("material_wheat") - 2);
        }
        // Compared by count, as the round about rubies has already sent one accepted trade.
        const std::size_t trades = server.RequestsTo("Islands/buy").size();
        const int wheat = ProfileManager::ItemCount("material_wheat");
        if (c.speedUp) {
            // The confirmation is gone through even with too few rubies; the shortage turns up
            // when the second press tries to pay.
            ASSERT_TRUE(testsupport::PressThroughRubyApprove(Row(0).rubyApproveBehaviour.Get(),
                                                             [&] { return Tap(*Row(0).speedupButton); }));
        } else {
            ASSERT_TRUE(Tap(*Row(0).exchangeButton));
        }
        EXPECT_TRUE(MainManager::block_curtain_hide) << "the market's curtain stays for the shop";
        ASSERT_TRUE(StepUntil([&] { return Gone(Ui().islandMarketUI); }));
        EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat);
        EXPECT_EQ(server.RequestsTo("Islands/buy").size(), trades);
        EXPECT_TRUE(server.RequestsTo("Islands/speedup").empty());
        if (c.speedUp) {
            // The bank is asked for the rubies (a window this client leaves to its shop).
            EXPECT_TRUE(testsupport::WaitForBankWindow(*harness));
        } else {
            // The shop's window part is fetched from the same game object, because AtRest, Gone
            // and the back button work on that part.
            const engine::Ref<BaseUIBehaviour> shop(Ui().buyResourcesUI->gameObject().GetComponent<BaseUIBehaviour>());
            ASSERT_TRUE(StepUntil([&] { return AtRest(shop); }));
            // The shop is closed so the next round can tap the market on the farm again.
            ASSERT_TRUE(shop->backButton->Press());
            ASSERT_TRUE(StepUntil([&] { return Gone(shop); }));
        }
        IslandContainerBehaviour::currentIslandData = nullptr;
        // Brings the 2 wheat left by the first round to 22, so the second round can pay 3 for the
        // trade that starts its rest.
        ProfileManager::AddItem("material_wheat", 20);
    }
}

TEST_F(IslandMarketWindow, ASecondTapWhileATradeIsOnItsWaySendsNothingMore) {
    OpenMarket();
    server.Script("Islands/buy", testserver::Behaviour{.times = 1, .hold = true});
    const int wheat = ProfileManager::ItemCount("material_wheat");
    ASSERT_TRUE(Tap(*Row(0).exchangeButton));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Islands/buy").empty(); }));
    EXPECT_TRUE(Row(0).isOnExchange);
    // Calls the handler directly, so the row's own guard is tested and not just the state of its
    // button.
    Row(0).Exchange();
    harness->Step(5);
    // A second pass would show here as 6 wheat gone instead of 3, even if its request were held
    // back.
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat - 3) << "the goods go once";
    server.Release("Islands/buy");
    ASSERT_TRUE(Answered("Islands/buy", 1));
    harness->Step(5);
    EXPECT_EQ(server.RequestsTo("Islands/buy").size(), 1u);
    // The flag must be cleared by the answer, or the slot could not be traded again once its rest
    // is over.
    EXPECT_FALSE(Row(0).isOnExchange);
}

TEST_F(IslandMarketWindow, RowsBeyondTheIslandsSlotsAreHiddenAndASlotWithoutGoodsCannotTrade) {
    TreasureIslandBehaviour::Data& amber = Island(0);
    // Both changes are made before the market opens, so the rows bind to two slots, the second of
    // them asking for nothing.
    amber.tradeList.resize(2);
    amber.tradeList[1].needToExchangeMCD.reset();
    OpenMarket();
    EXPECT_TRUE(Row(0).gameObject().activeSelf());
    EXPECT_TRUE(Row(1).gameObject().activeSelf());
    EXPECT_FALSE(Row(2).gameObject().activeSelf());
    // With no goods set, both the held and the needed number fall back to 0. Held and needed being
    // equal must not count as being able to pay.
    EXPECT_EQ(Row(1).itemFromCountText->text(), "0/0");
    EXPECT_FALSE(Row(1).exchangeButton->interactable());
    // Goes past the disabled button to show that the handler itself also sends nothing for such a
    // slot.
    Row(1).Exchange();
    harness->Step(5);
    EXPECT_TRUE(server.RequestsTo("Islands/buy").empty());
}

}  // namespace
