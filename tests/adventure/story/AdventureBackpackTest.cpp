// The island's backpack, on the island the client opens from the stand-in's
// default world: the router's nine rows and their refusals, lists taken all
// or nothing, the catalogue the world's metas define, the display order and
// locks, and the backpack as the save carries it to the stand-in and the
// next trip restores it, a restore crediting nothing but backpack items.
#include "src/adventure/story/AdventureInventory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace backpacktest {

using Adventures::AdventureInventory;
using Adventures::AdventureObjectItem;
using Adventures::AdventureSaveManager;
using engine::JSONNode;

// NotInClient::Count looks up calls by these exact names. The tests compare the count before and
// after a step, so calls made earlier, for instance while the island starts up, do not matter.
constexpr const char* kHudTold = "Adventures::UIComponents::AdventureHUD::OnValuesChanged";
constexpr const char* kBombTutorial = "Adventures::AdventureTutorialManager::TryTrigger";
constexpr const char* kBank = "Adventures::UIComponents::AdventureUIBank::Set";
// The competition's point item on the island the tests turn into a competition one.
constexpr const char* kPointItem = "adv_star";
// This item lives in the farm's StoragesManager, not in the backpack, so it shows whether a change
// or a list reaches past the island's own items.
constexpr const char* kFarmItem = "material_nail";

// The amount of an entry of the current backpack; -1 when it has none.
int Entry(const std::string& id) {
    // The dictionary is asked for anew on each call because the current backpack changes with the
    // place: the island's own one on an island, the fallback itemsDict on the farm. An entry of 0
    // and no entry differ here, 0 against -1, and several tests rely on that.
    const auto& backpack = AdventureInventory::GetActualDict();
    const auto held = backpack.find(id);
    return held != backpack.end() ? held->second.amount() : -1;
}

// An entry of exactly that amount (and cap); none for a negative amount.
void Hold(const std::string& id, int amount, int cap = 0) {
    // The old entry goes first so that neither its amount nor its cap survives into the new one.
    // With a negative amount only the erase happens, which is how a case sets up an id that was
    // never held.
    AdventureInventory::GetActualDict().erase(id);
    if (amount >= 0) AdventureInventory::CreateItem(id, amount, cap);
}

void HoldInStorage(const std::string& id, int amount) {
    // Only the difference is moved. With 5 held and 1 wanted the change is -4, so 4 are removed;
    // with the wanted amount already there, neither call is made. It works on the storage
    // directly, not through the backpack's router that the tests are checking.
    const int change = amount - StoragesManager::ItemCount(id);
    if (change > 0) StoragesManager::AddItem(id, change);
    if (change < 0) StoragesManager::RemoveItem(id, -change);
}

// What the save's bookkeeping recorded for the next save.
enum class Book { Resources, Spent, FarmItems };
// A key with no record reads as 0, so a test can take the value before the first booking and
// compare the difference afterwards.
int Booked(Book book, const std::string& key) {
    const std::map<std::string, int>& table = book == Book::Resources ? AdventureSaveManager::mainResourceUpdateDict()
                                              : book == Book::Spent   ? AdventureSaveManager::spendResourceDict()
                                                                      : AdventureSaveManager::mainInventoryUpdateDict();
    const auto found = table.find(key);
    return found != table.end() ? found->second : 0;
}

// Tests start on the farm and call OnTheIsland themselves, because some must first change the kept
// progress or the island's info, and one never leaves the farm.
class AdventureBackpack : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureBackpack() : AdventureOnTheFarm("adventure-backpack") {}

    static constexpr const char* kIsland = "campaign_1";

    // An ASSERT inside a helper returns only from that helper. Each caller therefore checks
    // HasFatalFailure right after the call, or the test would go on without an island.
    void OnTheIsland() {
        TravelUntilStartedUp(kIsland);
        ASSERT_FALSE(HasFatalFailure());
        Settle();
    }

    // Back on the farm and out again: the island as the stand-in's kept progress builds it.
    void NextTrip() {
        // The trip home has to come first: only a new arrival makes the island load its kept
        // progress again. Without it the entries still in memory would be read back and would
        // prove nothing about the restore.
        SailHomeToTheFarm();
        ASSERT_FALSE(HasFatalFailure());
        OnTheIsland();
    }

    // The running island becomes a competition island with a running event
    // whose points are kPointItem.
    static void MakeCompetitionIsland() {
        // The island must already be known here, since its existing info is changed in place.
        // Nothing turns it back, so a test calls this only after its checks on the campaign
        // island.
        const auto info = Adventures::AdventureMainManager::FindInfo(kIsland);
        ASSERT_NE(info, nullptr);
        auto event = std::make_shared<Adventures::AdventureCompetitionEventManager::EventData>();
        event->eid = "1";
        event->isActive = true;
        // The end lies well ahead of the present time, so the event is still running however far
        // the test steps the clock.
        event->endTime = TimeManager::time() + 3600.0;
        event->pointSnameToCollect = kPointItem;
        info->adventureType = Adventures::AdventureType::Competition;
        // The island's info and the manager's currentEvent point to the same event object, so both
        // give the same point item. currentEvent is static, which is why the tests that call this
        // set it back to null at their end.
        info->eventData = event;
        Adventures::AdventureCompetitionEventManager::currentEvent = event;
    }

    // A competition island's saves go to their own route.
    std::size_t Saves() const {
        // The two routes are added up, so a test can wait for a save without knowing which kind of
        // island it is on at that moment.
        return server.CountOfRequestsTo("Adventures/save") + server.CountOfRequestsTo("AdventuresCompetitions/save");
    }
};

