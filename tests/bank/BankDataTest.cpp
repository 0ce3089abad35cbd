// The bank's data as read from the player data's "Bank": pack slots, the
// targets' visibility, the timed offers, the closest ruby pack, the product
// table and its prices from the device store, and purchases confirmed once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/data/StoredSettings.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/BankManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/core/ClientReset.h"
#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"

namespace bank_data_test {

// The text is pasted in unquoted as the value of "Bank", so it must be a complete JSON value of
// its own. The profile beside it holds the start time that the timed offers look up under their
// full template name.
engine::JSONNode Root(const std::string& bank) {
    return engine::JSONNode::Parse(R"({"profile": {"PromoTimer": {"promo_timer_1_spring": 1700000000}}, "Bank": )" +
                                   bank + "}");
}

// The entries are uneven on purpose of the tests: ids out of order or out of range, a numeric
// name, items without an id, a pack missing from its show list. Counts, ids and times here are
// repeated as literals in the expectations below, so a change to one entry usually has to be made
// there too.
const char* const kBank = R"({
  "Promo_gold": [{"id": 2, "name": "ruby", "count": 500}, {"id": 1, "name": "ruby", "count": 50},
                 {"id": 0, "name": "ruby", "count": 7}, {"id": 9, "name": "ruby", "count": 8}],
  "Promo_silver": [{"id": 1, "name": "coins", "count": 1000}, {"id": 2, "name": 5, "count": 9}],
  "SelectedOffers": {"show": ["o1", "o3", ""], "items": [
      {"id": "o1", "name": "First", "items": [{"name": "ruby", "count": 10}]},
      {"id": "o2", "name": "Hidden", "items": []},
      {"name": "no id"},
      {"id": "o3", "name": "Third", "discount": "10%", "items": [{"name": "coins", "count": 5}]}]},
  "SelectedPacks": {"show": ["p1"], "items": [
      {"id": "p2", "name": "Not shown", "limited": true, "items": [{"name": "material_axe", "count": 1}]},
      {"id": "p1", "name": "Shown", "limited": true, "left": 2, "more_packs_in": 1700001000,
       "items": [{"name": "material_axe", "count": 3}]}]},
  "xOffer": [{"id": "x1"}, {"id": ""}, {"no": 1}],
  "xxx": [{"id": "x1", "offer_template": "promo_timer_1_spring", "timer": 3600, "bonus": [{"name": "ruby", "value": 5}]},
          {"id": "x2", "offer_template": "promo_timer_2", "timer": 1},
          {"id": "x3", "offer_template": "single", "timer": 90}]
})";

// The products the delivery queue holds, the one on show first.
std::vector<std::string> Queued() {
    std::vector<std::string> ids;
    // The record on show is read apart from the list, and the loop skips it by identity. Without
    // that check a record that is both on show and in the list would be counted twice, and the
    // tests that expect one record per purchase would fail.
    if (const DelayedPaymentManager::Record& shown = DelayedPaymentManager::currentData()) {
        ids.push_back(shown->offerId);
    }
    for (const DelayedPaymentManager::Record& record : DelayedPaymentManager::dataList()) {
        if (record && record != DelayedPaymentManager::currentData()) {
            ids.push_back(record->offerId);
        }
    }
    return ids;
}

// BankManager, the delivery queue and the installed store are static state that outlives a test,
// so the fixture resets them on both sides. The reset comes before the new store is installed.
// Binding the main thread here lets Drain run the posted work on the test's own thread, which is
// where the store's answers take effect.
class BankData : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        engine::MainThread::BindToCurrentThread();
        store = std::make_shared<engine::ScriptedStore>();
        // The fields are product id, title, price, price text and currency. One product has a
        // currency different from the others, so a test can tell which product the stored currency
        // was taken from.
        store->products = {{"ruby_50", "Handful", 0.99, "$0.99", "USD"},
                           {"promo_ruby_1", "Promo", 2.99, "$2.99", "EUR"},
                           {"o1", "Offer one", 4.99, "$4.99", "USD"}};
        engine::Store::Install(store);
    }
    void TearDown() override {
        engine::Store::ResetStaticParams();
        ClientReset::ResetAll();
    }
    // Purchase and Initialize only start work as far as these tests are concerned: check their
    // results after a Drain, not straight after the call.
    void Drain() { engine::MainThread::Drain(); }

    // The bank read from the world's section, and the purchases' ends as
    // they are reported.
    void InitializeAndWatch() {
        // The catalogue's answer is drained before the subscription is made, so finished starts
        // with the purchases of the test itself. Calling this twice in a test would initialise the
        // bank again and replace the watch.
        BankManager::Initialize(Root(kBank));
        Drain();
        NotInClient::ResetStaticParams();
        watch = BankManager::PurchaseFinished.Subscribe(
            [this](const std::string& id, bool ok) { finished.emplace_back(id, ok); });
    }

    std::shared_ptr<engine::ScriptedStore> store;
    std::vector<std::pair<std::string, bool>> finished;
    // Declared after finished, so it is destroyed before the vector its callback writes to. It is
    // a member because the subscription has to outlast InitializeAndWatch.
    engine::Subscription watch;
};

