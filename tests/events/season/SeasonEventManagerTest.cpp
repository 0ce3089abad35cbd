// The season event hub and its two exchange buildings on the farm the client
// opens against the stand-in: the configuration and answer readers, the
// buildings' states by clock and level, the count-down, the tutorial choice
// and the finish checks. The stand-in's own season rules are not in yet: the
// season answer is handed to the buildings as the loading chain would.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Wait.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventWindowConfig.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialRoutine.h"
#include "src/net/ProfileManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Type1 = OutmapSeasonEventType1Behaviour;
using Type2 = OutmapSeasonEventType2Behaviour;
using State = OutmapSeasonEventBehaviour::State;

// Both the settings and the server answers in these tests go through this one helper, so a raw
// string in a table row reaches the readers as a parsed node rather than as text.
engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }

// InitConfig writes into static members, so the result is read back from the classes and not from
// a return value. A row passes only if what its settings give is taken and what they leave out
// still shows the default.
TEST(SeasonEventConfig, VariantsOfTheSettingsKeepTheirDefaults) {
    // readyKey and lockedKey hold whatever the text should read afterwards: the capitalised key
    // when the settings give no usable text, otherwise the text itself, such as "A" or "L".
    struct Row {
        const char* what;
        const char* settings;
        const char* eventId;
        const char* readyKey;
        const char* lockedKey;
        float treeScale;
        int tutorialQuestId;
        bool type1Configured;
    };
    const Row rows[] = {
        {"no season node", R"({"other":{}})", "", "SEASON_EVENT_TYPE_1_READY_TO_EXCHANGE_TEXT",
         "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT", 1.f, 0, false},
        {"no per-type node: no texts read", R"({"season_event":{"id":"s1","type_1_ready_to_exchange_text":"A"}})",
         "s1", "SEASON_EVENT_TYPE_1_READY_TO_EXCHANGE_TEXT", "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT", 1.f,
         0, false},
        {"no locales: the season node holds the texts",
         R"({"season_event":{"id":"s2","type_1_ready_to_exchange_text":"A","config_by_type":{"type_1":{}}}})", "s2",
         "A", "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT", 1.f, 0, true},
        {"locales win over the season node; scale 0 and quest 0 keep defaults",
         R"({"season_event":{"type_1_ready_to_exchange_text":"A","config_by_type":{"type_1":{"drop_icon_from_tree_scale":0},
            "type_3":{"tutorial_quest_id":0},"locales":{"type_1_ready_to_exchange_text":"B"}}}})",
         "", "B", "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT", 1.f, 0, true},
        {"a positive scale and quest are taken",
         R"({"season_event":{"config_by_type":{"type_1":{"drop_icon_from_tree_scale":1.5},"type_3":{"tutorial_quest_id":7}}}})",
         "", "SEASON_EVENT_TYPE_1_READY_TO_EXCHANGE_TEXT", "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT", 1.5f, 7,
         true},
        {"the locked text only beside its seasonal key",
         R"({"season_event":{"config_by_type":{"locales":{"type_1_house_locked_wait_start_text":"L",
            "type_1_house_locked_wait_start_text_halloween":"H"}}}})",
         "", "SEASON_EVENT_TYPE_1_READY_TO_EXCHANGE_TEXT", "L", 1.f, 0, false},
        {"the locked text alone is not taken",
         R"({"season_event":{"config_by_type":{"locales":{"type_1_house_locked_wait_start_text":"L"}}}})", "",
         "SEASON_EVENT_TYPE_1_READY_TO_EXCHANGE_TEXT", "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT", 1.f, 0,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Without both resets one row would leak into the next. The fifth row leaves scale 1.5 and
        // quest 7 behind, while the sixth expects 1 and 0 from settings that mention neither.
        SeasonEventManager::ResetStaticParams();
        Type1::ResetStaticParams();
        SeasonEventManager::InitConfig(Json(row.settings));
        EXPECT_EQ(SeasonEventManager::eventId, row.eventId);
        // Locales() has to answer even when eventLocales holds nothing: the first two rows have no
        // "config_by_type", yet their texts must still come out as the default keys.
        EXPECT_EQ(SeasonEventManager::Locales().locale_type_1_ready_to_exchange_text, row.readyKey);
        EXPECT_EQ(SeasonEventManager::Locales().locale_type_1_house_locked_wait_start_text, row.lockedKey);
        // The tree scale lives in the building class, although InitConfig of the manager fills it.
        // That is why the building's statics are reset beside the manager's.
        EXPECT_FLOAT_EQ(Type1::dropIconFromTreeScale, row.treeScale);
        // An empty "type_1" object is enough for a record: the third row gives {} and expects one,
        // while the rows whose "config_by_type" holds only "locales" expect none.
        EXPECT_EQ(SeasonEventManager::eventType1Data != nullptr, row.type1Configured);
        // Only "config_by_type" brings a record of the season's texts.
        EXPECT_EQ(SeasonEventManager::eventLocales.has_value(), std::string(row.settings).find("config_by_type") !=
                                                                    std::string::npos);
        // A missing type 3 record and a record whose quest id stayed at its default both read as 0
        // here, so this check does not tell them apart.
        EXPECT_EQ(SeasonEventManager::eventType3Data ? SeasonEventManager::eventType3Data->tutorialQuestId : 0,
                  row.tutorialQuestId);
        // Nothing configured for type 2: no recipe shows.
        EXPECT_FALSE(SeasonEventManager::IsRecipeVisible("cake"));
    }
    // The statics outlive the test, so the last row's settings are cleared before another test in
    // the same process reads them.
    SeasonEventManager::ResetStaticParams();
    Type1::ResetStaticParams();
}

