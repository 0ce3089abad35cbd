// The storybook windows over the farm opened against the stand-in: the story
// list's rows and what a tap on each does by its state, where the list opens,
// the quest window's task rows and their skip price, the quest window closing
// once when the story's time runs out, the time-is-over window's mark and
// layout, the completion window's guard against a back tap right after it
// opens, and the unlock window of a storybook building: the unbuilt beehive
// tapped on the farm shows the world's before-and-after figures and its OK
// points to the storybook; a building without figures goes straight on.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookCompleteUIBehaviour.h"
#include "src/outmap/storybook/StorybookListElementUIBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/outmap/storybook/StorybookQuestElementUIBehaviour.h"
#include "src/outmap/storybook/StorybookQuestUIBehaviour.h"
#include "src/outmap/storybook/StorybookTimeIsOverUIBehaviour.h"
#include "src/outmap/storybook/StorybookUnlockinfo.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/RisingTexts.h"

namespace {

using SbStory = OutmapStorybookBehaviour::StoryData;
using SbState = SbStory::State;
using SbStoryPtr = std::shared_ptr<SbStory>;

// --- the skip price on its own ------------------------------------------------------

TEST(StorybookSkipPrice, TheMissingUnitsTimesTheUnitPriceInSixtyFourBitsCapped) {
    // `clamped` is the count already held, `goal` the count asked for and `instant` the price of
    // one unit. The expected price is the missing units times that unit price: for the first row
    // (10 - 3) * 2 = 14.
    struct Case {
        const char* name;
        long long instant, clamped, goal;
        int price;
    };
    // The count is held within the goal, as a task row reads it.
    const std::vector<Case> cases = {
        {"3 of 10 at 2 each", 2, 3, 10, 14},
        {"no unit price: no skip", 0, 3, 10, 0},
        {"a negative price is none", -5, 3, 10, 0},
        {"done: no skip", 2, 10, 10, 0},
        {"a product past an int is capped", INT_MAX, 0, INT_MAX, static_cast<int>(StorybookQuestElementUIBehaviour::kMaxRuby)},
        {"just under the cap stays", 1, 0, 999999999, 999999999},
    };
    // The row with INT_MAX as price and as goal multiplies to about 4.6e18. That still fits a
    // signed 64-bit number but not an int, so the product has to be capped before it is narrowed.
    // The row with 999999999 must come through unchanged, which pins the cap at that value or
    // above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StorybookQuestElementUIBehaviour::SkipPrice(c.instant, c.clamped, c.goal), c.price);
    }
}

// --- over the farm ------------------------------------------------------------------

SbStoryPtr SbMakeStory(int index, const std::string& icon) {
    // Builds a story that is neither running nor completed and opens at level 1, so a test changes
    // just the fields that lead to the state it wants. Index 3 gives the server id "s3" and the
    // title "Story 3". The end time is left alone, and a test that needs one sets it or passes it
    // to Install.
    auto story = std::make_shared<SbStory>();
    story->serverId = "s" + std::to_string(index);
    story->unlockServerId = "story_" + story->serverId;
    story->storyIndex = index;
    story->storyTitle = "Story " + std::to_string(index);
    story->questIcon = icon;
    story->unlockLevel = 1;
    // Shown as rising text when the level blocks the story. The words match the cases that raise
    // unlockLevel to 99.
    story->unlockNeedText = "Opens at level 99";
    story->activePeriod = 3600;
    return story;
}

// `tasks` is pasted into the JSON as it is, so it must be a valid JSON array. The title becomes
// "Quest " plus the id and the reward is 50 coins; the tests of the header and of the reward count
// on both.
QuestsManager::QuestPtr SbMakeQuest(int id, const std::string& tasks, bool completed = false) {
    const std::string json = R"({"id": )" + std::to_string(id) + R"(, "name": "Quest )" + std::to_string(id) +
                             R"(", "storybook": 1, "reward": [{"name": "coins", "count": 50}], "tasks": )" + tasks +
                             "}";
    auto quest = std::make_shared<QuestEntity>(QuestEntity::Info(engine::JSONNode::Parse(json), completed, true));
    return quest;
}

// Every test starts on an open farm with no window showing. Stories and quests live in static
// members of the game's classes, so a test installs its own before it opens a window, and a loop
// over cases has to close its windows before the next case.
class StorybookWindows : public testsupport::OpenFarmFixture {
public:
    StorybookWindows() : OpenFarmFixture("storybook_windows") {}

    // A failed ASSERT inside OpenTheFarm leaves just that function, so the failure is asked for
    // here; otherwise the set-up would go on with a farm that did not open.
    void SetUp() override {
        OpenTheFarm();
        ASSERT_FALSE(HasFatalFailure());
        // Windows that come up with the farm have to be gone first, or they would stand in the way
        // of the window a test opens.
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
        ASSERT_NE(MainManager::myUserInfo, nullptr);
        now = TimeManager::currentTime();
    }

    // The stories the list shows; `current` is the story being played.
    void Install(std::vector<SbStoryPtr> stories, SbStoryPtr current = nullptr, int end = 0) {
        // The list and the current story are set separately: a story in the list is not the one
        // being played until it is also passed as `current`. The story's own flags, such as
        // isActive, are not set here, so the test sets them.
        OutmapStorybookBehaviour::Info::storiesList() = std::move(stories);
        SbStory::SetCurrentStory(std::move(current), end);
    }