// An entry's id gives its slot, counted from 1: id 2 goes to slot 1 and id 1 to slot 0. The number
// of slots is the number of elements, here four, so ids 0 and 9 have no slot. The store id joins
// name and count, as "ruby" and 500 give "ruby_500".
TEST_F(BankData, PackSlotsFollowTheirIdsAndSkipIdsOutOfRange) {
    BankManager::Initialize(Root(kBank));
    const auto& rubies = BankManager::rubiesStoreIds();
    ASSERT_EQ(rubies.size(), 4u);
    // The "-" stands in for an empty slot, so a missing pack shows up as a failed comparison
    // instead of a read of an empty optional.
    EXPECT_EQ(rubies[0].value_or("-"), "ruby_50") << "id 1 fills slot 0 whatever the order";
    EXPECT_EQ(rubies[1].value_or("-"), "ruby_500");
    EXPECT_FALSE(rubies[2]) << "nothing names slot 3: ids 0 and 9 are skipped";
    EXPECT_FALSE(rubies[3]);
    // The counts run parallel to the store ids: an empty slot has count 0, so the same index can
    // be used in both lists.
    EXPECT_EQ(BankManager::rubyCounts(), (std::vector<int>{50, 500, 0, 0}));
    const auto& coins = BankManager::coinsStoreIds();
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0].value_or("-"), "coins_1000");
    EXPECT_FALSE(coins[1]) << "a name that is no text leaves the slot empty";
    const auto ruby = BankManager::GetBaseOfferData("ruby_500");
    ASSERT_TRUE(ruby);
    EXPECT_EQ(ruby->offerType, BankManager::BankOfferType::Ruby);
    ASSERT_EQ(ruby->items.size(), 1u);
    EXPECT_EQ(ruby->items[0].name_id, "ruby");
    EXPECT_EQ(ruby->items[0].amount(), 500);
    EXPECT_EQ(BankManager::GetBaseOfferData("coins_1000")->offerType, BankManager::BankOfferType::Coins);
    EXPECT_FALSE(BankManager::GetBaseOfferData(""));
    EXPECT_FALSE(BankManager::GetBaseOfferData("nope"));
    // A slotted entry without a usable name still writes its table entry,
    // one that no tile asks for since its slot stays empty.
    const auto unnamed = BankManager::GetBaseOfferData("5_9");
    // The key comes from the silver entry whose name is the number 5 and whose count is 9. Its
    // slot stays empty, yet the number is still written out as text for the table's key.
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->offerType, BankManager::BankOfferType::Coins);
    EXPECT_FALSE(BankManager::GetBaseOfferData("ruby_7")) << "a skipped slot writes nothing";
}

// An item needs both an id and a place in "show" to become a target. "o2" has an id but is not
// listed, the item without an id cannot be listed, and the empty string in "show" adds nothing,
// which leaves "o1" and "o3".
TEST_F(BankData, TargetsAreShownByTheirShowListInTheirOwnOrder) {
    BankManager::Initialize(Root(kBank));
    const std::vector<BankManager::Target> offers = BankManager::targetOffersVisible();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].storeId, "o1");
    EXPECT_EQ(offers[1].storeId, "o3");
    EXPECT_EQ(offers[1].discount, "10%");
    EXPECT_FALSE(offers[0].isPack);
    const std::vector<BankManager::Target> packs = BankManager::targetPacksVisible();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].storeId, "p1");
    EXPECT_TRUE(packs[0].isPack);
    EXPECT_TRUE(packs[0].limited);
    EXPECT_EQ(packs[0].left, 2);
    // The pack's "more_packs_in" is kept as ts, an absolute time in the same form as in the data,
    // not a remaining duration.
    EXPECT_DOUBLE_EQ(packs[0].ts, 1700001000.0);
    const auto hidden = BankManager::GetBaseOfferData("p2");
    ASSERT_TRUE(hidden) << "a pack not shown still has its product";
    EXPECT_EQ(hidden->offerType, BankManager::BankOfferType::PromoConsumables);
    // The product table is filled apart from visibility. The type follows the section an entry
    // came from: "o2" has no items at all and is still PromoRuby, while an entry of the packs
    // section is PromoConsumables.
    EXPECT_EQ(BankManager::GetBaseOfferData("o2")->offerType, BankManager::BankOfferType::PromoRuby);
}