// One settings text mixes well-formed and odd values, to pin what the readers do with an empty
// name, a number among strings, a string where a list belongs and a repeated name.
TEST(SeasonEventConfig, RecordsReadTheirListsAndWindowLayouts) {
    SeasonEventManager::ResetStaticParams();
    SeasonEventManager::InitConfig(Json(R"({"season_event":{"config_by_type":{"type_2":{
        "recipe_list":["cake","",3],"agro_list":"no","reward_size_in_window":[{"sname":"a","size_x":1},{"sname":"a","size_x":2}],
        "tutorial_window_2":{"next_button":{}}},"type_3":{"hud_quest_icon_sname":"q"}},
        "window_success":{"backgroundImageName":"bg","character":{"sname":"olivia"}}}})"));
    // This is a reference to the manager's own static holder, not a copy, so the checks through it
    // have to come before the reset at the end of the test.
    const auto& type2 = SeasonEventManager::eventType2Data;
    ASSERT_NE(type2, nullptr);
    // Of the three entries "cake", "" and 3, the empty one is dropped and the number is taken as
    // the text "3". The order of the rest is kept.
    EXPECT_EQ(type2->recipeList, (std::vector<std::string>{"cake", "3"}));
    // A value that is not a list leaves the field without a value, which is a different result
    // from an empty list.
    EXPECT_FALSE(type2->agroList.has_value());
    // The two layouts share the sname "a", so they end up as one entry. The test pins the count
    // only, not which of the two sizes is kept.
    EXPECT_EQ(type2->windowRewardConfigList.size(), 1u);
    ASSERT_TRUE(type2->tutorialConfig2.has_value());
    // The settings give this window nothing but a next button, yet the step image part is expected
    // to be present as well.
    EXPECT_TRUE(type2->tutorialConfig2->tutorialStepImageConfigs.has_value());
    EXPECT_TRUE(type2->tutorialConfig2->nextButtonConfig.has_value());
    // The type 3 node names only the quest icon, so the character's name must come from the
    // default of the record.
    EXPECT_EQ(SeasonEventManager::eventType3Data->tutorialCharacterSname, "olivia_season_event");
    EXPECT_EQ(SeasonEventManager::eventType3Data->hudQuestIconName, "q");
    ASSERT_NE(SeasonEventManager::windowSuccessConfig, nullptr);
    EXPECT_TRUE(SeasonEventManager::windowSuccessConfig->isInited);
    EXPECT_EQ(SeasonEventManager::windowSuccessConfig->characterPosition->sname, "olivia");
    // The fail window's record exists although the settings have no node for it. Code that wants
    // to know whether a layout was really given must ask isInited and not compare the pointer with
    // null.
    ASSERT_NE(SeasonEventManager::windowFailConfig, nullptr);
    EXPECT_FALSE(SeasonEventManager::windowFailConfig->isInited);
    SeasonEventManager::ResetStaticParams();
}

// Opens a farm for each test, lets the test put its own event buildings on the map, and clears
// afterwards both the objects and the static event data that would otherwise reach the next test.
class SeasonEvents : public testsupport::OpenFarmFixture {
protected:
    SeasonEvents() : OpenFarmFixture("season-events") {}

    void SetUp() override {
        OpenTheFarm();
        // A fatal failure inside OpenTheFarm only returns from that function, so it has to be
        // asked for here. Without the early return, the lines below would read the profile and
        // user info of a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        // The time is taken once, and the event times are counted from it. When a test steps the
        // harness the game clock moves on while this value stays, so an event ending at now + 3 is
        // over after five stepped seconds.
        now = TimeManager::currentTime();
        level = ProfileManager::level();
        // This pointer is borrowed: MainManager::myUserInfo keeps the ownership. Tests write the
        // tutorial and event-over marks straight through it.
        user = MainManager::myUserInfo.get();
        ASSERT_NE(user, nullptr);
    }

    // Each pointer still in the list is destroyed here, so a test that destroys an object itself
    // must also take it out of the list. The map's references are cleared afterwards so that they
    // do not point at removed buildings.
    void TearDown() override {
        for (engine::GameObject* object : placed) {
            engine::Object::Destroy(object);
        }
        // TearDown also runs after a SetUp that stopped early, when there may be no map to clear.
        if (MapObjectsManager* map = MapObjectsManager::Singleton()) {
            map->seasonEventType1.Reset();
            map->seasonEventType2.Reset();
        }
        Type1::ResetStaticParams();
        Type2::ResetStaticParams();
        SeasonEventManager::ResetStaticParams();
    }

    // Creates a scene object, gives it the building component and makes it the map's building of
    // that type. A second call for the same type replaces the map's reference, while the earlier
    // object stays in the list until it is destroyed. The caller gets a plain pointer and does not
    // own the building.
    template <class Kind>
    Kind* Place(const char* name) {
        engine::GameObject* object = harness->scene().CreateObject(name);
        placed.push_back(object);
        Kind* building = object->AddComponent<Kind>();
        // The branch has to be chosen at compile time, because the map's two fields are for
        // different building types and the assignment in the branch not taken would not compile.
        // Anything other than Type1 lands in the type 2 field.
        if constexpr (std::is_same_v<Kind, Type1>) {
            MapObjectsManager::Singleton()->seasonEventType1 = building;
        } else {
            MapObjectsManager::Singleton()->seasonEventType2 = building;
        }
        return building;
    }

