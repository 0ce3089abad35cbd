#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/TimeManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "tests/features/trade/MarketStandFixture.h"
#include "tests/support/OpenFarm.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace {

using testsupport::kBuyer;
using testsupport::kStandOwner;
using testserver::SocketTexts;
using Action = MarketStandBehaviour::SocketMessage::Action;

// Each row gives a text and the fields it must yield. A text can be refused as a whole, or be
// accepted with a part it could not read: an unknown status gives Action::None and a missing slot
// gives -1.
TEST(MarketStandSocketMessage, TextsParseAsTheirFieldsOrNotAtAll) {
    // The word "me" in a text stands for the player's own uid, so fixing that uid here makes the
    // expected owner and buyer "5".
    WWWRequestManager::myUID = "5";
    // The slot is one less than in the text: slot=2 is expected as 1 and slot=1 as 0. The two JSON
    // rows contain a complete sale text, so a parser that only searched for such a text inside the
    // message would wrongly accept them.
    const struct {
        const char* name;
        std::string text;
        bool isInited;
        std::string owner, buyer;
        int slot;
        Action action;
    } cases[] = {
        {"own sale", "type=market&uid=7&owner=me&buyer=77&slot=2&status=sold", true, "5", "77", 1,
         Action::Sold},
        {"visited stand cancel", "type=market&owner=42&slot=1&status=cancel", true, "42", "", 0,
         Action::Remove},
        {"the buyer is the player", "type=market&owner=42&buyer=me&slot=3&status=sold", true, "42", "5", 2,
         Action::Sold},
        {"unknown status", "type=market&owner=me&slot=1&status=stolen", true, "5", "", 0, Action::None},
        {"slot not a number", "type=market&owner=me&slot=x&status=sold", true, "5", "", -1, Action::Sold},
        {"no slot", "type=market&owner=me&status=sold", true, "5", "", -1, Action::Sold},
        {"a bare slot at the end", "type=market&owner=me&buyer=77&status=sold&slot", false, "", "", -1,
         Action::None},
        {"not a market text", "uid=5&friend_id=6", false, "", "", -1, Action::None},
        {"a JSON object quoting a sale", R"({"message":"type=market&owner=me&slot=2&status=sold"})", false,
         "", "", -1, Action::None},
        {"a JSON array quoting a sale", R"([{"message":"type=market&owner=me&slot=2&status=sold"}])", false,
         "", "", -1, Action::None},
        {"empty", "", false, "", "", -1, Action::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MarketStandBehaviour::SocketMessage message(c.text);
        EXPECT_EQ(message.isInited, c.isInited);
        // For a refused text only the refusal counts. The other values in its row are placeholders
        // and are not compared.
        if (!c.isInited) {
            continue;
        }
        EXPECT_EQ(message.owner, c.owner);
        EXPECT_EQ(message.buyer, c.buyer);
        EXPECT_EQ(message.slot, c.slot);
        EXPECT_EQ(message.action, c.action);
    }
}

// An empty object must give usable settings for everything but the slots, which have no default
// and stay at zero.
TEST(MarketStandInfo, MissingKeysKeepTheirDefaults) {
    const MarketStandBehaviour::Info missing(engine::JSONNode::Parse("{}"));
    EXPECT_EQ(missing.promo_interval, 300);
    EXPECT_EQ(missing.promo_speedup, 2);
    EXPECT_EQ(missing.max_items_per_slot, 10);
    EXPECT_EQ(missing.pseudo_socket_interval, 10);
    EXPECT_EQ(missing.slots.maxSlots(), 0);
    // Clears what earlier tests left in the static state, so the slot count below comes from these
    // settings alone.
    MarketStandBehaviour::ResetStaticParams();
    MarketStandBehaviour::info(missing);
    EXPECT_EQ(MarketStandBehaviour::slots(), 0);
}

// Reads the same kind of answer in two ways: as the virtual neighbour's stand, taken from the
// nested member, and as another player's stand, taken from the list itself.
TEST(MarketStandData, TheVirtualNeighboursSlotsComeFromItsLowerCaseMember) {
    MarketStandBehaviour::ResetStaticParams();
    MarketStandBehaviour::Info info;
    // The order count is weighed against the starting slots to get the level, so the settings must
    // be in place before a list is read.
    info.slots.slots_start = 1;
    MarketStandBehaviour::info(info);
    const MarketStandBehaviour::Data data(engine::JSONNode::Parse(R"({"list":{"uid":"5","unlocked":[],
        "vov":{"slot_1":{"sname":"material_egg","count":4,"cost":30},"slot_3":{"sname":"material_corn","count":2,"cost":9},
               "slot_x":{"sname":"material_corn"},"slot_4":{"sname":""}}}})"),
                                          true, nullptr);
    // The list carries the player's own uid "5", yet the data is filed under the virtual
    // neighbour's name.
    EXPECT_EQ(data.uid, "Vov");
    // Four members go in and two come out: slot_x has no number and slot_4 has no goods.
    ASSERT_EQ(data.orders.size(), 2u);
    EXPECT_EQ(data.orders[0].order_id, 0);
    // The id comes from the member's name, not from its place: slot_3 is the second order read and
    // has the id 2.
    EXPECT_EQ(data.orders[1].order_id, 2);
    EXPECT_EQ(data.lvl, 1);  // two orders read over one starting slot

    // Another player's stand of two slots at most: a third is none of the stand's.
    info.slots.upgrades.push_back({});
    // One starting slot and one upgrade make two slots at most, so slot_2 is kept and slot_3 is
    // left out.
    MarketStandBehaviour::info(info);
    const MarketStandBehaviour::Data other(engine::JSONNode::Parse(R"({"list":{"uid":"42","unlocked":[1],
        "slot_2":{"sname":"material_egg","count":1,"cost":3},"slot_3":{"sname":"material_corn","count":2,"cost":9}}})"),
                                           false, nullptr);
    EXPECT_EQ(other.uid, "42");
    EXPECT_EQ(other.lvl, 1);
    ASSERT_EQ(other.orders.size(), 1u);
    EXPECT_EQ(other.orders[0].order_id, 1);
}

