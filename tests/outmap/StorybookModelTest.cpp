// The storybook's story model on the farm the client opens against the
// stand-in's default world, on the stand-in's clock: the story list as
// "Storybook/get/" answers it (out of order, the beehive's placeholder
// reused, the lowest-level search), the states a story goes through, the end
// time "Storybook/start" gives, the wait for the last reward, a visit's
// unlocked buildings, the completion lesson that unlocks a recipe or a
// building, and a refused reward that keeps no credit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookCompleteUIBehaviour.h"
#include "src/outmap/storybook/StorybookListElementUIBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"
#include "src/outmap/storybook/StorybookRewardRules.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Book = OutmapStorybookBehaviour;
using Story = Book::StoryData;
using Info = Book::Info;
using S = Story::State;

constexpr const char* kBeehive = "production_beehive";
// Seconds, the unit of the story end times and of the answers' "ts". 48 * kHour + 5 is 172805,
// five seconds more than a story's 48 hours.
constexpr long long kHour = 3600;

// The helpers follow a story's path and are meant to be called in that order: Start, then Finish
// and Collect for each quest in turn, then CloseTheCompletionWindow after the last reward. A fatal
// assertion inside a void helper leaves only that helper, so the test goes on with its next line.
class StorybookModel : public testsupport::OpenFarmFixture {
protected:
    StorybookModel() : OpenFarmFixture("storybook-model") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal failure in the opening only returns from that function, so it is asked for here;
        // otherwise the waits below would run on a farm that never opened.
        if (HasFatalFailure()) {
            return;
        }
        // Both are needed: the tests read the story records and also reach through the building,
        // for instance for the HUD's time text.
        ASSERT_TRUE(StepUntil([] { return Book::Building() != nullptr && Info::isInited(); }));
        ASSERT_EQ(Info::storiesList().size(), 4u) << "the world's four stories";
        // Requests are drained before the windows are looked at, because an answer still on its
        // way could put up a window after the check.
        Settle();
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    }

    // Steps the client until no request waits for its answer. Tests call it before they compare
    // server state, so that what they read is the result of the last action and not the state
    // before it.
    void Settle() {
        ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    }

    // Looks the record up anew at each call and throws on an unknown id, where operator[] would
    // quietly insert an empty record into the model's dictionary.
    static std::shared_ptr<Story> StoryOf(const std::string& sid) { return Info::storiesDict().at(sid); }
    static double Now() { return TimeManager::currentTime(); }

    // The stand-in's own "Storybook/get/" answer.
    engine::JSONNode StandInStories() {
        engine::JSONNode got;
        bool answered = false;
        WWWManager::Singleton().LoadStorybook([&](const engine::JSONNode& answer) {
            // The copy lets the answer outlive the callback that was handed it.
            got = answer.Clone();
            answered = true;
        });
        // A non-fatal check, because gtest's fatal ones can only be used in functions that return
        // void. If no answer comes, the caller gets an empty node along with the failure.
        EXPECT_TRUE(StepUntilAnswered([&] { return answered; }));
        return got;
    }

    // Starts the story as its list row does; true once its quest list came.
    bool Start(const std::string& sid) {
        // Set by StartStory's own callback, so a true result means that the quest list arrived and
        // not merely that the request was sent. A start that never calls back ends in false, which
        // the callers assert on.
        bool loaded = false;
        StoryOf(sid)->StartStory([&loaded] { loaded = true; });
        return StepUntilAnswered([&] { return loaded; });
    }

    // The quest's tasks skipped for rubies, as the quest window's skip does.
    void Finish(int questId) {
        ASSERT_TRUE(StepUntilAnswered([&] { return QuestsManager::GetStorybookQuestData(questId) != nullptr; }))
            << questId;
        const QuestsManager::QuestPtr quest = QuestsManager::GetStorybookQuestData(questId);
        // The ids are copied out first because Settle steps the client after each skip, and the
        // answers may change quest->tasks while a loop over it is still running.
        std::vector<std::string> taskIds;
        for (const TaskEntity& task : quest->tasks) {
            taskIds.push_back(task.info().name_id.value_or(""));
        }
        for (const std::string& taskId : taskIds) {
            WWWManager::Singleton().SpeedUp_Task({}, questId, taskId);
            Settle();
        }
        // The quest is looked up again on each pass instead of through the pointer held above, so
        // a record replaced by an answer is seen too.
        ASSERT_TRUE(StepUntilAnswered([&] { return QuestsManager::GetStorybookQuestData(questId)->isCompleted; }));
    }

    // The reward taken as the quest window takes it; a finished last quest
    // opens that window itself, and the reward is then taken in it.
    void Collect(int questId) {
        // Rewards come in quest order: 7202 becomes current only after 7201 has been collected.
        // Collecting out of turn therefore stops here and does not take the wrong reward.
        ASSERT_TRUE(StepUntilAnswered([&] {
            const auto current = QuestsManager::GetCurrentStorybookQuest();
            return current != nullptr && current->info().id == questId;
        })) << questId << " is the story's current quest";
        BaseUIBehaviour* window = UIManager::Singleton()->storybookQuestUI.Get();
        ASSERT_NE(window, nullptr);
        // An open window has to be used through its own button. With no window up there is nothing
        // to press, and the same reward goes straight through the rules.
        if (window->isActive()) {
            ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
            StorybookQuestUIBehaviour* quest = StorybookQuestUIBehaviour::Current();
            ASSERT_NE(quest, nullptr);
            ASSERT_TRUE(quest->completeButton && quest->completeButton->gameObject().activeInHierarchy())
                << questId << " shows its reward";
            quest->completeButton->Press();
        } else {
            StorybookRewardRules::Collect(QuestsManager::GetStorybookQuestData(questId));
        }
        Settle();
    }

    // The completion window shows; the player taps its OK once the guard
    // against a tap right after the show has passed.
    void CloseTheCompletionWindow() {
        BaseUIBehaviour* window = UIManager::Singleton()->storybookCompleteUI.Get();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
        harness->StepSeconds(0.6);
        StorybookCompleteUIBehaviour* complete = StorybookCompleteUIBehaviour::Current();
        ASSERT_NE(complete, nullptr);
        // The tap goes in as a touch at the button's centre, not as a call to Press as in Collect,
        // so the window's guard and whatever lies over the button take part in the check.
        const engine::Vector2 at = testsupport::CentreOf(*complete->okButton);
        engine::Input::FeedTouchDown(8, at);
        // The step between down and up gives the client a frame in which the finger is held; fed
        // together, the two could fall into one frame.
        harness->Step();
        engine::Input::FeedTouchUp(8, at);
        ASSERT_TRUE(StepUntil([window] { return !window->isActive(); })) << "the OK takes the player's tap";
    }

    // A finger touches the screen's middle and leaves it.
    void LiftAFinger() {
        // The lessons wait for a tap anywhere, so the place does not matter. Down and up each get
        // a step, and one more step follows for whatever reacts a frame after the release.
        const engine::Vector2 at{640.f, 360.f};
        engine::Input::FeedTouchDown(7, at);
        harness->Step();
        engine::Input::FeedTouchUp(7, at);
        harness->Step();
        harness->Step();
    }

    // Null means either that no object has this name or that it carries no production, so callers
    // check the result before they use it.
    static ProductionBehaviour* Production(const std::string& name) {
        engine::GameObject* found = MapObjectsManager::Singleton()->FindChild(name);
        return found != nullptr ? found->GetComponentInChildren<ProductionBehaviour>(true) : nullptr;
    }

    long long ServerCount(const std::string& name) const {
        return server.PlayerHoldings(standinplayer::kUid).Count(name);
    }

    // Every story's state after the model recomputed them.
    static std::vector<S> States() {
        // This call does more than read: it recomputes the states and may move the current story
        // on. Callers that want both take the states first and then ask for currentStory.
        Info::CheckCurrentStory();
        std::vector<S> states;
        for (const auto& story : Info::storiesList()) {
            states.push_back(story->nodeState);
        }
        return states;
    }
};