    // One event entry of the type, running from `from` to `to` seconds around now.
    std::string Event(const char* type, const char* eid, double from, double to, int lvl,
                      const std::string& prizes) const {
        // The casts cut the times to whole seconds: with now at 1000.9 and to at 3, the event ends
        // at 1003, which is 2.1 seconds later. The prizes text goes in unquoted, so it must itself
        // be valid JSON. Most callers pass level 0 to keep the level check out of their test.
        return std::string(R"({"event_type":")") + type + R"(","eid":")" + eid + R"(","level":)" +
               std::to_string(lvl) + R"(,"start_ts":)" + std::to_string(static_cast<long long>(now + from)) +
               R"(,"end_ts":)" + std::to_string(static_cast<long long>(now + to)) + R"(,"prizes":)" + prizes + "}";
    }

    // Plain pointers to the objects Place created, in order of creation. TearDown destroys what is
    // left in it, so it must not hold an object that is already gone.
    std::vector<engine::GameObject*> placed;
    double now = 0;
    int level = 0;
    MainManager::UserInfo* user = nullptr;
};

// The two prizes are priced under different keys, "cost" for the first and "cost_2" for the
// second, and the record test expects a different material for each.
constexpr const char* kTwoPrizes = R"({"1":{"name":"coins","count":5,"cost":30},"2":{"name":"gems","count":1,"cost_2":4}})";

// Back from an adventure the buildings go to the tiles the settings name;
// settings that name none leave them where the map put them.
TEST_F(SeasonEvents, BackFromAnAdventureOnlyANamedTileMovesABuilding) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "a named tile" : "no tile named");
        SeasonEventManager::ResetStaticParams();
        Type1* building = Place<Type1>("outmap_season_event_type_1");
        auto* grid = building->gameObject().CreateChild("MapObject")->AddComponent<MapObjectBehaviour>();
        // The starting tile differs from (0, 0), the value that indexes1 has when no tile is
        // named, so a building wrongly sent there would be noticed.
        grid->bottomIndexes(engine::Vector2Int{7, 8});
        SeasonEventManager::InitConfig(Json(named ? R"({"season_event":{"id":"s","map_objects":{
            "outmap_season_event_type_1":{"x":16,"y":60}}}})"
                                                  : R"({"season_event":{"id":"s"}})"));
        // Set once more after the settings are read, so that the tile found below is the work of
        // InitStaticIndexes alone.
        grid->bottomIndexes(engine::Vector2Int{7, 8});
        SeasonEventManager::InitStaticIndexes();
        const engine::Vector2Int kept{7, 8};
        // The moved building is compared with indexes1 and not with 16 and 60, so the check does
        // not depend on how the x and y of the settings become a tile.
        EXPECT_EQ(grid->bottomIndexes(), named ? SeasonEventManager::indexes1 : kept);
        EXPECT_EQ(SeasonEventManager::indexes1 != (engine::Vector2Int{0, 0}), named);
    }
}

TEST_F(SeasonEvents, AnswerVariantsBuildTheRecord) {
    // numbers and collected run in parallel, one element per prize that should end up in the
    // record, in reading order.
    struct Row {
        const char* what;
        const char* extra;     // more keys of the event entry
        const char* prizes;
        const char* progress;  // "profile"."season1_event"
        std::vector<int> numbers;
        std::vector<bool> collected;
        int perTree;
        bool earns;
    };
    const Row rows[] = {
        {"keys 1, 2, 4: reading stops at 3", "", R"({"1":{"name":"a","cost":1},"2":{"name":"b","cost":1},"4":{"name":"c","cost":1}})",
         "{}", {1, 2}, {false, false}, 1, true},
        {"a place named - at 2 keeps 3's number", "", R"({"1":{"name":"a","cost":1},"2":{"name":"-"},"3":{"name":"c","cost":1}})",
         "{}", {1, 3}, {false, false}, 1, true},
        {"both tree keys: the second wins", R"("canldes_per_tree":2,"candles_per_tree":3,)", kTwoPrizes, "{}", {1, 2},
         {false, false}, 3, true},
        {"the misspelt key alone", R"("canldes_per_tree":2,)", kTwoPrizes, "{}", {1, 2}, {false, false}, 2, true},
        {"progress of this event", "", kTwoPrizes, R"({"eid":"e1","prizes":{"1":1}})", {1, 2}, {true, false}, 1, true},
        {"another event's progress counts as none", "", kTwoPrizes, R"({"eid":"old","prizes":{"1":1,"2":1}})", {1, 2},
         {false, false}, 1, true},
        {"no prizes: nothing to earn", "", "{}", "{}", {}, {}, 1, false},
    };
    // One building serves the whole table. InitData replaces the static record on every call, so
    // the rows need no reset between them.
    Type1* building = Place<Type1>("outmap_season_event_type_1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string entry = Event("season_type1", "e1", -60, 3600, 0, row.prizes);
        // Position 1 is just behind the opening brace, so the extra keys become the first ones of
        // the entry. That is why a row's extra text ends with its own comma; an empty text leaves
        // the entry as it was.
        entry.insert(1, row.extra);
        // An entry of the other type comes first, so a reader that took the first event instead of
        // matching "event_type" would fail. Its eid "x" has no prizes or times.
        building->InitData(Json(R"({"events":[{"event_type":"season_type2","eid":"x"},)" + entry +
                                R"(],"current_ts":0,"profile":{"season1_event":)" + row.progress + "}}"));
        ASSERT_NE(Type1::m_Data, nullptr);
        std::vector<int> numbers;
        std::vector<bool> collected;
        for (const auto& reward : Type1::m_Data->rewards) {
            numbers.push_back(reward.rewardNumber);
            collected.push_back(reward.isCollected);
        }
        EXPECT_EQ(numbers, row.numbers);
        EXPECT_EQ(collected, row.collected);
        EXPECT_EQ(Type1::m_Data->material_from_trees_count, row.perTree);
        // Taking one of two prizes still leaves something to earn, whereas an empty prize list
        // leaves nothing even though the event is running.
        EXPECT_EQ(Type1::IsEventActiveAndNotCollected(), row.earns);
    }
    // The first prize's price is in the board material.
    building->InitData(Json(R"({"events":[)" + Event("season_type1", "e1", -60, 3600, 0, kTwoPrizes) + "]}"));
    // The size has to hold before the two prizes are reached by index; a fatal check stops the
    // test here instead of reading past the end.
    ASSERT_EQ(Type1::m_Data->rewards.size(), 2u);
    EXPECT_EQ(Type1::m_Data->rewards[0].price.front().name_id, "material_season_event_from_board_orders");
    EXPECT_EQ(Type1::m_Data->rewards[1].price.front().name_id, "material_season_event_from_trees");
    // Without an entry of the type: no record, nothing earns.
    building->InitData(Json(R"({"events":[]})"));
    // An answer without a matching entry drops the earlier record instead of keeping it, so a
    // pointer or reference into m_Data must not be held across InitData.
    EXPECT_EQ(Type1::m_Data, nullptr);
    EXPECT_FALSE(Type1::IsEventActiveAndNotCollected());
}