// The player's own farm with its stand, in the default world. Expected amounts follow from its 25
// wheat and four open slots.
class MarketStandOnTheFarm : public testsupport::MarketStandFixture {
protected:
    MarketStandOnTheFarm() : MarketStandFixture("market_stand") {}

    // Goods placed through the model, their answer waited for.
    void Place(int order_id, int count, int price) {
        // Counted before placing, so that the wait below is for this request even when earlier
        // goods were placed in the same test.
        const std::size_t before = MarketRequests("Market/add_product").size();
        ASSERT_TRUE(Stand()->PlaceOrder(order_id, MainManager::Item("material_wheat", count), price, false));
        ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() > before; }));
        // The request is on record when it arrives, which is before the client has its answer; the
        // extra frames leave time for that.
        harness->Step(3);
    }
};

// Follows one lot from sale to collection and then sends the sale text a second time. Collecting
// must credit the price exactly once, whichever way the repetition comes.
TEST_F(MarketStandOnTheFarm, AnotherPlayersPurchaseTurnsTheSlotSoldLiveAndItIsCollectedOnce) {
    Place(1, 4, 12);
    // 25 held less the 4 placed: the goods leave the holdings when they are put on sale, not when
    // they are sold.
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 21);
    const int coins = ProfileManager::ItemCount("coins");

    ASSERT_TRUE(Accepted(Buy(2)));
    ASSERT_TRUE(StepUntil([] { return Slot(1) != nullptr && Slot(1)->isSoldOut(); }));
    EXPECT_EQ(Slot(1)->buyer->uid(), kBuyer);
    // Nothing left on sale: the polls stop (at the latest after the next
    // answer, when the placing's own answer came after the sale).
    ASSERT_TRUE(StepUntil([&] {
        // The clock moves only while polling is still wanted, to bring the next poll due and with
        // it the answer that ends the polling.
        if (MarketStandBehaviour::needUpdateOrdersAtPlayerMap()) {
            PassSeconds(1);
        }
        return !MarketStandBehaviour::needUpdateOrdersAtPlayerMap();
    }));
    const std::size_t polls = MarketRequests("Market/get_list").size();
    // One second more than the default poll interval of 10, so a poll still wanted would have been
    // sent by now.
    PassSeconds(11);
    harness->Step(5);
    EXPECT_EQ(MarketRequests("Market/get_list").size(), polls);
    EXPECT_TRUE(Stand()->look().bag);
    EXPECT_FALSE(Accepted(Buy(2, "78"))) << "a sold slot is bought once";

    // The price of the whole lot is returned, 12 for the 4 wheat, and not a price for each piece.
    EXPECT_EQ(Stand()->GatherOrder(1), 12);
    EXPECT_EQ(Stand()->GatherOrder(1), 0) << "a second tap credits nothing";
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 12);
    // A late copy of the sale finds the slot collected.
    server.PushSocketText(SocketTexts::MarketSale(kStandOwner, "me", kBuyer, 2, "sold"));
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/collect_money").size() == 1; }));
    // Gives the pushed text frames enough to be handled. Checked at once, the slot would be empty
    // whether or not the late copy does harm.
    harness->Step(30);
    EXPECT_EQ(Slot(1), nullptr);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 12);
    EXPECT_EQ(MarketRequests("Market/collect_money").size(), 1u);
}