// --- the router ------------------------------------------------------------------------------------------

TEST_F(AdventureBackpack, EachOfTheNineRowsChangesItsOwnPlaceAndRefusesWhatWouldGoBelowZero) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    MakeCompetitionIsland();
    ASSERT_FALSE(HasFatalFailure());
    AdventureInventory* scene = AdventureInventory::Singleton();
    ASSERT_NE(scene, nullptr) << "the island's scene has its backpack";
    int notices = 0;
    auto watch = scene->onInventoryChanged.Subscribe([&] { ++notices; });

    // The amount is the change expected in that table during the one case, not the total standing
    // there.
    struct Booking {
        Book book;
        const char* key;
        int amount;
    };
    // Each case sets a balance, asks for one change and states all that may follow from it. The
    // function pointers take only lambdas without captures, so the ids they use are constants or
    // literals.
    struct Case {
        const char* row;
        const char* id;
        void (*hold)(int);  // the balance before the change; null: as it is
        int held;
        int amount;
        bool accepted;
        int (*balance)();  // where the item lives; null: read through its booking
        int after;
        std::vector<Booking> booked;
        const char* told;  // the neighbour told of it, if any
        bool storage;      // a backpack or farm storage: notified, and a save asked
    };
    // These read each balance where it lives, not through the inventory, so a change booked to the
    // wrong place shows up. Experience and competition points have no reader here and are checked
    // by their booking alone.
    const auto energy = [] { return ProfileManager::AdventureEnergy(); };
    const auto bombs = [] { return ProfileManager::BombsAmount(); };
    const auto coins = [] { return ProfileManager::coins(); };
    const auto rubies = [] { return ProfileManager::rubies(); };
    const auto tokens = [] { return Adventures::AdventureCompetitionEventManager::tokensCount.Get(); };
    const auto farm = [] { return StoragesManager::ItemCount(kFarmItem); };
    const auto rope = [] { return Entry("adv_rope"); };
    const auto shell = [] { return Entry("adv_shell"); };
    const auto pearl = [] { return Entry("adv_pearl"); };
    // The order matters where hold is null. The bombs go from 1 to 0 with -1, then to 1 with +1,
    // which triggers the tutorial, and stay at 1 with a change of 0, which does not. For rubies, 5
    // with -2 leaves 3 and books -2 as a resource and 2 as spent, while +10 books only the
    // resource and tells no HUD.
    const Case cases[] = {
        {"1 energy", "energy", [](int v) { ProfileManager::SetAdventureEnergy(v); }, 3, -5, false, energy, 3, {}, nullptr,
         false},
        {"1 energy", "energy", [](int v) { ProfileManager::SetAdventureEnergy(v); }, 3, -3, true, energy, 0,
         {{Book::Spent, "energy", 3}}, nullptr, false},
        {"2 bombs", "bomb", [](int v) { ProfileManager::SetBombsAmount(v); }, 1, -2, false, bombs, 1, {}, nullptr, false},
        {"2 bombs", "bomb", [](int v) { ProfileManager::SetBombsAmount(v); }, 1, -1, true, bombs, 0,
         {{Book::Spent, "bomb", 1}}, nullptr, false},
        {"2 bombs", "bomb", nullptr, 0, 1, true, bombs, 1, {}, kBombTutorial, false},
        {"2 bombs", "bomb", nullptr, 0, 0, true, bombs, 1, {}, nullptr, false},
        {"3 coins", "coins", [](int v) { ProfileManager::SetCoins(v); }, 4, -5, false, coins, 4, {}, nullptr, false},
        {"3 coins", "coins", [](int v) { ProfileManager::SetCoins(v); }, 4, 6, true, coins, 10,
         {{Book::Resources, "coins", 6}}, nullptr, false},
        {"4 experience", "xp", [](int v) { ProfileManager::SetXpShow(v); }, 2, -3, false, nullptr, 0, {}, nullptr,
         false},
        {"4 experience", "xp", [](int v) { ProfileManager::SetXpShow(v); }, 2, 1, true, nullptr, 0,
         {{Book::Resources, "xp", 1}}, nullptr, false},
        {"5 rubies", "ruby", [](int v) { ProfileManager::SetRubies(v); }, 5, -6, false, rubies, 5, {}, nullptr, false},
        {"5 rubies", "ruby", [](int v) { ProfileManager::SetRubies(v); }, 5, -2, true, rubies, 3,
         {{Book::Resources, "ruby", -2}, {Book::Spent, "ruby", 2}}, kHudTold, false},
        {"5 rubies", "ruby", [](int v) { ProfileManager::SetRubies(v); }, 5, 10, true, rubies, 15,
         {{Book::Resources, "ruby", 10}}, nullptr, false},
        // The event's points are the event's own: none collected here, none to take.
        {"6 competition points", kPointItem, nullptr, 0, -1, false, nullptr, 0, {}, nullptr, false},
        {"6 competition points", kPointItem, nullptr, 0, 4, true, nullptr, 0,
         {{Book::Resources, "competition_point", 4}}, nullptr, false},
        {"7 competition tokens", "competition_token",
         [](int v) { Adventures::AdventureCompetitionEventManager::tokensCount.Set(v); }, 2, -3, false, tokens, 2, {},
         nullptr, false},
        {"7 competition tokens", "competition_token",
         [](int v) { Adventures::AdventureCompetitionEventManager::tokensCount.Set(v); }, 2, -2, true, tokens, 0,
         {{Book::Resources, "competition_token", -2}}, nullptr, false},
        {"8 farm storage", kFarmItem, [](int v) { HoldInStorage(kFarmItem, v); }, 1, -2, false, farm, 1, {}, nullptr,
         false},
        {"8 farm storage", kFarmItem, [](int v) { HoldInStorage(kFarmItem, v); }, 1, 3, true, farm, 4,
         {{Book::FarmItems, kFarmItem, 3}}, nullptr, true},
        {"9 backpack", "adv_rope", [](int v) { Hold("adv_rope", v); }, 2, -3, false, rope, 2, {}, nullptr, false},
        {"9 backpack", "adv_rope", [](int v) { Hold("adv_rope", v); }, 2, -2, true, rope, 0, {}, nullptr, true},
        // An entry with a cap of 5.
        {"9 backpack", "adv_shell", [](int v) { Hold("adv_shell", v, 5); }, 3, 3, false, shell, 3, {}, nullptr, false},
        {"9 backpack", "adv_shell", [](int v) { Hold("adv_shell", v, 5); }, 3, 2, true, shell, 5, {}, nullptr, true},
        // Never held: nothing to take, and a change of 0 makes its entry.
        {"9 backpack", "adv_pearl", [](int v) { Hold("adv_pearl", v); }, -1, -1, false, pearl, -1, {}, nullptr, false},
        {"9 backpack", "adv_pearl", [](int v) { Hold("adv_pearl", v); }, -1, 0, true, pearl, 0, {}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.id + " " + std::to_string(c.amount));
        // The balance is set before anything is measured, so whatever setting it books, notifies
        // or counts is not taken for an effect of the change under test.
        if (c.hold != nullptr) c.hold(c.held);
        std::vector<int> before;
        // The tables are read anew for each case, because earlier cases have booked into them and
        // saves have gone out in between. Only the difference made by this one change is compared
        // later.
        for (const Booking& b : c.booked) before.push_back(Booked(b.book, b.key));
        const std::size_t hud = NotInClient::Count(kHudTold);
        const std::size_t tutorial = NotInClient::Count(kBombTutorial);
        const std::size_t saves = Saves();
        // Setting the balance may itself have raised a notice, so the count starts from 0 directly
        // before the change.
        notices = 0;

        EXPECT_EQ(AdventureInventory::AddItemAmount(c.id, c.amount), c.accepted);

        if (c.balance != nullptr) {
            EXPECT_EQ(c.balance(), c.after);
        }
        for (std::size_t i = 0; i < c.booked.size(); ++i) {
            EXPECT_EQ(Booked(c.booked[i].book, c.booked[i].key) - before[i], c.booked[i].amount) << c.booked[i].key;
        }
        // Both neighbours are checked in every case. A case that names none expects neither count
        // to move, and a case that names one expects exactly one call to it and none to the other.
        EXPECT_EQ(NotInClient::Count(kHudTold) - hud, std::string(c.told ? c.told : "") == kHudTold ? 1u : 0u);
        EXPECT_EQ(NotInClient::Count(kBombTutorial) - tutorial,
                  std::string(c.told ? c.told : "") == kBombTutorial ? 1u : 0u);
        EXPECT_EQ(notices, c.storage ? 1 : 0);
        if (c.storage) {
            // Waiting for the save also clears it out of the way. If it were still pending, it
            // could go out during a later case that expects no save and fail that one instead.
            ASSERT_TRUE(StepUntilAnswered([&] { return Saves() > saves; })) << "a save is asked";
        } else {
            // A save goes out only after its debounce, so comparing the count at once would pass
            // even if one had been asked. Time has to go by first.
            harness->StepSeconds(3.5);
            Settle();
            EXPECT_EQ(Saves(), saves) << "no save is asked here";
        }
    }
    // The competition's point item never reached the backpack.
    EXPECT_EQ(Entry(kPointItem), -1);
    EXPECT_EQ(Entry("competition_token"), -1);
    // The event is a static of its manager and would otherwise still be running for the tests
    // after this one.
    Adventures::AdventureCompetitionEventManager::currentEvent = nullptr;
}

