// The bank window on the farm the client opens against the stand-in, the
// device store being the stand-in's own (as scripts/run installs it): tabs by
// Show, the badges the settings name, panels by item count, prices from the
// catalogue, a limited pack's countdown on the stand-in's clock, the HUD's
// ways in, and a price that buys through the stand-in's store.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/render/Screenshot.h"
#include "src/bank/BankElementUIBehaviour.h"
#include "src/bank/BankManager.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/BankTargetElementUIBehaviour.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace bank_window_test {

using Tab = BankUIBehaviour::SelectedTab;

// The fixture behind the bank tests here. SetUp opens the farm and fills `ui` and `bank`, and the
// helpers then drive the window through its own calls and buttons. Both pointers are borrowed from
// the open client, so a test that restarts the client has to call Bind again before it uses them
// or any helper.
class BankWindow : public testsupport::OpenFarmFixture {
protected:
    BankWindow() : OpenFarmFixture("bank-window") {}

    // Just hands on to Open, so that a derived fixture can override SetUp with a uid of its own
    // and keep the rest of the opening.
    void SetUp() override { Open(); }

    // The world's player, or another of its list by uid.
    void Open(const std::string& uid = {}) {
        PrepareClient();
        // A fatal assertion inside PrepareClient returns from that function alone, so its outcome
        // is asked for here. Without this the opening would go on with a client half prepared.
        if (HasFatalFailure()) {
            return;
        }
        // An empty uid leaves the stored identity as PrepareClient left it. Otherwise the uid and
        // its matching hash are written as a pair, after PrepareClient and before OpenFarm,
        // because the farm opens as the player found in the stored settings.
        if (!uid.empty()) {
            engine::StoredSettings::SetString(WWWManager::KEY_UID, uid);
            engine::StoredSettings::SetString(WWWManager::KEY_UHASH,
                                              engine::Crypto::Md5Hex("player " + uid).substr(0, 20));
        }
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        // An open farm does not yet mean an initialized bank. The tests read prices and tiles
        // straight away, so the opening waits for both.
        ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); })) << "the catalogue came";
        Bind();
    }

    // Reads the two pointers afresh from the UIManager singleton. It stands apart from Open so
    // that a test can call it again after a restart. If an assertion here fails during SetUp,
    // googletest does not run the test body, so the tests need no null checks of their own.
    void Bind() {
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        bank = ui->bankUI.Get();
        ASSERT_NE(bank, nullptr) << "the farm's interface carries the bank";
    }

    // The farm is taken down first and the store reset after it, so the client is not left running
    // without the store it was given. The installed store is static state and would otherwise
    // carry over into the next test.
    void TearDown() override {
        OpenFarmFixture::TearDown();
        engine::Store::ResetStaticParams();
    }

    // Opens the bank as a button would and lets its show begin.
    void ShowBank(const std::string& nameId) {
        bank->Show(nameId);
        harness->Step(3);
    }
    // Hides the window through the BaseUIBehaviour on the bank's own object, waits for the hide to
    // finish and gives it one more frame. The assertion returns from this helper alone, so after a
    // failure the calling test still runs on.
    void HideBank() {
        if (BaseUIBehaviour* window = bank->gameObject().GetComponent<BaseUIBehaviour>()) {
            window->Hide();
        }
        // The name is empty when no window is showing. This therefore waits out the hide, and it
        // also fails if some other window stays up in the bank's place.
        ASSERT_TRUE(StepUntil([&] { return !ui->currentShowingBaseUIName(); }));
        harness->Step();
    }
    bool BankShowing() const { return ui->currentShowingBaseUIName() == bank->gameObject().name(); }
    // `at` throws on a slot that does not exist, which googletest reports as a failure, where
    // plain indexing would read past the end. The same holds for Target below.
    BankElementUIBehaviour& Pack(std::size_t i) const { return *bank->elements().at(i).Get(); }
    BankTargetElementUIBehaviour& Target(std::size_t i) const { return *bank->targetElements().at(i).Get(); }
    // A missing component counts as hidden. The check is on the whole hierarchy, so a widget that
    // is active itself but sits under a switched-off panel is hidden too.
    static bool Shown(const engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

    UIManager* ui = nullptr;
    BankUIBehaviour* bank = nullptr;
};