// Covers the three states in turn: an empty stand sends no polls, goods on sale start them, and a
// stand with only sold slots stops them until something new is placed.
TEST_F(MarketStandOnTheFarm, TheOwnStandIsPolledWhileGoodsWaitForABuyer) {
    const auto polls = [this] { return MarketRequests("Market/get_list").size(); };
    EXPECT_FALSE(MarketStandBehaviour::needUpdateOrdersAtPlayerMap()) << "an empty stand is not polled";
    // The stand may have been loaded already during set-up, so polls are compared with this count
    // and not with zero.
    const std::size_t idle = polls();
    PassSeconds(11);
    harness->Step(3);
    EXPECT_EQ(polls(), idle);

    Place(0, 2, 6);
    Place(1, 3, 9);
    EXPECT_TRUE(MarketStandBehaviour::needUpdateOrdersAtPlayerMap());
    const std::size_t before = polls();
    PassSeconds(11);
    ASSERT_TRUE(StepUntil([&] { return polls() > before; })) << "a poll on the next cycle";

    // Both sold, each told live: the polls stop; new goods start them again.
    for (int slot : {1, 2}) {
        ASSERT_TRUE(Accepted(Buy(slot)));
    }
    // No clock is moved while waiting, so the sales are learned from the live texts and not from a
    // poll coming due.
    ASSERT_TRUE(StepUntil([] { return Slot(0)->isSoldOut() && Slot(1)->isSoldOut(); }));
    EXPECT_FALSE(MarketStandBehaviour::needUpdateOrdersAtPlayerMap());
    // A single unsold lot is enough to start the polls again, even with two sold slots beside it.
    Place(2, 1, 3);
    EXPECT_TRUE(MarketStandBehaviour::needUpdateOrdersAtPlayerMap());
}