    // The quest the storybook's quest window shows.
    static void InstallQuest(const QuestsManager::QuestPtr& quest) {
        // The dictionary keeps quests added earlier, but the list of ids is replaced by this
        // single id, so this is the quest the window picks.
        QuestsManager::m_StorybookQuestsDict[quest->info().id] = quest;
        QuestsManager::m_StorybookQuestsList = {quest->info().id};
    }

    // Gives a tap time to open or close a window before the test looks at the result. It does not
    // wait for a server answer; StepUntilAnswered is used for that.
    void Settle() {
        harness->StepSeconds(0.5);
        harness->Step(3);
    }

    static UIManager& Ui() { return *UIManager::Singleton(); }
    // A missing part counts as not shown, and so does an active part under a hidden parent. A
    // false result therefore does not prove that the part exists.
    static bool Shown(const engine::Component* part) {
        return part != nullptr && part->gameObject().activeInHierarchy();
    }
    static bool Shown(const engine::GameObject* part) { return part != nullptr && part->activeInHierarchy(); }

    // The assertions here return from this helper alone, so a caller checks HasFatalFailure before
    // it reads any row.
    void OpenList() {
        ASSERT_TRUE(Ui().Show("default_storybook_list"));
        ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookListUI.Get()); }));
        harness->Step(3);
    }

    // `realNumber` counts from zero, while storyIndex counts from one. The result is null when
    // there is no list or no scroll area, when no element stands for that number, or when the
    // element is of another type.
    static StorybookListElementUIBehaviour* Row(int realNumber) {
        StorybookListUIBehaviour* list = StorybookListUIBehaviour::Current();
        if (list == nullptr || !list->mainScrollRect) {
            return nullptr;
        }
        return dynamic_cast<StorybookListElementUIBehaviour*>(list->mainScrollRect->GetElementByRealNumber(realNumber));
    }

    // The tests that go on after closing a window need this full stop: without it the next window
    // would be shown while the old one is still on its way out.
    void CloseAll() {
        Ui().Hide(UIManager::GetTypeId("default"));
        harness->StepSeconds(3.0);
        ASSERT_TRUE(StepUntil([] { return Ui().emptyAndNotShowing(); }));
    }

    // Read once in SetUp and not moved on afterwards. End times are built from it, so `now + 2`
    // means two seconds after the set-up, not two seconds after the window opened.
    double now = 0.0;
};