// "x1" is the one offer that is listed in "xOffer" and has a long enough timer, 3600. Its template
// "promo_timer_1_spring" sells the product "promo_timer", while the start time is found under the
// whole template name.
TEST_F(BankData, TimedOffersDropShortTimersAndTakeTheirStartFromThePromoTimer) {
    BankManager::Initialize(Root(kBank));
    std::vector<BankManager::OfferData> visible = BankManager::targetOffersWithTimerVisible();
    ASSERT_EQ(visible.size(), 1u) << "x2 runs 1 s and is dropped; x3 is not in xOffer";
    EXPECT_EQ(visible[0].storeId, "promo_timer") << "a template sells the product of its first two parts";
    EXPECT_DOUBLE_EQ(visible[0].lastStartTs, 0.0) << "until the timers are updated";
    // UpdateTimers takes the profile node itself, not the root that Initialize takes. The visible
    // list is then fetched again, because the vector read earlier is a separate copy and keeps its
    // old start time of 0.
    BankManager::UpdateTimers(Root(kBank)["profile"]);
    visible = BankManager::targetOffersWithTimerVisible();
    EXPECT_DOUBLE_EQ(visible[0].lastStartTs, 1700000000.0);
    // A template that cannot give two filled leading parts comes back unchanged: "single" has one
    // part, and the second part of "a__b" is empty.
    EXPECT_EQ(BankManager::OfferData::StoreIdOf("single"), "single");
    EXPECT_EQ(BankManager::OfferData::StoreIdOf("a__b"), "a__b");
}

// The second Initialize follows the first without a reset, so this checks replacement and not a
// clean start. The lists are rebuilt from the new root and end up empty, while products already in
// the table can still be looked up by id.
TEST_F(BankData, AMissingBankEmptiesEveryList) {
    BankManager::Initialize(Root(kBank));
    BankManager::Initialize(engine::JSONNode::Parse(R"({"profile": {}})"));
    EXPECT_TRUE(BankManager::rubiesStoreIds().empty());
    EXPECT_TRUE(BankManager::coinsStoreIds().empty());
    EXPECT_TRUE(BankManager::targetOffersVisible().empty());
    EXPECT_TRUE(BankManager::targetPacksVisible().empty());
    EXPECT_TRUE(BankManager::targetOffersWithTimerVisible().empty());
    EXPECT_TRUE(BankManager::GetBaseOfferData("o1")) << "the product table keeps its entries";
}

