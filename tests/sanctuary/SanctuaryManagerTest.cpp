// The sanctuary manager on the farm the client opens, against the stand-in:
// the ship bought at its level and price, "WildSanctuary/get" once per
// process, the collections it builds, the profile's cards and taken animals,
// and the pinecone zones' two rules.
#include "src/sanctuary/SanctuaryManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

// Runs the sanctuary manager in an opened farm against a test server whose answers can be replaced
// for each case. Setup brings the player to level 10 with 5000 coins, buys the ship and then
// clears the request log, so the tests count only their own requests. The collections, pinecone
// count and zone list are static and are read through the class, while the badge count is read
// through the manager the fixture holds. Two parameterised suites feed JSON fragments in and
// compare the state they leave; the other tests follow a course of events across several calls.
constexpr const char* kPlayer = "100001";
constexpr const char* kGet = "WildSanctuary/get";

// Reads the display order from `collectionList`, which holds pointers to the collections, and
// reduces it to card names that can be compared with a plain list.
std::vector<std::string> Order() {
    std::vector<std::string> cards;
    for (const SanctuaryManager::Collection* collection : SanctuaryManager::collectionList) {
        cards.push_back(collection->cardSname);
    }
    return cards;
}

class SanctuaryManagerOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    SanctuaryManagerOnTheFarm() : OpenFarmFixture("sanctuary-manager") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // An ASSERT inside the called function only returns from that function, so the failure has
        // to be looked for here to stop the setup.
        ASSERT_FALSE(HasFatalFailure());
        server.SetPlayerLevel(kPlayer, 10);
        server.SetPlayerItem(kPlayer, "coins", 5000);
        // The level is set on both sides: above for the server's player, here for the client's own
        // profile.
        ProfileManager::SetLevel(10);
        // The farm scene's own.
        sanctuary = SanctuaryManager::Singleton();
        ASSERT_NE(sanctuary, nullptr);
        // The ship bought at its outer map price.
        WWWManager::Singleton().Unlock_WildSanctuary(false);
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("WildSanctuary/unlock") > 0 && Idle(); }));
        server.ClearRequests();
    }

    // True also before a request has been sent, so the waits pair it with the server's count of
    // requests received.
    static bool Idle() { return WWWRequestManager::Singleton().listActiveRequests.empty(); }

    // The component belongs to the new game object; destroying that object ends the manager and
    // leaves the returned pointer unusable.
    SanctuaryManager* NewManager() {
        return engine::GameObject::Create("Sanctuary")->AddComponent<SanctuaryManager>();
    }

    // The manager's load of the island's data, answered.
    void Load() {
        sanctuary->GetSanctuaryData();
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kGet) > 0 && Idle(); }));
    }

    SanctuaryManager* sanctuary = nullptr;
};

TEST_F(SanctuaryManagerOnTheFarm, TheUnlockLoadsTheWorldsAnimalsOnceInTheProcess) {
    SanctuaryManager::InitializeAfterUnlockLevel();
    SanctuaryManager::InitializeAfterUnlockLevel();
    ASSERT_TRUE(StepUntilAnswered([] { return SanctuaryManager::isDataInited; }));
    EXPECT_EQ(server.CountOfRequestsTo(kGet), 1u) << "the unlock reached twice in one scene";
    // The world's four animals, fewest cards first.
    EXPECT_EQ(Order(), (std::vector<std::string>{"zebra", "giraffe", "fox", "panda"}));
    EXPECT_EQ(SanctuaryManager::collectionSnameList, Order());
    EXPECT_EQ(SanctuaryManager::collectionDict.at("fox").bonusConeCount, 2);
    // Comparing addresses shows that both dictionaries lead to the same collection, not to two
    // copies that could drift apart.
    EXPECT_EQ(SanctuaryManager::animalToCollectionDict.at("wildanimal_fox"), &SanctuaryManager::collectionDict.at("fox"));

    // A new scene after an adventure: the class-wide state stays, no new load.
    engine::Object::Destroy(&sanctuary->gameObject());
    harness->Step();
    sanctuary = NewManager();
    SanctuaryManager::InitializeAfterUnlockLevel();
    // A few frames give an unwanted second request time to reach the server before the count is
    // checked.
    harness->Step(5);
    EXPECT_TRUE(sanctuary->isInitedByLevel);
    EXPECT_EQ(server.CountOfRequestsTo(kGet), 1u);
}