// Runs each name through a full show and hide. Hiding between the rows matters: the selected tab
// falls back to None, so every row starts from the same state and cannot pass on a tab left over
// from the row before.
TEST_F(BankWindow, ShowPicksTheTabAndEveryShowDrawsItAnew) {
    struct Case {
        const char* nameId;
        Tab tab;
        const char* header;
    };
    // "coins" is the one name here with a tab of its own. "ruby", the empty name and "pet_token"
    // all land on the special offers.
    const Case cases[] = {{"coins", Tab::Coins, "Coins"}, {"ruby", Tab::Offers, "Special offers"},
                          {"", Tab::Offers, "Special offers"}, {"pet_token", Tab::Offers, "Special offers"}};
    for (const Case& c : cases) {
        ShowBank(c.nameId);
        ASSERT_TRUE(BankShowing()) << c.nameId;
        EXPECT_EQ(bank->selectedTab(), c.tab) << c.nameId;
        EXPECT_EQ(TextOf(bank->headerText), c.header);
        // The two panels take turns: the coins tab uses the main panel with the pack tiles, the
        // offers tab the target panel. Each must go off as the other comes on, or both sets of
        // tiles would be drawn together.
        EXPECT_EQ(bank->mainPanel->activeSelf(), c.tab == Tab::Coins);
        EXPECT_EQ(bank->targetPanel->activeSelf(), c.tab == Tab::Offers);
        HideBank();
        EXPECT_EQ(bank->selectedTab(), Tab::None) << "hidden, the window forgets its tab";
    }
    // Left on the rubies tab, reopened for rubies: offers, not rubies.
    ShowBank("coins");
    bank->rubiesButton->Press();
    EXPECT_EQ(bank->selectedTab(), Tab::Rubies);
    EXPECT_EQ(TextOf(bank->headerText), "Rubies");
    // The chosen tab's icon is fully opaque and the other is dimmed to 150 of 255, about 0.588.
    // The second check has a tolerance because that fraction has no exact float value.
    EXPECT_EQ(bank->rubiesButtonIcon->color().a, 1.0f);
    EXPECT_NEAR(bank->coinsButtonIcon->color().a, 150.0f / 255.0f, 1e-4);
    HideBank();
    ShowBank("ruby");
    EXPECT_EQ(bank->selectedTab(), Tab::Offers);
    bank->packsButton->Press();
    EXPECT_EQ(bank->selectedTab(), Tab::Packs);
    EXPECT_EQ(TextOf(bank->headerText), "Packs");
}

// Checks tile i against the i-th entry of the two tables, so the order of the packs is part of
// what is tested. The picture goes by slot and not by amount: tile 0 shows ruby_1 and tile 5 shows
// ruby_6.
TEST_F(BankWindow, PackTilesShowTheirCountPictureBadgeAndCataloguePrice) {
    ShowBank("ruby");
    bank->rubiesButton->Press();
    const int popular = MainManager::settings->bank_popular_number;
    const int best = MainManager::settings->bank_best_number;
    // Both numbers count slots from one, hence the `i + 1` in the loop. Popular 2 marks tile 1
    // with its 100 rubies, and best 4 marks tile 3 with its 1000. They are pinned first so that
    // the badge checks rest on known slots.
    ASSERT_EQ(popular, 2) << "the world's settings";
    ASSERT_EQ(best, 4);
    const int counts[] = {50, 100, 500, 1000, 2500, 6500};
    const char* const prices[] = {"$0.99", "$1.99", "$8.99", "$16.99", "$39.99", "$99.99"};
    // Fatal, because the loop below indexes the tiles and both tables up to six.
    ASSERT_EQ(bank->elements().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        BankElementUIBehaviour& tile = Pack(i);
        SCOPED_TRACE(i);
        ASSERT_TRUE(tile.item());
        EXPECT_EQ(tile.item()->name_id, "ruby");
        EXPECT_EQ(tile.item()->amount(), counts[i]);
        // The expected text goes through the client's own formatter, so the test fixes the number
        // shown but not the separator between its groups.
        EXPECT_EQ(TextOf(tile.countText), MainManager::SplitBy3(counts[i]));
        ASSERT_TRUE(tile.itemImage->sprite());
        EXPECT_EQ(tile.itemImage->sprite()->name, "ruby_" + std::to_string(i + 1)) << "the pile of its slot";
        EXPECT_EQ(TextOf(tile.priceText), prices[i]);
        EXPECT_TRUE(Shown(tile.button.Get()));
        const bool isPopular = static_cast<int>(i) + 1 == popular;
        const bool isBest = static_cast<int>(i) + 1 == best;
        EXPECT_EQ(Shown(tile.popularText.Get()), isPopular);
        EXPECT_EQ(Shown(tile.bestText.Get()), isBest);
        // The outline goes with the best badge alone; the popular tile has its label but no
        // outline.
        EXPECT_EQ(tile.outline->enabled(), isBest);
        EXPECT_EQ(TextOf(tile.popularText), "Popular");
    }
    // The coins tab fills the same list of tiles, so the tiles are asked for again after the
    // press. Slot 0 now answers for a coin pack, which shows that nothing of the rubies stayed
    // behind.
    bank->coinsButton->Press();
    EXPECT_EQ(Pack(0).GetOfferId(), "coins_1000");
    EXPECT_EQ(TextOf(Pack(5).countText), MainManager::SplitBy3(200000));
}