// A pack list that is no array gives as many empty slots as it has elements.
TEST_F(BankData, APackListThatIsNoArrayGivesEmptySlotsOfItsElementCount) {
    struct Case {
        const char* list;
        std::size_t slots;
    };
    // An object with two members gives two empty slots, even though one member is a well-formed
    // pack. A string has no elements and gives no slots. The last case is a real array, to show
    // that the same entry does fill its slot there.
    const Case cases[] = {{R"({"a": {"id": 1, "name": "ruby", "count": 50}, "b": 2})", 2},
                          {R"({})", 0},
                          {R"("ruby_50")", 0},
                          {R"([{"id": 1, "name": "ruby", "count": 50}])", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The same list is used for both sections, so in the array case the coin slot is filled
        // from an entry named "ruby". The section decides which list an entry joins, not its name.
        BankManager::Initialize(engine::JSONNode::Parse(std::string(R"({"Bank": {"Promo_gold": )") + c.list +
                                                        R"(, "Promo_silver": )" + c.list + "}}"));
        // The sizes are asserted, not just expected, because the loop below indexes both lists up
        // to c.slots.
        ASSERT_EQ(BankManager::rubiesStoreIds().size(), c.slots);
        ASSERT_EQ(BankManager::coinsStoreIds().size(), c.slots);
        EXPECT_EQ(BankManager::rubyCounts().size(), c.slots);
        const bool filled = c.list[0] == '[';
        for (std::size_t i = 0; i < c.slots; ++i) {
            EXPECT_EQ(BankManager::rubiesStoreIds()[i].has_value(), filled);
            EXPECT_EQ(BankManager::coinsStoreIds()[i].has_value(), filled);
        }
    }
}

struct ClosestCase {
    std::vector<int> counts;
    int amount;
    int index;
};

TEST_F(BankData, ClosestRubyPackKeepsTheFirstOnTies) {
    // 75 is 25 away from both 50 and 100, so the earlier index 0 wins; 76 is 26 from 50 and 24
    // from 100, so index 1 wins. An amount above the largest pack gives the last index. With no
    // packs the answer is still 0, so a caller must not take the index as proof that a pack
    // exists.
    const ClosestCase cases[] = {
        {{50, 100, 500}, 75, 0}, {{50, 100, 500}, 76, 1}, {{50, 100, 500}, 100000, 2}, {{}, 10, 0},
        {{50, 100, 500, 1000, 2500, 6500}, 1000, 3}, {{50, 100, 500, 1000, 2500, 6500}, 50, 0},
    };
    for (const ClosestCase& c : cases) {
        std::string gold = "[";
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            // Ids start at 1, hence i + 1: counts[0] must land in slot 0 for the expected index to
            // match the position in counts.
            gold += (i ? "," : "") + std::string(R"({"name": "ruby", "id": )") + std::to_string(i + 1) +
                    R"(, "count": )" + std::to_string(c.counts[i]) + "}";
        }
        gold += "]";
        BankManager::ResetStaticParams();
        BankManager::Initialize(Root(R"({"Promo_gold": )" + gold + "}"));
        EXPECT_EQ(BankManager::GetRubyCountClosestIndex(c.amount), c.index) << c.amount;
    }
}

TEST_F(BankData, TheCatalogueGivesPricesAndTheCurrency) {
    // The hold has to be set before Initialize, which is what sends the request. Otherwise the
    // first Drain could already bring the prices and the state before the answer could not be
    // checked.
    store->holdCatalogue = true;
    int announced = 0;
    const engine::Subscription watch = BankManager::OnPurchaseControllerInited.Subscribe([&] { ++announced; });
    BankManager::Initialize(Root(kBank));
    Drain();
    EXPECT_FALSE(BankManager::IsInitialized()) << "the store has not answered yet";
    EXPECT_EQ(BankManager::GetProductPriceString("ruby_50"), "");
    store->ReleaseCatalogue();
    Drain();
    EXPECT_TRUE(BankManager::IsInitialized());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(BankManager::GetProductPriceString("ruby_50"), "$0.99");
    EXPECT_EQ(BankManager::GetProductPriceString("ruby_500"), "") << "not in the catalogue";
    EXPECT_EQ(BankManager::GetProductPriceString(""), "");
    // The bank's own data calls this offer "First". The catalogue's title replaces it, so the
    // title read from an offer depends on whether the store has answered.
    const auto offer = BankManager::GetBaseOfferData("o1");
    EXPECT_EQ(offer->priceString, "$4.99");
    EXPECT_EQ(offer->title, "Offer one") << "the store's localised title";
    EXPECT_DOUBLE_EQ(offer->price, 4.99);
    EXPECT_EQ(engine::StoredSettings::GetString("user_currency_code"), "EUR") << "from promo_ruby_1";
    EXPECT_EQ(store->catalogueRequests, 1u);
}

TEST_F(BankData, OfflineStoreIsReadyAtOnceWithNothingPriced) {
    // This takes away the store that SetUp installed. The bank must still become ready, or
    // whatever waits for IsInitialized would wait forever on a device without a store.
    engine::Store::ResetStaticParams();
    BankManager::Initialize(Root(kBank));
    Drain();
    EXPECT_TRUE(BankManager::IsInitialized());
    EXPECT_EQ(BankManager::GetProductPriceString("ruby_50"), "");
}

