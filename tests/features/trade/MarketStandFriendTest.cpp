// Another player's stand in its window, against the stand-in: a visit to
// Clover Fields (whose stand the world fills), a tap on its stand, purchases
// by tapping the goods, other players' sales arriving live, the virtual
// neighbour's stand and the newspaper's way in with its visit button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserData.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/trade/MarketStandPlayerElementUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalPlayerInventory.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/features/trade/MarketStandFixture.h"
#include "tests/support/RisingTexts.h"
#include "tests/support/OutmapTap.h"
#include "tests/support/BankWatch.h"

namespace {

using testsupport::kBuyer;
using testsupport::kFriend;
using testsupport::kStandOwner;

// Plays a buyer at another player's stand and compares three views: what the window shows, what
// the client holds and what the server recorded. The stand is reached by a visit and a tap on the
// map, or by handing the window a newspaper offer. Rows and order ids count from 0 while the
// server's slots count from 1, so row 0 is slot 1. Server scripts hold, refuse or drop answers,
// which lets the tests look at the moments between a tap and its outcome.
class MarketStandFriend : public testsupport::MarketStandFixture {
protected:
    MarketStandFriend() : MarketStandFixture("market_stand_friend") {}

    static UIManager& Ui() { return *UIManager::Singleton(); }
    static MainManager& Main() { return *MainManager::Singleton(); }
    // Dereferences the current window unchecked. In the waits Shown() stands before it, and &&
    // keeps it from being reached too early.
    static MarketStandPlayerUIBehaviour& Window() { return *MarketStandPlayerUIBehaviour::Current(); }
    // False while the window is still moving as well as when it is null.
    static bool Shown() {
        const engine::Ref<BaseUIBehaviour>& window = Ui().marketStandPlayerUI;
        return window && window->isActive() && !window->isInTransition();
    }
    // True once the window is inactive, which also holds before it was first opened; a test must
    // have seen it open for this to mean a close.
    static bool Closed() { return !Ui().marketStandPlayerUI->isActive(); }
    static MarketStandPlayerElementUIBehaviour& Row(int index) {
        return *Window().rows().at(static_cast<std::size_t>(index));
    }
    // The player's tap on a row's goods.
    static void TapGoods(int index) {
        // Presses the goods' button, not the row's main button, and requires the press to be
        // accepted. The goods of a sold row still accept it, which the double tap on one row
        // relies on.
        ItemCountElementUIBehaviour& goods = *Row(index).placedItemCountElementUIBehaviour;
        ASSERT_TRUE(goods.itemButton->Press());
    }