// One case of the loading test. Apart from `order` and `ready`, the expected values concern
// collection "a" alone, after the last load.
struct LoadRow {
    const char* name;
    const char* first;   // "settings"."animals_cost" and the profile of the first answer
    const char* second;  // of the second, or null
    std::vector<std::string> order;
    int aToBuy, aCollected;
    // The collection's `isCollected` flag, unlike `aCollected` above, which is a number of cards.
    bool aCollected_;
    int ready;  // the badge's count
    // gtest finds this by argument-dependent lookup and prints the case's name instead of the
    // struct's bytes.
    friend void PrintTo(const LoadRow& row, std::ostream* os) { *os << row.name; }
};

class Loads : public SanctuaryManagerOnTheFarm, public ::testing::WithParamInterface<LoadRow> {};

// `body` is a run of JSON members without the outer braces, which are added here together with the
// status.
std::string AnswerWith(const char* body) {
    return std::string(R"({"status": true, )") + body + "}";
}

TEST_P(Loads, TheAnswersBuildAndKeepTheCollections) {
    const LoadRow& row = GetParam();
    server.SetAnswer(kGet, AnswerWith(row.first));
    Load();
    if (row.second != nullptr) {
        server.SetAnswer(kGet, AnswerWith(row.second));
        Load();
    }
    EXPECT_EQ(Order(), row.order);
    EXPECT_EQ(SanctuaryManager::collectionSnameList, row.order);
    const SanctuaryManager::Collection& a = SanctuaryManager::collectionDict.at("a");
    EXPECT_EQ(a.animalSname, "wildanimal_a");
    // Both names derive from the card: "a" gives the animal "wildanimal_a" and the icon
    // "wildanimal_a_card".
    EXPECT_EQ(a.cardIconName, "wildanimal_a_card");
    EXPECT_EQ(a.cardsToBuy, row.aToBuy);
    EXPECT_EQ(a.cardsCollected, row.aCollected);
    EXPECT_EQ(a.isCollected, row.aCollected_);
    EXPECT_EQ(sanctuary->lastReadyToCollectAnimalsCount, row.ready);
}