// A panel's index is its target's item count less one: panel 1 serves two items and panel 2 serves
// three. Offers and packs have separate sets of panels, and a tile must switch off the whole set
// it is not using.
TEST_F(BankWindow, TargetTilesUseThePanelOfTheirItemCountWithRubiesFirst) {
    ShowBank("ruby");
    ASSERT_EQ(bank->targetElements().size(), 3u);
    struct Case {
        std::size_t tile;
        const char* id;
        int panel;
        const char* first;
        const char* discount;
    };
    const Case cases[] = {{0, "promo_ruby_1", 1, "ruby", "-50%"},
                          {1, "promo_ruby_2", 2, "ruby", "-35%"},
                          {2, "promo_ruby_3", 1, "ruby", ""}};
    for (const Case& c : cases) {
        BankTargetElementUIBehaviour& tile = Target(c.tile);
        SCOPED_TRACE(c.id);
        EXPECT_EQ(tile.GetOfferId(), c.id);
        EXPECT_EQ(tile.activePanel(), c.panel);
        // Goes over the whole set, since two panels left on together would pass a check of the
        // active one alone.
        for (std::size_t k = 0; k < tile.panelsOffers.size(); ++k) {
            EXPECT_EQ(tile.panelsOffers[k]->activeSelf(), static_cast<int>(k) == c.panel);
        }
        for (const auto& panel : tile.panelsPacks) {
            EXPECT_FALSE(panel->activeSelf()) << "an offer uses no pack panel";
        }
        // The widgets are indexed by panel and then by place, so this is the first item of the
        // panel in use.
        const auto& widget = tile.elementsOffers().at(static_cast<std::size_t>(c.panel)).at(0);
        ASSERT_TRUE(widget->item());
        EXPECT_EQ(widget->item()->name_id, c.first);
        // An empty discount in the table means that the tile must hide the label. Its text is then
        // not compared, as a hidden label may hold anything.
        if (std::string(c.discount).size() > 0) {
            EXPECT_EQ(TextOf(tile.discountText), c.discount);
        }
        EXPECT_EQ(Shown(tile.discountText.Get()), std::string(c.discount).size() > 0);
        EXPECT_FALSE(Shown(tile.limitText.Get())) << "an offer never shows a limit, whatever \"limited\" says";
        EXPECT_FALSE(Shown(tile.extraText.Get()));
        EXPECT_TRUE(Shown(tile.button.Get()));
        EXPECT_FALSE(TextOf(tile.m_ButtonText).empty());
    }
    EXPECT_EQ(TextOf(Target(0).m_ButtonText), "$2.99");
    // Packs: two of them; the third tile shows nothing.
    bank->packsButton->Press();
    // No frame is stepped after the press, so the tab has to refill its tiles within the press
    // itself.
    EXPECT_EQ(Target(0).GetOfferId(), "promo_pack_1");
    EXPECT_EQ(Target(0).activePanel(), 0);
    EXPECT_TRUE(Target(0).panelsPacks[0]->activeSelf());
    EXPECT_EQ(Target(1).activePanel(), 2);
    EXPECT_EQ(Target(1).elementsPacks()[2][0]->item()->name_id, "ruby") << "rubies first, the rest in order";
    EXPECT_EQ(Target(1).elementsPacks()[2][1]->item()->name_id, "material_pickaxe");
    // With two packs for three tiles, the spare one must lose its target and its price button.
    // Otherwise it would go on offering what it held on the offers tab.
    EXPECT_FALSE(Target(2).target());
    EXPECT_FALSE(Shown(Target(2).button.Get()));
    EXPECT_TRUE(Shown(Target(0).limitText.Get()));
    EXPECT_EQ(TextOf(Target(0).limitText), "2 left");
    EXPECT_TRUE(Shown(Target(0).extraText.Get()));
}

// From the tile's price through the stand-in's store into the delivery: the
// tile's own flight is only a show, the counter rises once, as the
// purchase-complete window's icons land.
TEST_F(BankWindow, APriceBuysThroughTheStandInsStoreOnceAndTheCounterRisesOnce) {
    const std::string uid = WWWRequestManager::myUID;
    const long long before = server.PlayerHoldings(uid).ruby;
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    CountUIBehaviour* counter = hud->rubiesCountUI.Get();
    ASSERT_NE(counter, nullptr);
    const int rubies = ProfileManager::rubies();
    // The counter's own target is noted apart from the profile's rubies, because the two disagree
    // for as long as a delivery is held back.
    const int shown = counter->target();
    ShowBank("ruby");
    bank->rubiesButton->Press();
    ASSERT_TRUE(Pack(0).button->Press());
    // The purchase must already be running when the press returns. If it began a frame later, the
    // wait below would find nothing in progress and end at once.
    EXPECT_TRUE(BankManager::IsPurchasing());
    ASSERT_TRUE(StepUntilAnswered([] { return !BankManager::IsPurchasing(); }));
    EXPECT_EQ(BankManager::confirmedPurchaseIds().size(), 1u);
    EXPECT_EQ(server.PlayerHoldings(uid).ruby, before + 50) << "the stand-in credited the pack";
    // One request means one charge. Its purchase id is then used to find the matching record in
    // the delivery.
    ASSERT_EQ(server.RequestsTo("Store/purchase").size(), 1u);
    const std::string purchaseId = server.RequestsTo("Store/purchase")[0].Param("purchase_id").value_or("");
    EXPECT_FALSE(purchaseId.empty());
    EXPECT_TRUE(BankShowing()) << "the bank stays open, redrawn";
    EXPECT_EQ(bank->selectedTab(), Tab::Rubies);

    // Handed to the delivery: credited, held back from the counter.
    DelayedPaymentManager::Record record = DelayedPaymentManager::currentData();
    // By now the delivery may already have taken the record up as the current one, or it may still
    // be waiting in the queue. The queue is searched by purchase id when there is no current
    // record.
    for (const DelayedPaymentManager::Record& queued : DelayedPaymentManager::dataList()) {
        if (!record && queued && queued->purchaseId == purchaseId) {
            record = queued;
        }
    }
    ASSERT_TRUE(record) << "the purchase is queued for its window";
    EXPECT_EQ(record->offerId, "ruby_50");
    EXPECT_EQ(record->purchaseId, purchaseId);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 50);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 50);
    // The purchase-complete window comes (over the open bank); until its
    // icons fly the counter holds, whatever the tile's own flight does.
    DelayedPaymentCompleteUIBehaviour* window = DelayedPaymentCompleteUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    // The waits follow the stages of the delivery: window shown, icons sent off, counter moved.
    // The held counter is checked between the first two, which would catch a rise caused by the
    // tile's own flight.
    ASSERT_TRUE(StepUntil([&] { return record->isShown; }, 3000)) << "the purchase-complete window shows";
    EXPECT_EQ(window->windowData, record);
    EXPECT_FALSE(record->isItemsAnimated);
    EXPECT_EQ(counter->target(), shown) << "held while the window shows the pack";
    ASSERT_TRUE(StepUntil([&] { return record->isItemsAnimated; }, 1200));
    // Waits for any change and not for the full 50, so it holds even if the counter rises in
    // parts. The exact sum is checked once all the flights are over.
    ASSERT_TRUE(StepUntil([&] { return counter->target() != shown; }, 600)) << "its icons land on the counter";
    // Every flight, the tile's and the window's, has landed by now.
    harness->Step(600);
    // Had both flights been counted, the target would stand at `shown + 100`.
    EXPECT_EQ(counter->target(), shown + 50) << "the counter rose once";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 0);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 50);
}