// --- the story list ------------------------------------------------------------------------------

TEST_F(StorybookModel, StoriesAnsweredOutOfOrderStandInSortOrderAndAChangedSortMovesItsStory) {
    const engine::JSONNode answer = StandInStories();
    struct Case {
        const char* name;
        std::vector<int> answerOrder;       // positions of the stand-in's entries, in the order sent
        std::map<std::string, int> resort;  // sid -> a new "sort"
        std::vector<std::string> expected;  // the list's sids
    };
    const std::vector<Case> cases{
        {"as sent", {0, 1, 2, 3}, {}, {"1", "2", "3", "4"}},
        {"three, one, two, four", {2, 0, 1, 3}, {}, {"1", "2", "3", "4"}},
        {"backwards", {3, 2, 1, 0}, {}, {"1", "2", "3", "4"}},
        {"the first story sorted last", {0, 1, 2, 3}, {{"1", 4}, {"2", 1}, {"3", 2}, {"4", 3}}, {"2", "3", "4", "1"}},
    };
    // The answer is fetched once and cloned for each case, so a changed sort or order does not
    // leak into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::JSONNode sent = answer.Clone();
        engine::JSONNode stories = engine::JSONNode::Array();
        for (const int at : c.answerOrder) {
            engine::JSONNode entry = answer["stories"][at].Clone();
            // New sort values are looked up by sid, not by position. In the last case stories 1,
            // 2, 3, 4 get the sorts 4, 1, 2, 3, which puts the list in the order 2, 3, 4, 1.
            if (const auto moved = c.resort.find(entry["sid"].Value()); moved != c.resort.end()) {
                entry["sort"] = moved->second;
            }
            stories.Add(entry);
        }
        sent["stories"] = stories;
        // Initialize runs here on a model that is already filled. Because the whole id list is
        // compared, stories left over from the previous pass would show up as extra entries.
        Info::Initialize(sent);
        std::vector<std::string> sids;
        for (const auto& story : Info::storiesList()) {
            sids.push_back(story->serverId);
        }
        EXPECT_EQ(sids, c.expected);
    }
}

