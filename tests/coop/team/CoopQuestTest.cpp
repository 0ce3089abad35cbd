// The co-op quest on the farm the client opens against the stand-in: its
// three tasks advance through the co-op configuration's operations, each
// advance that moves a task or completes the quest saves the user record
// ("save_settings", which the stand-in keeps), the stored progress is copied
// into the quest on every profile, and on a visited co-op mate's farm the
// help guidance points where the configured order says.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Coop = CoopHouseBehaviour;

// Join once, visit once, help three times; offered from the player's level.
constexpr const char* kConfiguration = R"({"quest": {"id": 7001, "hero": "ben", "title": "COOP_QUEST_TITLE",
    "tasks": [
      {"id": "1", "attach_event": "coop_join", "attached_to": "coop", "count": 1},
      {"id": "2", "attach_event": "coop_member_visit", "attached_to": "coop", "count": 1},
      {"id": "3", "attach_event": "coop_member_help", "attached_to": "coop", "count": 3}]}})";

class CoopQuest : public testsupport::OpenFarmFixture {
protected:
    CoopQuest() : OpenFarmFixture("coop-quest") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(Settle());
        Install(kConfiguration);
        ASSERT_NE(Record(), nullptr);
        Record()->coop_quest_progress.clear();
        Record()->coop_quest_completed = false;
        // Offered from the player's level as the profiles keep telling it.
        Quest().level = ProfileManager::level();
    }

    bool Settle() {
        const bool done = StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 600);
        harness->Step(3);
        return done;
    }

    static void Install(const char* configuration) {
        const auto& info = Coop::info();
        info->questData = std::make_shared<Coop::CoopQuest>();
        info->questData->InitStaticData(engine::JSONNode::Parse(configuration));
    }
    static Coop::CoopQuest& Quest() { return *Coop::info()->questData; }
    static MainManager::UserInfo* Record() { return MainManager::myUserInfo.get(); }
    static int TaskProgress(int position) {
        return Quest().quest->tasks[static_cast<std::size_t>(position)].info().progress;
    }

    // The user records the client saved, in order.
    std::vector<engine::JSONNode> Saves() const {
        std::vector<engine::JSONNode> saves;
        for (const auto& request : server.Executed()) {
            if (request.flag == "save_settings") {
                saves.push_back(engine::JSONNode::Parse(request.Param("settings").value_or("")));
            }
        }
        return saves;
    }
    static std::vector<int> ProgressOf(const engine::JSONNode& record) {
        std::vector<int> progress;
        for (const auto& [key, entry] : record["coop_quest_progress"].Children()) {
            progress.push_back(entry.AsInt());
        }
        return progress;
    }
    // Waits for the next save and gives it; none when none came.
    std::optional<engine::JSONNode> NextSave(std::size_t before) {
        if (!StepUntil([&] { return Saves().size() > before; }, 600)) {
            return std::nullopt;
        }
        Settle();
        return Saves().back();
    }
    // No save follows: every request on its way has its answer and none of them was one.
    bool NoSaveAfter(std::size_t before) {
        Settle();
        return Saves().size() == before;
    }

    // The player out of every co-op, as the client holds him (the stand-in
    // is not asked; no frame runs before the next step reads it).
    static void OutOfCoop() {
        Coop::data->coopId = 0;
        Coop::data->roleRaw.clear();
    }
    static void InCoop() { coop_test::Join(7, {"100003"}, "owner"); }
};

TEST_F(CoopQuest, JoiningTwiceMovesTheJoinTaskAndSavesOnlyTheFirstTime) {
    const std::size_t before = Saves().size();
    OutOfCoop();
    Coop::Info::SetTaskJoinCoop();
    EXPECT_EQ(Quest().GetSavedProgress(), (std::vector<int>{0, 0, 0})) << "without a co-op nothing moves";
    EXPECT_TRUE(NoSaveAfter(before));

    InCoop();
    Coop::Info::SetTaskJoinCoop();
    const auto saved = NextSave(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ProgressOf(*saved), (std::vector<int>{1, 0, 0}));
    EXPECT_FALSE((*saved)["coop_quest_completed"].AsBool());
    EXPECT_EQ(TaskProgress(0), 1);
    EXPECT_EQ(ProgressOf(engine::JSONNode::Parse(server.PlayerSettings(WWWRequestManager::myUID))),
              (std::vector<int>{1, 0, 0}))
        << "the stand-in keeps the record as saved";

    // The join task had reached its goal: a second join saves nothing.
    const std::size_t after = Saves().size();
    InCoop();
    Coop::Info::SetTaskJoinCoop();
    EXPECT_TRUE(NoSaveAfter(after));
}

