// The adventure list as the farm loads it from the stand-in (its metas on its
// clock, the built-in list and the bundle list), the adventure texts, and the
// timed adventures' states and announcements; the resets an island starts from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/data/StoredSettings.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/travel/AdventureCompleteBonus.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/ClientReset.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Adventures::AdventureInfo;
using Adventures::AdventureLocalizationManager;
using Adventures::AdventureMainManager;
using Adventures::AdventureType;

// Order and duplicates are kept, so comparing the result with a literal vector checks the sequence
// as well as the members. Each entry must be non-null, as its id is read without a check.
std::vector<std::string> Ids(const std::vector<AdventureMainManager::AdventureInfoPtr>& list) {
    std::vector<std::string> ids;
    for (const auto& info : list) {
        ids.push_back(info->id);
    }
    return ids;
}

// The farm opened against the default world: its start loads the list.
class AdventureList : public testsupport::OpenFarmFixture {
protected:
    AdventureList() : OpenFarmFixture("adventure-list") {}

    // A fatal failure inside a called helper only leaves that helper, so SetUp looks at
    // HasFatalFailure itself and returns before waiting for a list that cannot come. A test body
    // starts with the list loaded and a uid known.
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isListLoaded; })) << "the farm's start loads it";
        uid = engine::StoredSettings::GetString(WWWManager::KEY_UID, "");
        ASSERT_FALSE(uid.empty());
    }

    // The list loaded again, as the farm's start loads it.
    void Reload() {
        // The flag is still true from the load before. Left so, the wait below would end at once
        // and the test would read the old list.
        AdventureMainManager::isListLoaded = false;
        AdventureMainManager::LoadParams();
        ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isListLoaded; }));
        // The configurations of the islands at hand come after the list.
        ASSERT_TRUE(StepUntilAnswered([] { return true; }, 30));
    }

    std::string uid;
};

// An island known from the built-in list alone keeps index 0, while those the server lists count
// from 1. Campaign and timed islands are counted apart, which is why campaign_1 and limited_1 both
// have index 1 in the rows.
TEST_F(AdventureList, TheServersOrderNotReadyAndTheIslandsTheServerOmits) {
    EXPECT_EQ(Ids(AdventureMainManager::adventureInfos),
              (std::vector<std::string>{"campaign_1", "campaign_2", "campaign_8"}))
        << "the server's order, not the built-in list's";
    ASSERT_TRUE(AdventureMainManager::FindInfo("campaign_9")) << "the built-in list names it";
    EXPECT_EQ(AdventureMainManager::FindInfo("campaign_9")->indexInList, 0) << "the server lists it not";
    struct Row {
        const char* id;
        int index;
        int level;
        bool notReady;
        AdventureType type;
    };
    for (const Row& row : {Row{"campaign_1", 1, 3, false, AdventureType::Default},
                           Row{"campaign_2", 2, 3, true, AdventureType::Default},
                           Row{"campaign_8", 3, 6, false, AdventureType::Default},
                           Row{"limited_1", 1, 3, false, AdventureType::TimeLimited}}) {
        SCOPED_TRACE(row.id);
        const auto info = AdventureMainManager::FindInfo(row.id);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->indexInList, row.index);
        EXPECT_EQ(info->level, row.level);
        EXPECT_EQ(info->isUnderConstruction, row.notReady);
        EXPECT_EQ(info->adventureType, row.type);
        EXPECT_EQ(info->bundleList.size(), 2u) << "main and icons from the bundle list";
    }
    EXPECT_EQ(AdventureMainManager::FindInfo("campaign_1")->groupName, "ADVENTURE_GROUP_ISLANDS");
    EXPECT_EQ(AdventureMainManager::AdventureAvailableLevel(), 3) << "the first campaign island's level";
    // With nothing completed, the next island is the first in the server's order for the campaign
    // and the only one listed for the timed kind. Each kind keeps its own pointer, and either may
    // be null when nothing is left to play.
    ASSERT_TRUE(AdventureMainManager::lastAdventureInfo);
    EXPECT_EQ(AdventureMainManager::lastAdventureInfo->id, "campaign_1");
    ASSERT_TRUE(AdventureMainManager::lastAdventureEventInfo);
    EXPECT_EQ(AdventureMainManager::lastAdventureEventInfo->id, "limited_1");
    EXPECT_TRUE(PickAdventureUIBehaviour::OnLoadParamsFired());
    // The backpack of the next island came with its configuration.
    ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::FindInfo("campaign_1")->isInventoryInited; }));
}