// The store's purchase route as the client's store asks it, case by case.
TEST_F(BankWindow, TheStandInConfirmsEachPurchaseIdOnceAndRefusesWhatItDoesNotSell) {
    const std::string uid = WWWRequestManager::myUID;
    struct Case {
        const char* name;
        const char* product;
        const char* purchaseId;
        bool refusedByScript;
        bool confirmed;
        // The change in the player's rubies that this row alone should cause, measured from just
        // before its purchase.
        long long rubies;
    };
    const Case cases[] = {
        {"a pack", "ruby_100", "p-1", false, true, 100},
        {"the same id again pays nothing", "ruby_100", "p-1", false, true, 0},
        {"a product nobody sells", "ruby_77", "p-2", false, false, 0},
        {"switched to refused", "ruby_100", "p-3", true, false, 0},
        {"the limited pack's only one", "promo_pack_2", "p-4", false, true, 40},
        {"sold out", "promo_pack_2", "p-5", false, false, 0},
    };
    // A store of the test's own, asked directly, so the answers come without the bank window or
    // BankManager in between.
    engine::LoopbackStore store(server.BaseUrl() + "/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refusedByScript) {
            testserver::Behaviour refused;
            refused.refused = true;
            refused.times = 1;
            server.Script("Store/purchase", refused);
        }
        const long long before = server.PlayerHoldings(uid).ruby;
        // The callback writes into these two locals of the loop body, so each row waits for its
        // answer before they go out of scope.
        bool answered = false;
        engine::StorePurchase got;
        store.Purchase({c.product, c.purchaseId, uid}, [&](const engine::StorePurchase& purchase) {
            answered = true;
            got = purchase;
        });
        ASSERT_TRUE(StepUntilAnswered([&] { return answered; }));
        EXPECT_EQ(got.result == engine::StorePurchase::Result::Confirmed, c.confirmed);
        EXPECT_EQ(server.PlayerHoldings(uid).ruby - before, c.rubies);
    }
}

TEST_F(BankWindow, ALimitedPackSoldOutCountsDownToItsReturnOnTheStandInsClock) {
    const std::string uid = WWWRequestManager::myUID;
    engine::LoopbackStore store(server.BaseUrl() + "/");
    bool answered = false;
    store.Purchase({"promo_pack_2", "sold-out-1", uid}, [&](const engine::StorePurchase&) { answered = true; });
    ASSERT_TRUE(StepUntilAnswered([&] { return answered; }));
    // The next start reads the pack sold out.
    RestartTheClient();
    // The steps of Open are repeated for the restarted client in the same order: store, farm,
    // catalogue, and then Bind, since the earlier pointers belonged to the interface that went
    // with the restart.
    engine::Store::Install(std::make_shared<engine::LoopbackStore>(server.BaseUrl() + "/"));
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
    ASSERT_TRUE(StepUntilAnswered([] { return BankManager::IsInitialized(); }));
    Bind();
    ShowBank("ruby");
    bank->packsButton->Press();
    harness->Step();
    BankTargetElementUIBehaviour& tile = Target(1);
    ASSERT_EQ(tile.GetOfferId(), "promo_pack_2");
    EXPECT_EQ(tile.target()->left, 0);
    // The lower bound leaves room for the time spent on the restart. Together with the 7300
    // seconds passed below, it asks for a rest that is longer than 7000 seconds and over by 7300.
    EXPECT_GT(tile.leftTimeSeconds(), 7000.0);
    EXPECT_TRUE(Shown(tile.limitText.Get()));
    // A search limited to position 0, which makes this a test of how the text begins. The rest of
    // it is a running countdown and is left open.
    EXPECT_EQ(TextOf(tile.limitText).rfind("More in ", 0), 0u) << TextOf(tile.limitText);
    EXPECT_FALSE(tile.button->interactable()) << "sold out until more come";
    EXPECT_TRUE(Shown(tile.extraText.Get()));
    PassSeconds(7300);
    harness->Step();
    // The remaining time stops at zero. A plain difference would be negative here, as more seconds
    // have passed than were left.
    EXPECT_DOUBLE_EQ(tile.leftTimeSeconds(), 0.0);
    EXPECT_TRUE(tile.button->interactable()) << "the time has passed";
    EXPECT_FALSE(Shown(tile.limitText.Get()));
    EXPECT_TRUE(Shown(tile.extraText.Get())) << "still a limited pack";
}

