// The quest list on the farm the client opens against the stand-in on
// 127.0.0.1: the list as the server answers it, the shown list's rules, the
// progress reports of the answers with their announcements, the quest
// button's counter and pointer, the storybook's playing order, swipe planting
// ending on a finished task, and a list held back by the silent first run.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/NotInClient.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/features/quests/QuestsManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "tests/farm/production/FieldsFixture.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using QuestPtr = QuestsManager::QuestPtr;

std::string Quest(int id, const std::string& hero, const std::string& tasks, int parent = 0) {
    return R"({"id": )" + std::to_string(id) + R"(, "hero": ")" + hero + R"(", "parent_id": )" +
           std::to_string(parent) + R"(, "name": "Quest )" + std::to_string(id) + R"(", "tasks": [)" + tasks +
           R"(], "reward": [{"name": "coins", "count": 10}]})";
}

std::string Task(const std::string& id, const std::string& kind, const std::string& target, int count,
                 int progress = 0) {
    return R"({"id": ")" + id + R"(", "attach_event": ")" + kind + R"(", "attached_to": ")" + target +
           R"(", "count": )" + std::to_string(count) + R"(, "progress": )" + std::to_string(progress) +
           R"(, "cost": 2})";
}

std::string List(const std::vector<std::string>& quests, const std::string& profile = "{}") {
    std::string list;
    for (const std::string& quest : quests) {
        list += (list.empty() ? "" : ",") + quest;
    }
    return R"({"status": true, "list": [)" + list + R"(], "reward_not_collected": [], "profile": )" + profile + "}";
}

std::vector<int> Ids(const std::vector<QuestPtr>& quests) {
    std::vector<int> ids;
    for (const QuestPtr& quest : quests) {
        ids.push_back(quest->info().id);
    }
    return ids;
}

class QuestList : public testsupport::OpenFarmFixture {
public:
    QuestList() : OpenFarmFixture("quest-list") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        // The world offers the fortune wheel's side quest at the top of the
        // start's list; the lists the tests load are their own, without it.
        wheelQuest = OutmapFortuneWheelBehaviour::info().quest;
        OutmapFortuneWheelBehaviour::info(OutmapFortuneWheelBehaviour::Info());
        AudioManager::SetClipSource([this](const std::string& name) {
            sounds.push_back(name);
            return std::shared_ptr<const engine::AudioClip>();
        });
    }

    void TearDown() override {
        AudioManager::SetClipSource(nullptr);
        OpenFarmFixture::TearDown();
    }

    // The stand-in answers the quest list with `body`; the client asks for it
    // and applies the answer.
    void Load(const std::string& body) {
        server.SetAnswer("Tasks/get_data", body);
        bool loaded = false;
        engine::Subscription registration;
        QuestsManager::LoadQuests(registration, [&loaded] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
    }

    // An answer of the stand-in carrying these "Events" (a JSON array), to
    // a request whose answer goes the common way.
    void Report(const std::string& events) {
        const std::size_t before = server.RequestsTo("Main/startOfferTimer").size();
        server.SetAnswer("Main/startOfferTimer", R"({"status": true, "Events": )" + events + "}");
        WWWManager::Singleton().StartOfferPackTimer("o1");
        ASSERT_TRUE(StepUntil([&] {
            return server.RequestsTo("Main/startOfferTimer").size() > before &&
                   WWWRequestManager::Singleton().listActiveRequests.empty();
        }));
        // A completion's own request for the list is answered too.
        harness->Step();
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        harness->Step();
    }
    // The same answer handed to the common answer handler in this frame.
    static void Apply(int quest, const std::string& task, int progress) {
        WWWManager::CallbackBase(engine::JSONNode::Parse(
            R"({"status": true, "Events": [{"quest_id": )" + std::to_string(quest) + R"(, "task_id": ")" + task +
            R"(", "current_progress": )" + std::to_string(progress) + "}]}"));
    }
    void Report(int quest, const std::string& task, int progress) {
        Report(R"([{"quest_id": )" + std::to_string(quest) + R"(, "task_id": ")" + task +
               R"(", "current_progress": )" + std::to_string(progress) + "}]");
    }

    std::vector<std::string> TakeSounds() {
        std::vector<std::string> taken;
        for (const std::string& name : sounds) {
            if (name == "task_completed" || name == "quest_completed") {
                taken.push_back(name);
            }
        }
        sounds.clear();
        return taken;
    }

    std::vector<std::string> LastCompletedSent() const {
        std::vector<std::string> sent;
        for (const auto& request : server.RequestsTo("Tasks/get_data")) {
            sent.push_back(request.Param("last_completed").value_or("none"));
        }
        return sent;
    }

    HudUIBehaviour* hud = nullptr;
    std::shared_ptr<QuestEntity> wheelQuest;
    std::vector<std::string> sounds;
};