// Sorting is by cost, with ties left in their given order: a 3, b 1, c 3 becomes b, a, c. In the
// second case a rises to 5 while the absent c keeps its 3, giving b, c, a; a also keeps its 2
// cards, too few for the badge. In the last two, a has 3 of 3 cards: an "unlocked" value of 0
// counts as not collected, so the badge shows 1, while a value of 1 brings it to 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, Loads,
    ::testing::Values(
        LoadRow{"EqualCountsKeepTheirOrder", R"("settings": {"animals_cost": {"a": 3, "b": 1, "c": 3}})", nullptr,
                {"b", "a", "c"}, 3, 0, false, 0},
        LoadRow{"ASecondLoadUpdatesInPlaceAndKeepsMissingCards",
                R"("settings": {"animals_cost": {"a": 3, "b": 1, "c": 3}},
                   "profile": {"wildsanctuary": {"cards": {"a": 2}}})",
                R"("settings": {"animals_cost": {"a": 5, "b": 1}})", {"b", "c", "a"}, 5, 2, false, 0},
        LoadRow{"UnlockedZeroLeavesItCollectable",
                R"("settings": {"animals_cost": {"a": 3, "b": 1}},
                   "profile": {"wildsanctuary": {"cards": {"a": 3, "b": 0}, "unlocked": {"a": 0}}})",
                nullptr, {"b", "a"}, 3, 3, false, 1},
        LoadRow{"UnlockedOneStopsCounting",
                R"("settings": {"animals_cost": {"a": 3, "b": 1}},
                   "profile": {"wildsanctuary": {"cards": {"a": 3, "b": 0}, "unlocked": {"a": 1}}})",
                nullptr, {"b", "a"}, 3, 3, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SanctuaryManagerOnTheFarm, CardsCreditedByTheWalletRaiseTheBadge) {
    server.SetAnswer(kGet, AnswerWith(R"("settings": {"animals_cost": {"a": 3}},
                                         "profile": {"pinecone": 7, "wildsanctuary": {"cards": {"a": 1}}})"));
    Load();
    EXPECT_EQ(SanctuaryManager::pineconeCount, 7);
    EXPECT_EQ(sanctuary->lastReadyToCollectAnimalsCount, 0);
    // The credit lifts a from 1 to 3 cards, its full cost, so the badge moves from 0 to 1 without
    // another load.
    ProfileManager::AddItem("a", 2);
    EXPECT_EQ(SanctuaryManager::collectionDict.at("a").cardsCollected, 3);
    EXPECT_EQ(sanctuary->lastReadyToCollectAnimalsCount, 1);
    EXPECT_TRUE(SanctuaryManager::CanCollectCard("a"));
    EXPECT_FALSE(SanctuaryManager::HasCard("wildanimal_a")) << "cards are named without the animal's prefix";
}

struct ZoneRow {
    const char* name;
    const char* list;  // "zone_pinecone_list" as configured
    std::vector<int> read;
    bool tutorial;  // with the world's pinecone zone still locked
};

class Zones : public SanctuaryManagerOnTheFarm, public ::testing::WithParamInterface<ZoneRow> {};

TEST_P(Zones, TheListIsReadAndTheTutorialAsksEveryListedZoneLocked) {
    const ZoneRow& row = GetParam();
    // The list is pasted in as raw JSON, which lets a row supply a number or an object where an
    // array is expected.
    const engine::JSONNode config =
        engine::JSONNode::Parse(std::string(R"({"sanctuary_data": {"zone_pinecone_list": )") + row.list + "}}");
    SanctuaryManager::Initialize(config, engine::JSONNode(nullptr));
    EXPECT_EQ(SanctuaryManager::pineconeZoneList, row.read);
    // An empty list gives false, although "every listed zone is locked" would hold trivially for
    // it. An unknown number stays in the list and also makes the answer false: [8, 900] fails even
    // though 8 is locked.
    EXPECT_EQ(SanctuaryManager::CheckPineconeTerritoriesForTutorial(), row.tutorial);
}

// The world's zone bought with pinecones is number 8 (key 7); 2 and 5 are
// the farm's own zones, 900 is none.
INSTANTIATE_TEST_SUITE_P(Lists, Zones,
                         ::testing::Values(ZoneRow{"RepeatsDropped", "[8, 8]", {8}, true},
                                           ZoneRow{"TwoTwoFive", "[2, 2, 5]", {2, 5}, false},
                                           ZoneRow{"ANumberIsIgnored", "5", {}, false},
                                           ZoneRow{"AnObjectIsIgnored", R"({"a": 5})", {}, false},
                                           ZoneRow{"AMissingZone", "[8, 900]", {8, 900}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SanctuaryManagerOnTheFarm, TheWorldsLockedPineconeZoneKeepsTheCounter) {
    // Starts from the opposite value, so the false below proves that the check recomputed the
    // flag.
    SanctuaryManager::isAllPineconeTerritoriesUnlocked = true;
    SanctuaryManager::CheckPineconeTerritoriesUnlocked();
    EXPECT_FALSE(SanctuaryManager::isAllPineconeTerritoriesUnlocked);
    EXPECT_TRUE(SanctuaryManager::CheckPineconeTerritoriesForTutorial()) << "the world's own list";
    // Every zone opened: the counter has no use any more.
    for (const auto& [key, land] : MainManager::lands_info) {
        // Land keys are offsets from MAP_ID_GRASS, so key 7 unlocks MAP_ID_GRASS + 7.
        MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_GRASS + static_cast<MapObjectsManager::MapId>(key), true, false);
    }
    SanctuaryManager::CheckPineconeTerritoriesUnlocked();
    EXPECT_TRUE(SanctuaryManager::isAllPineconeTerritoriesUnlocked);
    // The zone list has not changed since the true above; only the unlocking turns the answer.
    EXPECT_FALSE(SanctuaryManager::CheckPineconeTerritoriesForTutorial());
}

}  // namespace