    // Ends once neither loading nor the visit is running, and ten frames later. A timeout leaves
    // this method alone, so callers check HasFatalFailure before going on.
    void Visit(const std::string& uid) {
        Main().StartVisitingPlayer(uid, true);
        ASSERT_TRUE(StepUntil([] { return !Main().isLoading && !Main().isVisitRunning(); })) << "the visit ends";
        harness->Step(10);
    }
    // The tap on the visited farm's stand, as the map's tap router hands it on.
    void TapTheStand() {
        ASSERT_NE(Stand(), nullptr);
        BaseMapObjectBehaviour& base = *Stand()->baseMapObjectBehaviour;
        testsupport::TapOutmapObject(base);
        ASSERT_TRUE(StepUntil([] { return Shown() && !Window().loadingAnimation->activeSelf(); }));
        // The rows' goods take taps from their first frame on, as a finger can
        // reach them; a slow build may bring the stand in before that frame.
        harness->Step(2);
    }
    // The usual way in for tests that start on the friend's farm. The check in between keeps a
    // failed visit from tapping whatever stand is on the map then.
    void OpenTheFriendsStand() {
        Visit(kFriend);
        if (HasFatalFailure()) return;
        TapTheStand();
    }
    // The newspaper's way in: an offer of that seller's slot, then the window shown.
    std::shared_ptr<NewspaperUIBehaviour::Data> OpenFromTheNewspaper(const std::string& uid, int order_id, int promo) {
        // The offer is shared with the window, so a test can read from the returned pointer what
        // the window did to it, such as marking it sold out.
        auto offer = std::make_shared<NewspaperUIBehaviour::Data>(uid, "", nullptr);
        offer->order_id = order_id;
        offer->promo = promo;
        // Both values are static and are set before Show, so the window finds the offer and its
        // origin as it opens.
        MarketStandPlayerUIBehaviour::fromNewspaper(true);
        MarketStandPlayerUIBehaviour::data(offer);
        Ui().Show(Ui().marketStandPlayerUI->gameObject().name());
        // EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns one. After a timeout the caller still gets the offer.
        EXPECT_TRUE(StepUntil([] { return Shown() && !Window().loadingAnimation->activeSelf(); }));
        harness->Step(2);  // the rows' first frame, as after the stand's tap
        return offer;
    }
    // The newspaper the window went back to.
    void CloseTheNewspaper() {
        // Hides the newspaper once its own transition is over and waits until it is inactive, so
        // the next step starts with no newspaper in the way.
        BaseUIBehaviour* newspaper = Ui().newspaperUI.Get();
        ASSERT_TRUE(StepUntil([&] { return newspaper->isActive() && !newspaper->isInTransition(); }));
        newspaper->Hide();
        ASSERT_TRUE(StepUntil([&] { return !newspaper->isActive(); }));
    }
    // Goods are bought through two commands, one of them for the virtual neighbour; a claim that
    // nothing was sent has to cover both.
    std::size_t Purchases() const {
        return MarketRequests("Market/purchase").size() + MarketRequests("Market/purchase_vov").size();
    }
    // Asks the server as the friend, so the result does not depend on what the client believes.
    // The number counts from 1, and a slot absent from the list gives a null value.
    Json FriendsSlot(int number) {
        const Json answer = As(kFriend, "url_path=Market/get_list");
        return answer["list"].value("slot_" + std::to_string(number), Json());
    }
};

TEST_F(MarketStandFriend, AVisitedStandShowsTwelveRowsGreyBeyondItsSlotsAndTheOwnerInTheTitle) {
    // Visit and tap are kept apart here so the record of missing pictures and texts can be cleared
    // between them; what is reported afterwards dates from the window's opening.
    Visit(kFriend);
    ASSERT_FALSE(HasFatalFailure());
    MissingContent::ResetStaticParams();
    TapTheStand();
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(5);
    for (const std::string& name : MissingContent::Pictures()) ADD_FAILURE() << "no picture for " << name;
    for (const std::string& key : MissingContent::Texts()) ADD_FAILURE() << "no text for " << key;
    // There are twelve rows however many slots the stand has; with five slots, rows 5 to 11 lie
    // beyond it.
    ASSERT_EQ(Window().rows().size(), 12u);
    EXPECT_EQ(Window().slots(), 5) << "four to start with and one unlocked";
    // The owner's name comes with its own record, which may still be on its way.
    EXPECT_TRUE(StepUntil([&] { return Window().headerText->text() == "Market stand of Clover Fields"; }))
        << Window().headerText->text();
    // The cases cover each look of a row: on sale, sold with its goods still shown but no price,
    // empty within the slots (row 3, not grey), and beyond the slots (row 5 the first, row 11 the
    // last). The main button works just where something is on sale.
    const struct {
        int index;
        const char* goods;
        bool price, sold, grey, button;
    } rows[] = {
        {0, "material_wheat", true, false, false, true},  {1, "material_egg", true, false, false, true},
        {2, "material_corn", false, true, false, false},  {3, nullptr, false, false, false, false},
        {4, "material_corn", true, false, false, true},   {5, nullptr, false, false, true, false},
        {11, nullptr, false, false, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        MarketStandPlayerElementUIBehaviour& row = Row(r.index);
        ItemCountElementUIBehaviour& goods = *row.placedItemCountElementUIBehaviour;
        EXPECT_EQ(goods.gameObject().activeSelf(), r.goods != nullptr);
        if (r.goods != nullptr) {
            // Ends the test on an empty value before it is dereferenced below.
            ASSERT_TRUE(goods.item().has_value());
            EXPECT_EQ(goods.item()->name_id, r.goods);
        }
        EXPECT_EQ(row.priceShown(), r.price);
        EXPECT_EQ(row.soldShown(), r.sold);
        EXPECT_EQ(row.isGrey(), r.grey);
        EXPECT_EQ(row.m_MainButton->interactable(), r.button);
    }
    // The player is on this farm already: the visit button stays in sight,
    // greyed and deaf to a tap.
    engine::Button& visit = *Window().visitNeighborButton;
    EXPECT_FALSE(visit.interactable());
    EXPECT_TRUE(visit.gameObject().activeInHierarchy()) << "a stand that cannot be visited keeps its button";
    EXPECT_EQ(visit.currentSelectionState(), engine::Selectable::SelectionState::Disabled);
    ASSERT_NE(visit.targetGraphic(), nullptr);
    harness->Step(10);
    // The tint's grey (its alpha is the window's own while it shows).
    const engine::Color tint = visit.targetGraphic()->canvasRendererColor();
    const engine::Color grey = visit.colors().disabledColor;
    EXPECT_FLOAT_EQ(tint.r, grey.r) << "greyed";
    EXPECT_FLOAT_EQ(tint.g, grey.g);
    EXPECT_FLOAT_EQ(tint.b, grey.b);
    // Counted before the press, so an unchanged number shows that the refused press sent no trip.
    const std::size_t trips = server.RequestsTo("Guest/visit_friend").size();
    EXPECT_FALSE(visit.Press());
    harness->Step(10);
    EXPECT_FALSE(Window().isOnVisit());
    EXPECT_TRUE(Shown()) << "the window stays";
    EXPECT_EQ(server.RequestsTo("Guest/visit_friend").size(), trips);
    EXPECT_FALSE(Window().prevNeighborButton->gameObject().activeSelf());
    // The window's stand is being watched before it is closed, which gives the check after the
    // close something to clear.
    ASSERT_TRUE(StepUntil([&] { return !WatchTexts().empty() && WatchTexts().back() == "market_spy=100003"; }));

    // Closing lets the stand go on the live channel; the visited map still watches it.
    ASSERT_TRUE(Window().backButton->Press());
    ASSERT_TRUE(StepUntil([] { return Closed(); }));
    EXPECT_TRUE(MarketStandBehaviour::lastWindowUIDSocket().empty());
}

TEST_F(MarketStandFriend, BuyingWithExactlyThePriceTakesTheCoinsAtOnceAndTheGoodsOnceTheServerSold) {
    OpenTheFriendsStand();
    ASSERT_FALSE(HasFatalFailure());
    // The price is 12 and both sides are set to it: the server's record here, the client's count
    // by taking away all but 12.
    server.SetPlayerItem(kStandOwner, "coins", 12);
    ProfileManager::TakeItem("coins", ProfileManager::ItemCount("coins") - 12);
    const int wheat = ProfileManager::ItemCount("material_wheat");
    testserver::Behaviour held;
    // Holding one answer keeps the purchase open, so the state between the tap and the sale can be
    // examined.
    held.hold = true;
    held.times = 1;
    server.Script("Market/purchase", held);

    TapGoods(0);
    // Checked with no frame stepped since the tap: 12 minus 12 is 0 at once, before an answer can
    // have been handled.
    EXPECT_EQ(ProfileManager::ItemCount("coins"), 0);
    EXPECT_TRUE(Row(0).soldShown());
    EXPECT_FALSE(Row(0).priceShown());
    EXPECT_FALSE(Row(0).m_MainButton->interactable());
    // The second tap falls while the first purchase is still held. It must neither send a request
    // nor take coins again.
    TapGoods(0);
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Market/purchase", 1, 1); }));
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat) << "nothing in the silo before the server sold";
    const auto sent = MarketRequests("Market/purchase");
    ASSERT_EQ(sent.size(), 1u) << "a second tap buys nothing";
    EXPECT_EQ(sent[0].Param("owner_uid"), std::string(kFriend));
    // Row 0 is sent as slot 1. The newspaper parameter is absent because the stand was reached
    // over the map.
    EXPECT_EQ(sent[0].Param("slot_id"), "1");
    EXPECT_FALSE(sent[0].Param("newspaper_ads").has_value());

    server.Release("Market/purchase");
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("material_wheat") == wheat + 5; }));
    // Twenty more frames give the live sold message time to arrive; if it credited the goods too,
    // the count would be 10 up instead of 5.
    harness->Step(20);
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat + 5) << "credited once";
    EXPECT_EQ(ProfileManager::ItemCount("coins"), 0);
    // The server's own list names the buyer, so the sale is confirmed beyond the client's view.
    EXPECT_EQ(FriendsSlot(1).value("customer", std::string()), kStandOwner);
    EXPECT_TRUE(Row(0).soldShown()) << "the stand's own sold message changes nothing more";
}