TEST_F(SeasonEvents, TheStatesByClockAndLevel) {
    // from and to are seconds around now, so "over" is -3600 to -60. With levelAbove at 1 the
    // event asks for one level more than the player has, and the building waits although the clock
    // is inside the event.
    struct Row {
        const char* what;
        double from, to;
        int levelAbove;     // event level minus the player's
        bool allTaken;
        bool otherFirst;    // a type-2 event started earlier, its tutorial not seen
        State state;
        bool shows;
    };
    const Row rows[] = {
        {"no event yet to show", 60, 3600, 0, false, false, State::WaitStart, true},
        {"running", -60, 3600, 0, false, false, State::Active, true},
        {"level too low", -60, 3600, 1, false, false, State::WaitStart, true},
        {"every prize taken", -60, 3600, 0, true, false, State::AllRewardsCollected, true},
        {"the other tutorial first", -60, 3600, 0, false, true, State::WaitTutorial, true},
        {"over", -3600, -60, 0, false, false, State::None, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The records and the show time are static, so a fresh building would still see the values
        // of the previous row, such as a showTs set for the event that has not started.
        Type1::ResetStaticParams();
        Type2::ResetStaticParams();
        Type1* building = Place<Type1>("outmap_season_event_type_1");
        Type2* other = Place<Type2>("outmap_season_event_type_2");
        // The progress carries the event's own eid "e1"; under another eid the collected prizes
        // would count as none and the state would not be reached.
        const std::string progress = row.allTaken ? R"({"eid":"e1","prizes":{"1":1,"2":1}})" : "{}";
        // The type 2 event starts ten seconds before the type 1 event, at -70 against -60 in the
        // row that uses it. That makes its tutorial the first in line and keeps the type 1
        // building in WaitTutorial.
        const std::string answer =
            R"({"events":[)" + Event("season_type1", "e1", row.from, row.to, level + row.levelAbove, kTwoPrizes) +
            (row.otherFirst ? "," + Event("season_type2", "e2", row.from - 10, row.to, 0, R"({"1":{"name":"a"}})")
                            : std::string()) +
            R"(],"profile":{"season1_event":)" + progress + "}}";
        // Waiting for the other tutorial needs its own still to be told.
        user->season_event_type_1_start_eid = row.otherFirst ? "" : "e1";
        // Left unseen in every row, so that only the presence of the "e2" entry decides whether
        // there is another tutorial to wait for.
        user->season_event_type_2_start_eid.clear();
        SeasonEventManager::InitEventsData(Json(answer));
        if (row.from > 0) {
            // Shown from the earlier start: nothing shows before it.
            Type1::showTs = now - 1;
        }
        // Works out the state from the record, the clock, the level and the user's marks, and
        // switches the object on or off to match. State::None is the only state in the table that
        // hides it.
        building->CheckIsActive();
        EXPECT_EQ(building->state(), row.state);
        EXPECT_EQ(building->gameObject().activeSelf(), row.shows);
        (void)other;
    }
}

TEST_F(SeasonEvents, ATapBeforeTheStartTellsTheWaitAndAfterAllIsTakenDoesNothing) {
    Type1* building = Place<Type1>("outmap_season_event_type_1");
    user->season_event_type_1_start_eid = "e1";
    SeasonEventManager::InitEventsData(
        Json(R"({"events":[)" + Event("season_type1", "e1", 600, 3600, 0, kTwoPrizes) + "]}"));
    Type1::showTs = now - 1;
    building->CheckIsActive();
    // What a tap does depends on the state, so the test stops here if the building is not waiting;
    // a dialog seen later would prove nothing.
    ASSERT_EQ(building->state(), State::WaitStart);
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui->messageDialogUI.Get(), nullptr);
    building->HandleClick();
    // The dialog may take some frames to open, so the test steps until it is visible and gives up
    // after 200 steps.
    EXPECT_TRUE(StepUntil([&] { return ui->messageDialogUI->gameObject().activeInHierarchy(); }, 200));

    // The dialog of the first tap is put away, since the last check would otherwise find it still
    // open and blame the second tap.
    ui->messageDialogUI->gameObject().SetActive(false);
    SeasonEventManager::InitEventsData(Json(R"({"events":[)" + Event("season_type1", "e1", -60, 3600, 0, kTwoPrizes) +
                                            R"(],"profile":{"season1_event":{"eid":"e1","prizes":{"1":1,"2":1}}}})"));
    building->CheckIsActive();
    ASSERT_EQ(building->state(), State::AllRewardsCollected);
    building->HandleClick();
    // Ten frames give a dialog the chance to open. Checked straight after the tap, its absence
    // would say little.
    harness->Step(10);
    EXPECT_FALSE(ui->messageDialogUI->gameObject().activeInHierarchy());
}