TEST_F(AdventureList, CompletionsDecideTheNextIslandAndTheNewIslandCount) {
    // A row gives the completed islands and what must follow from them after a reload. The next
    // island may be one that is not ready, as with campaign_2, and then it is still chosen but
    // adds nothing to the count.
    struct Row {
        const char* name;
        std::vector<const char*> completed;
        const char* next;  // nullptr: none
        int newCount;
    };
    const std::vector<Row> rows = {
        {"none completed", {}, "campaign_1", 1},
        // campaign_2 is not ready: the indicator has nothing new to tell.
        {"the first completed", {"campaign_1"}, "campaign_2", 0},
        {"all but the last", {"campaign_1", "campaign_2"}, "campaign_8", 1},
        {"all completed", {"campaign_1", "campaign_2", "campaign_8"}, nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const char* id : {"campaign_1", "campaign_2", "campaign_8"}) {
            const bool done = std::find_if(row.completed.begin(), row.completed.end(),
                                           [&](const char* c) { return std::string(c) == id; }) != row.completed.end();
            // Zero takes back a completion an earlier row set. All three islands are written for
            // each row, so a row does not depend on the one before it.
            server.SetPlayerAdventureCompleted(uid, id, done ? 1700000000 : 0);
        }
        // An id kept here counts as already seen and would bring the count down to 0. Emptying it
        // leaves the count to depend on the completions alone.
        MainManager::myUserInfo->last_new_adventure_in_indicator.clear();
        Reload();
        if (row.next != nullptr) {
            ASSERT_TRUE(AdventureMainManager::lastAdventureInfo);
            EXPECT_EQ(AdventureMainManager::lastAdventureInfo->id, row.next);
        } else {
            EXPECT_FALSE(AdventureMainManager::lastAdventureInfo);
        }
        // The count tells about the next island, not about all that are open: with none completed
        // three islands remain, yet the answer is 1.
        EXPECT_EQ(AdventureMainManager::GetNewAvailableAdventuresCount(), row.newCount);
        EXPECT_EQ(AdventureInfo::CompletedAdventureCount(), static_cast<int>(row.completed.size()));
    }
}

TEST_F(AdventureList, OpeningThePickWindowMarksTheNewIslandSeen) {
    EXPECT_EQ(AdventureMainManager::GetNewAvailableAdventuresCount(), 1);
    // The requests of the farm's start are dropped first, so a save_settings found below can only
    // have been sent after the window was asked to open.
    server.ClearRequests();
    PickAdventureUIBehaviour::Show();
    EXPECT_EQ(MainManager::myUserInfo->last_new_adventure_in_indicator, "campaign_1");
    EXPECT_EQ(AdventureMainManager::GetNewAvailableAdventuresCount(), 0);
    ASSERT_TRUE(StepUntilAnswered([&] { return !server.RequestsTo("flag:save_settings").empty(); }))
        << "the record is sent";
    server.ClearRequests();
    AdventureMainManager::TrySaveLastViewewAdventure();
    // That nothing is sent cannot be waited for, so the test gives a request a fixed number of
    // frames to appear before it looks.
    harness->Step(5);
    EXPECT_TRUE(server.RequestsTo("flag:save_settings").empty()) << "the same island sends nothing";
}