// The cold start shows the world's own list: the quest button and its counter.
TEST_F(QuestList, TheStartsListShowsOnTheQuestButtonWithItsCounter) {
    const std::optional<std::string> answered = server.LastAnswerTo("Tasks/get_data");
    ASSERT_TRUE(answered.has_value()) << "the start asked for the list";
    const auto world = QuestEntity::Info::ParseArray(engine::JSONNode::Parse(*answered));
    ASSERT_FALSE(world.empty());
    EXPECT_TRUE(QuestsManager::isInited);
    // The world's quests, and the wheel's side quest in its place before them.
    EXPECT_EQ(QuestsManager::m_Quests.size(), world.size() + 1);
    EXPECT_EQ(QuestsManager::activeAndWithBonusAndQueueQuestCount, static_cast<int>(world.size()) + 1);
    ASSERT_NE(wheelQuest, nullptr);
    EXPECT_NE(std::find(QuestsManager::m_Quests.begin(), QuestsManager::m_Quests.end(), wheelQuest),
              QuestsManager::m_Quests.end());
    EXPECT_EQ(wheelQuest->uiIndex, -2);
    EXPECT_TRUE(hud->questsButton->gameObject().activeInHierarchy());
    engine::Text* counter = hud->questsIndicatorText.Get();
    ASSERT_NE(counter, nullptr);
    const int waiting = QuestsManager::completedQuestCount;
    EXPECT_EQ(counter->text(), waiting < 1 ? "0" : std::to_string(waiting));
    EXPECT_EQ(counter->gameObject().parent()->activeSelf(), waiting >= 1);
}

// A completed quest asks for the list with its id; the request after it
// names none.
TEST_F(QuestList, CompletionSendsItsIdAsLastCompletedThenZero) {
    Load(List({Quest(901, "ben", Task("1", "complete", "boardorder_complete", 1))}));
    const std::size_t sent = server.RequestsTo("Tasks/get_data").size();
    Report(901, "1", 1);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Tasks/get_data").size() == sent + 1; }));
    EXPECT_EQ(LastCompletedSent().back(), "901");
    EXPECT_EQ(QuestsManager::lastQuestCompleted, 0);
    Load(List({}));
    EXPECT_EQ(LastCompletedSent().back(), "0");
}