TEST_F(MarketStandFriend, TooLowALevelAFullStorageOrTooFewCoinsSendNothing) {
    // Put on sale in slot 4 before the visit, so the list fetched there already has it. It lands
    // in row 3, which is otherwise empty.
    server.SetPlayerItem(kFriend, "agro_pumpkin", 3);
    ASSERT_TRUE(Accepted(As(kFriend, "url_path=Market/add_product&slot_id=4&product_sname=agro_pumpkin&product_count=2&total_cost=9")));
    OpenTheFriendsStand();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Row(3).placedItemCountElementUIBehaviour->gameObject().activeSelf());
    EXPECT_FALSE(Row(3).priceShown()) << "no price of goods above the player's level";

    testsupport::BankOpenings bankWatch;
    const auto bankOpenings = [&bankWatch] { return bankWatch.count(); };
    // A coinsLeft of -1 leaves the coins alone and a null text means no rising text is checked. In
    // the last case 11 coins are one short of the price of 12, and the bank opens instead of a
    // message.
    const struct {
        const char* name;
        int index;
        int wheatAdded, coinsLeft;
        const char* text;
        bool bank;
    } cases[] = {
        {"level", 3, 0, -1, "Reach level 5", false},
        {"storage full", 0, 100000, -1, "The Barn is full", false},
        {"coins short", 0, 0, 11, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that opens the bank closes the window, so a case after it has to open the stand
        // again.
        if (!Shown()) {
            TapTheStand();
            ASSERT_FALSE(HasFatalFailure());
        }
        if (c.wheatAdded > 0) ProfileManager::AddItem("material_wheat", c.wheatAdded);
        if (c.coinsLeft >= 0) ProfileManager::TakeItem("coins", ProfileManager::ItemCount("coins") - c.coinsLeft);
        // Taken after the case has changed the holdings, so the comparison below shows the effect
        // of the tap alone.
        const int coins = ProfileManager::ItemCount("coins");
        const std::size_t openings = bankOpenings();
        TapGoods(c.index);
        if (c.text != nullptr) {
            ASSERT_NE(testsupport::NewestRisingText(), nullptr);
            EXPECT_EQ(testsupport::TextOf(*testsupport::NewestRisingText()), c.text);
        }
        EXPECT_EQ(bankOpenings(), openings + (c.bank ? 1 : 0));
        EXPECT_EQ(MainManager::block_curtain_hide, c.bank);
        if (c.bank) {
            ASSERT_TRUE(StepUntil([] { return Closed(); })) << "the window gives way to the bank";
            // The flag is static and would otherwise stay set for whatever runs next.
            MainManager::block_curtain_hide = false;
        }
        EXPECT_EQ(ProfileManager::ItemCount("coins"), coins);
        EXPECT_FALSE(Row(c.index).soldShown());
        // The extra wheat is taken out again; otherwise the storage would still be full in the
        // next case and hide the shortage of coins.
        if (c.wheatAdded > 0) ProfileManager::TakeItem("material_wheat", c.wheatAdded);
    }
    harness->Step(10);
    // One count after all three cases: a request sent by any of them would show here.
    EXPECT_EQ(Purchases(), 0u);
}