TEST_F(AdventureList, WithNothingToPlayNoConfigurationIsAskedFor) {
    // The timed island has to be completed too. It is chosen separately from the campaign ones,
    // and would otherwise still need its configuration and its picture.
    for (const char* id : {"campaign_1", "campaign_2", "campaign_8", "limited_1"}) {
        server.SetPlayerAdventureCompleted(uid, id, 1700000000);
    }
    server.ClearRequests();
    // The first load brought the icons in; a load that starts them again
    // raises the flag within a few frames.
    Adventures::AdventureBundleManager::isAdventureIconsAssetBundleLoaded = false;
    Reload();
    EXPECT_FALSE(AdventureMainManager::lastAdventureInfo);
    EXPECT_FALSE(AdventureMainManager::lastAdventureEventInfo);
    harness->Step(10);
    EXPECT_TRUE(server.RequestsTo("Adventures/adventure").empty());
    EXPECT_TRUE(server.RequestsTo("AdventuresEvents/adventure").empty());
    EXPECT_FALSE(Adventures::AdventureBundleManager::isAdventureIconsAssetBundleLoaded)
        << "the icons bundle does not start loading";
}

TEST_F(AdventureList, TwoTimedCandidatesOfOneLevelKeepTheEarlier) {
    // The answer covers four cases at once: two open islands of level 3, a completed one of level
    // 2 that would win on level alone, and an element with no id. It leaves out limited_1, which
    // is already on offer from the first load.
    server.SetAnswer("AdventuresEvents/get",
                     R"({"status":true,"adventures":[{"id":"limited_7","level":3,"period":600},)"
                     R"({"id":"limited_8","level":3,"period":600},{"id":"limited_9","level":2,"period":600,"completed":true},)"
                     R"({"level":1}]})");
    Reload();
    // The reload replaces the list's contents, so limited_1 is gone from it, although the pointer
    // to the island on offer still holds it further down.
    EXPECT_EQ(Ids(AdventureMainManager::adventureEventInfos),
              (std::vector<std::string>{"limited_7", "limited_8", "limited_9"}))
        << "an element without an id is skipped";
    ASSERT_TRUE(AdventureMainManager::lastAdventureEventInfo);
    EXPECT_EQ(AdventureMainManager::lastAdventureEventInfo->id, "limited_7") << "the completed lower one is passed over";
    ASSERT_TRUE(AdventureMainManager::currentAdventureEventInfo);
    EXPECT_EQ(AdventureMainManager::currentAdventureEventInfo->id, "limited_1")
        << "the one on offer stays while no lower level is active";
    // With the pointer emptied there is no island on offer to keep, so the selection has to choose
    // among the new candidates. limited_7 and limited_8 tie on level 3, and the earlier in the
    // list wins.
    AdventureMainManager::currentAdventureEventInfo = nullptr;
    AdventureMainManager::SelectCurrentEventAdventure();
    ASSERT_TRUE(AdventureMainManager::currentAdventureEventInfo);
    EXPECT_EQ(AdventureMainManager::currentAdventureEventInfo->id, "limited_7");
    // The scripted elements carry a period but no start, so a start above 0 can only come from the
    // selection. It also leaves one record with the player, and none for limited_8, which was not
    // chosen.
    EXPECT_GT(AdventureMainManager::currentAdventureEventInfo->ts_start, 0) << "offered: the player's window opened";
    ASSERT_EQ(MainManager::myUserInfo->adventure_event_times.size(), 1u);
    EXPECT_EQ(MainManager::myUserInfo->adventure_event_times[0].id, "limited_7");
}

TEST_F(AdventureList, TheKeyIsBuiltFromTheMetaAndIsEmptyBeforeOne) {
    const std::string key = AdventureMainManager::GetKey();
    EXPECT_FALSE(key.empty());
    // The expected key is put together here from the cached meta, _tkn first and _bzn after it.
    // The order matters, as the save's check must arrive at the same text.
    const engine::JSONNode meta = AdventureMainManager::cachedMetaData;
    EXPECT_EQ(key, meta["_tkn"].Value() + meta["_bzn"].Value());
    EXPECT_EQ(WWWManager::AdventureSaveKey(), key) << "the save's check takes the same";
    Reload();
    EXPECT_EQ(AdventureMainManager::GetKey(), key) << "the stand-in keeps the player's key";
    // The key is worked out from the cached meta and not stored apart from it, so dropping the
    // meta leaves an empty key, even though the list had been loaded.
    AdventureMainManager::ResetGlobalParams();
    EXPECT_EQ(AdventureMainManager::GetKey(), "") << "before any meta";
}