TEST_F(AdventureBackpack, OutsideACompetitionItsPointItemAndTokensAreBackpackItems) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // A starting count other than 0 makes a mistaken booking visible: adding 2 tokens through the
    // competition's row would give 9 instead of the 7 expected at the end.
    Adventures::AdventureCompetitionEventManager::tokensCount.Set(7);
    for (const char* id : {kPointItem, "competition_token"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(AdventureInventory::AddItemAmount(id, 2));
        EXPECT_EQ(Entry(id), 2);
        EXPECT_EQ(AdventureInventory::GetItemAmount(id), 2);
        // Taking 3 from the 2 just added is refused, the same rule as for other backpack items.
        // The competition's own 7 tokens must not be used to cover the shortage.
        EXPECT_FALSE(AdventureInventory::AddItemAmount(id, -3));
    }
    EXPECT_EQ(Adventures::AdventureCompetitionEventManager::tokensCount.Get(), 7);
    // The key itself must be absent; a record of 0 would already mean that the change had gone
    // through the competition's row.
    EXPECT_EQ(AdventureSaveManager::mainResourceUpdateDict().count("competition_token"), 0u);
}

// --- lists -------------------------------------------------------------------------------------------------

TEST_F(AdventureBackpack, ListsAreTakenAllOrNothingAndAddedItemByItem) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // The four balances after the call show a partial take at once. In the first case the rope
    // could be paid and the wood could not, so a rope count of 1 instead of 3 would mean the list
    // was taken piece by piece.
    struct Case {
        const char* name;
        std::vector<AdventureObjectItem> list;
        bool taken;
        int rope, wood, farm, coins;  // held afterwards
    };
    const int coins = 20;
    // Each case starts from 3 rope, 2 wood, 5 nails and 20 coins. Two entries of 2 rope each fit
    // into 3, but together they need 4, so the counts must be summed per id before anything is
    // taken. The last case leaves 3 - 2 = 1 rope, no wood, no nails and 16 coins.
    const Case cases[] = {
        {"one item short", {{"adv_rope", 2, ""}, {"adv_wood", 3, ""}}, false, 3, 2, 5, coins},
        {"one id listed twice needs both counts", {{"adv_rope", 2, ""}, {"adv_rope", 2, ""}}, false, 3, 2, 5, coins},
        {"a farm item short", {{"adv_rope", 1, ""}, {kFarmItem, 6, ""}}, false, 3, 2, 5, coins},
        {"coins short", {{"adv_rope", 1, ""}, {"coins", coins + 1, ""}}, false, 3, 2, 5, coins},
        {"nothing listed", {}, true, 3, 2, 5, coins},
        {"everything held, from wherever it lives",
         {{"adv_rope", 2, ""}, {"adv_wood", 2, ""}, {kFarmItem, 5, ""}, {"coins", 4, ""}},
         true, 1, 0, 0, coins - 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold("adv_rope", 3);
        Hold("adv_wood", 2);
        HoldInStorage(kFarmItem, 5);
        ProfileManager::SetCoins(coins);
        // The question comes before the taking and must give the same answer. Both run on the same
        // balances, so this also shows that asking takes nothing: if it did, the amounts checked
        // below would be off.
        EXPECT_EQ(AdventureInventory::CanRemoveItemsAmount(c.list), c.taken);
        EXPECT_EQ(AdventureInventory::RemoveItems(c.list, false), c.taken);
        EXPECT_EQ(Entry("adv_rope"), c.rope);
        EXPECT_EQ(Entry("adv_wood"), c.wood);
        EXPECT_EQ(StoragesManager::ItemCount(kFarmItem), c.farm);
        EXPECT_EQ(ProfileManager::coins(), c.coins);
    }
    // The farm's own items take the same way.
    Hold("adv_rope", 3);
    // With 3 held, 4 are refused and the amount is left whole, so the next call can take all 3.
    // The entry then stays with 0 and is not erased.
    EXPECT_FALSE(AdventureInventory::RemoveItems({MainManager::Item("adv_rope", 4)}, false));
    EXPECT_TRUE(AdventureInventory::RemoveItems({MainManager::Item("adv_rope", 3)}, false));
    EXPECT_EQ(Entry("adv_rope"), 0);

    // Added item by item: a refused one does not stop the others.
    Hold("adv_rope", 1);
    Hold("adv_wood", 2);
    HoldInStorage(kFarmItem, 0);
    // The refused item stands between two good ones on purpose. Wood would go from 2 to -3 and
    // stays at 2, while the rope before it reaches 2 and the nails after it reach 2 as well.
    AdventureInventory::AddItems({{"adv_rope", 1, ""}, {"adv_wood", -5, ""}, {kFarmItem, 2, ""}}, false);
    EXPECT_EQ(Entry("adv_rope"), 2);
    EXPECT_EQ(Entry("adv_wood"), 2);
    EXPECT_EQ(StoragesManager::ItemCount(kFarmItem), 2);

    // What is missing, in list order.
    const auto missing =
        AdventureInventory::NeedItems({{"adv_rope", 5, ""}, {"adv_wood", 1, ""}, {"adv_pearl", 2, ""}});
    // Only the shortfall is listed. Of 5 rope 2 are held, so 3 are missing; the wood is covered
    // and drops out; the pearl has no entry at all, so its full 2 are missing.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].sname(), "adv_rope");
    EXPECT_EQ(missing[0].amount(), 3);
    EXPECT_EQ(missing[1].sname(), "adv_pearl");
    EXPECT_EQ(missing[1].amount(), 2);
    // Holding exactly the amount asked for counts as enough.
    EXPECT_TRUE(AdventureInventory::NeedItems({{"adv_rope", 2, ""}}).empty());
}