// Hands made-up answers straight to the stand, so their times can be chosen freely. The stand has
// to judge from those times whether an answer is older than what the player did.
TEST_F(MarketStandOnTheFarm, StaleAnswersNeitherBringBackWithdrawnGoodsNorDropJustPlacedOnes) {
    Place(2, 2, 6);
    Stand()->RemoveOrder(2);
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/cancel_product").size() == 1; }));
    // Taken after the withdrawal was sent, so a lot stamped 60 seconds earlier was placed before
    // it and one stamped a second later was placed after it.
    const int now = static_cast<int>(TimeManager::time());
    // Builds an answer whose only lot is in slot_3, the model's slot 2 that was just withdrawn;
    // only the time of placing varies.
    const auto answer = [&](int slot3Ts) {
        return engine::JSONNode::Parse(R"({"current_ts":)" + std::to_string(now) + R"(,"list":{"uid":")" +
                                       kStandOwner + R"(","unlocked":[],"slot_3":{"sname":"material_wheat","count":2,"cost":6,"ts":)" +
                                       std::to_string(slot3Ts) + "}}}");
    };
    const struct {
        const char* name;
        int ts;
        bool kept;
    } withdrawn[] = {
        {"placed before the withdrawal: an old copy", now - 60, false},
        {"placed anew after it", now + 1, true},
    };
    // The old copy has to come first, while the slot is still empty. The second answer then fills
    // the slot and leaves it filled.
    for (const auto& c : withdrawn) {
        SCOPED_TRACE(c.name);
        Stand()->OnPlayerMapAnswer(answer(c.ts));
        EXPECT_EQ(Slot(2) != nullptr, c.kept);
    }

    // Orders missing from an answer: kept only while the server may not have them yet.
    const struct {
        const char* name;
        int placedAgo;
        bool kept;
    } missing[] = {{"placed 5 seconds before the answer", 5, true}, {"placed 15 seconds before", 15, false}};
    // Each round first brings a lot in with one answer and then sends a second answer without it.
    // Both carry the same current time, so the lot's age is exactly placedAgo: at 5 seconds it
    // stays, at 15 it goes.
    for (const auto& c : missing) {
        SCOPED_TRACE(c.name);
        Stand()->OnPlayerMapAnswer(engine::JSONNode::Parse(
            R"({"current_ts":)" + std::to_string(now) + R"(,"list":{"uid":")" + kStandOwner +
            R"(","unlocked":[],"slot_1":{"sname":"material_wheat","count":1,"cost":3,"ts":)" +
            std::to_string(now - c.placedAgo) + "}}}"));
        // Makes sure the lot was really there, so that an empty slot further down can only come
        // from the second answer.
        ASSERT_NE(Slot(0), nullptr);
        Stand()->OnPlayerMapAnswer(engine::JSONNode::Parse(R"({"current_ts":)" + std::to_string(now) +
                                                           R"(,"list":{"uid":")" + kStandOwner + R"(","unlocked":[]}})"));
        EXPECT_EQ(Slot(0) != nullptr, c.kept);
    }
}

// PlaceOrder must turn these down on the client itself by returning false, with nothing taken from
// the holdings.
TEST_F(MarketStandOnTheFarm, GoodsGoOnlyOnAFreeUsableSlotTheHoldingsCover) {
    Place(0, 2, 6);
    const struct {
        const char* name;
        // Slot 0 is taken by the lot above. Ids 0 to 3 are open, so 4 is the first locked one, and
        // 40 is more than the 23 wheat still held.
        int order_id, count, price;
    } refused[] = {
        {"a taken slot", 0, 1, 3},
        {"a locked slot", 4, 1, 3},
        {"outside the stand", -1, 1, 3},
        {"more than held", 1, 40, 80},
        {"no goods", 1, 0, 3},
        {"no price", 1, 1, 0},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Stand()->PlaceOrder(c.order_id, MainManager::Item("material_wheat", c.count), c.price, false));
    }
    // 25 less the 2 placed at the start: none of the refused attempts has taken any wheat.
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 23);
    EXPECT_EQ(MarketStandBehaviour::orders()->size(), 1u);
}

// The placing succeeds on the client and is refused by the server afterwards, so goods and slot
// both have to be put back.
TEST_F(MarketStandOnTheFarm, ARefusedPlacingReSynchronisesAndTheStandFollowsTheServer) {
    testserver::Behaviour refused;
    refused.refused = true;
    // Only the first placing is refused, so the script does not touch any later request.
    refused.times = 1;
    server.Script("Market/add_product", refused);
    const std::size_t before = server.RequestsTo("Sklad/get_sklad").size();
    // True means only that the client took the order; the server's refusal is not known yet.
    ASSERT_TRUE(Stand()->PlaceOrder(0, MainManager::Item("material_wheat", 4), 12, false));
    // The 4 wheat are gone at once, before any answer.
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 21);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Sklad/get_sklad").size() > before; }))
        << "the refusal re-synchronises the holdings";
    // The goods come back and the slot the server never took goes once its
    // grace has passed.
    // The clock moves only while nothing waits for an answer: a slow answer
    // must not outlast its request's time limit on a loaded machine.
    ASSERT_TRUE(StepUntil([&] {
        if (WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0) {
            PassSeconds(1);
        }
        // Both are asked for together, since the goods and the slot may come right at different
        // times: the goods with the holdings, the slot only with a later stand answer.
        return Slot(0) == nullptr && ProfileManager::ItemCount("material_wheat") == 25;
    }));
    // The server never took the lot, so its own count must be the full 25 as well.
    EXPECT_EQ(server.PlayerHoldings(kStandOwner).Count("material_wheat"), 25);
}