TEST_F(MarketStandFriend, OtherPlayersSalesAndWithdrawalsArriveLiveAndARefusedPurchaseResynchronises) {
    OpenTheFriendsStand();
    ASSERT_FALSE(HasFatalFailure());
    // Live messages depend on the farm watching this stand, so the other player does not act
    // before the watch text has reached the server.
    ASSERT_TRUE(StepUntil([&] { return !WatchTexts().empty() && WatchTexts().back() == "market_spy=100003"; }));
    harness->Step(5);
    // Slot 2 is row 1 and order id 1.
    ASSERT_TRUE(Accepted(As(kBuyer, "url_path=Market/purchase&owner_uid=100003&slot_id=2")));
    ASSERT_TRUE(StepUntil([] { return Row(1).soldShown(); })) << "another player's purchase turns the row sold";
    EXPECT_FALSE(Row(1).priceShown());
    EXPECT_EQ(Window().orders().at(1).buyer->uid(), kBuyer);
    ASSERT_TRUE(Accepted(As(kFriend, "url_path=Market/cancel_product&slot_id=5")));
    ASSERT_TRUE(StepUntil([] { return !Row(4).placedItemCountElementUIBehaviour->gameObject().activeSelf(); }))
        << "a withdrawn slot empties";

    // The server turns the purchase down (sold meanwhile, say): the coins
    // come back with the holdings, the stand with a new list.
    const int coins = ProfileManager::ItemCount("coins");
    const int wheat = ProfileManager::ItemCount("material_wheat");
    // Remembered so the new list asked for after the refusal can be told from earlier ones.
    const std::size_t lists = MarketRequests("Market/get_list").size();
    testserver::Behaviour refused;
    refused.refused = true;
    // Refuses one purchase; later ones would be answered as usual.
    refused.times = 1;
    server.Script("Market/purchase", refused);
    TapGoods(0);
    // The coins leave on the tap, before the server has said anything; the wait below then sees
    // them return.
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins - 12);
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("coins") == coins; })) << "the coins come back";
    // A new request alone does not prove the row was restored, so the wait also needs the sold
    // mark gone.
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/get_list").size() > lists && !Row(0).soldShown(); }))
        << "the stand is asked again";
    EXPECT_TRUE(Row(0).m_MainButton->interactable());
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat) << "no goods without the sale";
}