TEST_F(StorybookModel, TheBeehivesPlaceholderBecomesItsStoryAndAnUnlistedBuildingIsNotBound) {
    // The settings name the beehive; its story took the placeholder record.
    const auto beehive = Info::storiesBuildingSnameDict().at(kBeehive);
    // Compares the pointers, so the building's entry and the story's entry must be one shared
    // record and not two with equal contents.
    EXPECT_EQ(beehive, StoryOf("2"));
    EXPECT_EQ(beehive->storyTitle, "A home for bees");
    EXPECT_TRUE(Info::IsStorybookProduction(kBeehive));
    // The building's first recipe waits for the building's story, the others for theirs.
    EXPECT_EQ(Info::storiesRecipeSnameDict().at("recipe_honey"), StoryOf("2"));
    EXPECT_EQ(Info::storiesRecipeSnameDict().at("recipe_wax_candle"), StoryOf("3"));
    EXPECT_EQ(Info::storiesRecipeSnameDict().at("recipe_mead"), StoryOf("4"));
    EXPECT_EQ(StoryOf("1")->unlockRecipeSname, "recipe_cheese");
    EXPECT_EQ(StoryOf("1")->questIcon, "recipe_cheese");
    EXPECT_EQ(StoryOf("3")->territoryId, 4) << "zone 5's quest 9005 is zone index 4";
    EXPECT_FALSE(StoryOf("3")->unlockNeedTextTerritory.empty());

    // A building story for a building the settings do not name is a story of its own.
    engine::JSONNode sent = StandInStories();
    // Starts as a copy of the first story, so only the fields set below differ: its own id, a
    // place behind the four others, and the building it claims to unlock.
    engine::JSONNode extra = sent["stories"][0].Clone();
    extra["sid"] = "9";
    extra["sort"] = 5;
    extra["story_building"] = "building_bakery";
    extra["story_recipe"] = 1;
    sent["stories"].Add(extra);
    Info::Initialize(sent);
    // The answer says "building_bakery" while the dictionary is keyed by production names, hence
    // the other prefix here. The key must be absent altogether, not present with an empty record.
    EXPECT_EQ(Info::storiesBuildingSnameDict().count("production_bakery"), 0u);
    EXPECT_FALSE(Info::IsStorybookProduction("production_bakery"));
    // The second Initialize must bind the beehive again just as the first one did, with the extra
    // story in the list.
    EXPECT_EQ(Info::storiesBuildingSnameDict().at(kBeehive), StoryOf("2"));
    // The beehive stands on the farm unbuilt until its story is done.
    ProductionBehaviour* hive = Production(kBeehive);
    ASSERT_NE(hive, nullptr);
    EXPECT_FALSE(hive->isCompleted());
}

TEST_F(StorybookModel, TheBuildingsLevelIsTheLowestStoryLevelAndALevelZeroStoryRestartsTheSearch) {
    EXPECT_EQ(Book::UnlockRequirement()->lvl, 2) << "the world's own stories";
    const engine::JSONNode answer = StandInStories();
    struct Case {
        std::vector<int> levels;
        int expected;
    };
    // The search keeps a running lowest and treats a kept 0 as nothing found yet. For 5, 0, 4, 6
    // it holds 5, then 0, then 4 because the 0 gives way to whatever comes next, and 6 is not
    // lower, so the result is 4. A 0 in last place stays, and 2, 0, 0, 7 ends at 7.
    const std::vector<Case> cases{
        {{5, 3, 4, 6}, 3}, {{5, 0, 4, 6}, 4}, {{0, 4, 6, 5}, 4}, {{4, 5, 6, 0}, 0}, {{2, 0, 0, 7}, 7},
    };
    for (const Case& c : cases) {
        engine::JSONNode sent = answer.Clone();
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            sent["stories"][static_cast<int>(i)]["level"] = c.levels[i];
        }
        Info::Initialize(sent);
        // The requirement is optional, so it must hold a value before the arrow below may read it.
        ASSERT_TRUE(Book::UnlockRequirement().has_value());
        EXPECT_EQ(Book::UnlockRequirement()->lvl, c.expected) << ::testing::PrintToString(c.levels);
    }
}

// --- states and time -------------------------------------------------------------------------------