TEST_F(AdventureBackpack, AListAddedWithASaveLeavesAtOnceAndATakenOneWithTheDebounce) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // A first save, so that the next ones fall within its debounce.
    AdventureInventory::AddItemAmount("adv_rope", 1);
    // The counts here are absolute: 1, then 2, then 3. A stray save anywhere in the test would
    // therefore fail it.
    ASSERT_TRUE(StepUntilAnswered([&] { return Saves() == 1; }));
    Settle();

    // This comes on top of the 1 rope already saved, so the save must carry 3. The flag is what
    // makes the save skip the debounce, and a single step is then enough to send it.
    AdventureInventory::AddItems({{"adv_rope", 2, ""}, {"adv_wood", 1, ""}}, true);
    harness->Step();
    Settle();
    EXPECT_EQ(Saves(), 2u) << "sent at once";
    // Beside what the world's player left on the island: planks and gold.
    EXPECT_EQ(LastProgress()["backpack"].ToString(), R"({"adv_gold":2,"adv_plank":3,"adv_rope":3,"adv_wood":1})");

    EXPECT_TRUE(AdventureInventory::RemoveItems({{"adv_rope", 1, ""}, {"adv_wood", 1, ""}}, true));
    // This is shorter than the debounce, so the count must still be 2. Checking only that a third
    // save comes in the end would not tell a waiting save from an immediate one.
    harness->StepSeconds(1.0);
    Settle();
    EXPECT_EQ(Saves(), 2u) << "it waits the debounce";
    ASSERT_TRUE(StepUntilAnswered([&] { return Saves() == 3; }));
    Settle();
    // An entry taken to 0 is not written.
    EXPECT_EQ(LastProgress()["backpack"].ToString(), R"({"adv_gold":2,"adv_plank":3,"adv_rope":2})");
}