// Announcements: each completion once, a lowered report reopens the task, a
// holding task reported short while visiting waits for the way home, and
// the last task completes the quest (the counter shows it to collect).
TEST_F(QuestList, ReportsAnnounceEachCompletionOnce) {
    const int coins = ProfileManager::coins();
    Load(List({Quest(902, "olivia",
                     Task("a", "plant", "agro_wheat", 2) + "," + Task("b", "have", "coins", coins + 100) + "," +
                         Task("c", "collect", "material_egg", 1))}));
    const QuestPtr quest = QuestsManager::FindQuestById(902);
    ASSERT_NE(quest, nullptr);
    MainManager* main = MainManager::Singleton();
    struct Step {
        const char* name;
        const char* task;
        int progress;
        MainManager::Visiting visiting;
        std::vector<std::string> sounds;
    };
    using V = MainManager::Visiting;
    const std::vector<Step> steps = {
        {"the planting task completes", "a", 2, V::None, {"task_completed"}},
        {"the same report again", "a", 2, V::None, {}},
        {"a lower report reopens", "a", 1, V::None, {}},
        {"completed again", "a", 2, V::None, {"task_completed"}},
        {"held enough but reported short while visiting", "b", 3, V::Friend, {}},
        {"the same report at home", "b", 3, V::None, {"task_completed"}},
        {"the server's count reaches the goal: announced before", "b", coins + 100, V::None, {}},
        {"a task the quest lacks", "z", 9, V::None, {}},
        {"the last task completes the quest", "c", 1, V::None, {"quest_completed"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.task == std::string("b")) {
            ProfileManager::SetCoins(coins + 500);
        }
        main->visiting = step.visiting;
        TakeSounds();
        Report(902, step.task, step.progress);
        EXPECT_EQ(TakeSounds(), step.sounds);
    }
    main->visiting = V::None;
    EXPECT_TRUE(quest->isCompleted);
    EXPECT_EQ(QuestsManager::completedQuestCount, 1);
    EXPECT_EQ(hud->questsIndicatorText->text(), "1");
    EXPECT_TRUE(hud->questsIndicatorText->gameObject().parent()->activeSelf());
    // A report for a quest nobody holds changes nothing.
    Report(903, "a", 5);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{});
}

// The shown list: a quest waits for its parent (listed and complete, or
// collected), a collected quest is hidden for the run, and quest 887 stands
// before quest 40 while both are open.
TEST_F(QuestList, ShownListFollowsParentsAndPutsQuest887Before40) {
    const std::string one = Task("1", "collect", "material_egg", 1);
    const auto answer = [&](const std::string& profile) {
        return List({Quest(40, "ben", one), Quest(887, "olivia", one), Quest(1102, "ben", one),
                     Quest(1103, "olivia", one, 1102), Quest(1104, "olivia", one, 999),
                     Quest(1105, "ben", one, 555)},
                    profile);
    };
    Load(List({}));
    Load(answer(R"({"quests_reward": {"555": 1, "556": 0}})"));
    EXPECT_EQ(Ids(QuestsManager::m_Quests), (std::vector<int>{40, 887, 1102, 1103, 1104, 1105}));
    EXPECT_EQ(Ids(QuestsManager::mainScrollRectQuests), (std::vector<int>{887, 40, 1102, 1105}));

    // The parent completes: the reload it brings shows the child.
    Report(1102, "1", 1);
    EXPECT_EQ(Ids(QuestsManager::mainScrollRectQuests), (std::vector<int>{1102, 887, 40, 1103, 1105}));

    // Collected: gone for the run, though the server lists it again; its child stays.
    QuestsManager::QuestRewarded(QuestsManager::FindQuestById(1102));
    Load(answer("{}"));
    EXPECT_EQ(Ids(QuestsManager::mainScrollRectQuests), (std::vector<int>{887, 40, 1103}));
    EXPECT_EQ(QuestsManager::completedQuestCount, 0);

    // Quest 40 complete: the sorted order stands.
    Report(40, "1", 1);
    EXPECT_EQ(Ids(QuestsManager::mainScrollRectQuests), (std::vector<int>{40, 887, 1103}));
}