// Slots open one after another, so the upgrade names no slot: with four open it asks for slot 5,
// the model's id 4, and goods can then be placed there.
TEST_F(MarketStandOnTheFarm, TheFifthSlotUnlocksAfterFourAndItsPriceIsTheServers) {
    ASSERT_EQ(MarketStandBehaviour::slots(), 4);
    Stand()->MakeUpgrade();
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/unlock_slot").size() == 1; }));
    EXPECT_EQ(MarketRequests("Market/unlock_slot")[0].Param("slot_id"), "5");
    EXPECT_EQ(MarketStandBehaviour::slots(), 5);
    // A few frames for the answer, so the placing below is tried on a slot that stays open after
    // the server has replied.
    harness->Step(5);
    EXPECT_TRUE(Stand()->PlaceOrder(4, MainManager::Item("material_wheat", 1), 3, false));
}

// The owner withdraws goods that are already sold on the server. The withdrawal is refused, so the
// client must bring the slot back as sold, leave the wheat gone and credit the price once.
TEST_F(MarketStandOnTheFarm, AWithdrawalTheBuyerBeatBringsTheSoldSlotBackCollectedOnce) {
    Place(1, 4, 12);
    const int coins = ProfileManager::ItemCount("coins");
    // The buyer's purchase reaches the server before the owner's withdrawal,
    // which the server then refuses.
    ASSERT_TRUE(Accepted(Buy(2)));
    // No frame is stepped between the purchase and the withdrawal. With one in between, the client
    // could learn of the sale first and the two would no longer cross.
    ASSERT_NE(Slot(1), nullptr);
    ASSERT_FALSE(Slot(1)->isSoldOut()) << "the sale is not seen yet";
    const std::size_t syncs = server.RequestsTo("Sklad/get_sklad").size();
    Stand()->RemoveOrder(1);
    // The slot empties at once, ahead of the server's answer. This also makes the wait below
    // meaningful, as a slot seen there must have come back.
    EXPECT_EQ(Slot(1), nullptr);
    ASSERT_TRUE(StepUntil([] { return Slot(1) != nullptr && Slot(1)->isSoldOut(); }))
        << "the server's stand comes back with the slot sold";
    EXPECT_EQ(Slot(1)->buyer->uid(), kBuyer);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Sklad/get_sklad").size() > syncs; }));
    // 25 less the 4 sold. A withdrawal wrongly let through would end at 25 again.
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("material_wheat") == 21; }))
        << "the goods stay sold";
    // The re-synchronisation's answers all in before the coins are collected:
    // a late one would set the wallet back to what it held.
    for (int i = 0; i < 20; ++i) {
        harness->Step(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    harness->Step(5);

    // A poll answered meanwhile may show the stand a moment without the slot
    // (the next answer brings it back): the player taps the sold slot once seen.
    ASSERT_TRUE(StepUntil([] { return Stand() != nullptr && Slot(1) != nullptr && Slot(1)->isSoldOut(); }));
    EXPECT_EQ(Stand()->GatherOrder(1), 12);
    EXPECT_EQ(Stand()->GatherOrder(1), 0);
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/collect_money").size() == 1; }));
    // The server's own count is checked first, since the client's coins are credited without
    // waiting for it.
    ASSERT_TRUE(StepUntil([&] { return server.PlayerHoldings(kStandOwner).Count("coins") == coins + 12; }))
        << "the server credits the sale once";
    harness->Step(10);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 12);
    // Later answers keep the slot away: the server has it collected.
    PassSeconds(11);
    // After the clock has passed another poll interval, a list that still held the sold slot would
    // have shown it again.
    harness->Step(10);
    EXPECT_EQ(Slot(1), nullptr);
}