// Each case goes the same way: install the stories, open the list, compare the row with the
// expected state, tap it, compare what is open and what text rose, then close everything for the
// next case.
TEST_F(StorybookWindows, EachRowShowsItsStateAndATapActsByIt) {
    // Gives the running cases a quest to show. The case that starts a story ends on another quest,
    // 7201, which comes with the reloaded quest list.
    InstallQuest(SbMakeQuest(901, R"([{"id": "1", "attach_event": "collect", "attached_to": "material_egg", "count": 3}])"));
    struct Case {
        const char* name;
        // A function rather than a finished story, because Install overwrites shared state. If the
        // stories were installed while the table was built, the last case would win for all of
        // them.
        std::function<SbStoryPtr(StorybookWindows&)> story;
        SbState state;
        // In order: the lock button over the row, the row's second text line, and whether the
        // row's main button takes taps.
        bool blockShown, secondLine, interactable;
        // After the tap: the list still up, the quest window up, the rising text.
        bool listAfter, questAfter;
        // Empty means the tap raises no text. A value beginning with "STORYBOOK_" is a text key
        // that is translated before the comparison; any other value is compared as it is.
        std::string rising;
    };
    const std::vector<Case> cases = {
        // The stand-in starts its world's first story and the quest list
        // reloads with that story's quests: the quest window then takes the
        // list's place; until then the list waits.
        {"next in line: starts the story",
         [](StorybookWindows& t) {
             // Replaces the made-up ids "s1" and "story_s1" by those of the world's first story,
             // which the server has to know to answer the start.
             SbStoryPtr story = SbMakeStory(1, "production_bakery");
             story->serverId = "1";
             story->unlockServerId = "story_1";
             t.Install({story});
             return story;
         }, SbState::FirstInactive, false, true, true, true, false, ""},
        {"behind an earlier story",
         [](StorybookWindows& t) {
             // The first story is left unfinished, and that alone holds the second one back. The
             // function returns the second, so row 1 is the one tapped.
             SbStoryPtr first = SbMakeStory(1, "production_bakery");
             SbStoryPtr second = SbMakeStory(2, "production_dairy");
             t.Install({first, second});
             return second;
         },
         SbState::Inactive, false, false, true, true, false, "STORYBOOK_LIST_WINDOW_NODE_BLOCK_BY_STORY"},
        {"below its level",
         [](StorybookWindows& t) {
             // This is the one case where the lock button is shown, so the tap goes to that button
             // and not to the main one.
             SbStoryPtr story = SbMakeStory(1, "production_bakery");
             story->unlockLevel = 99;
             t.Install({story});
             return story;
         },
         SbState::BlockByLevel, true, false, true, true, false, "Opens at level 99"},
        {"next in line behind a locked land zone: the list closes for the guidance",
         [](StorybookWindows& t) {
             // A land zone blocks differently from a level: the lock button stays hidden, the
             // second line is shown, and the tap goes to the main button. It closes the list
             // without opening the quest window and without a rising text.
             SbStoryPtr story = SbMakeStory(1, "production_bakery");
             story->territoryId = 90;
             story->unlockNeedTextTerritory = "Open the land first";
             t.Install({story});
             return story;
         },
         SbState::Block, false, true, true, false, false, ""},
        {"running: its quests",
         [](StorybookWindows& t) {
             // The same story is passed in the list and as the current one, with an hour left.
             // This is also the one state in which the row shows its time.
             SbStoryPtr story = SbMakeStory(1, "production_bakery");
             story->isActive = true;
             t.Install({story}, story, static_cast<int>(t.now) + 3600);
             return story;
         },
         SbState::Active, false, false, true, false, true, ""},
        {"its last reward waits: its quests",
         [](StorybookWindows& t) {
             // The end lies ten seconds back, yet the story does not count as run out, because
             // isCompletedWithoutBonus is set. Its quest window still opens so the player can
             // reach the reward.
             SbStoryPtr story = SbMakeStory(1, "production_bakery");
             story->isActive = true;
             story->isCompletedWithoutBonus = true;
             t.Install({story}, story, static_cast<int>(t.now) - 10);
             return story;
         },
         SbState::CompletedWaitBonus, false, false, true, false, true, ""},
        {"done: not tappable",
         [](StorybookWindows& t) {
             // The tap is still made on this row. With the button not interactable, the list has
             // to stay open and nothing else may appear.
             SbStoryPtr story = SbMakeStory(1, "production_bakery");
             story->isCompleted = true;
             t.Install({story});
             return story;
         },
         SbState::Completed, false, false, false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SbStoryPtr story = c.story(*this);
        // Story indexes start at one and rows at zero, so story 2 is looked up as row 1.
        const int index = story->storyIndex - 1;
        OpenList();
        ASSERT_FALSE(HasFatalFailure());
        StorybookListElementUIBehaviour* row = Row(index);
        ASSERT_NE(row, nullptr);
        // The helper that makes the stories leaves nodeState alone, so this comparison is made
        // after the list has opened.
        EXPECT_EQ(story->nodeState, c.state);
        EXPECT_EQ(Shown(row->blockButton.Get()), c.blockShown);
        EXPECT_EQ(Shown(row->storyUnlockText.Get()), c.secondLine);
        EXPECT_EQ(row->storyButton->interactable(), c.interactable);
        EXPECT_EQ(Shown(row->timeText.Get()), c.state == SbState::Active);
        EXPECT_EQ(Shown(row->completeImage.Get()), c.state == SbState::Completed);
        EXPECT_EQ(row->storyTitleText->text(), story->storyTitle);
        // Counted just before the tap, so texts still rising from an earlier case are not taken
        // for this one's.
        const std::size_t risingBefore = testsupport::RisingTexts().size();
        (c.blockShown ? row->blockButton : row->storyButton)->Press();
        Settle();
        // Starting a story needs a server answer, so after the short wait either window may be the
        // open one, but not both and not neither. For that reason listAfter and questAfter are not
        // read in this case.
        if (c.state == SbState::FirstInactive) {
            EXPECT_NE(Ui().storybookListUI->isActive(), Ui().storybookQuestUI->isActive());
            ASSERT_TRUE(StepUntilAnswered([] { return testsupport::AtRest(Ui().storybookQuestUI.Get()); }));
            EXPECT_FALSE(Ui().storybookListUI->isActive());
            EXPECT_EQ(StorybookQuestUIBehaviour::Current()->headerText->text(),
                      QuestsManager::GetStorybookQuestData(7201)->info().title.value_or(""))
                << "the world's first story begins with its first quest";
        } else {
            EXPECT_EQ(Ui().storybookListUI->isActive(), c.listAfter);
            EXPECT_EQ(Ui().storybookQuestUI->isActive(), c.questAfter);
        }
        // With no text expected, an unchanged count is enough. Otherwise the newest text is
        // compared, which must be the one this tap raised.
        if (c.rising.empty()) {
            EXPECT_EQ(testsupport::RisingTexts().size(), risingBefore);
        } else {
            const FlyingTextBehaviour* text = testsupport::NewestRisingText();
            ASSERT_NE(text, nullptr);
            const std::string expected = c.rising.starts_with("STORYBOOK_") ? LocalizationManager::GetText(c.rising)
                                                                             : c.rising;
            EXPECT_EQ(testsupport::TextOf(*text), expected);
        }
        CloseAll();
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST_F(StorybookWindows, TheListOpensOnTheCurrentStoryElseOnTheFirstToStartElseAtTheTop) {
    std::vector<SbStoryPtr> stories;
    // The loop starts at one, so stories[7] is "Story 8" and stands in row 7.
    for (int i = 1; i <= 10; ++i) {
        stories.push_back(SbMakeStory(i, "production_bakery"));
    }
    // Two rows before the first, the list runs on to the row: the row stands in view.
    stories[7]->isActive = true;
    Install(stories, stories[7], static_cast<int>(now) + 3600);
    StorybookListUIBehaviour::searchStoryName = "production_bakery";
    // All ten stories have the icon that was just set as the search name. The target is still 7,
    // so the current story decides and not the first story with a matching icon.
    EXPECT_EQ(StorybookListUIBehaviour::TargetIndex(stories), 7);
    OpenList();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(StorybookListUIBehaviour::searchStoryName.empty()) << "the list clears the search as it opens";
    ASSERT_NE(Row(7), nullptr);
    EXPECT_TRUE(Shown(Row(7)));
    EXPECT_EQ(Row(7)->storyData(), stories[7]);
    // Rows are looked up by their number, and one scrolled out of view has no element, so null is
    // the expected answer here.
    EXPECT_EQ(Row(0), nullptr) << "the top is scrolled away";
    CloseAll();
    ASSERT_FALSE(HasFatalFailure());

    // No current story: the first startable one, the first here.
    Install(stories);
    EXPECT_EQ(StorybookListUIBehaviour::TargetIndex(stories), 0);
    // Nothing startable (the first waits for a level): the top.
    stories[0]->unlockLevel = 99;
    // The result is 0 as before but for another reason: the first story is now locked and the
    // others wait behind it, so the list falls back to the top. The BlockByLevel check further
    // down confirms that the first story really was not startable.
    EXPECT_EQ(StorybookListUIBehaviour::TargetIndex(stories), 0);
    OpenList();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Row(0), nullptr);
    EXPECT_TRUE(Shown(Row(0)));
    EXPECT_EQ(Row(0)->storyData()->nodeState, SbState::BlockByLevel);
}

TEST_F(StorybookWindows, TheTaskRowsSkipAtTheMissingUnitsPrice) {
    const SbStoryPtr story = SbMakeStory(1, "production_bakery");
    story->isActive = true;
    Install({story}, story, static_cast<int>(now) + 3600);
    // 3 of 10 eggs at 2 rubies each, and a task without a price.
    const QuestsManager::QuestPtr quest = SbMakeQuest(
        902, R"([{"id": "1", "attach_event": "collect", "attached_to": "material_egg", "count": 10, "progress": 3, "cost": 2},
                 {"id": "2", "attach_event": "collect", "attached_to": "material_milk", "count": 4, "progress": 1}])");
    InstallQuest(quest);
    // Set takes no arguments: the window finds its quest from the current story and the installed
    // quest list, so both have to be in place before this call.
    StorybookQuestUIBehaviour::Set();
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookQuestUI.Get()); }));
    StorybookQuestUIBehaviour& window = *StorybookQuestUIBehaviour::Current();
    EXPECT_EQ(window.questEntity(), quest);
    EXPECT_EQ(window.headerText->text(), "Quest 902");
    EXPECT_TRUE(Shown(window.tasksPanel.Get()));
    EXPECT_FALSE(Shown(window.loadingPanel.Get()));
    EXPECT_FALSE(Shown(window.completePanel.Get()));
    // The window keeps more rows than the quest has tasks. The third element is read below, so it
    // has to exist, and it has to be hidden.
    ASSERT_GE(window.taskElements().size(), 3u);
    StorybookQuestElementUIBehaviour& priced = *window.taskElements()[0];
    StorybookQuestElementUIBehaviour& free = *window.taskElements()[1];
    // Seven eggs are missing at 2 rubies each, which makes 14. The milk task lacks three units but
    // has no cost, so its price is 0 and its skip button is hidden.
    EXPECT_EQ(priced.ruby(), 14);
    EXPECT_EQ(priced.skipPriceButtonText->text(), "14");
    EXPECT_TRUE(Shown(priced.rubyApproveBehaviour.Get()));
    EXPECT_EQ(priced.progressText->text(), "3 / 10");
    EXPECT_EQ(free.ruby(), 0);
    EXPECT_FALSE(Shown(free.rubyApproveBehaviour.Get()));
    EXPECT_FALSE(Shown(window.taskElements()[2].Get())) << "no third task";
    EXPECT_FALSE(window.timeText->text().empty());

    // Two taps spend the 14 rubies and ask the server to finish the task.
    ProfileManager::AddItems({MainManager::Item("ruby", 20)}, 0);
    // Read after the 20 rubies were added, so there is enough for the price of 14 whatever the
    // farm held before.
    const int rubies = ProfileManager::ItemCount("ruby");
    // The first press asks for approval and the second one spends. The steps between them let the
    // button take in the first press.
    priced.rubyApproveBehaviour->button->Press();
    harness->Step(2);
    priced.rubyApproveBehaviour->button->Press();
    harness->Step(2);
    // No server answer has been waited for yet, so this shows that the rubies are taken at once
    // and the request follows.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 14);
    // Waiting until the list of requests is not empty also makes the call to front() below valid.
    ASSERT_TRUE(StepUntilAnswered([this] { return !server.RequestsTo("Tasks/buy_task").empty(); }));
    const auto sent = server.RequestsTo("Tasks/buy_task").front();
    EXPECT_EQ(sent.Param("quest_id"), "902");
    EXPECT_EQ(sent.Param("task_id"), "1");
}