// An empty catalogue is asked again when the bank opens, a bounded number
// of times a session; one that listed products is never asked again.
TEST_F(BankData, AnEmptyCatalogueIsAskedAgainABoundedNumberOfTimes) {
    struct Case {
        const char* name;
        bool empty;
        std::size_t asks;
    };
    // The count for the empty catalogue includes the request made by Initialize. The "priced" case
    // stays at that single request however often the bank is opened.
    const Case cases[] = {{"empty", true, BankManager::kCatalogueAsks}, {"priced", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of asks is kept per session, so the reset is needed for the second case to
        // start with its full allowance. It comes before the case's own store is installed.
        ClientReset::ResetAll();
        auto scripted = std::make_shared<engine::ScriptedStore>();
        if (!c.empty) {
            scripted->products = store->products;
        }
        engine::Store::Install(scripted);
        BankManager::Initialize(Root(kBank));
        Drain();
        ASSERT_TRUE(BankManager::IsInitialized());
        EXPECT_EQ(BankManager::PricesMissing(), c.empty);
        // Two more openings than the limit, so the loop goes past the bound and the expected count
        // shows that the further calls send nothing.
        for (int open = 0; open < BankManager::kCatalogueAsks + 2; ++open) {
            BankManager::AskCatalogueAgain();
            Drain();
        }
        EXPECT_EQ(scripted->catalogueRequests, c.asks);
    }
    // An ask that is still out is not doubled.
    ClientReset::ResetAll();
    store->holdCatalogue = true;
    store->catalogueRequests = 0;
    engine::Store::Install(store);
    BankManager::Initialize(Root(kBank));
    // This is called while the request from Initialize is still held by the store. PricesMissing
    // is true at this point, so missing prices alone must not be enough to send a second request.
    BankManager::AskCatalogueAgain();
    Drain();
    EXPECT_EQ(store->catalogueRequests, 1u);
    EXPECT_TRUE(BankManager::PricesMissing()) << "nothing priced until it comes";
    store->ReleaseCatalogue();
    Drain();
    EXPECT_FALSE(BankManager::PricesMissing());
}

// An element a test taps: counts its success calls.
class CountingElement : public IBankElement {
public:
    explicit CountingElement(std::string id) : id_(std::move(id)) {}
    // The tile was redrawn with another product (a tab switch).
    void SwitchTo(std::string id) { id_ = std::move(id); }
    std::string GetOfferId() override { return id_; }
    void OnPurchaseSuccess() override { ++successes; }
    bool IsVisible() override { return true; }
    int successes = 0;

private:
    std::string id_;
};

TEST_F(BankData, APurchaseIsCreditedOnceHoweverOftenTheStoreReportsIt) {
    InitializeAndWatch();
    CountingElement element("ruby_50");
    store->holdPurchases = true;
    ASSERT_TRUE(BankManager::Purchase(element));
    EXPECT_FALSE(BankManager::Purchase(element)) << "a second tap while the store works buys nothing more";
    ASSERT_EQ(store->purchases.size(), 1u);
    // The store reports the same purchase three times. The success call, the confirmed id, the
    // finished event and the delivery record must all stay at one, so the purchase id has to be
    // recognised on the repeats.
    store->ReleasePurchases(3);
    Drain();
    EXPECT_EQ(element.successes, 1);
    EXPECT_EQ(BankManager::confirmedPurchaseIds().size(), 1u);
    EXPECT_EQ(finished, (std::vector<std::pair<std::string, bool>>{{"ruby_50", true}}));
    EXPECT_EQ(Queued(), std::vector<std::string>{"ruby_50"}) << "one record for the delivery";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 50) << "held back until the delivery flies";
    EXPECT_FALSE(BankManager::IsPurchasing());
}

TEST_F(BankData, AFailedPurchaseDeliversNothingAndAGoneTileIsNotCalled) {
    InitializeAndWatch();
    CountingElement refused("ruby_50");
    store->outcomes.push_back(engine::StorePurchase::Result::Failed);
    // True from Purchase means that the request was started, not that anything was bought. The
    // failure arrives in the Drain, and nothing may have been queued or held back by then.
    ASSERT_TRUE(BankManager::Purchase(refused));
    Drain();
    EXPECT_EQ(refused.successes, 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 0);
    // This id is in neither the bank's data nor the store's products. The request still starts and
    // ends as a failed purchase with its own finished event.
    CountingElement unknown("not_sold");
    ASSERT_TRUE(BankManager::Purchase(unknown));
    Drain();
    EXPECT_EQ(unknown.successes, 0);
    EXPECT_TRUE(Queued().empty());
    // An empty id is refused at once and starts nothing, which is why the list of finished
    // purchases below has no entry for it.
    CountingElement empty("");
    EXPECT_FALSE(BankManager::Purchase(empty));
    {
        // The tile is destroyed at the end of this block, before the answer is drained. Code that
        // handles the answer must therefore not use a plain pointer to the element without knowing
        // that it is still alive; the delivery has to work without it.
        auto gone = std::make_unique<CountingElement>("ruby_50");
        ASSERT_TRUE(BankManager::Purchase(*gone));
    }
    Drain();
    EXPECT_EQ(Queued(), std::vector<std::string>{"ruby_50"}) << "bought, even with the tile gone";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 50);
    EXPECT_EQ(finished, (std::vector<std::pair<std::string, bool>>{
                            {"ruby_50", false}, {"not_sold", false}, {"ruby_50", true}}));
}