// The first collection is refused and has to be undone in full, slot and coins both. The second
// one is accepted and is the only one that may count.
TEST_F(MarketStandOnTheFarm, ARefusedCollectionShowsTheSlotAgainOnTheNextAnswer) {
    Place(0, 2, 6);
    ASSERT_TRUE(Accepted(Buy(1)));
    ASSERT_TRUE(StepUntil([] { return Slot(0) != nullptr && Slot(0)->isSoldOut(); }));
    testserver::Behaviour refused;
    refused.refused = true;
    refused.times = 1;
    server.Script("Market/collect_money", refused);
    // Noted before the first collection, so it is both the amount to fall back to and the base for
    // the final 6.
    const int coins = ProfileManager::ItemCount("coins");
    // The full price is returned although the server is going to refuse, because the refusal only
    // comes with the answer.
    EXPECT_EQ(Stand()->GatherOrder(0), 6);
    ASSERT_TRUE(StepUntil([] { return Slot(0) != nullptr && Slot(0)->isSoldOut(); }))
        << "the refusal reloads the stand and the sold slot is back";
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("coins") == coins; })) << "the coins go back";
    // Lets the answers that follow the refusal come in before collecting again; one arriving later
    // could overwrite the coins just credited.
    for (int i = 0; i < 20; ++i) {
        harness->Step(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(Stand(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Slot(0) != nullptr && Slot(0)->isSoldOut(); }));
    EXPECT_EQ(Stand()->GatherOrder(0), 6);
    // Two requests, as the refused one is on record too.
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/collect_money").size() == 2; }));
    // The request is on record as it arrives, before its handler credits it.
    EXPECT_TRUE(StepUntil([&] { return server.PlayerHoldings(kStandOwner).Count("coins") == coins + 6; }))
        << "the server credits the second collection";
    harness->Step(10);
    // Only one price of 6 stays with the player, although GatherOrder has returned it twice.
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 6);
}

// The opposite outcome of an upgrade: the count goes from 4 to 5 at once and back to 4 when the
// refusal arrives.
TEST_F(MarketStandOnTheFarm, ARefusedUnlockLocksTheSlotAgain) {
    testserver::Behaviour refused;
    refused.refused = true;
    refused.times = 1;
    server.Script("Market/unlock_slot", refused);
    ASSERT_EQ(MarketStandBehaviour::slots(), 4);
    Stand()->MakeUpgrade();
    EXPECT_EQ(MarketStandBehaviour::slots(), 5) << "shown open at once";
    ASSERT_TRUE(StepUntil([] { return MarketStandBehaviour::slots() == 4; }));
    // Further frames make sure that no later answer opens the slot again.
    harness->Step(10);
    EXPECT_EQ(MarketStandBehaviour::slots(), 4);
    // The count alone could be right while the slot still took goods, so a placing on id 4 is
    // tried as well.
    EXPECT_FALSE(Stand()->PlaceOrder(4, MainManager::Item("material_wheat", 1), 3, false));
}

// Only one owner is watched for a window at a time, so going from 42 to 43 ends the first watch
// before the second begins. After a lost connection the current watch alone has to be sent again.
TEST_F(MarketStandOnTheFarm, AWindowsWatchIsSentAgainWhenTheSocketReconnects) {
    MarketStandBehaviour::ConnectSocketWindowUID("42");
    MarketStandBehaviour::ConnectSocketWindowUID(kStandOwner);  // the own stand is never watched
    MarketStandBehaviour::ConnectSocketWindowUID("43");
    ASSERT_TRUE(StepUntil([&] { return WatchTexts().size() >= 3; }));
    // The whole sequence is compared, so any text about the own uid, or a wrong order, would fail.
    EXPECT_EQ(WatchTexts(), (std::vector<std::string>{"market_spy=42", "market_unspy=42", "market_spy=43"}));

    server.DropSocketClients();
    ASSERT_TRUE(StepUntil([&] {
        // The clock has to move for the reconnection to come due.
        PassSeconds(1);
        return WatchTexts().size() >= 4;
    }));
    // The fourth text repeats the watch of 43. The watch of 42, ended before the connection
    // dropped, is not taken up again.
    EXPECT_EQ(WatchTexts().back(), "market_spy=43");
    MarketStandBehaviour::DisconnectSocketWindowUID("43");
    ASSERT_TRUE(StepUntil([&] { return WatchTexts().size() >= 5; }));
    EXPECT_EQ(WatchTexts().back(), "market_unspy=43");
}

}  // namespace