TEST_F(StorybookWindows, ARefusedSkipGivesTheRubiesBack) {
    const SbStoryPtr story = SbMakeStory(1, "production_bakery");
    story->isActive = true;
    Install({story}, story, static_cast<int>(now) + 3600);
    InstallQuest(SbMakeQuest(
        907, R"([{"id": "1", "attach_event": "collect", "attached_to": "material_egg", "count": 10, "progress": 3, "cost": 2}])"));
    // The refusal has to be scripted before the taps, since the request goes out as a result of
    // the second one.
    server.Script("Tasks/buy_task", {.refused = true});
    StorybookQuestUIBehaviour::Set();
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookQuestUI.Get()); }));
    StorybookQuestElementUIBehaviour& row = *StorybookQuestUIBehaviour::Current()->taskElements()[0];
    const int rubies = ProfileManager::ItemCount("ruby");
    // No rubies are added here, so the farm's own holdings must cover the price of 14 or the
    // refusal would not be reached.
    ASSERT_GE(rubies, 14);
    row.rubyApproveBehaviour->button->Press();
    harness->Step(2);
    row.rubyApproveBehaviour->button->Press();
    harness->Step(2);
    // The count must first fall by 14 and then return. Without this check a skip that took nothing
    // at all would pass the last assertion too.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 14);
    ASSERT_TRUE(StepUntilAnswered([this] { return server.CountOfRequestsTo("Tasks/buy_task") > 0; }));
    ASSERT_TRUE(StepUntilAnswered([rubies] { return ProfileManager::ItemCount("ruby") == rubies; }))
        << "the refusal re-synchronises the holdings";
}