// A limited pack bought out in the session turns to its countdown at once,
// without waiting for the next start.
TEST_F(BankWindow, ALimitedPackBoughtOutInTheSessionTurnsToItsCountdown) {
    // Here the pack is bought through its tile, so the client has to bring its own target up to
    // date from the purchase, with no restart to read it again.
    ShowBank("ruby");
    bank->packsButton->Press();
    harness->Step();
    BankTargetElementUIBehaviour& tile = Target(1);
    ASSERT_EQ(tile.GetOfferId(), "promo_pack_2");
    EXPECT_EQ(TextOf(tile.limitText), "1 left");
    ASSERT_TRUE(tile.button->Press());
    ASSERT_TRUE(StepUntilAnswered([] { return !BankManager::IsPurchasing(); }));
    harness->Step();
    // The purchase redraws the tile, so its target is checked again before it is read. The tile
    // object itself is the same one as before.
    ASSERT_TRUE(tile.target());
    EXPECT_EQ(tile.target()->left, 0);
    EXPECT_GT(tile.leftTimeSeconds(), 7000.0) << "the stand-in's rest";
    EXPECT_TRUE(Shown(tile.limitText.Get()));
    EXPECT_EQ(TextOf(tile.limitText).rfind("More in ", 0), 0u) << TextOf(tile.limitText);
    EXPECT_FALSE(tile.button->interactable()) << "sold out until more come";
    // Another tab and back: the pack stays sold out.
    bank->rubiesButton->Press();
    // Changing tabs refills the tiles from the bank's data. The pack must therefore be sold out in
    // that data and not just on the tile that was pressed.
    bank->packsButton->Press();
    harness->Step();
    EXPECT_EQ(Target(1).target()->left, 0);
    EXPECT_FALSE(Target(1).button->interactable());
    EXPECT_EQ(TextOf(Target(0).limitText), "2 left") << "the other pack is untouched";
}

// A purchase the store refuses says so under the tiles for a few seconds;
// nothing is queued.
TEST_F(BankWindow, ARefusedPurchaseSaysSoForAFewSeconds) {
    // Put in after the farm has opened, with BankManager not initialized again. The tiles keep the
    // prices they already have, and the scripted store comes into play with the purchase.
    auto refusing = std::make_shared<engine::ScriptedStore>();
    refusing->products = {{"ruby_50", "50 rubies", 0.99, "$0.99", "USD"}};
    refusing->outcomes = {engine::StorePurchase::Result::Failed};
    engine::Store::Install(refusing);
    ShowBank("ruby");
    bank->rubiesButton->Press();
    EXPECT_FALSE(Shown(bank->purchaseFailedText.Get()));
    ASSERT_TRUE(Pack(0).button->Press());
    ASSERT_TRUE(StepUntil([] { return !BankManager::IsPurchasing(); }, 60));
    harness->Step();
    EXPECT_TRUE(Shown(bank->purchaseFailedText.Get()));
    EXPECT_EQ(TextOf(bank->purchaseFailedText), "The purchase did not go through. Please try again.");
    // A queued record may have become the current one already, so both places are checked to show
    // that a refused purchase reached neither.
    EXPECT_TRUE(DelayedPaymentManager::dataList().empty());
    EXPECT_FALSE(DelayedPaymentManager::currentData());
    // Half a second past the line's own time, so the check does not fall on the very frame at
    // which it goes.
    harness->StepSeconds(BankUIBehaviour::kPurchaseFailedSeconds + 0.5);
    EXPECT_FALSE(Shown(bank->purchaseFailedText.Get())) << "gone after a while";
    // Refused again, then the window closes: the line goes with it.
    refusing->outcomes = {engine::StorePurchase::Result::Failed};
    ASSERT_TRUE(Pack(0).button->Press());
    ASSERT_TRUE(StepUntil([] { return !BankManager::IsPurchasing(); }, 60));
    EXPECT_TRUE(Shown(bank->purchaseFailedText.Get()));
    HideBank();
    ShowBank("ruby");
    EXPECT_FALSE(Shown(bank->purchaseFailedText.Get()));
}

// A catalogue that lacks one product hides only that tile's price button.
TEST_F(BankWindow, AProductMissingFromTheCatalogueHidesOnlyItsTile) {
    auto partial = std::make_shared<engine::ScriptedStore>();
    // The list leaves out ruby_500, the third of the six packs, which is tile index 2 in the loop
    // below.
    for (const char* id : {"ruby_50", "ruby_100", "ruby_1000", "ruby_2500", "ruby_6500"}) {
        partial->products.push_back({id, id, 0.99, "$0.99", "USD"});
    }
    engine::Store::Install(partial);
    // The section is kept as text before the reset clears the bank's static state. Wrapped in
    // "Bank" again, it initializes the same bank anew, which makes it ask the newly installed
    // store for its catalogue.
    const std::string section = BankManager::jsonNodeBank().ToString();
    BankManager::ResetStaticParams();
    BankManager::Initialize(engine::JSONNode::Parse(R"({"Bank": )" + section + "}"));
    ASSERT_TRUE(StepUntil([] { return BankManager::IsInitialized(); }, 60));
    ShowBank("ruby");
    bank->rubiesButton->Press();
    harness->Step();
    ASSERT_EQ(bank->elements().size(), 6u);
    for (std::size_t i = 0; i < bank->elements().size(); ++i) {
        SCOPED_TRACE(Pack(i).GetOfferId());
        EXPECT_EQ(Shown(Pack(i).button.Get()), i != 2) << "only ruby_500 is not sold";
        EXPECT_FALSE(TextOf(Pack(i).countText).empty()) << "the tile still shows its pack";
    }
}