TEST_F(MarketStandFriend, TheVirtualNeighboursStandComesWithTheOwnListAndIsBoughtThroughItsOwnPath) {
    // The farm already asked for its own stand as it opened, so the new request is recognised by a
    // higher count.
    const std::size_t ownLists = MarketRequests("Market/get_list").size();
    OpenFromTheNewspaper(WWWManager::VIRTUAL_NEIGHBOR_UID, 1, 0);
    const auto lists = MarketRequests("Market/get_list");
    ASSERT_GT(lists.size(), ownLists);
    EXPECT_EQ(lists.back().Param("owner"), std::string(kStandOwner)) << "asked under the player's own uid";
    ASSERT_TRUE(Row(1).placedItemCountElementUIBehaviour->item().has_value());
    EXPECT_EQ(Row(1).placedItemCountElementUIBehaviour->item()->name_id, "material_corn");
    // Rows 0 and 1 hold goods, so there are two slots and row 2 is already grey, unlike the
    // friend's stand with its empty slot in the middle.
    EXPECT_EQ(Window().slots(), 2) << "the neighbour's stand is as large as its goods";
    EXPECT_TRUE(Row(2).isGrey());
    const int corn = ProfileManager::ItemCount("material_corn");
    TapGoods(1);
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("material_corn") == corn + 6; }));
    const auto bought = MarketRequests("Market/purchase_vov");
    // One purchase through the neighbour's own command, for slot 2 (row 1). The newspaper
    // parameter is "1" because the window was opened from an offer.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].Param("owner_uid"), "Vov");
    EXPECT_EQ(bought[0].Param("slot_id"), "2");
    EXPECT_EQ(bought[0].Param("newspaper_ads"), "1");
    harness->Step(10);
    // The list covers the whole session so far, so this also rules out a watch that was started
    // and then dropped.
    EXPECT_TRUE(WatchTexts().empty()) << "the virtual neighbour is never watched";
}