TEST_F(StorybookWindows, TheQuestWindowClosesOnceWhenTheStorysTimeRunsOut) {
    const SbStoryPtr story = SbMakeStory(1, "production_bakery");
    story->isActive = true;
    // The story ends two seconds after the set-up, so the window has to open within that time.
    // PassSeconds(3) below then carries the clock past the end.
    Install({story}, story, static_cast<int>(now) + 2);
    InstallQuest(SbMakeQuest(903, R"([{"id": "1", "attach_event": "collect", "attached_to": "material_egg", "count": 3}])"));
    StorybookQuestUIBehaviour::Set();
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookQuestUI.Get()); }));
    StorybookQuestUIBehaviour& window = *StorybookQuestUIBehaviour::Current();
    EXPECT_TRUE(window.isShown());
    // A second Set while it shows changes nothing.
    StorybookQuestUIBehaviour::Set();
    EXPECT_TRUE(Ui().storybookQuestUI->isActive());
    PassSeconds(3);
    ASSERT_TRUE(StepUntil([] { return !Ui().storybookQuestUI->isActive(); }));
    // The window object outlives its closing, so the reference can still be read. After the close
    // isShown is false, isOnHide stays true and the time text is a single space rather than empty.
    EXPECT_FALSE(window.isShown());
    EXPECT_TRUE(window.isOnHide());
    EXPECT_EQ(window.timeText->text(), " ");
    // A story no longer running has no quest to show.
    story->isActive = false;
    // The story is still the current one; the cleared isActive flag is what keeps the window shut.
    StorybookQuestUIBehaviour::Set();
    harness->Step(3);
    EXPECT_FALSE(Ui().storybookQuestUI->isActive());

    // A story that waits for its last reward shows no time and does not close.
    story->isActive = true;
    // The story's end has already passed at this point. The flag for the waiting reward is what
    // lets the window open again and stay open.
    story->isCompletedWithoutBonus = true;
    StorybookQuestUIBehaviour::Set();
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookQuestUI.Get()); }));
    // One second of running gives the countdown the chance to close the window, which it must not
    // do here.
    harness->StepSeconds(1.0);
    EXPECT_TRUE(Ui().storybookQuestUI->isActive());
    EXPECT_FALSE(Shown(window.timeText.Get()));
}

TEST_F(StorybookWindows, TheRewardShowsAtOnceAndARefusalKeepsNoCredit) {
    const SbStoryPtr story = SbMakeStory(1, "production_bakery");
    story->isActive = true;
    Install({story}, story, static_cast<int>(now) + 3600);
    const QuestsManager::QuestPtr quest = SbMakeQuest(
        906, R"([{"id": "1", "attach_event": "collect", "attached_to": "material_egg", "count": 3, "progress": 3}])");
    // The helper's `completed` argument was left false, so the quest counts as completed because
    // its progress of 3 meets the count of 3. The window shows its reward panel on the strength of
    // this.
    ASSERT_TRUE(quest->isCompleted);
    InstallQuest(quest);
    server.Script("Tasks/get_bonus", {.refused = true});
    StorybookQuestUIBehaviour::Set();
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookQuestUI.Get()); }));
    StorybookQuestUIBehaviour& window = *StorybookQuestUIBehaviour::Current();
    EXPECT_TRUE(Shown(window.completePanel.Get()));
    EXPECT_FALSE(Shown(window.tasksPanel.Get()));
    ASSERT_FALSE(window.rewardsElements().empty());
    EXPECT_TRUE(Shown(window.rewardsElements()[0].Get()));
    // The 50 coins come from the reward that SbMakeQuest writes into each quest. The same count is
    // used again at the end, when the refused credit has to be gone.
    const int coins = ProfileManager::ItemCount("coins");
    window.completeButton->Press();
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 50) << "credited at once";
    // A second tap while the window closes pays nothing again.
    window.CompleteQuest();
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 50);
    ASSERT_TRUE(StepUntilAnswered([this] { return server.CountOfRequestsTo("Tasks/get_bonus") > 0; }));
    EXPECT_EQ(server.CountOfRequestsTo("Tasks/get_bonus"), 1u);
    ASSERT_TRUE(StepUntilAnswered([coins] { return ProfileManager::ItemCount("coins") == coins; }))
        << "the refusal re-synchronises the holdings";
}