namespace {

using testsupport::kBuyer;
using testsupport::kStandOwner;

// The stand's side of a visit: the map's placement ends with the stand's
// reset, which reads whose farm is shown.
class MarketStandOnAVisit : public testsupport::MarketStandFixture {
protected:
    MarketStandOnAVisit() : MarketStandFixture("market_stand_visit") {}

    // Puts the player on another farm without loading a map. Both fields are set before the reset,
    // because the reset reads them to decide whose stand to load and watch. Visiting::None with an
    // empty uid means home.
    void ShowFarmOf(MainManager::Visiting mode, const std::string& uid) {
        MainManager* main = MainManager::Singleton();
        main->visiting = mode;
        main->visiting_uid = uid;
        Stand()->ResetMapObjectState();
    }
    // Counts the list requests that name this owner, so loads of the own stand and of visited ones
    // can be told apart.
    std::size_t ListsFor(const std::string& owner) const {
        std::size_t n = 0;
        for (const auto& request : MarketRequests("Market/get_list")) {
            n += request.Param("owner") == owner ? 1 : 0;
        }
        return n;
    }
};

// A visited stand is kept current in another way than the own one: it is loaded once, after which
// only live texts change it, and it is watched for as long as the farm is shown.
TEST_F(MarketStandOnAVisit, AVisitedStandLoadsOnceThenFollowsItsLiveTextsAndHomeStopsWatchingIt) {
    // The goods are placed in the other player's name before the visit starts, so the single load
    // finds both lots: 2 and 1 of the 5 wheat.
    server.SetPlayerItem("42", "material_wheat", 5);
    ASSERT_TRUE(Accepted(As("42", "url_path=Market/add_product&slot_id=1&product_sname=material_wheat&product_count=2&total_cost=4")));
    ASSERT_TRUE(Accepted(As("42", "url_path=Market/add_product&slot_id=2&product_sname=material_wheat&product_count=1&total_cost=2")));

    ShowFarmOf(MainManager::Visiting::Friend, "42");
    ASSERT_TRUE(StepUntil([] { return !MarketStandBehaviour::needUpdateOrdersAtNeighborMap(); }));
    EXPECT_EQ(MarketStandBehaviour::lastNeighborMapUID(), "42");
    ASSERT_EQ(MarketStandBehaviour::ordersAtNeighborMap()->size(), 2u);
    EXPECT_TRUE(Stand()->look().fruits);
    // Long enough for a poll of the own stand to come due; on a visit none may be sent.
    PassSeconds(11);
    harness->Step(5);
    EXPECT_EQ(ListsFor("42"), 1u) << "a visited stand is loaded once";
    ASSERT_TRUE(StepUntil([&] { return !WatchTexts().empty(); }));
    EXPECT_EQ(WatchTexts().back(), "market_spy=42");

    // The owner takes slot 1 back and someone buys slot 2: the stand-in tells the watcher.
    ASSERT_TRUE(Accepted(As("42", "url_path=Market/cancel_product&slot_id=1")));
    ASSERT_TRUE(Accepted(As(kBuyer, "url_path=Market/purchase&owner_uid=42&slot_id=2")));
    ASSERT_TRUE(StepUntil([] {
        // Ids are one less than the slots named in the requests: the cancelled slot 1 is id 0 and
        // must be gone, the bought slot 2 is id 1 and must stay as sold. Each count() is tested
        // before at(), which throws on a missing id.
        const auto& visited = *MarketStandBehaviour::ordersAtNeighborMap();
        return visited.count(0) == 0 && visited.count(1) == 1 && visited.at(1).isSoldOut();
    }));
    EXPECT_TRUE(MarketStandBehaviour::orders()->empty()) << "the own stand is untouched";

    ShowFarmOf(MainManager::Visiting::None, "");
    ASSERT_TRUE(StepUntil([&] { return WatchTexts().back() == "market_unspy=42"; }));
    // More frames, so that a watch of the own stand sent after going home would show up as the
    // last text.
    harness->Step(5);
    EXPECT_EQ(WatchTexts().back(), "market_unspy=42") << "no watch of the own stand";
    EXPECT_TRUE(MarketStandBehaviour::lastMapUIDSocket().empty());
}

// A stand asked for on one farm and answered after the player moved on to
// another puts nothing on the stand shown; that farm's own stand loads.
TEST_F(MarketStandOnAVisit, AStandAnsweredAfterThePlayerMovedOnIsDropped) {
    server.SetPlayerItem("42", "material_wheat", 5);
    ASSERT_TRUE(Accepted(As("42", "url_path=Market/add_product&slot_id=1&product_sname=material_wheat&product_count=2&total_cost=4")));
    // The own stand loaded and nothing on it for sale: the next list asked for is 42's.
    ASSERT_TRUE(StepUntil([] { return !MarketStandBehaviour::needUpdateOrdersAtPlayerMap(); }));
    harness->Step(5);
    const std::size_t before = MarketRequests("Market/get_list").size();
    // Only the next list request is held, which the wait above has reserved for 42's stand; the
    // one for the second farm is answered normally.
    server.Script("Market/get_list", testserver::Behaviour{.times = 1, .hold = true});
    ShowFarmOf(MainManager::Visiting::Friend, "42");
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Market/get_list", 1, 0); }));
    ASSERT_EQ(MarketRequests("Market/get_list").size(), before + 1);
    // Proves that the held answer is the one for 42. If another list were held, the rest of the
    // test would show nothing.
    ASSERT_EQ(MarketRequests("Market/get_list").back().Param("owner"), "42");

    // The player moves on while the first answer is still held.
    ShowFarmOf(MainManager::Visiting::Friend, kBuyer);
    ASSERT_TRUE(StepUntil([&] { return ListsFor(kBuyer) == 1u; }));
    // The second farm's stand must have finished loading before the old answer is released, so
    // that answer really comes last and would overwrite it if it were taken.
    ASSERT_TRUE(StepUntil([] { return !MarketStandBehaviour::needUpdateOrdersAtNeighborMap(); }));
    server.Release("Market/get_list");
    // The late answer has to reach the client before the checks, otherwise an empty stand would
    // prove nothing.
    testsupport::SettleTransfers(*harness);
    harness->Step(3);
    EXPECT_EQ(MarketStandBehaviour::lastNeighborMapUID(), kBuyer);
    ASSERT_TRUE(MarketStandBehaviour::ordersAtNeighborMap().has_value());
    EXPECT_TRUE(MarketStandBehaviour::ordersAtNeighborMap()->empty()) << "none of 42's goods";
    EXPECT_FALSE(Stand()->look().fruits);
}

TEST_F(MarketStandOnAVisit, TheVirtualNeighboursStandIsAskedUnderTheOwnUidAndNeverWatched) {
    // The own stand may have been asked for under this uid before, so the visit is measured as one
    // request more.
    const std::size_t own = ListsFor(kStandOwner);
    ShowFarmOf(MainManager::Visiting::Friend, "Vov");
    ASSERT_TRUE(StepUntil([] { return !MarketStandBehaviour::needUpdateOrdersAtNeighborMap(); }));
    EXPECT_EQ(ListsFor(kStandOwner), own + 1);
    // The virtual neighbour's name must never be sent as an owner.
    EXPECT_EQ(ListsFor("Vov"), 0u);
    EXPECT_EQ(MarketStandBehaviour::ordersAtNeighborMap()->size(), 2u) << "the world's two slots";
    // Time for a watch text to go out if one were sent; the list must still be empty after it.
    harness->Step(5);
    EXPECT_TRUE(WatchTexts().empty());
}

}  // namespace