// The advanced player of the world's list: past the level that shows the icon.
class BankWindowAdvanced : public BankWindow {
protected:
    // Replaces the base SetUp and does not add to it, so the farm is opened once, as this player.
    void SetUp() override { Open("100020"); }
};

// Tries three ways in, each from a closed bank: the coins button leads to the coins tab, the
// rubies button and the offer icon to the special offers. Each button must be active in the
// hierarchy before it is pressed, so that the press is one a player could make.
TEST_F(BankWindowAdvanced, TheHudsButtonsAndTheBankOfferIconOpenTheBank) {
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    // The HUD's plus buttons beside the coins and the rubies, pressed.
    ASSERT_TRUE(hud->coinsBuyButton);
    ASSERT_TRUE(hud->coinsBuyButton->gameObject().activeInHierarchy());
    ASSERT_TRUE(hud->coinsBuyButton->Press());
    harness->Step(3);
    EXPECT_TRUE(BankShowing());
    EXPECT_EQ(bank->selectedTab(), Tab::Coins);
    HideBank();
    ASSERT_TRUE(hud->rubiesBuyButton);
    ASSERT_TRUE(hud->rubiesBuyButton->gameObject().activeInHierarchy());
    ASSERT_TRUE(hud->rubiesBuyButton->Press());
    harness->Step(3);
    EXPECT_TRUE(BankShowing());
    EXPECT_EQ(bank->selectedTab(), Tab::Offers);
    HideBank();
    BankOfferIconUIBehaviour* icon = hud->bankOfferIconUI.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetIconName(), "ruby_4_stroke") << "the third offer's 1,000 rubies: the fourth pack's pile";
    ASSERT_TRUE(icon->iconImage->sprite());
    EXPECT_EQ(icon->iconImage->sprite()->name, "ruby_4_stroke");
    ASSERT_TRUE(icon->button);
    ASSERT_TRUE(icon->gameObject().activeInHierarchy()) << "the HUD shows the offer";
    ASSERT_TRUE(icon->button->Press());
    harness->Step(3);
    EXPECT_TRUE(BankShowing());
    EXPECT_EQ(bank->selectedTab(), Tab::Offers);
    // The close on the panel's corner is the window's back button.
    BaseUIBehaviour* window = bank->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_NE(window, nullptr);
    // Gives the window's show time to play out before its back button is pressed.
    harness->StepSeconds(1.0);
    ASSERT_TRUE(window->backButton);
    ASSERT_TRUE(window->backButton->Press());
    ASSERT_TRUE(StepUntil([&] { return !ui->currentShowingBaseUIName(); }));
    harness->Step();
    EXPECT_EQ(bank->selectedTab(), Tab::None);
}

// The world's timed bank offer sells a product its catalogue prices; the
// advanced player started it 25 hours ago, the world's own two days ago:
// both runs of a day are over, so neither farm opens on its pop-up.
TEST_F(BankWindowAdvanced, TheTimedOfferIsPricedAndTheAdvancedPlayersRunIsOver) {
    const std::vector<BankManager::OfferData> offers = BankManager::targetOffersWithTimerVisible();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].storeId, "promotimer_1");
    EXPECT_EQ(BankManager::GetProductPriceString(offers[0].storeId), "$4.99");
    // 25 hours are 90,000 seconds. The tolerance of two minutes takes up the time that passes
    // while the farm opens.
    EXPECT_NEAR(offers[0].lastStartTs, TimeManager::time() - 25 * 3600.0, 120.0) << "started 25 hours ago";
    // The offer is still in the visible list although its run is over. Whether it has ended is
    // read from its last start plus its length: a run of 86,400 seconds begun 90,000 seconds ago
    // ended an hour ago.
    EXPECT_LT(offers[0].lastStartTs + offers[0].ts, TimeManager::time());
}

TEST_F(BankWindow, TheWorldsOwnPlayersTimedOfferRanOut) {
    const std::vector<BankManager::OfferData> offers = BankManager::targetOffersWithTimerVisible();
    ASSERT_EQ(offers.size(), 1u);
    // Two days are 172,800 seconds, so this player's run of a day ended about a day ago.
    EXPECT_NEAR(offers[0].lastStartTs, TimeManager::time() - 2 * 86400.0, 120.0);
}

// One row for the icon: how many offers are shown, the rubies that each of them holds, and the
// picture expected.
struct IconCase {
    int offers;
    int rubies;
    const char* expected;
};

TEST_F(BankWindow, TheBankOfferIconFollowsTheThirdOffersFirstItem) {
    // The picture's number is not simply the pack's slot: 50 rubies are the first pack but give
    // the second pile, while 1000 and 6500 give the fourth and the sixth. In the last row there is
    // no third offer, so its 50 rubies are not followed and the fourth pile is expected.
    const IconCase cases[] = {{3, 50, "ruby_2_stroke"}, {3, 6500, "ruby_6_stroke"}, {3, 1000, "ruby_4_stroke"},
                              {2, 50, "ruby_4_stroke"}};
    BankOfferIconUIBehaviour* icon = ui->hudUI->bankOfferIconUI.Get();
    ASSERT_NE(icon, nullptr);
    for (const IconCase& c : cases) {
        // Builds the offers' JSON by hand, with a comma before each entry but the first. Three
        // offers of 50 begin `[{"id": "t0", "items": [{"name": "ruby", "count": 50}]},`. The ids
        // must match those in the "show" list below.
        std::string items = "[";
        for (int i = 0; i < c.offers; ++i) {
            items += std::string(i ? "," : "") + R"({"id": "t)" + std::to_string(i) +
                     R"(", "items": [{"name": "ruby", "count": )" + std::to_string(c.rubies) + "}]}";
        }
        items += "]";
        const std::string show = c.offers == 3 ? R"(["t0", "t1", "t2"])" : R"(["t0", "t1"])";
        BankManager::UpdateTargets(
            engine::JSONNode::Parse(R"({"SelectedOffers": {"show": )" + show + R"(, "items": )" + items + "}}"));
        BankManager::UpdateBankOfferIcon();
        EXPECT_EQ(icon->GetIconName(), c.expected) << c.offers << " offers, " << c.rubies << " rubies";
    }
}

}  // namespace bank_window_test