TEST_F(SeasonEvents, TheCountDownJoinsOnceLeavesWhenTheBuildingGoesAndEndsOnce) {
    Type1* building = Place<Type1>("outmap_season_event_type_1");
    user->season_event_type_1_start_eid = "e1";
    // An end mark equal to "e1" would mean that the event's end was already told, so it is emptied
    // before the count-down runs.
    user->season_event_type_1_end_eid.clear();
    SeasonEventManager::InitEventsData(Json(R"({"events":[)" + Event("season_type1", "e1", -60, 3, 0, kTwoPrizes) + "]}"));
    building->Initialize();
    // The second call is deliberate: initialising again must not make the building join the tick a
    // second time.
    building->Initialize();
    building->CheckIsActive();
    EXPECT_TRUE(building->followsTick());
    EXPECT_EQ(building->state(), State::Active);
    // The event ends at most three seconds after now, so five seconds carry the clock past the end
    // with time left for a tick to notice it.
    harness->StepSeconds(5);
    // The end hides the building, leaves the tick and notes the event-over window.
    EXPECT_EQ(building->state(), State::None);
    EXPECT_FALSE(building->gameObject().activeSelf());
    EXPECT_FALSE(building->followsTick());
    EXPECT_EQ(user->season_event_type_1_end_eid, "e1");
    const double shownAt = user->season_event_end_ts;
    EXPECT_GT(shownAt, 0);
    // Two seconds pass before the window is asked for again, so a second showing would write a
    // later time and the comparison below would fail.
    harness->StepSeconds(2);
    SeasonEventManager::CheckShowFailedWindow();
    EXPECT_EQ(user->season_event_end_ts, shownAt);

    // A building that goes leaves the tick with it.
    Type2* other = Place<Type2>("outmap_season_event_type_2");
    SeasonEventManager::InitEventsData(Json(R"({"events":[)" + Event("season_type2", "e2", -60, 3600, 0, R"({"1":{"name":"a"}})") + "]}"));
    other->Initialize();
    ASSERT_TRUE(other->followsTick());
    // The reference turns false once the building is destroyed. The plain pointer gives no such
    // sign and must not be used after the next line.
    const engine::Ref<Type2> ref(other);
    engine::Object::Destroy(&other->gameObject());
    // The destroyed object was the last one placed, so this takes out exactly that entry; TearDown
    // would otherwise destroy it again.
    placed.pop_back();
    // Stepping on after the building is gone gives the tick a chance to call it, which would go
    // wrong if it had stayed on the list.
    harness->StepSeconds(2);
    EXPECT_FALSE(ref);
}