TEST_F(AdventureBackpack, TakingWithTheWindowOpensTheBankOnlyForMissingCoinsOrRubies) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // The amount asked for is 3 in every case, so 2 held is one short and 3 held is just enough.
    struct Case {
        const char* id;
        int held;
        bool ui;
        bool taken;
        bool bank;
    };
    // The bank needs three things together: the window flag, a shortage, and coins or rubies as
    // the item. Each refused case without the bank drops one of the first or last of these, and
    // the last two cases have no shortage.
    const Case cases[] = {
        {"coins", 2, true, false, true},    {"ruby", 2, true, false, true},    {"coins", 2, false, false, false},
        {"adv_rope", 2, true, false, false}, {"coins", 3, true, true, false}, {"adv_rope", 3, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.ui ? " with the window" : ""));
        // The two other balances are set to 0, so each case stands on its own item alone and
        // nothing is left over from the case before.
        ProfileManager::SetCoins(std::string(c.id) == "coins" ? c.held : 0);
        ProfileManager::SetRubies(std::string(c.id) == "ruby" ? c.held : 0);
        Hold("adv_rope", std::string(c.id) == "adv_rope" ? c.held : 0);
        const std::size_t bank = NotInClient::Count(kBank);
        EXPECT_EQ(AdventureInventory::TryTakeItem(c.id, 3, c.ui, AdventureInventory::RubyExpenseType::Speedup, false),
                  c.taken);
        // A refusal leaves the balance whole, so 2 stay 2, while a success takes 3 down to 0.
        EXPECT_EQ(AdventureInventory::GetItemAmount(c.id), c.taken ? c.held - 3 : c.held);
        EXPECT_EQ(NotInClient::Count(kBank) - bank, c.bank ? 1u : 0u);
    }
}

// --- the catalogue ---------------------------------------------------------------------------------------------

TEST(AdventureInventoryCatalogue, ReadsOneDefinitionPerIdTheFirstWinningWithItsWatchedMark) {
    // The catalogue and the list of watched materials are statics that other tests fill too. This
    // test has no fixture, so it empties both itself, before and after.
    AdventureInventory::ResetStaticParams();
    Adventures::AdventureRepairManager::ResetStaticParams();
    AdventureInventory::LoadItems(JSONNode::Parse(R"([
            {"id": "a", "amount": 2, "amount_max": 9, "cost_ruby": 4, "under_control": 1},
            {"id": "", "material_id": "b", "cost_ruby": 1},
            {"material_id": "c"},
            {"amount": 5},
            {"id": "a", "cost_ruby": 7, "under_control": 0}])"),
                                  JSONNode::Parse(R"([{"id": "c", "cost_ruby": 3, "under_control": 1},
                                                      {"id": "d", "under_control": 1}])"));
    // The extra list adds to what is loaded without clearing it: e is new, and the second d
    // changes nothing, so d keeps its watched mark.
    AdventureInventory::LoadExtraItems(JSONNode::Parse(R"([{"id": "e", "cost_ruby": 6}, {"id": "d"}])"));
    struct Case {
        const char* id;
        bool defined;
        int amount, amountMax, cost;
        bool watched;
    };
    // The first definition wins with everything in it. The later a offers cost 7 and no watching,
    // yet a keeps cost 4 and its mark. The c of the second list comes after one named by
    // material_id, so its cost of 3 and its mark are both ignored. The x stands for an id that
    // nobody defined.
    const Case cases[] = {
        {"a", true, 2, 9, 4, true},   {"b", true, 0, 0, 1, false}, {"c", true, 0, 0, 0, false},
        {"d", true, 0, 0, 0, true},   {"e", true, 0, 0, 6, false}, {"x", false, 0, 0, 0, false},
    };
    const auto& watched = Adventures::AdventureRepairManager::materialsOnControlList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto found = AdventureInventory::allItemsDict.find(c.id);
        // This has to be an ASSERT because found is dereferenced below. An undefined id leaves the
        // loop body early, after its price has been checked to be 0.
        ASSERT_EQ(found != AdventureInventory::allItemsDict.end(), c.defined);
        EXPECT_EQ(watched.count(c.id) == 1, c.watched);
        EXPECT_EQ(AdventureInventory::GetBuyPrice(c.id), c.cost);
        if (!c.defined) continue;
        EXPECT_EQ(found->second.amount(), c.amount);
        EXPECT_EQ(found->second.amountMax(), c.amountMax);
        EXPECT_EQ(found->second.costForBuy(), c.cost);
    }
    // The five are a, b, c, d and e. The definition that carries only an amount has no id to be
    // filed under and is skipped.
    EXPECT_EQ(AdventureInventory::allItemsDict.size(), 5u);
    // Loading again starts from an empty catalogue.
    AdventureInventory::LoadItems(JSONNode::Parse(R"([{"id": "z"}])"), JSONNode());
    EXPECT_EQ(AdventureInventory::allItemsDict.size(), 1u);
    AdventureInventory::ResetStaticParams();
    Adventures::AdventureRepairManager::ResetStaticParams();
}