namespace bank_window_test {

// The bank offer icon at a level below 1 keeps what it showed.
TEST_F(BankWindow, TheBankOfferIconIsLeftAloneBelowLevelOne) {
    struct Case {
        int level;
        int rubies;
        const char* expected;
    };
    // The order matters. The first row sets the second pile, and the next two must leave it alone
    // although their 6500 and 1000 rubies would otherwise give the sixth and the fourth. The last
    // row shows that the icon follows the offers again from level 1 up.
    const Case cases[] = {{1, 50, "ruby_2_stroke"}, {0, 6500, "ruby_2_stroke"}, {-3, 1000, "ruby_2_stroke"},
                          {2, 6500, "ruby_6_stroke"}};
    BankOfferIconUIBehaviour* icon = ui->hudUI->bankOfferIconUI.Get();
    ASSERT_NE(icon, nullptr);
    const int level = ProfileManager::level();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::string items = "[";
        for (int i = 0; i < 3; ++i) {
            items += std::string(i ? "," : "") + R"({"id": "t)" + std::to_string(i) +
                     R"(", "items": [{"name": "ruby", "count": )" + std::to_string(c.rubies) + "}]}";
        }
        items += "]";
        BankManager::UpdateTargets(engine::JSONNode::Parse(
            R"({"SelectedOffers": {"show": ["t0", "t1", "t2"], "items": )" + items + "}}"));
        // The level is set before the icon is updated, since it decides whether the update changes
        // anything.
        ProfileManager::SetLevel(c.level);
        BankManager::UpdateBankOfferIcon();
        EXPECT_EQ(icon->GetIconName(), c.expected);
    }
    // Puts back the player's own level, which the rows above have overwritten.
    ProfileManager::SetLevel(level);
}

// A target with more items than any panel holds shows no panel and cannot
// be bought: a purchase of it would show nothing arriving.
TEST_F(BankWindow, ATargetWithMoreItemsThanAPanelHoldsCannotBeBought) {
    const std::vector<BankManager::Target> offers = BankManager::targetOffersVisible();
    ASSERT_FALSE(offers.empty());
    // The test reuses the id of an offer that the catalogue already prices. The price button
    // therefore stays visible, and a button that cannot be pressed is down to the number of items
    // and not to a missing price.
    const std::string id = offers[0].storeId;
    struct Case {
        int items;
        bool buyable;
    };
    // The last row goes back to a single item, to show that the block does not stick to the tile
    // after a target that was too large.
    const Case cases[] = {{BankUIBehaviour::kMaxTargetItems, true},
                          {BankUIBehaviour::kMaxTargetItems + 1, false},
                          {1, true}};
    // Each item takes the name at its index, so the array needs at least `kMaxTargetItems + 1`
    // entries. Its five names serve a maximum of up to four.
    const char* const names[] = {"ruby", "coins", "material_axe", "material_pickaxe", "material_saw"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        std::string items = "[";
        for (int i = 0; i < c.items; ++i) {
            items += std::string(i ? "," : "") + R"({"name": ")" + names[i] + R"(", "count": 3})";
        }
        items += "]";
        BankManager::UpdateTargets(engine::JSONNode::Parse(R"({"SelectedOffers": {"show": [")" + id +
                                                           R"("], "items": [{"id": ")" + id +
                                                           R"(", "name": "Many", "items": )" + items + "}]}}"));
        ShowBank("ruby");
        harness->Step();
        BankTargetElementUIBehaviour& tile = Target(0);
        ASSERT_EQ(tile.GetOfferId(), id);
        EXPECT_TRUE(Shown(tile.button.Get())) << "priced";
        EXPECT_EQ(tile.button->interactable(), c.buyable);
        // One item uses panel 0 and a full target the last panel. With one item too many the index
        // is -1, which stands for no panel.
        EXPECT_EQ(tile.activePanel(), c.buyable ? c.items - 1 : -1);
        HideBank();
    }
}