TEST_F(StorybookModel, AStoryGoesThroughItsStatesOnTheStandInsClock) {
    struct Row {
        const char* step;
        std::vector<S> states;
        const char* current;
    };
    // The states are compared first because States() recomputes the model; the current story read
    // after it then belongs to the same pass.
    const auto check = [](const Row& row) {
        SCOPED_TRACE(row.step);
        EXPECT_EQ(States(), row.states);
        ASSERT_NE(Story::currentStory(), nullptr);
        EXPECT_EQ(Story::currentStory()->serverId, row.current);
    };
    // Only the first story may start. The second and third wait behind it, and the fourth is held
    // by its level, which shows in place of the plain block.
    check({"before any start", {S::Inactive, S::Block, S::Block, S::BlockByLevel}, "1"});
    ASSERT_TRUE(Start("1"));
    check({"started", {S::Active, S::Block, S::Block, S::BlockByLevel}, "1"});
    EXPECT_TRUE(Story::IsQuestActive());
    EXPECT_FALSE(Book::IsNeedToShowTimeIsOverWindow());

    const auto hudTime = [] {
        const engine::Text* text = Book::Building()->m_StorybookIconButtonText.Get();
        // A missing text gives a string no expectation matches, so the test fails with a readable
        // message and does not dereference null.
        return text != nullptr ? text->text() : std::string("(no time text)");
    };
    // The expected text is computed from the same clock with no step in between, so the shown
    // seconds can be compared exactly.
    EXPECT_EQ(hudTime(), MainManager::SecondsAuto2MaxNoLeadingZeroes(TimeManager::Singleton()->GetLeftTime(Story::estTime())));
    // Passes the 48 hours by five seconds. The story falls back to Inactive but stays current, so
    // it can be started again below.
    PassSeconds(48 * kHour + 5);
    check({"timed out", {S::Inactive, S::Block, S::Block, S::BlockByLevel}, "1"});
    EXPECT_EQ(hudTime(), LocalizationManager::GetText("COOP_EVENT_ICON_TIME_IS_OVER_TEXT"));
    EXPECT_TRUE(Book::IsNeedToShowTimeIsOverWindow());
    // Records that the notice was given for story 1 at a moment after its end. Both the id and the
    // time have to be set for the window to count as shown.
    MainManager::myUserInfo->storybook_time_is_over_story_id = "1";
    MainManager::myUserInfo->storybook_time_is_over_ts = Now();
    EXPECT_FALSE(Book::IsNeedToShowTimeIsOverWindow()) << "once per story and end";

    ASSERT_TRUE(Start("1"));
    check({"started again", {S::Active, S::Block, S::Block, S::BlockByLevel}, "1"});
    Finish(7201);
    Collect(7201);
    Finish(7202);
    check({"the last quest done", {S::CompletedWaitBonus, S::Block, S::Block, S::BlockByLevel}, "1"});
    // The same wait that ended the running story above must change nothing now, because the state
    // no longer hangs on the end time once the last quest is done.
    PassSeconds(48 * kHour + 5);
    check({"the time no longer matters", {S::CompletedWaitBonus, S::Block, S::Block, S::BlockByLevel}, "1"});
    EXPECT_FALSE(Book::IsNeedToShowTimeIsOverWindow());
    EXPECT_TRUE(Story::IsQuestActive()) << "the reward is still to take";

    Collect(7202);
    // Taking the last reward moves two stories at once: the first is completed, and the second,
    // blocked until now, becomes the current one and may start.
    check({"completed", {S::Completed, S::Inactive, S::Block, S::BlockByLevel}, "2"});
    EXPECT_TRUE(StoryOf("1")->isCompleted);
    EXPECT_EQ(Story::lastCompletedIndex(), 1);
    EXPECT_EQ(StandInStories()["profile"]["storybook"]["unlock"]["story_1"].AsInt(), 1)
        << "the last reward marks the story on the stand-in";
}