TEST_F(AdventureBackpack, TheWorldsCatalogueGivesPricesAndAFirstUseKeepsAWatchedMaterialWatched) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const auto& watched = Adventures::AdventureRepairManager::materialsOnControlList();
    ASSERT_EQ(watched.count("adv_rope"), 1u) << "the meta marks the rope, the timed meta's second rope does not count";
    EXPECT_EQ(watched.count("adv_stone"), 0u);
    // The price of a farm item comes from the farm's store, not from the island's catalogue. The
    // expected value is worked out from the store itself, and falls to 0 where it gives no price
    // or an empty one.
    const auto price = StoreManager::GetInstantPrice(kFarmItem);
    struct Case {
        const char* id;
        int price;
    };
    const Case cases[] = {
        {"adv_rope", 3},
        {"adv_stone", 2},
        {"adv_wood", 1},
        // Gained and spent all the same: without a definition it costs nothing.
        {"adv_shell", 0},
        {kFarmItem, price && !price->empty() ? price->front().amount() : 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AdventureInventory::GetBuyPrice(c.id), c.price);
    }
    // The first gain makes the rope's entry, of the catalogue's price; the
    // repair list still watches it.
    ASSERT_EQ(Entry("adv_rope"), -1);
    // A change of 0 is enough to make the entry, so the price and the watched mark can be checked
    // without gaining anything.
    EXPECT_TRUE(AdventureInventory::AddItemAmount("adv_rope", 0));
    ASSERT_EQ(Entry("adv_rope"), 0);
    EXPECT_EQ(AdventureInventory::GetActualDict().at("adv_rope").costForBuy(), 3);
    EXPECT_EQ(watched.count("adv_rope"), 1u);
    // The shell has no definition in the catalogue, and its entry is still made, filled and
    // emptied like the others.
    EXPECT_TRUE(AdventureInventory::AddItemAmount("adv_shell", 2));
    EXPECT_TRUE(AdventureInventory::AddItemAmount("adv_shell", -2));
}

// --- the window's order and the display lock -------------------------------------------------------------------

TEST_F(AdventureBackpack, TheWindowListsHeldItemsLargestFirstAndACompetitionsPointsNever) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // The world's player has planks and gold on this island, and they would otherwise appear in
    // the list and shift its places.
    AdventureInventory::GetActualDict().clear();
    Hold("adv_rope", 3);
    Hold("adv_wood", 7);
    Hold("adv_pearl", 3);
    Hold("adv_shell", 0);
    Hold(kPointItem, 5);
    const std::vector<std::string> listed = AdventureInventory::GetSortedNameIds();
    // Five entries are held but four are listed, since the shell's amount is 0.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], "adv_wood");
    EXPECT_EQ(listed[1], kPointItem);
    // Rope and pearl both have 3, so Compare gives 0 and either may come first. They are compared
    // as a set to avoid demanding an order that the code does not promise.
    EXPECT_EQ(std::set<std::string>(listed.begin() + 2, listed.end()), (std::set<std::string>{"adv_rope", "adv_pearl"}));
    EXPECT_EQ(AdventureInventory::Compare("adv_rope", "adv_pearl"), 0);
    // A negative result puts the first id ahead, so the larger amount, 7 against 3, compares as
    // less.
    EXPECT_LT(AdventureInventory::Compare("adv_wood", "adv_rope"), 0);
    EXPECT_EQ(AdventureInventory::ToJSON().ToString(), R"({"adv_pearl":3,"adv_rope":3,"adv_star":5,"adv_wood":7})");

    MakeCompetitionIsland();
    ASSERT_FALSE(HasFatalFailure());
    // The same backpack is listed again after the switch, and only the point item drops out. The
    // expected list reuses the order that the two equal items had the first time.
    EXPECT_EQ(AdventureInventory::GetSortedNameIds(),
              (std::vector<std::string>{"adv_wood", listed[2], listed[3]}));
    Adventures::AdventureCompetitionEventManager::currentEvent = nullptr;
}

TEST_F(AdventureBackpack, DisplayLocksAreCountedSoNestedHoldersReleaseOnTheirOwn) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
    // Two holders take the lock and one lets go, which leaves one still holding it. A plain flag
    // would already read as unlocked after the first release.
    AdventureInventory::SetInventoryLock(true);
    AdventureInventory::SetInventoryLock(true);
    AdventureInventory::SetInventoryLock(false);
    EXPECT_TRUE(AdventureInventory::IsInventoryLocked());
    AdventureInventory::SetInventoryLock(false);
    EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
    // A release without a lock held leaves nothing owed.
    AdventureInventory::SetInventoryLock(false);
    // If the extra release had taken the count to -1, this lock would only bring it back to 0 and
    // the inventory would read as unlocked.
    AdventureInventory::SetInventoryLock(true);
    EXPECT_TRUE(AdventureInventory::IsInventoryLocked());
}