// A tile redrawn with another product while its purchase ran shows
// nothing arriving; the purchase is delivered all the same.
TEST_F(BankData, ATileThatSwitchedProductDuringItsPurchaseShowsNothingArriving) {
    struct Case {
        const char* name;
        const char* switchedTo;
        int successes;
    };
    // The tile's id is compared with the bought product when the answer comes. An equal id gets
    // the success call; another id or an empty one does not, though the purchase is confirmed in
    // all three cases.
    const Case cases[] = {{"stays on its product", "ruby_50", 1},
                          {"switched to another product", "promo_ruby_1", 0},
                          {"emptied", "", 0}};
    BankManager::Initialize(Root(kBank));
    Drain();
    NotInClient::ResetStaticParams();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Confirmed ids pile up over the cases, as nothing is reset between them, so the check is
        // for one more than before and not for a fixed number.
        const std::size_t confirmed = BankManager::confirmedPurchaseIds().size();
        CountingElement tile("ruby_50");
        store->holdPurchases = true;
        ASSERT_TRUE(BankManager::Purchase(tile));
        // The switch must fall between the tap and the release of the answer. Done before
        // Purchase, the tile would simply buy the other product.
        tile.SwitchTo(c.switchedTo);
        store->ReleasePurchases();
        Drain();
        EXPECT_EQ(tile.successes, c.successes);
        EXPECT_EQ(BankManager::confirmedPurchaseIds().size(), confirmed + 1) << "delivered all the same";
    }
}

// A store whose purchase answers never come.
struct LosingStore : engine::Store {
    std::vector<PurchaseRequest> purchases;
    // The catalogue is answered with an empty list before Initialize returns, so this store never
    // leaves the bank waiting for prices.
    void Initialize(CatalogueReady ready) override { ready({}); }
    void Purchase(const PurchaseRequest& request, PurchaseDone done) override {
        purchases.push_back(request);
        // The result is Failed, but with the "timeout" text and the last field set. The test below
        // expects the bank to keep such a purchase as unanswered, whereas a plain refusal is
        // closed. The done callback runs inside the call.
        done(engine::StorePurchase{request.productId, request.purchaseId, engine::StorePurchase::Result::Failed,
                                   "timeout", false, {}, true});
    }
};