// An arrow quest's completion points at the quest button after the delay,
// 0.2 s when the setting is negative.
TEST_F(QuestList, ArrowQuestPointsAtTheQuestButtonAfterTheDelay) {
    for (const float setting : {0.2f, -1.0f}) {
        SCOPED_TRACE(setting);
        MainManager::settings->first_quest_complete_delay = setting;
        MainManager::settings->arrow_quest_ids = {33};
        TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
        ASSERT_NE(arrow, nullptr);
        // The last round's completion asked for the list again: its answer
        // must not land in the middle of this round.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        arrow->Hide();
        Load(List({}));
        Load(List({Quest(33, "ben", Task("1", "complete", "boardorder_complete", 1)),
                   Quest(34, "ben", Task("1", "complete", "boardorder_complete", 1))}));
        Apply(34, "1", 1);
        harness->StepSeconds(0.5);
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        EXPECT_FALSE(arrow->isActive()) << "not an arrow quest";
        Apply(33, "1", 1);
        EXPECT_FALSE(arrow->isActive());
        harness->StepSeconds(0.12);
        EXPECT_FALSE(arrow->isActive()) << "before 0.2 s";
        harness->StepSeconds(0.12);
        ASSERT_TRUE(arrow->isActive());
        EXPECT_EQ(arrow->target.Get(), &hud->questsButton->gameObject());
        // An arrow from above at once, without a fade-in.
        EXPECT_TRUE(arrow->arrowImage->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(engine::Transform::Of(arrow->gameObject())->eulerAngles().z,
                        TutorialArrowUIBehaviour::Angle(TutorialArrowUIBehaviour::Side::Top));
        EXPECT_FLOAT_EQ(arrow->arrowImage->color().a, 1.0f);
        QuestsManager::QuestRewarded(QuestsManager::FindQuestById(33));
        QuestsManager::QuestRewarded(QuestsManager::FindQuestById(34));
        QuestsManager::m_RewardedHistory.clear();
    }
}

// Storybook quests play in the answer's order turned round, collected ones left out.
TEST_F(QuestList, StorybookPlaysItsQuestsInTurnedOrder) {
    const std::string one = Task("1", "collect", "material_egg", 1);
    const struct {
        const char* profile;
        std::vector<int> order;
    } cases[] = {
        {"{}", {703, 702, 701}},
        {R"({"quests_reward": {"702": 1}})", {703, 701}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        QuestsManager::m_StorybookQuestsList.clear();
        Load(List({Quest(701, "storybook", one), Quest(702, "storybook", one), Quest(703, "storybook", one)},
                  c.profile));
        EXPECT_EQ(QuestsManager::m_StorybookQuestsList, c.order);
        EXPECT_TRUE(QuestsManager::m_Quests.empty()) << "storybook quests are not main quests";
    }
}

// Ben greets once a run, when his quest is listed or collected, unless the
// player was greeted before.
constexpr const char* kBenGreetings = "TutorialManager::BenGreetingsTutorial";

// Ben's greetings handed to the tutorial engine: the one at its gate or
// running, and those waiting behind it.
std::size_t BenGreetingsHandedIn() {
    std::size_t count = 0;
    if (const TutorialRoutine current = TutorialManager::TutorialCoroutine(); current && current.name() == kBenGreetings) {
        ++count;
    }
    for (const TutorialRoutine& queued : TutorialManager::QueuedTutorials()) {
        count += queued.name() == kBenGreetings ? 1 : 0;
    }
    return count;
}

TEST_F(QuestList, BenGreetsWhenHisQuestIsListedOrCollected) {
    // A run of its own: whatever the start greeted is forgotten.
    harness->StepSeconds(1);
    QuestsManager::ResetStaticParams();
    MainManager::settings->ben_quest_id = 100;
    const std::string one = Task("1", "collect", "material_egg", 1);
    NotInClient::ResetStaticParams();
    Load(List({Quest(1101, "ben", one)}));
    harness->StepSeconds(3);
    EXPECT_EQ(BenGreetingsHandedIn(), 0u);

    MainManager::myUserInfo->ben_greet = true;
    Load(List({Quest(1101, "ben", one)}, R"({"quests_reward": {"100": 1}})"));
    EXPECT_TRUE(QuestsManager::canBenGreet);
    harness->StepSeconds(3);
    EXPECT_EQ(BenGreetingsHandedIn(), 0u) << "greeted before";

    MainManager::myUserInfo->ben_greet = false;
    Load(List({Quest(1101, "ben", one)}));
    harness->StepSeconds(2.0);
    EXPECT_EQ(BenGreetingsHandedIn(), 0u) << "2.2 s after the list";
    harness->StepSeconds(0.4);
    EXPECT_EQ(BenGreetingsHandedIn(), 1u);
    Load(List({Quest(100, "ben", one)}));
    harness->StepSeconds(3);
    EXPECT_EQ(BenGreetingsHandedIn(), 1u) << "once a run";
}

// The silent first run sends nothing; the list's waiters still hear back
// and the list stays as it was.
TEST_F(QuestList, HeldRequestsStillCallBack) {
    Load(List({Quest(905, "ben", Task("1", "collect", "material_egg", 1))}));
    const std::size_t sent = server.RequestsTo("Tasks/get_data").size();
    EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial, {.silent = true}));
    int calls = 0;
    engine::Subscription registration;
    QuestsManager::LoadQuests(registration, [&calls] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    harness->Step(3);
    testsupport::StubTutorial::EndRunning();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(server.RequestsTo("Tasks/get_data").size(), sent);
    EXPECT_EQ(Ids(QuestsManager::m_Quests), std::vector<int>{905});
}

// A caller that asks twice through its one slot before the answer hears back
// once; another caller's slot is its own. After the answer the slot is free.
TEST_F(QuestList, AskingTwiceThroughOneSlotCallsBackOnce) {
    server.SetAnswer("Tasks/get_data", List({Quest(908, "ben", Task("1", "collect", "material_egg", 1))}));
    int mine = 0;
    int other = 0;
    engine::Subscription registration;
    engine::Subscription otherRegistration;
    QuestsManager::LoadQuests(registration, [&mine] { ++mine; });
    QuestsManager::LoadQuests(registration, [&mine] { ++mine; });
    QuestsManager::LoadQuests(otherRegistration, [&other] { ++other; });
    ASSERT_TRUE(StepUntil([&] {
        return mine > 0 && other > 0 && WWWRequestManager::Singleton().listActiveRequests.empty();
    }));
    harness->Step(3);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(other, 1);
    QuestsManager::LoadQuests(registration, [&mine] { ++mine; });
    ASSERT_TRUE(StepUntil([&] { return mine == 2; }));
}

// "quests_reward" counts a quest collected only for an integer above 0, and
// "quests" reads each id as an integer, whatever number or text was sent.
TEST_F(QuestList, CollectedAndCompletedIdsReadAsIntegers) {
    const struct {
        const char* value;
        bool collected;
    } rewards[] = {
        {"1", true}, {"\"2\"", true}, {"1.5", true}, {"1e300", true}, {"0.5", false}, {"\"0.5\"", false},
        {"0", false}, {"-3", false}, {"-1e300", false}, {"true", false}, {"\"many\"", false}, {"null", false},
    };
    for (const auto& c : rewards) {
        SCOPED_TRACE(c.value);
        const QuestsManager::Info parsed(engine::JSONNode::Parse(
            std::string(R"({"list": [], "profile": {"quests_reward": {"41": )") + c.value + R"(, "x": 1}}})"));
        EXPECT_EQ(parsed.rewarded, c.collected ? std::vector<int>{41} : std::vector<int>{});
    }
    const QuestsManager::Info parsed(engine::JSONNode::Parse(
        R"({"list": [], "profile": {"quests": [3, "4", 5.9, 1e300, -1e300, "x"]}})"));
    EXPECT_EQ(parsed.completed, (std::vector<int>{3, 4, 5, INT_MAX, INT_MIN, 0}));
}

// The storybook's own questions of the list: by id, collected or not, the
// first completed quest of a story still waiting and whether a quest of
// another story follows it, collecting by the window and by the answer, and
// a story's reset.
TEST_F(QuestList, StorybookQuestsAnswerTheStorybook) {
    const auto story = [](int id, int storybook, int parent, bool complete) {
        return R"({"id": )" + std::to_string(id) + R"(, "hero": "storybook", "storybook": )" +
               std::to_string(storybook) + R"(, "parent_id": )" + std::to_string(parent) + R"(, "tasks": [)" +
               Task("1", "collect", "material_egg", 2, complete ? 2 : 0) + "]}";
    };
    // The playing order is 803, 802, 801: 802 is the story's first completed
    // quest waiting, so only whether a quest follows 802 counts.
    const struct {
        int parentOf803;
        bool unrewarded;
    } cases[] = {{801, false}, {802, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parentOf803);
        QuestsManager::m_StorybookQuestsList.clear();
        QuestsManager::m_StorybookQuestsDict.clear();
        Load(List({story(801, 1, 0, true), story(802, 1, 0, true), story(803, 2, c.parentOf803, false)}));
        ASSERT_EQ(QuestsManager::m_StorybookQuestsList, (std::vector<int>{803, 802, 801}));
        EXPECT_EQ(QuestsManager::HasUnrewardedStorybookQuest(1), c.unrewarded);
        EXPECT_FALSE(QuestsManager::HasUnrewardedStorybookQuest(2)) << "803 is open";
    }
    ASSERT_NE(QuestsManager::GetStorybookQuestData(802), nullptr);
    EXPECT_EQ(QuestsManager::GetStorybookQuestData(802)->info().storybookIndex, 1);
    EXPECT_EQ(QuestsManager::GetStorybookQuestData(999), nullptr);
    EXPECT_EQ(QuestsManager::completedStorybookQuestCount, 2);
    EXPECT_FALSE(QuestsManager::IsStorybookQuestCompleted(802));

    QuestsManager::CompleteStorybookQuest(QuestsManager::GetStorybookQuestData(802));
    EXPECT_TRUE(QuestsManager::IsStorybookQuestCompleted(802));
    EXPECT_TRUE(QuestsManager::IsQuestRewarded(802));
    EXPECT_EQ(QuestsManager::m_StorybookQuestsList, (std::vector<int>{803, 801}));
    EXPECT_EQ(QuestsManager::completedStorybookQuestCount, 1);
    EXPECT_FALSE(QuestsManager::HasUnrewardedStorybookQuest(1)) << "801 is examined now; 803 follows 0";

    for (int answer = 0; answer < 2; ++answer) {
        SCOPED_TRACE(answer);
        QuestsManager::OnGetStorybookQuestBonus(801);
        EXPECT_EQ(QuestsManager::m_StorybookQuestCompletedList, (std::vector<int>{802, 801}));
        EXPECT_EQ(QuestsManager::m_StorybookQuestsList, std::vector<int>{803});
        EXPECT_EQ(QuestsManager::completedStorybookQuestCount, 0) << "a second answer counts nothing";
    }

    QuestsManager::RefreshCompletedStorybookQuest(std::vector<int>{802});
    EXPECT_EQ(QuestsManager::m_StorybookQuestCompletedList, std::vector<int>{801});
    EXPECT_FALSE(QuestsManager::IsQuestRewarded(802));
    EXPECT_TRUE(QuestsManager::IsQuestRewarded(801));
    QuestsManager::RefreshCompletedStorybookQuest(std::nullopt);
    EXPECT_TRUE(QuestsManager::m_StorybookQuestCompletedList.empty());
    EXPECT_FALSE(QuestsManager::IsQuestRewarded(801));
}

// A report for the season event's current quest goes to it, counts it on the
// event's counter and asks for the list with its id; the main list is untouched.
TEST_F(QuestList, ReportForTheSeasonQuestCountsOnItsCounter) {
    SeasonEventManager::eventType3Data = SeasonEventManager::EventType3Data{};
    SeasonEventManager::eventType3Data->questCharacterName = "snowman";
    // The world's own season chain, read when the farm opened, would stand
    // ahead of this list's quest.
    SeasonEventQuestManager::ResetStaticParams();
    Load(List({Quest(820, "snowman", Task("1", "collect", "material_egg", 2)),
               Quest(909, "ben", Task("1", "collect", "material_egg", 2))}));
    ASSERT_NE(SeasonEventQuestManager::GetCurrentQuest(), nullptr);
    EXPECT_EQ(QuestsManager::FindQuestIndex(820), -1);
    // The list the completion asks for, as the server then answers it: the
    // quest done, its reward waiting.
    std::string reloaded = List({Quest(909, "ben", Task("1", "collect", "material_egg", 2))});
    reloaded.replace(reloaded.find(R"("reward_not_collected": [])"), 26,
                     R"("reward_not_collected": [)" + Quest(820, "snowman", Task("1", "collect", "material_egg", 2, 2)) +
                         "]");
    server.SetAnswer("Tasks/get_data", reloaded);
    TakeSounds();
    Report(820, "1", 2);
    EXPECT_EQ(SeasonEventQuestManager::completedQuestCount, 1);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"quest_completed"});
    EXPECT_EQ(LastCompletedSent().back(), "820");
    EXPECT_EQ(QuestsManager::completedQuestCount, 0);
    EXPECT_FALSE(QuestsManager::FindQuestById(909)->isCompleted);
    SeasonEventManager::eventType3Data.reset();
}