// --- the save ------------------------------------------------------------------------------------------------------

TEST_F(AdventureBackpack, TheSaveCarriesTheBackpackToTheStandInAndTheNextTripRestoresIt) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(AdventureInventory::AddItemAmount("adv_rope", 3));
    EXPECT_TRUE(AdventureInventory::AddItemAmount("adv_wood", 2));
    // This makes an entry of 0, put here to show that the save leaves it out and that it does not
    // come back after the next trip.
    EXPECT_TRUE(AdventureInventory::AddItemAmount("adv_shell", 0));
    EXPECT_TRUE(AdventureInventory::AddItemAmount(kFarmItem, 1));
    ASSERT_TRUE(StepUntilAnswered([&] { return Saves() >= 1; }));
    // The first save may have gone out before the last changes were in it. Stepping on past the
    // debounce lets a further one follow, so the progress read below is the final one.
    harness->StepSeconds(3.5);
    Settle();
    // Island items only, none of 0, beside the planks and gold the world's
    // player left on the island; the farm's nail went with the farm's part.
    const JSONNode sent = LastProgress()["backpack"];
    EXPECT_EQ(sent.ToString(), R"({"adv_gold":2,"adv_plank":3,"adv_rope":3,"adv_wood":2})");
    // The stand-in keeps what the island gave: the rope and wood put in here
    // came from no state or quest the save reports passed.
    const JSONNode kept = Kept()["backpack"];
    EXPECT_EQ(kept.ToString(), R"({"adv_gold":2,"adv_plank":3})") << "as the stand-in keeps it";

    NextTrip();
    ASSERT_FALSE(HasFatalFailure());
    // The info is looked up after the second arrival, so the mark checked on it describes the
    // island as it now stands.
    const auto info = Adventures::AdventureMainManager::FindInfo(kIsland);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isInventoryInited);
    EXPECT_EQ(AdventureInventory::ToJSON(), kept);
    // It is -1 and not 0: the restore builds entries only from what was kept, and nothing of the
    // earlier visit's dictionary remains.
    EXPECT_EQ(Entry("adv_shell"), -1);
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_plank"), 3);
    EXPECT_EQ(Entry("adv_rope"), -1) << "restored as kept";
}

TEST_F(AdventureBackpack, AFirstVisitWithNoKeptProgressCountsTheIslandsBackpackAsRestored) {
    // No progress kept for the island: its load carries none.
    server.SetPlayerAdventureProgress(WWWRequestManager::myUID, kIsland, "null");
    // The island as the farm leaves one whose backpack it never read.
    const auto before = Adventures::AdventureMainManager::FindInfo(kIsland);
    ASSERT_NE(before, nullptr);
    // The mark is cleared before the trip, so finding it set afterwards can only come from this
    // arrival.
    before->isInventoryInited = false;
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(AdventureSaveManager::Singleton()->dictDelta.empty()) << "nothing of a save was read";
    const auto info = Adventures::AdventureMainManager::FindInfo(kIsland);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isInventoryInited);
}