TEST_F(MarketStandFriend, FromTheNewspaperTheOfferTurnsSoldOutOnCloseWhenItsSlotChangedAndVisitTravelsOnce) {
    // The advert number of the slot with order id 1. It must not be 0, or the first case would not
    // test a real advert.
    const long long egg = FriendsSlot(2).value("adv", 0LL);
    ASSERT_NE(egg, 0);
    // The offer's number is compared with the one the slot has now: equal stays on sale, 60 higher
    // counts as another advert and turns it sold out. Order id 3 is the empty slot 4, which is
    // sold out as well.
    const struct {
        const char* name;
        int order_id;
        long long promo;
        bool soldOut;
    } cases[] = {
        {"the same offer", 1, egg, false},
        {"advertised anew", 1, egg + 60, true},
        {"an empty slot", 3, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto offer = OpenFromTheNewspaper(kFriend, c.order_id, static_cast<int>(c.promo));
        ASSERT_TRUE(Window().visitNeighborButton->interactable()) << "from home the seller's farm can be visited";
        ASSERT_TRUE(Window().backButton->Press());
        ASSERT_TRUE(StepUntil([] { return Closed(); }));
        // Read after the window has closed, since closing is the moment the offer is settled.
        EXPECT_EQ(offer->isSoldOut(), c.soldOut);
        // The closed stand gives way to the newspaper, which has to be gone before the next case
        // opens its own window.
        CloseTheNewspaper();
    }

    // Bought through the newspaper, then visited: two presses make one trip.
    OpenFromTheNewspaper(kFriend, 0, 0);
    TapGoods(0);
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/purchase").size() == 1; }));
    EXPECT_EQ(MarketRequests("Market/purchase")[0].Param("newspaper_ads"), "1");
    const std::size_t trips = server.RequestsTo("Guest/visit_friend").size();
    ASSERT_TRUE(Window().visitNeighborButton->Press());
    // Calls the visit directly after the press, so a second start is tried whatever state the
    // button is in by then.
    Window().Visit();
    // Waiting for the friend's uid first makes sure the trip has begun; the flags in the next wait
    // could be down before it started.
    ASSERT_TRUE(StepUntil([] { return Closed() && Main().visiting_uid == kFriend; }));
    ASSERT_TRUE(StepUntil([] { return !Main().isLoading && !Main().isVisitRunning(); }));
    harness->Step(10);
    EXPECT_EQ(server.RequestsTo("Guest/visit_friend").size(), trips + 1);
    EXPECT_FALSE(Window().isOnVisit());
}

TEST_F(MarketStandFriend, ClosedBeforeItsStandCameTheNewspaperOfferStaysOnSale) {
    const long long egg = FriendsSlot(2).value("adv", 0LL);
    // Holds the lists back so the window opens with nothing to show. OpenFromTheNewspaper would
    // not do here, because it waits for the loading animation to go.
    server.Script("Market/get_list", {.hold = true});
    const std::size_t lists = MarketRequests("Market/get_list").size();
    auto offer = std::make_shared<NewspaperUIBehaviour::Data>(kFriend, "", nullptr);
    offer->order_id = 1;
    offer->promo = static_cast<int>(egg);
    MarketStandPlayerUIBehaviour::fromNewspaper(true);
    MarketStandPlayerUIBehaviour::data(offer);
    Ui().Show(Ui().marketStandPlayerUI->gameObject().name());
    // The request must be out before the window is closed, otherwise there would be no late answer
    // to test.
    ASSERT_TRUE(StepUntil([&] { return Shown() && MarketRequests("Market/get_list").size() > lists; }));
    ASSERT_TRUE(Window().loadingAnimation->activeSelf()) << "the stand is still on its way";

    ASSERT_TRUE(Window().backButton->Press());
    ASSERT_TRUE(StepUntil([] { return Closed(); }));
    EXPECT_FALSE(offer->isSoldOut()) << "nothing was seen of the slot";
    CloseTheNewspaper();
    // The answer that comes after the window closed belongs to no window.
    server.ClearScripts();
    server.Release("Market/get_list", 100);
    // Frames for the late answer to be handled; the offer has to stay as it was when the window
    // closed.
    harness->Step(20);
    EXPECT_FALSE(offer->isSoldOut());
}

TEST_F(MarketStandFriend, ClosingTheWindowOnAVisitedFarmKeepsTheMapsStandWatchingItsOwner) {
    OpenTheFriendsStand();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return !WatchTexts().empty() && WatchTexts().back() == "market_spy=100003"; }));
    ASSERT_TRUE(Window().backButton->Press());
    ASSERT_TRUE(StepUntil([] { return Closed(); }));
    harness->Step(10);
    // All watch texts since the start are searched, because an unwatch followed by a new watch
    // would not show in the last one.
    for (const std::string& text : WatchTexts()) {
        EXPECT_NE(text, "market_unspy=100003") << "the map still shows that owner's stand";
    }
    // The map and the window remember the watched owner separately, so closing the window leaves
    // this one in place.
    EXPECT_EQ(MarketStandBehaviour::lastMapUIDSocket(), kFriend);

    // The sale is made with the window closed, so it has to come in through the map's own watch.
    ASSERT_TRUE(Accepted(As(kBuyer, "url_path=Market/purchase&owner_uid=100003&slot_id=2")));
    ASSERT_TRUE(StepUntil([] {
        const auto& shown = MarketStandBehaviour::ordersAtNeighborMap();
        // The map's orders may be absent and the order may be missing from them; both are tested
        // before at(1), which throws for a missing key.
        return shown && shown->count(1) != 0 && shown->at(1).isSoldOut();
    })) << "the sale reaches the map's stand live";
    EXPECT_EQ(MarketStandBehaviour::ordersAtNeighborMap()->at(1).buyer->uid(), kBuyer);
}