// Collecting the last shown quest when the rest of the list was collected
// during the run asks for the list again.
TEST_F(QuestList, CollectingTheLastShownQuestReloadsTheList) {
    const std::string done = Task("1", "collect", "material_egg", 1, 1);
    Load(List({Quest(906, "ben", done), Quest(907, "ben", done)}));
    QuestsManager::QuestRewarded(QuestsManager::FindQuestById(906));
    Load(List({Quest(906, "ben", done), Quest(907, "ben", done)}));
    ASSERT_EQ(Ids(QuestsManager::mainScrollRectQuests), std::vector<int>{907});
    const std::size_t sent = server.RequestsTo("Tasks/get_data").size();
    // The server lists neither once both are collected.
    server.SetAnswer("Tasks/get_data", List({}, R"({"quests_reward": {"906": 1, "907": 1}})"));
    QuestsManager::OnGetQuestBonus(907);
    EXPECT_EQ(QuestsManager::FindQuestIndex(907), -1);
    EXPECT_TRUE(QuestsManager::isAfterQuestRewarded);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Tasks/get_data").size() == sent + 1; }));
    ASSERT_TRUE(StepUntil([] { return QuestsManager::m_Quests.empty(); }));
    // A second answer for the same quest changes nothing but the rewarded list.
    const int waiting = QuestsManager::completedQuestCount;
    QuestsManager::OnGetQuestBonus(907);
    EXPECT_EQ(QuestsManager::completedQuestCount, waiting);
    EXPECT_TRUE(QuestsManager::IsQuestRewarded(907));
}