TEST_F(AdventureBackpack, ARestoreForNoKnownIslandFillsTheFallbackBackpackAndLeavesTheIslandsAlone) {
    // On the farm: the current backpack is the fallback one.
    const auto info = Adventures::AdventureMainManager::FindInfo(kIsland);
    ASSERT_NE(info, nullptr);
    // Only ids and amounts are compared. The entries carry more than that, such as caps and
    // prices, which is not the matter here.
    const auto amounts = [](const AdventureInventory::Dict& dict) {
        std::map<std::string, int> out;
        for (const auto& [id, entry] : dict) out[id] = entry.amount();
        return out;
    };
    // This is a copy taken before any restore. A reference to the island's entries would follow a
    // mistaken change and the comparison would always agree.
    const std::map<std::string, int> island = amounts(info->inventoryItems);
    const bool islandInited = info->isInventoryInited;
    struct Case {
        const char* adventureId;
        const char* backpack;
        std::map<std::string, int> fallback;
    };
    const Case cases[] = {
        {"", R"({"adv_rope":2,"adv_wood":1})", {{"adv_rope", 2}, {"adv_wood", 1}}},
        // Emptied first: the rope of the restore before goes.
        {"island_nowhere", R"({"adv_shell":4})", {{"adv_shell", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adventureId);
        // The case depends on the id being unknown; if such an island existed, the restore would
        // rightly fill that one instead.
        ASSERT_EQ(Adventures::AdventureMainManager::FindInfo(c.adventureId), nullptr);
        AdventureInventory::LoadDataInventory(JSONNode::Parse(c.backpack), c.adventureId);
        EXPECT_EQ(amounts(AdventureInventory::itemsDict), c.fallback);
        // The addresses are compared, so it has to be the same dictionary and not just one with
        // equal contents.
        EXPECT_EQ(&AdventureInventory::GetActualDict(c.adventureId), &AdventureInventory::itemsDict);
        EXPECT_EQ(amounts(info->inventoryItems), island);
        EXPECT_EQ(info->isInventoryInited, islandInited);
    }
}

TEST_F(AdventureBackpack, ARestoredBackpackCreditsNothingButBackpackItemsAndTheNextSaveReportsNothingElse) {
    // A kept progress whose backpack names what lives elsewhere.
    server.SetPlayerAdventureProgress(WWWRequestManager::myUID, kIsland, R"({"id":"campaign_1","version":2,
        "backpack":{"m_wood":4,"adv_rope":1,"coins":10,"xp":5,"ruby":2,"energy":3,"bomb":1,
                    "material_nail":2,"pet_token":1,"":3,"adv_shell":"x"}})");
    // These balances are read before the trip, since the restore happens during it. Anything
    // wrongly credited would show as a difference afterwards.
    const int coins = ProfileManager::coins();
    const int rubies = ProfileManager::rubies();
    const int xp = ProfileManager::xp();
    const int pets = ProfileManager::petTokens;
    const int nails = StoragesManager::ItemCount(kFarmItem);
    const long long keptCoins = server.PlayerHoldings(WWWRequestManager::myUID).Count("coins");
    std::vector<std::string> leftOut;
    const engine::LogLevel level = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Warning);
    // The line is only a view, so its text is copied into leftOut while the call lasts. The sink
    // refers to leftOut, a local of this test, so it must not outlive the test.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("left out") != std::string_view::npos) leftOut.emplace_back(line);
    });
    OnTheIsland();
    // The sink is replaced before the check below, because a failed ASSERT returns at once and
    // would leave the log writing into a list that no longer exists.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Log::SetLevel(level);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(AdventureInventory::ToJSON().ToString(), R"({"adv_rope":1,"m_wood":4})");
    // Eleven keys are in the kept backpack and two of them, m_wood and adv_rope, are restored.
    // That leaves nine, among them adv_shell, whose amount is not a number.
    EXPECT_EQ(leftOut.size(), 9u) << "each one logged";
    EXPECT_EQ(ProfileManager::coins(), coins);
    EXPECT_EQ(ProfileManager::rubies(), rubies);
    EXPECT_EQ(ProfileManager::xp(), xp);
    EXPECT_EQ(ProfileManager::petTokens, pets);
    EXPECT_EQ(StoragesManager::ItemCount(kFarmItem), nails);
    // These are read after the arrival because the save reports the present balances, and the form
    // is compared with them further down.
    const int energy = ProfileManager::AdventureEnergy();
    const int bombs = ProfileManager::BombsAmount();
    // The tables must be empty before the next change is made, which shows that the restore did
    // not go through the bookkeeping that an ordinary gain uses.
    EXPECT_TRUE(AdventureSaveManager::mainResourceUpdateDict().empty());
    EXPECT_TRUE(AdventureSaveManager::mainInventoryUpdateDict().empty());
    EXPECT_TRUE(AdventureSaveManager::spendResourceDict().empty());

    // The next save reports the backpack and none of the rest.
    EXPECT_TRUE(AdventureInventory::AddItemAmount("adv_rope", 1));
    ASSERT_TRUE(StepUntilAnswered([&] { return Saves() >= 1; }));
    Settle();
    const auto form = LastForm();
    // The restored rope and the one just added make 2, so the save carries the whole backpack and
    // not only what changed since the restore.
    EXPECT_EQ(JSONNode::Parse(FieldOf(form, "progress"))["backpack"].ToString(), R"({"adv_rope":2,"m_wood":4})");
    EXPECT_EQ(FieldOf(form, "resources_upd"), "");
    EXPECT_EQ(FieldOf(form, "inventory_upd"), "");
    EXPECT_EQ(FieldOf(form, "energy"), std::to_string(energy));
    EXPECT_EQ(FieldOf(form, "bomb"), std::to_string(bombs));
    EXPECT_EQ(server.PlayerHoldings(WWWRequestManager::myUID).Count("coins"), keptCoins) << "the stand-in credited none";
}

TEST_F(AdventureBackpack, OnACompetitionIslandARestoreLeavesItsPointsAndTokensOut) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // With 1 token to begin with, a restore that credited the saved 2 would leave 3.
    Adventures::AdventureCompetitionEventManager::tokensCount.Set(1);
    const JSONNode saved = JSONNode::Parse(R"({"adv_star":3,"competition_token":2,"adv_rope":1})");
    struct Case {
        bool competition;
        const char* restored;
    };
    // The campaign case must run first, as the island is not turned back between cases. The second
    // restore then also has to clear the points and tokens that the first one put into the
    // backpack.
    const Case cases[] = {
        {false, R"({"adv_rope":1,"adv_star":3,"competition_token":2})"},
        {true, R"({"adv_rope":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.competition ? "competition island" : "campaign island");
        if (c.competition) MakeCompetitionIsland();
        ASSERT_FALSE(HasFatalFailure());
        // What the save loader hands the backpack.
        AdventureInventory::LoadDataInventory(saved, kIsland);
        EXPECT_EQ(AdventureInventory::ToJSON().ToString(), c.restored);
        EXPECT_EQ(Adventures::AdventureCompetitionEventManager::tokensCount.Get(), 1);
        EXPECT_TRUE(AdventureSaveManager::mainResourceUpdateDict().empty());
    }
    Adventures::AdventureCompetitionEventManager::currentEvent = nullptr;
}

}  // namespace backpacktest