// A purchase whose answers were all lost, though the stand-in took it: not
// reported failed but checked again under its own purchase id, by opening
// the bank again or by tapping the tile again; credited once, charged once.
class BankWindowLostAnswer : public BankWindow {
protected:
    // Loses the answers to one purchase, checks what the client holds while the outcome is
    // unknown, then lets the store answer and asks again. `reopen` picks the way of asking:
    // opening the bank anew, or pressing the same tile.
    void LoseTheAnswerThenAskAgain(bool reopen) {
        const std::string uid = WWWRequestManager::myUID;
        const long long before = server.PlayerHoldings(uid).ruby;
        const int rubies = ProfileManager::rubies();
        testserver::Behaviour lost;
        lost.dropAfterExecuting = true;
        server.Script("Store/purchase", lost);
        ShowBank("ruby");
        bank->rubiesButton->Press();
        ASSERT_EQ(Pack(0).GetOfferId(), "ruby_50");
        ASSERT_TRUE(Pack(0).button->Press());
        // The store's tries are a second apart.
        ASSERT_TRUE(StepUntilDelivered([] { return !BankManager::IsPurchasing(); }, 10000));
        harness->Step();
        EXPECT_EQ(server.PlayerHoldings(uid).ruby, before + 50) << "the stand-in took it";
        EXPECT_EQ(ProfileManager::rubies(), rubies) << "nothing credited while unknown";
        EXPECT_TRUE(BankManager::confirmedPurchaseIds().empty());
        EXPECT_TRUE(BankManager::IsBeingChecked("ruby_50"));
        EXPECT_TRUE(Shown(bank->purchaseFailedText.Get()));
        EXPECT_EQ(TextOf(bank->purchaseFailedText),
                  "The store did not answer. Your purchase is checked again when the bank opens.");
        // Kept to be compared at the end, when asking again must have added exactly one request.
        const std::size_t tries = server.RequestsTo("Store/purchase").size();
        ASSERT_GE(tries, static_cast<std::size_t>(engine::LoopbackStore::kPurchaseTries));
        const std::string purchaseId = server.RequestsTo("Store/purchase")[0].Param("purchase_id").value_or("");
        for (const auto& request : server.RequestsTo("Store/purchase")) {
            EXPECT_EQ(request.Param("purchase_id").value_or(""), purchaseId) << "every try under one id";
        }
        // The store answers again.
        server.ClearScripts();
        if (reopen) {
            HideBank();
            ShowBank("ruby");
        } else {
            ASSERT_TRUE(Pack(0).button->Press());
        }
        ASSERT_TRUE(StepUntilDelivered([] { return !BankManager::IsPurchasing(); }, 10000));
        // If asking again had started a new purchase under a new id, the holdings would stand at
        // `before + 100`.
        EXPECT_EQ(server.PlayerHoldings(uid).ruby, before + 50) << "charged once";
        EXPECT_EQ(ProfileManager::rubies(), rubies + 50) << "credited once";
        EXPECT_EQ(BankManager::confirmedPurchaseIds().size(), 1u);
        EXPECT_EQ(BankManager::uncheckedCount(), 0u);
        // The late confirmation goes the same way as a normal one: the rubies are in the profile
        // but held back from the counter until the delivery window has shown them.
        EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 50) << "held for its delivery window";
        const auto asked = server.RequestsTo("Store/purchase");
        ASSERT_EQ(asked.size(), tries + 1);
        EXPECT_EQ(asked.back().Param("purchase_id").value_or(""), purchaseId);
    }
};

TEST_F(BankWindowLostAnswer, OpeningTheBankAgainAsksAgain) { LoseTheAnswerThenAskAgain(true); }
TEST_F(BankWindowLostAnswer, TappingTheTileAgainAsksAgain) { LoseTheAnswerThenAskAgain(false); }

// A catalogue that came empty: the bank says prices are missing, asks again
// when it opens, and prices its open tiles as the catalogue comes.
TEST_F(BankWindow, AnEmptyCatalogueIsAskedAgainWhenTheBankOpensAndPricesTheOpenTiles) {
    testserver::Behaviour refused;
    refused.refused = true;
    // As many refusals as the store has tries, so the whole first round fails while the next
    // request is free of them.
    refused.times = engine::LoopbackStore::kCatalogueTries;
    server.Script("Store/catalogue", refused);
    const std::string section = BankManager::jsonNodeBank().ToString();
    BankManager::ResetStaticParams();
    BankManager::Initialize(engine::JSONNode::Parse(R"({"Bank": )" + section + "}"));
    // The store's tries are a second apart.
    ASSERT_TRUE(StepUntilDelivered([] { return BankManager::IsInitialized(); }, 10000));
    // The bank counts as initialized even without prices, so the two states have to be asked for
    // separately.
    ASSERT_TRUE(BankManager::PricesMissing());
    testserver::Behaviour held;
    // The next catalogue request is held unanswered, which keeps the bank in its waiting state
    // long enough to look at. It has to be scripted before ShowBank, as opening the bank is what
    // sends the request.
    held.hold = true;
    held.times = 1;
    server.Script("Store/catalogue", held);
    ShowBank("ruby");
    bank->rubiesButton->Press();
    harness->Step();
    ASSERT_TRUE(server.WaitForHeld("Store/catalogue", 1, 5000)) << "opening the bank asked again";
    EXPECT_FALSE(Shown(Pack(0).button.Get()));
    EXPECT_TRUE(Shown(bank->pricesMissingText.Get()));
    EXPECT_EQ(TextOf(bank->pricesMissingText), "The store's prices are not in yet. Please try again in a moment.");
    server.Release("Store/catalogue");
    ASSERT_TRUE(StepUntilDelivered([] { return !BankManager::PricesMissing(); }, 10000));
    harness->Step();
    // The tiles must be priced where they stand, with the rubies tab still chosen and no press in
    // between.
    EXPECT_EQ(bank->selectedTab(), Tab::Rubies) << "no tab switch";
    EXPECT_TRUE(Shown(Pack(0).button.Get())) << "the open tiles are priced";
    EXPECT_EQ(TextOf(Pack(0).priceText), "$0.99");
    EXPECT_FALSE(Shown(bank->pricesMissingText.Get()));
    HideBank();
    ShowBank("ruby");
    EXPECT_FALSE(Shown(bank->pricesMissingText.Get()));
}

}  // namespace bank_window_test