TEST_F(StorybookWindows, AQuestWindowOpenedRightAfterAStartShowsTheLoadingPanel) {
    // The world's first story, its start's answer held back by the stand-in.
    const SbStoryPtr story = SbMakeStory(1, "production_bakery");
    story->serverId = "1";
    story->unlockServerId = "story_1";
    // Only quest 905 is installed, while the story's list begins with 904. The quest at hand is
    // thus not the first of the list, and that puts the window into its loading state.
    story->questList = {904, 905};
    Install({story}, story, 0);
    InstallQuest(SbMakeQuest(905, R"([{"id": "1", "attach_event": "collect", "attached_to": "material_egg", "count": 3}])"));
    // The answer is held until Release, so the test can look at the time between a start and its
    // answer for as long as it needs.
    server.Script("Storybook/start", {.times = 1, .hold = true});
    story->StartStory({});
    ASSERT_TRUE(SbStory::needWaitQuestList()) << "a started story waits for its quest list";
    // The server has not confirmed the start, so the test marks the story as running and gives it
    // an end itself; Set opens no window for a story that is not active.
    story->isActive = true;
    SbStory::SetCurrentStory(story, static_cast<int>(now) + 3600);
    StorybookQuestUIBehaviour::Set();
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookQuestUI.Get()); }));
    StorybookQuestUIBehaviour& window = *StorybookQuestUIBehaviour::Current();
    // The quest shown is not the first of the new story's list yet.
    EXPECT_TRUE(Shown(window.loadingPanel.Get()));
    EXPECT_FALSE(Shown(window.tasksPanel.Get()));
    EXPECT_TRUE(window.headerText->text().empty());

    // The start is answered and the quest list reloads: the window shows the
    // new story's first quest.
    server.Release("Storybook/start");
    // First the wait flag clears, then the open window changes its panel. Set is not called a
    // second time, so the window has to notice the new quest list by itself.
    ASSERT_TRUE(StepUntilAnswered([] { return !SbStory::needWaitQuestList(); }));
    ASSERT_TRUE(StepUntil([&window] { return !Shown(window.loadingPanel.Get()); }));
    EXPECT_TRUE(Shown(window.tasksPanel.Get()));
    EXPECT_EQ(story->questList, (std::vector<int>{7201, 7202}));
    EXPECT_EQ(window.headerText->text(), QuestsManager::GetStorybookQuestData(7201)->info().title.value_or(""));
}

TEST_F(StorybookWindows, TheTimeIsOverWindowRecordsItsStoryAndEndAndReadsTheWorldsLayout) {
    const auto asset = MainManagerAssetLoaders::LoadTextAsset("TextAssets/storybook_params", ".txt");
    ASSERT_NE(asset, nullptr) << "the world's text asset";
    // The layout is taken from one node of the world's own parameter file, so a renamed key or a
    // missing part there makes the checks below fail.
    const StorybookTimeIsOverUIBehaviour::WindowConfig config(
        engine::JSONNode::Parse(asset->text)["storybook_time_is_over_window"]);
    EXPECT_TRUE(config.isInited);
    EXPECT_EQ(config.descLocale, "STORYBOOK_TIME_IS_OVER_DESC");
    EXPECT_EQ(config.okButtonLocale, "STORYBOOK_TIME_IS_OVER_OK");
    EXPECT_TRUE(config.window && config.titleText && config.backgroundImage && config.characterMask &&
                config.characterConfig && config.descriptionPanel && config.descriptionText && config.storyImage &&
                config.okButton && config.okButtonText);
    // An empty node must not fail: the config then reports that it is not initialised and its
    // parts stay unset.
    const StorybookTimeIsOverUIBehaviour::WindowConfig none(engine::JSONNode{});
    EXPECT_FALSE(none.isInited);
    EXPECT_FALSE(none.window || none.characterConfig || none.okButtonText);

    const SbStoryPtr story = SbMakeStory(3, "production_pottery");
    // The story is passed straight to the window and is not installed, so its end time is set on
    // the story itself.
    story->endTime = static_cast<int>(now) - 5;
    StorybookTimeIsOverUIBehaviour& window = *StorybookTimeIsOverUIBehaviour::Current();
    window.Set(config, story);
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookTimeIsOverUI.Get()); }));
    EXPECT_EQ(window.titleText->text(), "Story 3");
    EXPECT_EQ(window.descriptionText->text(), LocalizationManager::GetText("STORYBOOK_TIME_IS_OVER_DESC"));
    EXPECT_EQ(window.okButtonText->text(), LocalizationManager::GetText("STORYBOOK_TIME_IS_OVER_OK"));
    EXPECT_EQ(MainManager::myUserInfo->storybook_time_is_over_story_id, "s3");
    // The saved time is not earlier than the story's end. Together with the story id it marks this
    // end as already shown to the player.
    EXPECT_GE(MainManager::myUserInfo->storybook_time_is_over_ts, static_cast<double>(story->endTime));
    ASSERT_TRUE(StepUntilAnswered([this] {
        for (const auto& request : server.Requests()) {
            if (request.flag == "save_settings") {
                return true;
            }
        }
        return false;
    })) << "the mark is saved with the player's settings";
    // OK leads to the story list.
    Install({story});
    // The story was installed just before this press, because OK opens the list and the list shows
    // the installed stories.
    window.okButton->Press();
    Settle();
    EXPECT_FALSE(Ui().storybookTimeIsOverUI->isActive());
    EXPECT_TRUE(Ui().storybookListUI->isActive());
}