TEST_F(AdventureList, TheKeyLeavesOutEveryQuoteAndBackslashOfTheTwoPieces) {
    struct Row {
        const char* name;
        const char* pieces;
        const char* key;
    };
    // In the first row the JSON texts stand for a"b\c and \d", and without quotes and backslashes
    // they join to abcd. Values that are not texts go in as their compact JSON, so the object and
    // the array give {k:v}[w,3]. A missing piece adds nothing.
    const std::vector<Row> rows = {
        {"texts with quotes and backslashes inside", R"("_tkn": "a\"b\\c", "_bzn": "\\d\"")", "abcd"},
        {"a number and a text", R"("_tkn": 12, "_bzn": "x7")", "12x7"},
        {"an object and an array", R"("_tkn": {"k": "v"}, "_bzn": ["w", 3])", "{k:v}[w,3]"},
        {"one piece missing", R"("_tkn": "solo")", "solo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The meta as the list load caches it.
        AdventureMainManager::cachedMetaData =
            engine::JSONNode::Parse(std::string(R"({"status": true, )") + row.pieces + "}");
        // A slip in a row's raw text would otherwise show up only as a wrong key, so the test
        // first makes sure that the pieces parsed into an object.
        ASSERT_TRUE(AdventureMainManager::cachedMetaData.IsObject());
        EXPECT_EQ(AdventureMainManager::GetKey(), row.key);
        EXPECT_EQ(WWWManager::AdventureSaveKey(), row.key) << "the save's check";
    }
}

TEST_F(AdventureList, TheListLoadHandsTheMetaToInputBonusAndCollectionsInTurn) {
    // Reached in this order by the farm's load: the collections read their
    // meta sections after the list is in, as the island's start-up does.
    NotInClient::ResetStaticParams();
    Reload();
    const std::vector<std::string> owners = {
        "Adventures::AdventureCollections::UpdateStaticServerParams",
        "Adventures::AdventureCollections::InitConfigFromBundle",
        "Adventures::AdventureCollections::UpdateDynamicParams"};
    std::vector<std::string> reached;
    // Filtering keeps the order and any repeats, so the comparison fails if one of the three is
    // missing, comes out of turn or is reached twice. Labels of other owners may lie between them.
    for (const std::string& label : NotInClient::Labels()) {
        if (std::find(owners.begin(), owners.end(), label) != owners.end()) {
            reached.push_back(label);
        }
    }
    EXPECT_EQ(reached, owners);
    // The value after a cold start is 0.5, so 0.6 shows that the meta's setting reached the input.
    EXPECT_FLOAT_EQ(Adventures::AdventureInputManager::holdOnObjectDelay(), 0.6f) << "the input's hold delay";
    EXPECT_TRUE(AdventureMainManager::adventureCollections);
    EXPECT_EQ(Adventures::AdventureCompleteBonus::GetBonusCost("adv_stone"), 5) << "the bonus's costs";
}

TEST_F(AdventureList, EveryIslandStartUpBeginsFromTheResetsInTheirOrder) {
    // Each piece of state is first given or shown to have a value. Without that, finding it empty
    // after the reset would prove nothing.
    Adventures::AdventureUIManager::blockedItems["coins"] = 5;
    ASSERT_FLOAT_EQ(Adventures::AdventureInputManager::holdOnObjectDelay(), 0.6f) << "read from the meta";
    ASSERT_FALSE(AdventureLocalizationManager::GetLocalization("campaign_1", true).empty());
    NotInClient::ResetStaticParams();
    // This reset runs before each island and drops what belongs to one trip: held-back counts,
    // texts and the cached meta. The hold delay was read from that same meta but stays, and only
    // ResetAll further down returns it to its default.
    AdventureMainManager::ResetParams();
    EXPECT_TRUE(Adventures::AdventureUIManager::blockedItems.empty()) << "the windows' held-back counts";
    EXPECT_TRUE(AdventureLocalizationManager::GetLocalization("campaign_1", true).empty()) << "the texts";
    EXPECT_FALSE(AdventureMainManager::HasCachedMetaData());
    EXPECT_FLOAT_EQ(Adventures::AdventureInputManager::holdOnObjectDelay(), 0.6f)
        << "the input's hold delay outlives an island";

    // The resets still to come with their owners, in the order they run.
    EXPECT_EQ(NotInClient::Labels(),
              (std::vector<std::string>{"Adventures::AdventureTutorialManager::ResetStaticParams"}));
    ClientReset::ResetAll();
    EXPECT_FLOAT_EQ(Adventures::AdventureInputManager::holdOnObjectDelay(), 0.5f) << "a cold start resets it";
}

TEST_F(AdventureList, ARefusedMetaLeavesTheListUnloaded) {
    // Reload cannot be used for this case, since it asserts that the list arrives. The test lowers
    // the flag and starts the load by hand, then steps 30 frames and expects the flag to be still
    // down.
    testserver::Behaviour refused;
    refused.refused = true;
    server.Script("Adventures/get", refused);
    AdventureMainManager::isListLoaded = false;
    AdventureMainManager::LoadParams();
    harness->Step(30);
    EXPECT_FALSE(AdventureMainManager::isListLoaded);
    // The value 7 differs from the 3 that the loaded list gives, so the answer shows which of the
    // two sources was used.
    AdventureMainManager::availableLevelFromSettings = 7;
    EXPECT_EQ(AdventureMainManager::AdventureAvailableLevel(), 7) << "the settings answer until the list is in";
}

TEST_F(AdventureList, TheTimedMetasTextsLieOverTheCampaignsAndHintsOfBothStay) {
    // One id from each meta is asked for both its name and its hint. If the timed meta replaced
    // the campaign's texts instead of adding to them, the campaign_1 lines would fail.
    EXPECT_EQ(AdventureLocalizationManager::GetLocalization("campaign_1"), "Pine Cove");
    EXPECT_EQ(AdventureLocalizationManager::GetLocalization("limited_1"), "Lantern Isle");
    EXPECT_EQ(AdventureLocalizationManager::GetHint("campaign_1"), "A green bay with a rocky plateau");
    EXPECT_EQ(AdventureLocalizationManager::GetHint("limited_1"), "Open for three days");
}

TEST_F(AdventureList, TheLimitedAdventureRunsInTheServersWindowOnItsClock) {
    const auto limited = AdventureMainManager::FindInfo("limited_1");
    ASSERT_TRUE(limited);
    const std::int32_t now = AdventureMainManager::Now();
    // The window opened about an hour before now. The 5 seconds are leeway for the clock moving on
    // between the server's answer and this reading.
    EXPECT_LE(limited->ts_start, now - 3600 + 5);
    // 259200 seconds are three days of 86400, and eventTime repeats the same length.
    EXPECT_EQ(limited->ts_end, limited->ts_start + 259200);
    EXPECT_EQ(limited->eventTime, 259200);
    ASSERT_TRUE(limited->rewardItem);
    EXPECT_EQ(limited->rewardItem->amount(), 5);
    EXPECT_EQ(AdventureMainManager::GetActiveEvent(), limited) << "the timed adventure on offer";
    // A window sent by the server leaves no record with the player. One that opens when the island
    // is offered does, as with limited_7 above.
    EXPECT_TRUE(MainManager::myUserInfo->adventure_event_times.empty()) << "its window is the server's";
    // Past its end, not completed and its backpack loaded empty: no longer on offer.
    PassSeconds(259200);
    constexpr const char* kRepairs = "Adventures::AdventureRepairManager::SetData";
    // The first load has already added to this count, so the test compares the growth over the
    // reload and not the total.
    const std::size_t repairs = NotInClient::Count(kRepairs);
    Reload();
    const auto ended = AdventureMainManager::FindInfo("limited_1");
    // Until its backpack is loaded, an ended island that was not completed still counts as active,
    // because items might be left in it. Checking StillActive before this wait would find true.
    ASSERT_TRUE(StepUntilAnswered([&] { return ended->isInventoryInited; })) << "its backpack is fetched";
    EXPECT_FALSE(ended->StillActive());
    EXPECT_FALSE(AdventureMainManager::GetActiveEvent());
    // The repair lists come with the progress answers, so the count is read only once no request
    // is under way.
    ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    EXPECT_EQ(NotInClient::Count(kRepairs) - repairs, 2u)
        << "the repair list of the next island's progress and of the ended one's";
}

TEST_F(AdventureList, LevelsBelowThreeReloadNothing) {
    EXPECT_EQ(AdventureMainManager::eventAvailableLevelList, (std::vector<int>{5, 8}));
    struct Row {
        int level;
        bool reloads;
    };
    // Of these three levels only 5 is in the list of event levels, and only it asks the server
    // again. Level 4 shows that lying between two event levels or above the first island's level
    // is not enough.
    for (const Row& row : {Row{2, false}, Row{4, false}, Row{5, true}}) {
        SCOPED_TRACE(row.level);
        server.ClearRequests();
        AdventureMainManager::OnLevelUp(row.level);
        if (row.reloads) {
            EXPECT_TRUE(StepUntilAnswered([&] { return !server.RequestsTo("AdventuresEvents/get").empty(); }));
        } else {
            harness->Step(5);
            EXPECT_TRUE(server.RequestsTo("AdventuresEvents/get").empty());
        }
    }
    ASSERT_TRUE(StepUntilAnswered([] { return !AdventureMainManager::jsonAdventureEventMeta.Exists(); }));
    EXPECT_EQ(AdventureMainManager::adventureEventInfos.size(), 1u) << "the known one is updated, not added again";
}

// --- texts ---------------------------------------------------------------------------------------

class AdventureTexts : public ::testing::Test {
protected:
    // The texts are held in static state and this fixture opens no farm, so without these resets
    // one test's texts would still answer in the next.
    void TearDown() override {
        AdventureLocalizationManager::ResetStaticParams();
        LocalizationManager::ResetStaticParams();
    }
};

TEST_F(AdventureTexts, NameValueFirstLastPlaceholdersAndFallback) {
    // The game's own texts are filled in first because the adventure texts fall back on them.
    // GAME_ONLY is found there under its own id, and the hint of game_hint under hint_game_hint.
    ASSERT_TRUE(LocalizationManager::ApplyServerAnswer(
        engine::JSONNode::Parse(R"({"locale": {"GAME_ONLY": "From the game", "hint_game_hint": "Game hint"}})")));
    // The entries set the rules of a full list against each other: value goes before name, the
    // first of two equal ids wins, and an entry with no id does no harm to the rest.
    AdventureLocalizationManager::ParseLocalization(engine::JSONNode::Parse(R"([
        {"id": "both", "name": "by name", "value": "by value"},
        {"id": "name_only", "name": "just a name"},
        {"id": "twice", "name": "first"},
        {"id": "twice", "name": "second"},
        {"id": "count", "value": "{0} of {1}"},
        {"id": "game_hint", "name": "Adventure hint owner", "descr": ""},
        {"name": "no id"}
    ])"));
    struct Row {
        const char* id;
        std::vector<AdventureLocalizationManager::Arg> values;
        const char* text;
    };
    // Placeholders are filled all or none: 3 and 5 give "3 of 5", but a single value for two
    // places leaves the whole text as sent, not "1 of {1}".
    const std::vector<Row> rows = {
        {"both", {}, "by value"},
        {"name_only", {}, "just a name"},
        {"twice", {}, "first"},
        {"count", {3, 5}, "3 of 5"},
        {"count", {}, "{0} of {1}"},
        {"count", {1}, "{0} of {1}"},  // placeholders the values do not fill: shown as sent
        {"GAME_ONLY", {}, "From the game"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AdventureLocalizationManager::GetLocalization(row.id, row.values), row.text) << row.id;
    }
    EXPECT_EQ(AdventureLocalizationManager::GetHint("game_hint"), "Game hint") << "an empty descr asks the game";
    // An overlay follows the opposite rule to a full list. It writes over the "first" already
    // stored, and of its own two entries the later one stays.
    AdventureLocalizationManager::ExtraParseLocalization(
        engine::JSONNode::Parse(R"([{"id": "twice", "name": "third"}, {"id": "twice", "name": "last"}])"));
    EXPECT_EQ(AdventureLocalizationManager::GetLocalization("twice"), "last") << "an overlay's last wins";
    EXPECT_EQ(AdventureLocalizationManager::GetLocalization("both"), "by value") << "the rest stays";
}

TEST_F(AdventureTexts, ASecondFullListDropsTheTextsButKeepsTheHints) {
    AdventureLocalizationManager::ParseLocalization(
        engine::JSONNode::Parse(R"([{"id": "isle", "name": "Isle", "descr": "An isle"}])"));
    AdventureLocalizationManager::ParseLocalization(engine::JSONNode::Parse(R"([{"id": "other", "name": "Other"}])"));
    EXPECT_EQ(AdventureLocalizationManager::GetHint("isle"), "An isle");
    // The dictionary is looked at directly, because GetLocalization would go on to the fallback
    // and hide whether the entry is gone.
    EXPECT_FALSE(AdventureLocalizationManager::locDict.count("isle"));
    // Both metas go in with one call. Two separate full lists would not do, as the second would
    // drop the first one's texts.
    AdventureLocalizationManager::ParseMetasLocalization(
        engine::JSONNode::Parse(R"({"locale": [{"id": "isle", "name": "Isle"}]})"),
        engine::JSONNode::Parse(R"({"locale": [{"id": "timed", "name": "Timed"}]})"));
    EXPECT_EQ(AdventureLocalizationManager::GetLocalization("isle"), "Isle") << "the metas' texts together";
    EXPECT_EQ(AdventureLocalizationManager::GetLocalization("timed"), "Timed");
}

// --- timed adventures' states and announcements -----------------------------------------------------

class TimedAdventures : public AdventureList {};

TEST_F(TimedAdventures, StillActiveAndWaitDataThroughTheStates) {
    const std::int32_t now = AdventureMainManager::Now();
    struct Row {
        const char* name;
        std::int32_t start;
        std::int32_t end;
        bool completed;
        bool inventoryLoaded;
        bool itemsLeft;
        std::int32_t completedTs;
        bool reward;
        bool collected;
        bool active;
        bool waitData;
    };
    // The rows follow the order of the decision. With no window, completion alone decides; inside
    // the window the island is active even when completed. After the end it stays active while its
    // backpack is unknown, holds items, or a reward waits untaken. The last two rows show that a
    // taken reward ends it, and that a completion time of 1 does not count as one while 5 does.
    const std::vector<Row> rows = {
        {"listed, not started", 0, 0, false, false, false, 0, false, false, true, false},
        {"listed, completed", 0, 0, true, false, false, 0, false, false, false, false},
        {"running", now - 10, now + 100, false, false, false, 0, false, false, true, false},
        {"running and completed", now - 10, now + 100, true, false, false, 0, false, false, true, false},
        {"ended and completed", now - 200, now - 1, true, true, false, 0, false, false, false, false},
        {"ended, backpack not loaded", now - 200, now - 1, false, false, false, 0, false, false, true, true},
        {"ended, items left", now - 200, now - 1, false, true, true, 0, false, false, true, false},
        {"ended, empty, reward waits", now - 200, now - 1, false, true, false, 5, true, false, true, false},
        {"ended, empty, reward taken", now - 200, now - 1, false, true, false, 5, true, true, false, false},
        {"ended, empty, no completion time", now - 200, now - 1, false, true, false, 1, true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own object, so items or a reward set for one row cannot reach the
        // next.
        AdventureInfo info("limited_5", false, {}, AdventureType::TimeLimited);
        info.ts_start = row.start;
        info.ts_end = row.end;
        info.completed = row.completed;
        info.isInventoryInited = row.inventoryLoaded;
        if (row.itemsLeft) {
            info.inventoryItems["adv_wood"] = {"adv_wood", 2};
        }
        info.completedTimestamp = row.completedTs;
        if (row.reward) {
            info.rewardItem = MainManager::Item("ruby", 5);
        }
        info.isRewardCollected = row.collected;
        EXPECT_EQ(info.StillActive(), row.active);
        EXPECT_EQ(info.IsWaitData(), row.waitData);
    }
}

TEST_F(TimedAdventures, AnnouncementsByIntervalAndPeriod) {
    // This is the shared object CheckAnnounce itself reads, so the rows change it in place. Each
    // row has to set all four fields, or a value from the row before would stay.
    const auto current = AdventureMainManager::currentAdventureEventInfo;
    ASSERT_TRUE(current);
    const std::int32_t now = AdventureMainManager::Now();
    // One day between showings and three days in all, set here so that the rows' numbers do not
    // rest on what the meta sends.
    AdventureMainManager::showAnnounceInterval = 86400;
    AdventureMainManager::showAnnouncePeriod = 259200;
    struct Row {
        const char* name;
        bool animate;
        std::int32_t firstShown;
        std::int32_t lastShown;
        bool progress;
        bool announced;
    };
    // A last showing 90000 seconds ago is past the interval of 86400, and one 1000 seconds ago is
    // not. A first showing 100000 seconds ago lies within the period of 259200, and one 300000
    // seconds ago is beyond it. Before any showing the pulse decides, and progress on the island
    // silences the announcement.
    const std::vector<Row> rows = {
        {"never shown, pulsing", true, 0, 0, false, true},
        {"never shown, not pulsing", false, 0, 0, false, false},
        {"within the period, interval passed", false, now - 100000, now - 90000, false, true},
        {"within the period, interval not passed", false, now - 100000, now - 1000, false, false},
        {"the period over", false, now - 300000, now - 90000, false, false},
        {"with progress", false, now - 100000, now - 90000, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        current->needAnimateButton = row.animate;
        current->firstShown = row.firstShown;
        current->lastAnnounceShown = row.lastShown;
        current->hasProgress = row.progress;
        // The count only grows through the test, so each row is judged by the difference its own
        // call makes.
        const std::size_t before = NotInClient::Count("AdventureEventAnnounceUIBehaviour::Set");
        AdventureMainManager::CheckAnnounce();
        EXPECT_EQ(NotInClient::Count("AdventureEventAnnounceUIBehaviour::Set") - before, row.announced ? 1u : 0u);
    }
}

TEST_F(TimedAdventures, ShownOnceFromTheGameStartKeepsBothTimesInTheRecord) {
    auto timed = std::make_shared<AdventureInfo>("limited_6", false, std::vector<MainManager::BundlePtr>{},
                                                 AdventureType::TimeLimited);
    timed->eventTime = 600;
    // Setting the start also creates the player's record that GetStartData finds. The showings
    // below write to it, and a later object of the same id reads them back.
    timed->SetStartTime(AdventureMainManager::Now());
    ASSERT_TRUE(timed->GetStartData());
    // With false only the first showing is noted and last_shown stays 0. With true, further down,
    // the last one is noted and the first is left alone.
    timed->SetShown(false);
    const std::int32_t first = timed->firstShown;
    EXPECT_GT(first, 0);
    EXPECT_EQ(timed->GetStartData()->first_shown, first);
    EXPECT_EQ(timed->GetStartData()->last_shown, 0);
    // The time passed keeps the two showings apart. Without it, a second call that overwrote
    // firstShown could write the same second and go unnoticed.
    PassSeconds(50);
    // An answer that comes in meanwhile sets the clock back to the stand-in's.
    const std::int32_t shownAt = AdventureMainManager::Now();
    timed->SetShown(true);
    EXPECT_EQ(timed->firstShown, first) << "the first showing stays";
    EXPECT_GE(timed->GetStartData()->last_shown, shownAt);
    timed->SetHasProgress();
    EXPECT_TRUE(timed->GetStartData()->hasProgress);
    // A record whose last showing is older than its first counts as announced at the first.
    MainManager::myUserInfo->adventure_event_times.back().last_shown = 10;
    // A new object of the same id knows nothing of the showings until UpdateEventInfo fills it
    // from the player's record. The record's last showing of 10 lies before the first, so the
    // first is taken in its place.
    AdventureInfo again("limited_6", false, {}, AdventureType::TimeLimited);
    again.UpdateEventInfo(engine::JSONNode::Parse(R"({"level": 3, "period": 600})"));
    EXPECT_EQ(again.lastAnnounceShown, first);
    EXPECT_TRUE(again.hasProgress);
    AdventureInfo campaign("campaign_1", false, {}, AdventureType::Default);
    campaign.SetHasProgress();
    EXPECT_FALSE(campaign.hasProgress) << "a campaign island changes nothing";
}

}  // namespace