TEST_F(StorybookModel, StartingGivesTheAnswersEndWhenAheadElseNowPlusTheStorysTime) {
    struct Case {
        const char* name;
        long long offset;  // the answer's "ts" from now; 0: the stand-in's own answer
        bool answersEnd;
    };
    const std::vector<Case> cases{
        {"the stand-in's end, ahead", 0, true},
        {"an end an hour ahead", kHour, true},
        {"an end passed ten minutes ago", -600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long long answered = 0;
        if (c.offset != 0) {
            // The clock is cut to whole seconds before the offset is added, since the answer's
            // "ts" is an integer.
            answered = static_cast<long long>(std::floor(Now())) + c.offset;
            server.SetAnswer("Storybook/start",
                             R"({"status": true, "quest_ids": [7201, 7202], "profile": {"storybook": {"id": "1", "ts": )" +
                                 std::to_string(answered) + "}}}");
        } else {
            server.ClearScripts();
        }
        const double sentAt = Now();
        ASSERT_TRUE(Start("1"));
        if (c.offset == 0) {
            answered = StandInStories()["profile"]["storybook"]["ts"].AsLong();
        }
        if (c.answersEnd) {
            EXPECT_EQ(Story::estTime(), answered);
        } else {
            // The client adds the 48 hours at some moment between sending and now, and the clock
            // runs while the harness steps. The end is therefore checked against a range with the
            // send time at one side and the present at the other.
            EXPECT_GE(Story::estTime(), static_cast<int>(std::floor(sentAt)) + 48 * kHour);
            EXPECT_LE(Story::estTime(), static_cast<int>(std::floor(Now())) + 48 * kHour);
        }
        EXPECT_EQ(StoryOf("1")->endTime, Story::estTime());
        EXPECT_EQ(StoryOf("1")->questList, (std::vector<int>{7201, 7202}));
        EXPECT_TRUE(StoryOf("1")->isActive);
        // The script goes before the time passes, so that no request sent meanwhile or in the next
        // case gets this answer. The wait then outlasts both a 48 hour end and the scripted one,
        // which lets the next case start story 1 again.
        server.ClearScripts();
        PassSeconds(48 * kHour + 5);
    }
}

TEST_F(StorybookModel, OnlyTheNextStartableStoryStartsOnTheStandIn) {
    struct Case {
        const char* sid;
        bool starts;
    };
    // Story 2 waits behind story 1; story 4 is above the player's level; a
    // story that runs is not started again.
    for (const Case& c : {Case{"2", false}, Case{"4", false}, Case{"1", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.sid);
        const std::size_t sentBefore = server.RequestsTo("Storybook/start").size();
        const int syncs = WWWRequestManager::synchronizeRequests;
        const long long endBefore = StandInStories()["profile"]["storybook"]["ts"].AsLong();
        // A second tap before the answer asks nothing more.
        StoryOf(c.sid)->StartStory({});
        StoryOf(c.sid)->StartStory({});
        Settle();
        EXPECT_EQ(server.RequestsTo("Storybook/start").size(), sentBefore + 1);
        const engine::JSONNode book = StandInStories()["profile"]["storybook"];
        if (c.starts) {
            EXPECT_EQ(book["id"].Value(), c.sid);
            EXPECT_GT(book["ts"].AsLong(), endBefore);
            // A start that was accepted must not trigger a re-synchronisation; the count may rise
            // only in the refused cases below.
            EXPECT_EQ(WWWRequestManager::synchronizeRequests, syncs);
            continue;
        }
        EXPECT_EQ(book["ts"].AsLong(), endBefore) << "the stand-in starts nothing";
        EXPECT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }))
            << "a refused start ends in the re-synchronisation";
        // The re-synchronisation has to be over and its windows gone before the next case counts
        // requests and taps again.
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }, 20000));
    }
}

// Both re-synchronisations read the storybook section as the farm answer
// does: a client that lost track of the running story has it back, with the
// end the server holds. A refused start reloads the whole farm; a co-op
// task's refused progress asks "Sync/start" alone.
TEST_F(StorybookModel, EitherReSynchronisationGivesBackTheRunningStory) {
    ASSERT_TRUE(Start("1"));
    const long long end = StandInStories()["profile"]["storybook"]["ts"].AsLong();
    for (const bool wholeFarm : {true, false}) {
        SCOPED_TRACE(wholeFarm ? "the farm's reload" : "Sync/start");
        Story::SetCurrentStory(nullptr, 0);
        StoryOf("1")->endTime = 0;
        const std::size_t syncs = server.RequestsTo("Sync/start").size();
        if (wholeFarm) {
            // Story 2 still waits behind story 1, so this start is refused, and the refusal is
            // what sets off the reload.
            StoryOf("2")->StartStory({});
        } else {
            // The error is reported directly, with no co-op request sent; the sync type passed
            // last selects the smaller re-synchronisation.
            UIManager::Singleton()->ShowErroUI(UIManager::ErrorCode::Server_False,
                                               std::string("Regatta/task_progress"), std::nullopt,
                                               std::nullopt, UIManager::SyncType::Regatta_Progress);
        }
        EXPECT_TRUE(StepUntilAnswered([] { return Story::currentStory() != nullptr; }, 3000));
        EXPECT_EQ(Story::currentStory(), StoryOf("1"));
        EXPECT_EQ(Story::estTime(), end);
        EXPECT_EQ(StoryOf("1")->endTime, end);
        // Tells the two ways apart: the farm's reload adds no "Sync/start" request, the other way
        // adds exactly one. Without this, both passes could go through the same path unnoticed.
        EXPECT_EQ(server.RequestsTo("Sync/start").size(), syncs + (wholeFarm ? 0u : 1u));
        ASSERT_TRUE(StepUntil([] { return !UIManager::Singleton()->IsSyncActive(); }, 20000));
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }, 20000));
    }
}