TEST_F(StorybookWindows, TheTimeIsOverWindowShowsOncePerStoryAndEnd) {
    const SbStoryPtr story = SbMakeStory(1, "production_bakery");
    story->isActive = true;
    story->endTime = static_cast<int>(now) - 5;
    Install({story}, story, story->endTime);
    // Clears the mark of a window shown before, so the first question below is answered from the
    // story alone.
    MainManager::myUserInfo->storybook_time_is_over_story_id.clear();
    ASSERT_TRUE(OutmapStorybookBehaviour::IsNeedToShowTimeIsOverWindow()) << "the story ran out unfinished";
    ASSERT_NE(OutmapStorybookBehaviour::Building(), nullptr) << "the wait runs on the storybook building";
    StorybookTimeIsOverUIBehaviour& window = *StorybookTimeIsOverUIBehaviour::Current();
    OutmapStorybookBehaviour::CheckShowTimeIsOverWindow();
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookTimeIsOverUI.Get()); }));
    EXPECT_EQ(window.titleText->text(), story->storyTitle);
    window.Hide();
    ASSERT_TRUE(StepUntil([] { return Ui().emptyAndNotShowing(); }));
    // Showing the window has recorded the story id and time, and that turns the answer to false
    // although the story is still unfinished and past its end.
    EXPECT_FALSE(OutmapStorybookBehaviour::IsNeedToShowTimeIsOverWindow());
    OutmapStorybookBehaviour::CheckShowTimeIsOverWindow();
    // A few steps give a window opened by mistake the time to appear before the check.
    harness->Step(3);
    EXPECT_FALSE(Ui().storybookTimeIsOverUI->isActive()) << "not again for the same end";
}

TEST_F(StorybookWindows, ABackTapInTheFirstHalfSecondOfTheCompletionWindowIsIgnored) {
    StorybookCompleteUIBehaviour& window = *StorybookCompleteUIBehaviour::Current();
    window.Set("production_bakery", "You have finished the bakery's story!");
    // One step is enough to make the window active but leaves its opening animation running, which
    // is the first of the two times when a back tap is ignored.
    harness->Step();
    ASSERT_TRUE(Ui().storybookCompleteUI->isActive());
    EXPECT_EQ(window.descriptionText->text(), "You have finished the bakery's story!");
    EXPECT_TRUE(window.IsBackTapGuarded());
    // The press returns true although the window stays open: the tap counts as handled.
    EXPECT_TRUE(Ui().storybookCompleteUI->PressBackButton());
    harness->Step();
    EXPECT_TRUE(Ui().storybookCompleteUI->isActive()) << "a tap while it opens";
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Ui().storybookCompleteUI.Get()); }));
    // From here the guard no longer rests on the animation but on endShowAnimationTime, for half a
    // second.
    EXPECT_FALSE(window.isShowAnimationStarted);
    // Opened, but not yet half a second ago.
    if (TimeManager::currentTime() - window.endShowAnimationTime < 0.45) {
        // Pressed only if less than 0.45 seconds have gone by, so the press and the step after it
        // still fall inside the half second. If the wait took longer, this part is skipped instead
        // of failing.
        Ui().storybookCompleteUI->PressBackButton();
        harness->Step();
        EXPECT_TRUE(Ui().storybookCompleteUI->isActive()) << "a tap within half a second";
    }
    // 0.6 seconds is past the half second wherever in it the test stood, so the next press has to
    // close the window.
    harness->StepSeconds(0.6);
    EXPECT_FALSE(window.IsBackTapGuarded());
    Ui().storybookCompleteUI->PressBackButton();
    ASSERT_TRUE(StepUntil([] { return !Ui().storybookCompleteUI->isActive(); }));
}