// A join's answer carries the profile that makes the player a member, and
// that profile is applied before the join's own quest step: the move it
// made is still saved by that step, once.
TEST_F(CoopQuest, AJoinWhoseProfileCameFirstStillSavesTheJoinTask) {
    OutOfCoop();
    const std::size_t before = Saves().size();
    InCoop();
    Quest().UpdateProfileData(engine::JSONNode::Parse("{}"));
    EXPECT_EQ(Quest().GetSavedProgress(), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(NoSaveAfter(before)) << "a profile alone saves nothing";
    Coop::Info::SetTaskJoinCoop();
    const auto saved = NextSave(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ProgressOf(*saved), (std::vector<int>{1, 0, 0}));
    const std::size_t after = Saves().size();
    Coop::Info::SetTaskJoinCoop();
    EXPECT_TRUE(NoSaveAfter(after));
}

TEST_F(CoopQuest, ABatchOfThreeHelpsAddsThreeAndASavedValueNeverGoesDown) {
    InCoop();
    Record()->coop_quest_progress = {1, 0, 0};
    const std::size_t before = Saves().size();
    Coop::Info::SetTaskHelpCoopMember(3);
    const auto saved = NextSave(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ProgressOf(*saved), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(TaskProgress(2), 3);
    EXPECT_FALSE(Record()->coop_quest_completed) << "the visit is still open";

    // A lower value leaves the saved one as it is, and past the goal a task reports no move.
    InCoop();
    EXPECT_FALSE(Quest().SetProgress(2, 1));
    EXPECT_EQ(Record()->coop_quest_progress, (std::vector<int>{1, 0, 3}));
    EXPECT_FALSE(Quest().SetProgress(3, 9)) << "no task stands at position 3";
    EXPECT_FALSE(Quest().SetProgress(-1, 9));
    EXPECT_EQ(Record()->coop_quest_progress, (std::vector<int>{1, 0, 3}));
}

// Only the three tasks' entries are read; a shorter array is replaced whole.
TEST_F(CoopQuest, StoredProgressIsReadForTheThreeTasksOnly) {
    struct Case {
        const char* what;
        std::vector<int> stored;
        std::vector<int> read;
    };
    const Case cases[] = {
        {"none stored", {}, {0, 0, 0}},
        {"too short", {5}, {0, 0, 0}},
        {"two of three", {1, 1}, {0, 0, 0}},
        {"three", {1, 0, 2}, {1, 0, 2}},
        {"one more than the tasks", {1, 1, 2, 9}, {1, 1, 2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InCoop();
        Record()->coop_quest_progress = c.stored;
        Quest().UpdateProfileData(engine::JSONNode());
        std::vector<int> expected = c.read;
        expected[0] = 1;  // the profile looks at the join again: the player is in a co-op
        EXPECT_EQ(Record()->coop_quest_progress, expected);
        for (int task = 0; task < 3; ++task) {
            EXPECT_EQ(TaskProgress(task), expected[static_cast<std::size_t>(task)]) << "task " << task;
        }
    }

    // A quest of four tasks still reads the three entries only.
    Install(R"({"quest": {"id": 7002, "title": "COOP_QUEST_TITLE", "tasks": [
      {"id": "1", "attach_event": "coop_join", "attached_to": "coop", "count": 1},
      {"id": "2", "attach_event": "coop_member_visit", "attached_to": "coop", "count": 1},
      {"id": "3", "attach_event": "coop_member_help", "attached_to": "coop", "count": 3},
      {"id": "4", "attach_event": "coop_member_help", "attached_to": "coop", "count": 9}]}})");
    Record()->coop_quest_progress = {1, 1, 2, 9};
    Quest().UpdateProfileData(engine::JSONNode());
    EXPECT_EQ(TaskProgress(2), 2);
    EXPECT_EQ(TaskProgress(3), 0) << "the fourth entry is not the quest's to read";
}

TEST_F(CoopQuest, BelowTheLevelNothingMovesAndLaterHelpsStartFromTheSavedValues) {
    InCoop();
    Record()->coop_quest_progress = {1, 0, 2};
    const int level = Quest().level;
    Quest().level = ProfileManager::level() + 1;
    EXPECT_EQ(Coop::Info::GetQuest(), nullptr) << "not offered below its level";
    const std::size_t before = Saves().size();
    Coop::Info::SetTaskHelpCoopMember(1);
    InCoop();
    Coop::Info::SetTaskJoinCoop();
    EXPECT_TRUE(NoSaveAfter(before));
    EXPECT_EQ(Record()->coop_quest_progress, (std::vector<int>{1, 0, 2}));

    Quest().level = level;
    ASSERT_EQ(Coop::Info::GetQuest(), Quest().quest);
    InCoop();
    Quest().UpdateProfileData(engine::JSONNode());
    EXPECT_EQ(TaskProgress(2), 2) << "the profile brings the saved helps into the quest";
    Coop::Info::SetTaskHelpCoopMember(1);
    const auto saved = NextSave(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ProgressOf(*saved), (std::vector<int>{1, 0, 3}));
}

TEST_F(CoopQuest, TheLastTaskCompletesTheQuestOnceAndItLeavesTheList) {
    // The quest list as the client reloads it holds the quest at its level.
    QuestsManager::LoadQuests(ProfileManager::level());
    ASSERT_TRUE(StepUntil([] {
        const auto& quests = QuestsManager::m_Quests;
        return std::find(quests.begin(), quests.end(), Quest().quest) != quests.end();
    }));
    Settle();
    InCoop();
    Record()->coop_quest_progress = {1, 1, 2};
    Quest().UpdateProfileData(engine::JSONNode());
    const std::size_t before = Saves().size();
    InCoop();
    Coop::Info::SetTaskHelpCoopMember(1);
    const auto saved = NextSave(before);
    ASSERT_TRUE(saved);
    EXPECT_TRUE((*saved)["coop_quest_completed"].AsBool());
    EXPECT_EQ(ProgressOf(*saved), (std::vector<int>{1, 1, 3}));
    EXPECT_TRUE(Quest().quest->isCompleted);
    const auto& quests = QuestsManager::m_Quests;
    EXPECT_EQ(std::find(quests.begin(), quests.end(), Quest().quest), quests.end());
    EXPECT_EQ(Coop::Info::GetQuest(), nullptr);

    // Done for good: no second completion, no advance, no save.
    EXPECT_FALSE(Quest().CheckCompleted());
    const std::size_t after = Saves().size();
    InCoop();
    Coop::Info::SetTaskHelpCoopMember(2);
    Coop::Info::SetTaskJoinCoop();
    EXPECT_TRUE(NoSaveAfter(after));
    EXPECT_EQ(Record()->coop_quest_progress, (std::vector<int>{1, 1, 3}));
}

TEST_F(CoopQuest, WithoutAQuestInTheConfigurationNothingIsOfferedOrMoved) {
    Install(R"({"level": 2, "order": ["tree"]})");
    EXPECT_EQ(Quest().quest, nullptr);
    EXPECT_EQ(Quest().level, 11);
    EXPECT_TRUE(Quest().mapObjectOrder.empty());
    EXPECT_EQ(Coop::Info::GetQuest(), nullptr);
    const std::size_t before = Saves().size();
    InCoop();
    Coop::Info::SetTaskJoinCoop();
    Coop::Info::SetTaskHelpCoopMember(3);
    EXPECT_TRUE(NoSaveAfter(before));
    EXPECT_EQ(Quest().GetMapObject(), nullptr);
}

// On a co-op mate's farm (player 100003 of the world's co-op 7: a ripe
// field, a row of ripe apple trees and a cow) the visit task moves once the
// farm has loaded, and the help guidance points where the order says.
TEST_F(CoopQuest, OnAMatesFarmTheVisitMovesAndTheHelpGuidancePointsByTheOrder) {
    Install(R"({"quest": {"id": 7001, "tasks": [
      {"id": "1", "attach_event": "coop_join", "count": 1},
      {"id": "2", "attach_event": "coop_member_visit", "count": 1},
      {"id": "3", "attach_event": "coop_member_help", "count": 3}]}})");
    Quest().level = ProfileManager::level();
    ASSERT_TRUE(Coop::data->HasCoop()) << "the world's player is in co-op 7";
    Record()->coop_quest_progress = {1, 0, 0};
    const std::size_t before = Saves().size();
    MainManager& main = *MainManager::Singleton();
    main.StartVisitingPlayer("100003", true);
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    ASSERT_EQ(main.visiting, MainManager::Visiting::Coop);
    const auto saved = NextSave(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ProgressOf(*saved), (std::vector<int>{1, 1, 0}));
    harness->Step(5);

    const auto kindOf = [](engine::Transform* target) -> std::string {
        if (target == nullptr) return "none";
        engine::GameObject& object = target->gameObject();
        if (object.GetComponent<PlantBehaviour>() != nullptr) return "crop";
        if (object.GetComponent<TreeBehaviour>() != nullptr) return "tree";
        if (object.GetComponent<AnimalBehaviour>() != nullptr) return "animal";
        return "other";
    };
    struct Case {
        const char* what;
        std::vector<std::string> order;
        const char* points;
    };
    const Case cases[] = {
        {"no order: the ripe field's crop first", {}, "crop"},
        {"trees before fields", {"tree", "agro"}, "tree"},
        {"a category that is none of the four is skipped", {"barn", "tree"}, "tree"},
        {"fields only", {"agro"}, "crop"},
        {"nothing to help in the named categories", {"barn", "rareanimal"}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quest().mapObjectOrder = c.order;
        EXPECT_EQ(kindOf(Quest().GetMapObject()), c.points);
    }

    // The guidance of the help task glides the camera to the target.
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    const auto distance = [](engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    for (const std::vector<std::string>& order : {std::vector<std::string>{"tree"}, std::vector<std::string>{}}) {
        Quest().mapObjectOrder = order;
        engine::Transform* target = Quest().GetMapObject();
        ASSERT_NE(target, nullptr);
        Quest().mapObjectOrder = order.empty() ? std::vector<std::string>{"tree"} : std::vector<std::string>{"agro"};
        engine::Transform* other = Quest().GetMapObject();
        ASSERT_NE(other, nullptr);
        Quest().mapObjectOrder = order;
        TutorialManager::ShowHelp(Quest().quest->tasks[2]);
        harness->Step(2);
        ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
        EXPECT_LT(distance(camera->position(), target->position()), distance(camera->position(), other->position()))
            << (order.empty() ? "no order" : "trees first");
    }
}

}  // namespace