// --- swipe planting --------------------------------------------------------------------------

class QuestSwipe : public fields::Fields {
public:
    QuestSwipe() : Fields("quest-swipe") {}
};

// A planting task finished by the swipe's second field ends the stroke: the
// third field stays empty. Another crop's task does not count.
TEST_F(QuestSwipe, PlantingTaskFinishedBySwipeEndsTheStroke) {
    server.SetAnswer("Tasks/get_data",
                     List({Quest(910, "ben", Task("1", "plant", "agro_wheat", 3, 1)),
                           Quest(911, "ben", Task("1", "plant", "agro_corn", 5, 0))}));
    bool loaded = false;
    engine::Subscription registration;
    QuestsManager::LoadQuests(registration, [&loaded] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    std::vector<FieldBehaviour*> row;
    for (const char* key : {"m1201", "m1202", "m1203"}) {
        row.push_back(Field(key));
        ASSERT_NE(row.back(), nullptr) << key;
    }
    Swipe(row, HudUIBehaviour::Slice::Plant, std::string("agro_wheat"));
    EXPECT_FALSE(row[0]->canPlant());
    EXPECT_FALSE(row[1]->canPlant());
    EXPECT_TRUE(row[2]->canPlant()) << "the stroke ended with the task";
    EXPECT_TRUE(QuestsManager::FindQuestById(910)->tasks[0].isCompleted());
    EXPECT_EQ(QuestsManager::FindQuestById(911)->tasks[0].info().progress, 0);
}

}  // namespace