// A purchase the store never answered is asked again under its own id,
// when the bank opens (no tile) or its product is tapped again; an answer
// that comes then credits it once.
TEST_F(BankData, AnUnansweredPurchaseIsAskedAgainUnderItsOwnId) {
    struct Case {
        const char* name;
        bool tapAgain;
    };
    const Case cases[] = {{"the bank opens again", false}, {"the product is tapped again", true}};
    BankManager::Initialize(Root(kBank));
    Drain();
    NotInClient::ResetStaticParams();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto losing = std::make_shared<LosingStore>();
        engine::Store::Install(losing);
        const std::size_t confirmed = BankManager::confirmedPurchaseIds().size();
        // The first case leaves its record in the queue, so the second compares with the size at
        // its start.
        const std::size_t queued = Queued().size();
        std::vector<std::pair<std::string, bool>> finished;
        const engine::Subscription watch = BankManager::PurchaseFinished.Subscribe(
            [&](const std::string& id, bool ok) { finished.emplace_back(id, ok); });
        CountingElement tile("ruby_50");
        ASSERT_TRUE(BankManager::Purchase(tile));
        Drain();
        ASSERT_EQ(losing->purchases.size(), 1u);
        // A purchase being checked does not count as running. Otherwise one lost answer would
        // block all buying for the session.
        EXPECT_FALSE(BankManager::IsPurchasing());
        EXPECT_TRUE(BankManager::IsBeingChecked("ruby_50"));
        EXPECT_EQ(BankManager::uncheckedCount(), 1u);
        EXPECT_EQ(Queued().size(), queued) << "nothing credited while unknown";
        // Unanswered again: still kept.
        BankManager::AskUnansweredAgain();
        Drain();
        ASSERT_EQ(losing->purchases.size(), 2u);
        // The repeat must carry the first request's purchase id. With a fresh id it would be a new
        // purchase, and an answer to each of the two could credit the player twice.
        EXPECT_EQ(losing->purchases[1].purchaseId, losing->purchases[0].purchaseId);
        EXPECT_EQ(BankManager::uncheckedCount(), 1u);
        // The store answers now.
        engine::Store::Install(store);
        // The scripted store is shared by both cases; clearing its list makes index 0 below the
        // request of this case.
        store->purchases.clear();
        if (c.tapAgain) {
            ASSERT_TRUE(BankManager::Purchase(tile));
        } else {
            BankManager::AskUnansweredAgain();
        }
        Drain();
        ASSERT_EQ(store->purchases.size(), 1u);
        EXPECT_EQ(store->purchases[0].purchaseId, losing->purchases[0].purchaseId) << "the same purchase id";
        EXPECT_FALSE(BankManager::IsBeingChecked("ruby_50"));
        EXPECT_EQ(BankManager::uncheckedCount(), 0u);
        EXPECT_EQ(BankManager::confirmedPurchaseIds().size(), confirmed + 1);
        EXPECT_EQ(Queued().size(), queued + 1) << "credited once";
        EXPECT_EQ(tile.successes, c.tapAgain ? 1 : 0) << "only a tapped tile shows its contents arriving";
        // Both unanswered asks were reported as false before the true one. A listener must
        // therefore not take false as the final word on a product.
        EXPECT_EQ(finished, (std::vector<std::pair<std::string, bool>>{
                                {"ruby_50", false}, {"ruby_50", false}, {"ruby_50", true}}));
        BankManager::AskUnansweredAgain();
        Drain();
        EXPECT_EQ(store->purchases.size(), 1u) << "nothing left to ask";
    }
}

// A limited pack bought in the session: fewer left at once, a sold-out
// pack takes the store answer's time of more packs; a rebuild of the kept
// section keeps that, a new section from the server replaces it.
TEST_F(BankData, ABoughtLimitedPackHasFewerLeftUntilTheServerSendsANewSection) {
    struct Case {
        const char* answer;
        int left;
        double ts;
    };
    // The pack starts with 2 left. Without an answer, one is taken off and 1 remains. A "left" in
    // the answer is used as it stands, so 1 gives 1 and not 0, and -3 is raised to 0. The time
    // changes only in the case that sends "more_packs_in".
    const Case cases[] = {{"", 1, 1700001000.0},
                          {R"({"left": 1})", 1, 1700001000.0},
                          {R"({"left": 0, "more_packs_in": 1700009999})", 0, 1700009999.0},
                          {R"({"left": -3})", 0, 1700001000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        BankManager::ResetStaticParams();
        BankManager::Initialize(Root(kBank));
        Drain();
        // The fixture's catalogue does not sell "p1", so it is added for the purchase to go
        // through. It is taken out again at the end of the case, which keeps the list from growing
        // with duplicates.
        store->products.push_back({"p1", "Pack", 1.99, "$1.99", "USD"});
        store->answers.push_back(c.answer);
        CountingElement tile("p1");
        ASSERT_TRUE(BankManager::Purchase(tile));
        Drain();
        ASSERT_EQ(tile.successes, 1);
        ASSERT_EQ(BankManager::targetPacksVisible().size(), 1u);
        EXPECT_EQ(BankManager::targetPacksVisible()[0].left, c.left);
        EXPECT_DOUBLE_EQ(BankManager::targetPacksVisible()[0].ts, c.ts);
        // Without an argument the targets are rebuilt from the section already kept, so the
        // purchase has to survive there or in a record beside it. The call below passes the bank
        // section itself, not the root around it, and its 2 replaces the reduced number.
        BankManager::UpdateTargets();
        EXPECT_EQ(BankManager::targetPacksVisible()[0].left, c.left) << "a rebuild keeps the purchase";
        BankManager::UpdateTargets(engine::JSONNode::Parse(kBank));
        EXPECT_EQ(BankManager::targetPacksVisible()[0].left, 2) << "the server's new section wins";
        store->products.pop_back();
        DelayedPaymentManager::ResetStaticParams();
    }
}

// Items the server keeps take the amounts the store's answer gives; the
// others are credited by the delivery and held back as ever.
TEST_F(BankData, ServerKeptItemsOfAPackTakeTheAnswersAmounts) {
    BankManager::Initialize(Root(kBank));
    Drain();
    BankManager::BaseOfferData pack;
    pack.offerId = "token_pack";
    pack.offerType = BankManager::BankOfferType::PromoConsumables;
    pack.items = {MainManager::Item("pet_token", 5), MainManager::Item("xp", 40), MainManager::Item("ruby", 10)};
    // The pack is put straight into the product table, with no section listing it. The store does
    // not list it either, so its Confirmed outcome has to be scripted before each purchase.
    BankManager::SetBaseOfferData(pack);
    ProfileManager::petTokens = 3;
    ProfileManager::SetXp(100);
    const int rubies = ProfileManager::rubies();
    store->outcomes.push_back(engine::StorePurchase::Result::Confirmed);
    // 8 and 140 are totals after the purchase, 3 + 5 and 100 + 40, and are set, not added; adding
    // them would give 11 tokens. The 999 rubies must be ignored, since rubies are credited from
    // the pack's own items.
    store->answers.push_back(R"({"holdings": {"pet_token": 8, "xp": 140, "ruby": 999}})");
    CountingElement tile("token_pack");
    ASSERT_TRUE(BankManager::Purchase(tile));
    Drain();
    EXPECT_EQ(ProfileManager::petTokens, 8) << "the server's amount";
    EXPECT_EQ(ProfileManager::xp(), 140);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 10) << "what the client keeps is credited by the delivery once";
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), 10);
    EXPECT_EQ(DelayedPaymentManager::BlockedCount("pet_token"), 0) << "server-kept amounts are never held";
    // An answer without amounts leaves server-kept items as they are.
    store->outcomes.push_back(engine::StorePurchase::Result::Confirmed);
    // The second purchase has no scripted amounts. The tokens stay at 8 and do not become 13,
    // while the rubies gain another 10, which makes 20 over both purchases.
    CountingElement again("token_pack");
    ASSERT_TRUE(BankManager::Purchase(again));
    Drain();
    EXPECT_EQ(ProfileManager::petTokens, 8);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 20);
}