TEST_F(StorybookWindows, TheUnbuiltBeehiveShowsItselfBeforeAndAfterAndItsOkPointsToTheStorybook) {
    engine::GameObject* hive = MapObjectsManager::Singleton()->FindChild("production_beehive");
    ASSERT_NE(hive, nullptr);
    ProductionBehaviour* production = hive->GetComponentInChildren<ProductionBehaviour>(true);
    ASSERT_NE(production, nullptr);
    ASSERT_FALSE(production->isCompleted()) << "the beehive waits for its story";
    // Emptied first, so the name found after the tap on OK can have come from that tap alone.
    StorybookListUIBehaviour::searchStoryName.clear();
    // The tap is handed straight to the router with the building's object, so neither the camera's
    // position nor anything drawn over the beehive matters.
    MapTapRouter::ClickDefault(*Ui().hudUI, &production->gameObject());
    BaseUIBehaviour* window = Ui().storybookUnlockinfo.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); })) << "the tap opens the unlock window";
    StorybookUnlockinfo& unlock = *StorybookUnlockinfo::Current();
    EXPECT_EQ(unlock.titleText->text(), "Beehive");
    // One row for each figure: its skeleton data, the animation it plays and its place in the
    // window. The unbuilt site stands left of the centre and the finished hive to the right.
    const struct {
        const engine::SkeletonGraphic* figure;
        const char* data;
        const char* animation;
        float x;
        float y;
    } figures[] = {
        {unlock.before.Get(), "production_beehive_0_ui_skeletondata", "idle", -197.0f, -84.0f},
        {unlock.after.Get(), "production_beehive_1_ui_skeletondata", "idle_1", 211.0f, -95.0f},
    };
    for (const auto& f : figures) {
        SCOPED_TRACE(f.data);
        ASSERT_NE(f.figure, nullptr);
        ASSERT_NE(f.figure->skeletonDataAsset(), nullptr);
        EXPECT_EQ(f.figure->skeletonDataAsset()->name, f.data) << "the world's own skeleton";
        EXPECT_TRUE(f.figure->IsValid());
        EXPECT_EQ(f.figure->currentAnimation(), f.animation);
        EXPECT_TRUE(Shown(f.figure));
        EXPECT_FLOAT_EQ(f.figure->rectTransform().localPosition().x, f.x);
        EXPECT_FLOAT_EQ(f.figure->rectTransform().localPosition().y, f.y);
        EXPECT_FLOAT_EQ(f.figure->rectTransform().localScale().x, 0.55f);
        // The cast is needed because quadTextures cannot be called on a const figure, and the
        // table holds its figures as const.
        EXPECT_GE(const_cast<engine::SkeletonGraphic*>(f.figure)->quadTextures().size(), 4u) << "drawn from its parts";
    }
    engine::SkeletonGraphic& after = *unlock.after;
    // Declared as a value and not a reference, so this pose is a copy that stays as it was while
    // the figure moves on.
    const std::vector<engine::UIVertex> pose = after.vertices();
    harness->StepSeconds(0.6);
    EXPECT_NE(after.vertices(), pose) << "the finished hive's bees fly";

    // OK: the story list will look for the beehive, and the guidance glides to the storybook.
    ASSERT_TRUE(StepUntil([] { return !CameraManager::Singleton()->isMoving(); })) << "the tap's own approach ends";
    // Unlike the tap on the beehive, this click goes through the event system at the button's
    // place on the screen. It would miss if something else covered the button.
    ASSERT_TRUE(engine::EventSystem::Click(testsupport::CentreOf(*unlock.okButton)) != nullptr);
    EXPECT_EQ(StorybookListUIBehaviour::searchStoryName, "production_beehive");
    EXPECT_TRUE(CameraManager::Singleton()->isMoving()) << "to the storybook building";
    ASSERT_TRUE(StepUntil([window] { return !window->isActive(); }));
    harness->StepSeconds(0.3);
    // Closing the window is not enough: the figures have to fade to nothing as well, and the extra
    // 0.3 seconds leave time for that.
    EXPECT_FLOAT_EQ(after.color().a, 0.0f) << "the figures faded with the window";
}

TEST_F(StorybookWindows, AStorybookBuildingWithoutItsPictureGoesStraightOn) {
    struct Case {
        const char* name;
        std::string building;
    };
    // One without a profile, one with a profile whose figures the world does not have.
    for (const Case& c : {Case{"no profile", "production_bakery"}, Case{"no figures", "production_winery"}}) {
        SCOPED_TRACE(c.name);
        int called = 0;
        // The callback has run by the time Set returns, since no step lies between the call and
        // the count. False tells the caller that no window was opened, and the count of one that
        // it was not called twice.
        EXPECT_FALSE(StorybookUnlockinfo::Set(c.building, [&called] { ++called; }));
        EXPECT_EQ(called, 1);
        harness->Step(2);
        EXPECT_FALSE(Ui().storybookUnlockinfo->isActive());
    }
    EXPECT_EQ(StorybookUnlockinfo::DefaultProfiles().size(), 9u);
    // The winery is in the table, so in the loop above it goes straight on for want of figures and
    // not for want of a profile. `at` throws if the entry is missing.
    const auto winery = StorybookUnlockinfo::DefaultProfiles().at("production_winery");
    EXPECT_FLOAT_EQ(winery.posBefore.x, -198.0f);
    EXPECT_FLOAT_EQ(winery.posAfter.y, -38.0f);
    EXPECT_FLOAT_EQ(winery.scaleAfter.x, 0.4f);
    EXPECT_FLOAT_EQ(winery.scaleAfter.z, 1.0f);
}

}  // namespace