TEST_F(StorybookModel, TheLandZoneAndTheLevelHoldBackTheLaterStories) {
    // The first two stories done, their lessons through.
    ASSERT_TRUE(Start("1"));
    Finish(7201);
    Collect(7201);
    Finish(7202);
    Collect(7202);
    CloseTheCompletionWindow();
    // The first story's lesson ends at a recipe and waits there for a tap. A finger lifted before
    // the search name is set would come too early to end it. The second story's lesson below
    // finishes a building and needs no tap.
    ASSERT_TRUE(StepUntil([] { return !ProductionUIBehaviour::search_name_id.empty(); }, 6000));
    LiftAFinger();
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::m_IsTutorial(); }, 6000));
    ASSERT_TRUE(Start("2"));
    Finish(7211);
    Collect(7211);
    Finish(7212);
    Collect(7212);
    CloseTheCompletionWindow();
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::m_IsTutorial(); }, 6000));
    // The model's pass reads the end of the story last started, still ahead;
    // the list's rows tell a story not started yet by their own rule.
    EXPECT_EQ(States(), (std::vector<S>{S::Completed, S::Completed, S::Active, S::BlockByLevel}));
    // Story 3 is current although its land is still locked: becoming current takes only the
    // stories before it, while starting also takes the land.
    EXPECT_EQ(Story::currentStory(), StoryOf("3"));

    struct Case {
        const char* step;
        const char* sid;
        bool starts;
    };
    const auto attempt = [&](const Case& c) {
        SCOPED_TRACE(c.step);
        const int syncs = WWWRequestManager::synchronizeRequests;
        StoryOf(c.sid)->StartStory({});
        Settle();
        EXPECT_EQ(StandInStories()["profile"]["storybook"]["id"].Value() == c.sid, c.starts);
        if (!c.starts) {
            ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }));
            ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }, 20000));
        }
    };
    attempt({"the far meadow while Stone corner is locked", "3", false});
    attempt({"the mead before its turn", "4", false});
    // A zone's grass has the map id MAP_ID_GRASS plus the zone index, here 4 for story 3. Nothing
    // else changes between the refused attempt and the next one, so the land alone decides it.
    WWWManager::Singleton().Remove_Grass(MapObjectsManager::MAP_ID_GRASS + StoryOf("3")->territoryId, false);
    Settle();
    attempt({"the far meadow once Stone corner is open", "3", true});
    Finish(7221);
    Collect(7221);
    // With story 3 finished, story 4 has its turn, so this time only the level can be what holds
    // it back.
    attempt({"the mead above the player's level", "4", false});
}

// The HUD's storybook button opens the list while no story runs, and the
// running story's quest window once one does, whatever the list last looked
// for; the building asks the list when the list looks for something.
TEST_F(StorybookModel, TheHudButtonOpensTheRunningStorysQuestsAndTheListOtherwise) {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    UIManager& ui = *UIManager::Singleton();
    const auto tapTheButton = [&] {
        BaseEventIconUIBehaviour* icon = hud->storybookButton.Get();
        ASSERT_TRUE(icon != nullptr && icon->button);
        // Fires the button's handler directly; what is checked is which window the handler picks,
        // not whether a touch reaches the button.
        icon->button->onClick().Emit();
    };
    const auto closeAll = [&] {
        // Closes whichever of the two windows is open. Each is left to come to rest before it is
        // hidden, and the closing wait keeps the next tap from meeting a window still on its way
        // out.
        for (BaseUIBehaviour* window : {ui.storybookListUI.Get(), ui.storybookQuestUI.Get()}) {
            if (window != nullptr && window->isActive()) {
                ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
                window->Hide();
            }
        }
        ASSERT_TRUE(StepUntil([&ui] { return ui.emptyAndNotShowing(); }));
    };
    tapTheButton();
    EXPECT_TRUE(StepUntil([&ui] { return ui.storybookListUI->isActive(); })) << "no story runs: the list";
    closeAll();
    ASSERT_TRUE(Start("1"));
    closeAll();
    // With a story running, the HUD button must ignore this name, while the building's ShowWindow
    // further down must follow it. The name is static and would outlast the test, so it is cleared
    // again at the end.
    StorybookListUIBehaviour::searchStoryName = kBeehive;
    tapTheButton();
    EXPECT_TRUE(StepUntil([&ui] { return ui.storybookQuestUI->isActive(); })) << "a story runs: its quests";
    EXPECT_FALSE(ui.storybookListUI->isActive());
    closeAll();
    Book::ShowWindow(false);
    EXPECT_TRUE(StepUntil([&ui] { return ui.storybookListUI->isActive(); }))
        << "the building's tap while the list looks for the beehive: the list";
    StorybookListUIBehaviour::searchStoryName.clear();
    closeAll();
}

// --- visits ----------------------------------------------------------------------------------------