TEST_F(MarketStandFriend, AResentPurchaseAnsweredAsDoneCreditsTheGoodsBoughtWhateverTheWindowShowsThen) {
    OpenFromTheNewspaper(kFriend, 0, 0);
    // Reads the local copy of the holdings, with 0 for an item it does not have. It is compared
    // beside ProfileManager's count because the goods must arrive in both.
    const auto held = [](const char* name) { return LocalPlayerInventory::ItemCount(name).value_or(0); };
    const int wheat = ProfileManager::ItemCount("material_wheat");
    const int localWheat = held("material_wheat");
    const int localEgg = held("material_egg");
    // The server runs the purchase and every answer to it is lost until the
    // resend queue takes it; the queue's batch is answered as already done,
    // with no holdings in it.
    server.SetRememberRequestIds(true);
    server.Script("Market/purchase", {.dropAfterExecuting = true});
    TapGoods(0);
    // Meanwhile the window shows the virtual neighbour's stand, eggs in its first slot.
    auto other = std::make_shared<NewspaperUIBehaviour::Data>(WWWManager::VIRTUAL_NEIGHBOR_UID, "", nullptr);
    // The window's data changes while the wheat purchase is unsettled. If the credit were worked
    // out from the row shown when the answer comes, eggs would be added instead.
    other->order_id = 0;
    MarketStandPlayerUIBehaviour::data(other);
    // Twice the default number of frames, since the purchase has to lose its answers before the
    // resend queue takes it. The script is cleared after that, so the resent one gets its answer.
    ASSERT_TRUE(StepUntil([] { return WWWRepeatRequestManager::Singleton().HasRepeatRequests(); }, 6000));
    server.ClearScripts();
    const auto batched = [&] {
        // The resent purchase travels inside a batch, so the members are searched and not the
        // outer requests.
        for (const auto& request : server.Requests()) {
            for (const auto& member : request.batchMembers) {
                if (member.command == "Market/purchase") return true;
            }
        }
        return false;
    };
    // Both parts are needed: an empty queue alone does not show that the purchase went out in a
    // batch, and a batch that was sent may still await its answer.
    ASSERT_TRUE(StepUntil([&] { return batched() && !WWWRepeatRequestManager::Singleton().HasRepeatRequests(); }, 6000))
        << "sent again in the queue's batch";
    harness->Step(10);
    // The purchase ran on the server and was sent again, yet the gain is 5 and not 10.
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat + 5) << "credited once";
    EXPECT_EQ(held("material_wheat"), localWheat + 5) << "the local copy holds the wheat bought";
    EXPECT_EQ(held("material_egg"), localEgg) << "not the goods shown when the answer came";
    EXPECT_EQ(FriendsSlot(1).value("customer", std::string()), kStandOwner);
}

}  // namespace