TEST_F(SeasonEvents, TheFinishWindowWaitsForTheLaterEndAndNeedsTheTutorialMark) {
    struct Row {
        const char* what;
        double end1, end2;
        bool mark1, mark2;
        bool shows;
    };
    // The second and third rows have the same end times, -100 and 100, and differ only in the type
    // 2 mark. Seen, the running event holds the window back; unseen, it does not count and the
    // finished type 1 event is enough.
    const Row rows[] = {
        {"both over, both seen", -100, -10, true, true, true},
        {"the later one still runs", -100, 100, true, true, false},
        {"the running one never seen", -100, 100, true, false, true},
        {"none seen", -100, -10, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Place<Type1>("outmap_season_event_type_1");
        Place<Type2>("outmap_season_event_type_2");
        user->season_event_type_1_start_eid = row.mark1 ? "e1" : "";
        user->season_event_type_2_start_eid = row.mark2 ? "e2" : "";
        // The end marks and the time below are written when the window is noted, so without
        // clearing them a row that shows it would affect the rows after it.
        user->season_event_type_1_end_eid.clear();
        user->season_event_type_2_end_eid.clear();
        user->season_event_end_ts = 0;
        SeasonEventManager::InitEventsData(Json(R"({"events":[)" +
                                                Event("season_type1", "e1", -1000, row.end1, 0, kTwoPrizes) + "," +
                                                Event("season_type2", "e2", -1000, row.end2, 0, "{}") + "]}"));
        SeasonEventManager::CheckShowFailedWindow();
        // The time the window was noted stands in for the window itself: 0 means that it was not
        // shown.
        EXPECT_EQ(user->season_event_end_ts > 0, row.shows);
        if (row.shows) {
            const double first = user->season_event_end_ts;
            // Long enough for a second note to carry another time, so equal values show that the
            // repeated check left it alone.
            harness->StepSeconds(1.5);
            SeasonEventManager::CheckShowFailedWindow();
            EXPECT_EQ(user->season_event_end_ts, first);
        }
    }
}

TEST_F(SeasonEvents, TheTutorialChoice) {
    // The first fields set the scene, startedBefore and startedAfter are the list of chosen types
    // around the call, and the rest is what the manager's flags must read afterwards.
    struct Row {
        const char* what;
        double start1, start2;
        bool type3Due;
        std::vector<int> startedBefore;
        std::vector<int> startedAfter;
        // The start mark after the call, and whether a tutorial was scheduled.
        bool startTutorial;
        bool scheduled;
        bool wasDue;
        // Before the call: the level last looked at is another one, or a
        // season tutorial is already on its way.
        bool otherLevelChecked = false;
        bool markBefore = false;
        // The type-1 tutorial's mark, seconds from this load's season answer
        // (none when 0).
        double seen1 = 0;
    };
    const Row rows[] = {
        {"type 1 started first", -100, -50, false, {}, {1}, true, true, true},
        {"the same second: type 1 first", -100, -100, false, {}, {1}, true, true, true},
        {"type 2 started first", -50, -100, false, {}, {2}, true, true, true},
        {"type 3 due comes before both", -100, -50, true, {}, {3}, true, true, true},
        {"type 3 due, already started: no other", -100, -50, true, {3}, {3}, false, false, true},
        {"a started type is not started again, nor the other", -100, -50, false, {1}, {1}, false, false, true},
        {"another level last looked at holds types 1 and 2 back", -100, -50, false, {}, {}, false, false, false, true},
        {"a season tutorial on its way holds types 1 and 2 back", -100, -50, false, {}, {}, true, false, false, false,
         true},
        {"a season tutorial on its way does not hold type 3 back", -100, -50, true, {}, {3}, true, true, true, false,
         true},
        {"type 1 seen on an earlier load: type 2 is due", -100, -50, false, {}, {2}, true, true, true, false, false,
         -60},
        {"type 1 seen on this load: type 2 waits for a later one", -100, -50, false, {}, {}, false, false, false, false,
         false, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SeasonEventManager::ResetStaticParams();
        Place<Type1>("outmap_season_event_type_1");
        Place<Type2>("outmap_season_event_type_2");
        user->season_event_type_1_start_eid.clear();
        user->season_event_type_2_start_eid.clear();
        user->season_event_type_3_start_eid.clear();
        SeasonEventManager::InitEventsData(Json(R"({"events":[)" +
                                                Event("season_type1", "e1", row.start1, 3600, 0, kTwoPrizes) + "," +
                                                Event("season_type2", "e2", row.start2, 3600, 0, R"({"1":{"name":"a"}})") +
                                                "]}"));
        // The quest tutorial does not come from the event entries, so its record is made by hand
        // and marked active. The event id is set as well, because it is what the type 3 start mark
        // is compared with.
        if (row.type3Due) {
            SeasonEventManager::eventId = "s3";
            SeasonEventManager::eventType3Data.emplace();
            SeasonEventManager::eventType3Data->isTutorialQuestActive = true;
        }
        // The mark only counts for the event whose eid it carries, hence "e1". Its time is
        // measured from getDataTime: -60 is before this load and lets type 2 follow, while 5 is
        // after it and makes type 2 wait.
        if (row.seen1 != 0) {
            user->season_event_type_1_start_eid = "e1";
            user->season_event_type_1_start_ts = SeasonEventManager::getDataTime + row.seen1;
        }
        SeasonEventManager::startedTutorialList = row.startedBefore;
        // 0 means that no level has been looked at yet, which does not hold the choice back. One
        // above the player's level is a level that surely differs.
        SeasonEventManager::lastCheckedLevel = row.otherLevelChecked ? level + 1 : 0;
        SeasonEventManager::isStartTutorial = row.markBefore;
        SeasonEventManager::TryStartTutorial();
        EXPECT_EQ(SeasonEventManager::startedTutorialList, row.startedAfter);
        EXPECT_EQ(SeasonEventManager::isStartTutorial, row.startTutorial);
        // canHideIcons tells a tutorial scheduled by this call from a mark that was already set:
        // in the row where the mark is set beforehand and nothing is chosen, isStartTutorial is
        // true and this is false.
        EXPECT_EQ(SeasonEventManager::canHideIcons, row.scheduled);
        EXPECT_EQ(SeasonEventManager::wasStartTutorialDue, row.wasDue);
        // The scheduled tutorial is handed to the tutorial engine after its delay.
        if (row.scheduled) {
            ASSERT_TRUE(StepUntil([] { return TutorialManager::m_IsTutorial(); }, 2000));
            EXPECT_TRUE(SeasonEventManager::isStartTutorial) << "the mark holds while it runs";
        }
        TutorialManager::ResetTutorialsWhenError();
        // A mark goes with the tutorial it belongs to. Set by hand with nothing scheduled, it has
        // no tutorial to release it and stays; in the type 3 row that also starts with a mark, the
        // scheduled tutorial takes it away.
        EXPECT_EQ(SeasonEventManager::isStartTutorial, row.markBefore && !row.scheduled)
            << "stopped, it gives up its mark";
        TutorialManager::ResetStaticParams();
        for (engine::GameObject* object : placed) {
            engine::Object::Destroy(object);
        }
        // The objects were destroyed just above, so the list is emptied before TearDown walks it,
        // and a few frames pass before the next row places new buildings.
        placed.clear();
        harness->Step(2);
    }
}

// A tutorial that holds the tutorial engine until its test ends it.
engine::Routine Holds() {
    // The loop has no end of its own: it hands control back once per frame and stays alive until
    // the tutorial engine stops or resets it. Without the wait inside, it would block the frame
    // for good.
    for (;;) {
        co_await engine::NextFrame();
    }
}

// The start mark lasts while the chosen tutorial is on its way to the tutorial
// engine, waits there or runs; however it goes, the mark goes with it, and
// with it the hold on the exchange tutorials: once the quest tutorial has
// gone, the first exchange event's tutorial is chosen.
TEST_F(SeasonEvents, TheStartMarkLastsUntilTheChosenTutorialGoes) {
    // The four ways a chosen tutorial can fare between the choice and its end. In the first it is
    // still waiting, so the mark must stay; in the other three it is gone.
    enum class Goes { WaitsInTheQueue, DroppedAtHandIn, StoppedWhileItRuns, HubStoppedBeforeTheDelay };
    struct Row {
        const char* what;
        Goes goes;
        bool markAfter;
        std::vector<int> startedAfterTheNextLook;
    };
    // The last column follows from the mark. While it holds, the next look adds nothing and the
    // list stays {3}. Once it is gone, type 1 is added, because it started at -100 and type 2 only
    // at -50.
    const Row rows[] = {
        {"waits behind another tutorial: the mark holds", Goes::WaitsInTheQueue, true, {3}},
        {"dropped below a higher tutorial", Goes::DroppedAtHandIn, false, {3, 1}},
        {"stopped by a higher tutorial while it runs", Goes::StoppedWhileItRuns, false, {3, 1}},
        {"its delay stopped with the farm's hub", Goes::HubStoppedBeforeTheDelay, false, {3, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SeasonEventManager::ResetStaticParams();
        Place<Type1>("outmap_season_event_type_1");
        Place<Type2>("outmap_season_event_type_2");
        user->season_event_type_1_start_eid.clear();
        user->season_event_type_2_start_eid.clear();
        user->season_event_type_3_start_eid.clear();
        SeasonEventManager::InitEventsData(Json(R"({"events":[)" + Event("season_type1", "e1", -100, 3600, 0, kTwoPrizes) +
                                                "," + Event("season_type2", "e2", -50, 3600, 0, R"({"1":{"name":"a"}})") +
                                                "]}"));
        SeasonEventManager::eventId = "s3";
        SeasonEventManager::eventType3Data.emplace();
        SeasonEventManager::eventType3Data->isTutorialQuestActive = true;

        // Declared outside the branches because it is filled at different moments: before the
        // season tutorial is chosen in two cases, and only while that one runs in another.
        TutorialRoutine other;
        // The type of the blocking tutorial decides what happens at hand-in: behind NoType the
        // season tutorial is queued, below CoopEventTutorial it is dropped.
        if (row.goes == Goes::WaitsInTheQueue) {
            other = TutorialRoutine(Holds(), "unlisted");
            TutorialManager::StartTutorial(other, TutorialManager::TutorialType::NoType);
        } else if (row.goes == Goes::DroppedAtHandIn) {
            other = TutorialRoutine(Holds(), "coop");
            TutorialManager::StartTutorial(other, TutorialManager::TutorialType::CoopEventTutorial);
        }
        SeasonEventManager::TryStartTutorial();
        ASSERT_EQ(SeasonEventManager::startedTutorialList, std::vector<int>{3});
        EXPECT_TRUE(SeasonEventManager::isStartTutorial) << "on its way";
        switch (row.goes) {
            case Goes::WaitsInTheQueue:
                // The running "unlisted" tutorial is not part of the queue, so a size of 1 means
                // that the season tutorial has arrived and waits.
                ASSERT_TRUE(StepUntil([] { return TutorialManager::QueuedTutorials().size() == 1; }, 2000));
                break;
            case Goes::DroppedAtHandIn:
                // Half a second outlasts the delay before hand-in. There is no state to wait for
                // here, since a dropped tutorial shows up neither in the queue nor as running.
                harness->StepSeconds(0.5);
                break;
            case Goes::StoppedWhileItRuns:
                ASSERT_TRUE(StepUntil(
                    [] { return TutorialManager::IsRunning(TutorialManager::TutorialType::SeasonEventTutorial); },
                    2000));
                EXPECT_TRUE(SeasonEventManager::isStartTutorial);
                other = TutorialRoutine(Holds(), "coop");
                // The season tutorial must already be running at this point, otherwise this would
                // repeat the dropped case instead of stopping one that runs.
                TutorialManager::StartTutorial(other, TutorialManager::TutorialType::CoopEventTutorial);
                harness->Step();
                break;
            case Goes::HubStoppedBeforeTheDelay:
                // The delay runs as a routine of MainManager, so stopping its routines ends it
                // before anything reaches the tutorial engine. The mark has to be released on this
                // path too, although no tutorial ever ran.
                MainManager::Singleton()->StopAllRoutines();
                harness->StepSeconds(0.5);
                EXPECT_FALSE(TutorialManager::TutorialCoroutine()) << "nothing was handed in";
                break;
        }
        EXPECT_EQ(SeasonEventManager::isStartTutorial, row.markAfter);
        // This flag records that a tutorial was due at the last look, so it stays true even where
        // the start mark is already gone.
        EXPECT_TRUE(SeasonEventManager::wasStartTutorialDue);
        if (row.goes == Goes::HubStoppedBeforeTheDelay) {
            EXPECT_FALSE(SeasonEventManager::canHideIcons) << "the season's icons show again";
        }

        // The quest tutorial is told; the next look is the level's own.
        user->season_event_type_3_start_eid = "s3";
        SeasonEventManager::TryStartTutorial();
        EXPECT_EQ(SeasonEventManager::startedTutorialList, row.startedAfterTheNextLook);
        // Whatever was scheduled is handed in before the engine is reset.
        harness->StepSeconds(0.5);
        TutorialManager::ResetTutorialsWhenError();
        TutorialManager::ResetStaticParams();
        for (engine::GameObject* object : placed) {
            engine::Object::Destroy(object);
        }
        placed.clear();
        harness->Step(2);
    }
}

// After a quest-list update the season tutorials are looked at only once the
// level-up window has shown the level; the level is taken as looked at either
// way, so the next look at it may choose.
TEST_F(SeasonEvents, AfterAQuestUpdateTheTutorialsWaitForTheLevelUpWindow) {
    LevelUpUIBehaviour* levelUp = UIManager::Singleton()->levelUpUI.Get();
    ASSERT_NE(levelUp, nullptr);
    // The level-up window belongs to the opened farm and is not among the things TearDown resets,
    // so its value is kept and put back at the end.
    const int shownBefore = levelUp->lastShownLevel;
    struct Row {
        const char* what;
        bool levelShown;
        std::vector<int> started;
    };
    const Row rows[] = {
        {"the level-up window showed the level", true, {1}},
        {"the level-up window has not shown it yet", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SeasonEventManager::ResetStaticParams();
        Place<Type1>("outmap_season_event_type_1");
        user->season_event_type_1_start_eid.clear();
        SeasonEventManager::InitEventsData(
            Json(R"({"events":[)" + Event("season_type1", "e1", -100, 3600, 0, kTwoPrizes) + "]}"));
        // The level the tutorials were last looked at is another one (a level-up).
        SeasonEventManager::lastCheckedLevel = level + 1;
        // The only difference between the rows: the window has shown the player's level, or is one
        // level behind.
        levelUp->lastShownLevel = row.levelShown ? level : level - 1;
        // Unlike TryStartTutorial, which holds types 1 and 2 back when the last level looked at
        // differs, this call starts from such a level and may still choose, provided that the
        // window has shown it.
        SeasonEventManager::TryStartTutorialQuest();
        EXPECT_EQ(SeasonEventManager::startedTutorialList, row.started);
        // The level is noted in both rows. If it were not, the second look below would again find
        // another level and choose nothing.
        EXPECT_EQ(SeasonEventManager::lastCheckedLevel, level);
        EXPECT_EQ(SeasonEventManager::isStartTutorial, !row.started.empty());
        if (!row.levelShown) {
            // The level now looked at: the next look chooses.
            SeasonEventManager::TryStartTutorial();
            EXPECT_EQ(SeasonEventManager::startedTutorialList, std::vector<int>{1});
        }
        // The scheduled tutorial is handed in before the engine is reset.
        harness->StepSeconds(0.5);
        TutorialManager::ResetTutorialsWhenError();
        TutorialManager::ResetStaticParams();
        for (engine::GameObject* object : placed) {
            engine::Object::Destroy(object);
        }
        placed.clear();
        harness->Step(2);
    }
    levelUp->lastShownLevel = shownBefore;
}

TEST_F(SeasonEvents, WhichHiddenRecipesProductionShows) {
    // eventFrom and eventTo are seconds around now, as in the other tables, and type2 is the raw
    // settings node placed under "type_2".
    struct Row {
        const char* what;
        const char* type2;   // "config_by_type"."type_2", or none
        int eventFrom, eventTo;  // the type-2 event around now; none when both are 0
        const char* recipe;
        bool visible;
    };
    // The neighbouring raw strings are joined into one JSON object by the compiler. The flag is
    // what lets the "pie" list count.
    constexpr const char* kLists = R"({"recipe_list":["cake"],"recipe_list_after_event_complete":["pie"],)"
                                   R"("show_ready_recipe_after_event_complete":true})";
    constexpr const char* kListsNoAfter = R"({"recipe_list":["cake"],"recipe_list_after_event_complete":["pie"]})";
    // "cake" depends on the clock and shows only between start and end. "pie" depends on the
    // switch alone: with it on, the recipe shows during the event, after it and without an event
    // record; with it off, it stays hidden even after the end.
    const Row rows[] = {
        {"an event recipe while the event runs", kLists, -60, 3600, "cake", true},
        {"a recipe of neither list", kLists, -60, 3600, "bread", false},
        {"an after-the-event recipe, switched on, while it runs", kLists, -60, 3600, "pie", true},
        {"an event recipe once the event is over", kLists, -3600, -60, "cake", false},
        {"an after-the-event recipe once it is over", kLists, -3600, -60, "pie", true},
        {"an after-the-event recipe not switched on", kListsNoAfter, -3600, -60, "pie", false},
        {"an event recipe before the event starts", kLists, 60, 3600, "cake", false},
        {"an event recipe without an event record", kLists, 0, 0, "cake", false},
        {"an after-the-event recipe without an event record", kLists, 0, 0, "pie", true},
        {"an empty name", kLists, -60, 3600, "", false},
        {"type 2 not configured", nullptr, -60, 3600, "cake", false},
    };
    Place<Type2>("outmap_season_event_type_2");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SeasonEventManager::ResetStaticParams();
        Type2::ResetStaticParams();
        // A null node skips InitConfig entirely, so type 2 has no settings record while its event
        // is still running in the answer.
        if (row.type2 != nullptr) {
            SeasonEventManager::InitConfig(
                Json(std::string(R"({"season_event":{"config_by_type":{"type_2":)") + row.type2 + "}}}"));
        }
        // Both zero is the sign for no event. One value other than zero is enough for an entry, so
        // a row could not describe an event from 0 to 0.
        const bool hasEvent = row.eventFrom != 0 || row.eventTo != 0;
        // The answer is handed over even with an empty list, so the rows without an event go
        // through the same reading as the others.
        SeasonEventManager::InitEventsData(Json(
            R"({"events":[)" +
            (hasEvent ? Event("season_type2", "e2", row.eventFrom, row.eventTo, 0, R"({"1":{"name":"a"}})")
                      : std::string()) +
            "]}"));
        EXPECT_EQ(SeasonEventManager::IsRecipeVisible(row.recipe), row.visible);
    }
}

}  // namespace