TEST_F(StorybookModel, AVisitedFarmShowsTheBuildingsItsOwnProfileUnlocks) {
    struct Case {
        const char* name;
        MainManager::Visiting visiting;
        const char* marks;  // the profile's "unlock"
        bool ownCompleted;
        bool listed;
    };
    // On a friend's farm only the profile's marks count, so the player's own finished story lists
    // nothing there. At home both are needed: a mark for story 2 without its own completion leaves
    // the beehive out, and so does completion without the mark.
    const std::vector<Case> cases{
        {"a friend who finished the bees' story", MainManager::Visiting::Friend, R"({"story_2": 1})", false, true},
        {"a friend who did not, the own story done", MainManager::Visiting::Friend, R"({"story_1": 1})", true, false},
        {"home, the mark without the own completion", MainManager::Visiting::None, R"({"story_2": 1})", false, false},
        {"home, marked and completed", MainManager::Visiting::None, R"({"story_2": 1})", true, true},
        {"home, no marks", MainManager::Visiting::None, "{}", true, false},
    };
    MainManager* main = MainManager::Singleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the flag is set and no visit runs, so these cases check the rule by itself; the
        // real visit follows below.
        main->visiting = c.visiting;
        StoryOf("2")->isCompleted = c.ownCompleted;
        const engine::JSONNode profile =
            engine::JSONNode::Parse(std::string(R"({"storybook": {"unlock": )") + c.marks + "}}");
        Info::UpdateUnlockedBuildingsAtNeighbor(profile);
        EXPECT_EQ(Info::IsUnlockedBuilding(kBeehive), c.listed);
    }
    // Both values were forced by hand and must be back at home and unfinished before the real
    // visit, or its result would rest on the last case.
    main->visiting = MainManager::Visiting::None;
    StoryOf("2")->isCompleted = false;

    // The world's neighbour finished the bees' story: his beehive stands
    // built on a visit, and home again the own one waits for its story.
    const auto settled = [main] { return !main->isLoading && !main->isVisitRunning(); };
    main->StartVisitingPlayer("100004", true);
    ASSERT_TRUE(StepUntil(settled)) << "the visit ends";
    // Finds a building by the key the server gave it, through the client's table of map ids. A key
    // whose object is not placed on the map is passed over, and null comes back if nothing
    // matches.
    const auto placed = [](const std::string& key) -> ProductionBehaviour* {
        for (const auto& [mapId, serverKey] : WWWManager::Singleton().map_id_server_id) {
            if (engine::GameObject* root = serverKey == key ? MapObjectsManager::GetPlacedMapObjectRoot(mapId) : nullptr) {
                return root->GetComponentInChildren<ProductionBehaviour>(true);
            }
        }
        return nullptr;
    };
    ProductionBehaviour* visited = placed("v100004_beehive");
    ASSERT_NE(visited, nullptr) << "the neighbour's beehive stands on his farm";
    EXPECT_TRUE(visited->isCompleted());
    main->CancellVisitingPlayer();
    ASSERT_TRUE(StepUntil(settled)) << "the way home ends";
    ProductionBehaviour* own = placed("m1090");
    ASSERT_NE(own, nullptr);
    // The neighbour's finished beehive must leave no trace: back home, the own one is again judged
    // by the player's unfinished story.
    EXPECT_FALSE(own->isCompleted());
}

// --- completion --------------------------------------------------------------------------------------

TEST_F(StorybookModel, TheCompletionLessonPointsAtTheRecipeThenFinishesTheBeehive) {
    ASSERT_TRUE(Start("1"));
    Finish(7201);
    Collect(7201);
    Finish(7202);
    // Having all quests done is not enough for the recipe; it opens with the last reward, as the
    // same question two lines on shows.
    EXPECT_FALSE(Info::IsRecipeUnlockedByStory("recipe_cheese"));
    Collect(7202);
    EXPECT_TRUE(Info::IsRecipeUnlockedByStory("recipe_cheese"));
    CloseTheCompletionWindow();
    ASSERT_TRUE(StepUntil([] { return ProductionUIBehaviour::search_name_id == "recipe_cheese"; }, 6000))
        << "the production window opens on the story's recipe";
    EXPECT_TRUE(TutorialManager::m_IsTutorial()) << "the pointer waits for the next tap";
    LiftAFinger();
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::m_IsTutorial(); }, 6000));

    // The bees' story unlocks the building itself.
    ProductionBehaviour* hive = Production(kBeehive);
    // The pointer is taken before the story starts, so the checks before and after the reward look
    // at the same beehive.
    ASSERT_NE(hive, nullptr);
    ASSERT_TRUE(Start("2"));
    Finish(7211);
    Collect(7211);
    Finish(7212);
    EXPECT_FALSE(hive->isCompleted());
    Collect(7212);
    EXPECT_TRUE(StoryOf("2")->isCompleted);
    CloseTheCompletionWindow();
    EXPECT_TRUE(StepUntil([hive] { return hive->isCompleted(); }, 6000)) << "the lesson finishes the beehive";
    EXPECT_TRUE(Info::IsRecipeUnlockedByStory("recipe_honey"));
    EXPECT_TRUE(StepUntil([] { return !TutorialManager::m_IsTutorial(); }, 6000)) << "and ends 3 s later";

    // The next start finds both stories done and the beehive built.
    Settle();
    RestartTheClient();
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
    ASSERT_TRUE(StepUntil([] { return Book::Building() != nullptr && Info::isInited(); }));
    EXPECT_TRUE(StoryOf("1")->isCompleted);
    EXPECT_TRUE(StoryOf("2")->isCompleted);
    EXPECT_EQ(Story::currentStory(), StoryOf("3"));
    // The earlier pointer belongs to the client that was shut down, so the building is looked up
    // again.
    ProductionBehaviour* built = Production(kBeehive);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->isCompleted());
    EXPECT_TRUE(Info::IsRecipeUnlockedByStory("recipe_cheese"));
    // The candle waits for story 3, which is current but not finished; being current unlocks
    // nothing.
    EXPECT_FALSE(Info::IsRecipeUnlockedByStory("recipe_wax_candle"));
}