// The island's held-back counts belong to whoever raised them: a bank
// purchase holds its items in the delivery queue only and leaves the
// island's counts as they were.
TEST_F(BankData, ABankPurchaseLeavesTheIslandsHeldBackCountsAlone) {
    BankManager::Initialize(Root(kBank));
    Drain();
    struct Case {
        int heldOnTheIsland;
    };
    // The purchase brings 50 rubies, and the counts held on the island lie at zero, below and
    // above that. Adding the 50 would show in all three cases, and taking it off would show at 30
    // and 80 even with a floor at zero.
    for (const Case c : {Case{0}, Case{30}, Case{80}}) {
        SCOPED_TRACE(c.heldOnTheIsland);
        // ChangeBlockedItem works by a difference, so the map is cleared first to make the result
        // equal to the case's number. The delivery queue is not cleared and grows by 50 per case,
        // hence the comparison with the count taken before the purchase.
        Adventures::AdventureUIManager::blockedItems.clear();
        Adventures::AdventureUIManager::ChangeBlockedItem("ruby", c.heldOnTheIsland);
        const int queued = DelayedPaymentManager::BlockedCount("ruby");
        CountingElement tile("ruby_50");
        ASSERT_TRUE(BankManager::Purchase(tile));
        Drain();
        ASSERT_EQ(tile.successes, 1);
        EXPECT_EQ(Adventures::AdventureUIManager::blockedItems["ruby"], c.heldOnTheIsland);
        EXPECT_EQ(DelayedPaymentManager::BlockedCount("ruby"), queued + 50);
    }
}

TEST_F(BankData, TheRecordOfABoughtProductCopiesItsProduct) {
    BankManager::Initialize(Root(kBank));
    Drain();
    BankManager::SavedPaymentOrderData record;
    record.offerId = "p1";
    // The product is looked up by offerId, so the id must be set before this call. Title and items
    // are copied from the table into the record.
    record.InitOfferData();
    EXPECT_EQ(record.title, "Shown");
    ASSERT_EQ(record.items.size(), 1u);
    EXPECT_EQ(record.items[0].name_id, "material_axe");
    BankManager::SavedPaymentOrderData unknown;
    unknown.offerId = "zzz";
    // With an id the table does not know, the call leaves the record's fields as they were. A
    // record that already carries its own title does not lose it when its product is gone from the
    // bank.
    unknown.title = "kept";
    unknown.InitOfferData();
    EXPECT_EQ(unknown.title, "kept");
}

}  // namespace bank_data_test