TEST_F(StorybookModel, ARefusedLastRewardKeepsNoCreditAndTheStoryWaitsForItsBonusAgain) {
    ASSERT_TRUE(Start("1"));
    Finish(7201);
    Collect(7201);
    Finish(7202);
    // Both counts are taken before the reward, the server's and the shown one, because the two
    // part ways once the credit is given ahead of the answer.
    const long long coinsOnServer = ServerCount("coins");
    const int coinsShown = ProfileManager::ItemCount("coins");
    // Refuses one request only, so that taking the reward again at the end succeeds.
    server.Script("Tasks/get_bonus", {.refused = true, .times = 1});
    const int syncs = WWWRequestManager::synchronizeRequests;
    // Called directly and not through the Collect helper, which would wait for the answer; the
    // early credit can only be seen before the refusal arrives.
    StorybookRewardRules::Collect(QuestsManager::GetStorybookQuestData(7202));
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coinsShown + 60) << "the reward shows at once";
    EXPECT_TRUE(StoryOf("1")->isCompleted);
    ASSERT_TRUE(StepUntilAnswered([&] { return WWWRequestManager::synchronizeRequests > syncs; }))
        << "a refusal ends in the re-synchronisation";
    EXPECT_TRUE(StepUntilAnswered([&] { return ProfileManager::ItemCount("coins") == coinsOnServer; }))
        << "the credit is gone with the server's holdings";
    EXPECT_EQ(ServerCount("coins"), coinsOnServer);
    EXPECT_FALSE(StoryOf("1")->isCompleted);
    // Back to a finished story whose reward is still open, not to a running one: the quests stay
    // done and only the bonus has to be taken again.
    EXPECT_TRUE(StoryOf("1")->isCompletedWithoutBonus);
    EXPECT_EQ(StorybookListElementUIBehaviour::ListState(*StoryOf("2")), S::Inactive)
        << "the next story is not offered while this one waits";
    EXPECT_FALSE(Info::IsRecipeUnlockedByStory("recipe_cheese"));
    EXPECT_TRUE(StepUntil([] { return !TutorialManager::m_IsTutorial(); }, 6000))
        << "the completion lesson ends without pointing at the recipe";
    EXPECT_TRUE(ProductionUIBehaviour::search_name_id.empty());
    // Once the window is gone the reward can be taken, and is paid once.
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }, 20000));
    Collect(7202);
    // The client credited the reward twice, once in vain, but the server's count must rise by 60
    // and not by 120.
    EXPECT_EQ(ServerCount("coins"), coinsOnServer + 60);
    EXPECT_TRUE(StoryOf("1")->isCompleted);
}

}  // namespace

namespace {

// A completion lesson that has nothing to finish (its story names no
// building) still leaves the queue: the flag that holds the travel window's
// lessons back does not outlive it.
TEST_F(StorybookModel, ACompletionLessonThatEndsAtOnceLeavesTheQueue) {
    // A bare record that belongs to no list. It is a local, and it stays alive until the wait
    // below has seen the lesson end.
    OutmapStorybookBehaviour::StoryData story;
    story.serverId = "9";
    // Set by hand because the lesson is started directly here; the check at the end then proves
    // that the lesson itself cleared the flag.
    TutorialManager::isStorybookCompleteInQueue = true;
    TutorialManager::StartTutorial(TutorialManager::CompleteStorybookStory(story));
    EXPECT_TRUE(StepUntil([] { return !TutorialManager::m_IsTutorial(); }, 600));
    EXPECT_FALSE(TutorialManager::isStorybookCompleteInQueue);
}

}  // namespace
