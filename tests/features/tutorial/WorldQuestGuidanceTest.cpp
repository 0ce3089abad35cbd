// The world's advanced player ("advanced" of scripts/run) has quests of his
// own whose tasks' help starts the guidances that need what he holds: the
// market stand's for a good and for a group of goods, the way to a trade
// island, and the radial menu's for chopping a withered tree. Each is started
// from the world's quest as the quest list holds it, on the farm the client
// opens against the stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {
namespace worldquestguidance {

// The farm is opened under this uid, and the quests and tasks named in the rows below are looked
// up in this player's list.
constexpr const char* kAdvancedUid = "100020";

// The advanced player's world quest `questId`'s task `taskId`.
std::optional<TaskEntity> WorldTask(int questId, const std::string& taskId) {
    // Goes through the quest list and skips empty entries before touching their info. The task is
    // returned by value, so it stays usable if the list is rebuilt later; an unknown quest or task
    // gives nullopt, which the test reports with both ids.
    for (const QuestsManager::QuestPtr& quest : QuestsManager::mainScrollRectQuests) {
        if (!quest || quest->info().id != questId) {
            continue;
        }
        for (const TaskEntity& task : quest->tasks) {
            if (task.info().name_id == taskId) {
                return task;
            }
        }
    }
    return std::nullopt;
}

// Declared ahead because the row's callback takes the fixture by reference, while the fixture in
// turn is parameterized by the row.
class WorldQuestGuidance;

// One task of a world quest, together with the steps that must follow once its help is asked for.
struct GuidanceRow {
    // Also becomes the last part of the test's name, so it has to be unique among the rows and
    // made of letters and digits.
    const char* name;
    int quest;
    const char* task;
    // Plays the guidance from the help on, once it has started.
    std::function<void(WorldQuestGuidance&)> follows;
    // Lets a failing test print the row's name; without it gtest would fall back to dumping the
    // bytes of the struct.
    friend void PrintTo(const GuidanceRow& row, std::ostream* os) { *os << row.name; }
};

// Joins the opened farm with the row under test. Helpers and pointers are public because the rows'
// lambdas use them from outside the class.
class WorldQuestGuidance : public testsupport::OpenFarmFixture, public ::testing::WithParamInterface<GuidanceRow> {
public:
    WorldQuestGuidance() : OpenFarmFixture("world_quest_guidance") {}

    void SetUp() override {
        OpenTheFarmAs(kAdvancedUid);
        // A fatal failure while opening does not leave SetUp by itself, so it is turned into one
        // here before the singletons are used.
        ASSERT_FALSE(HasFatalFailure());
        // Requests still under way could change the farm or the quests during the test, so they
        // are waited out first.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }, 600));
        // A tutorial that the farm starts by itself has to be over, or its arrow could be taken
        // for the one the help brings.
        ASSERT_TRUE(StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); }));
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        arrow = hud->tutorialArrowUI.Get();
        ASSERT_NE(arrow, nullptr);
    }

    // Compares the object's identity, so an arrow on a parent or child of the target does not
    // count. It waits, since the arrow may appear some frames after the step that calls for it.
    bool PointsAt(const engine::GameObject& target) {
        return StepUntil([&] { return arrow->isActive() && arrow->target.Get() == &target; });
    }

    void TapOnTheMap(engine::GameObject& object) {
        CameraManager* camera = CameraManager::Singleton();
        // The point is worked out for the camera as it stands; with the camera still moving, the
        // tap would land beside the object.
        ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
        // Other objects may overlap this one on the screen, so a point is searched where the tap
        // meets this object first.
        const std::optional<engine::Vector2> at = farmtouches::FirstTouchedPoint(*camera, object);
        ASSERT_TRUE(at.has_value()) << object.name() << " has no point that a tap reaches first";
        tutorialtests::TapScreen(*harness, *at);
    }

    // Gives the object of the stand's map object and not of the stand behaviour, as that is what
    // the arrow points at. Null when either is absent, so the rows assert it before dereferencing.
    static engine::GameObject* Stand() {
        MarketStandBehaviour* stand = MapObjectsManager::Singleton()->marketStandBehaviour.Get();
        return stand != nullptr && stand->baseMapObjectBehaviour ? &stand->baseMapObjectBehaviour->gameObject()
                                                                  : nullptr;
    }

    HudUIBehaviour* hud = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;
};

// The shared part of all rows: find the task, ask for its help, then hand over to the row.
TEST_P(WorldQuestGuidance, TheQuestsHelpStartsIt) {
    const GuidanceRow& row = GetParam();
    const std::optional<TaskEntity> task = WorldTask(row.quest, row.task);
    ASSERT_TRUE(task) << "the advanced player's quest list holds quest " << row.quest << "'s task " << row.task;
    // An arrow already showing would make the row's first check pass without the help having done
    // anything.
    ASSERT_FALSE(arrow->isActive());
    TutorialManager::ShowHelp(*task);
    // Kept last, because a fatal assertion inside the row returns from its lambda alone and not
    // from this function.
    row.follows(*this);
}

// Each row becomes a test of its own, such as
// Tutorial/WorldQuestGuidance.TheQuestsHelpStartsIt/MarketStandForAGroup, and opens the farm
// afresh through SetUp.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, WorldQuestGuidance,
    ::testing::Values(
        // Wheat he holds: the stand's queued lesson for that good.
        GuidanceRow{"MarketStandForAHeldGood", 201, "1",
                    [](WorldQuestGuidance& f) {
                        // The lesson is queued and need not run in the frame of the help, so its
                        // type is read after the wait.
                        ASSERT_TRUE(f.StepUntil([] { return TutorialManager::isTutorial(); }));
                        EXPECT_EQ(TutorialManager::currentTutorialType(),
                                  TutorialManager::TutorialType::MarketStandTutorial);
                        ASSERT_NE(WorldQuestGuidance::Stand(), nullptr);
                        EXPECT_TRUE(f.PointsAt(*WorldQuestGuidance::Stand()));
                    }},
        // A group of goods: the pointer leads to the stand without the lock.
        GuidanceRow{"MarketStandForAGroup", 201, "2",
                    [](WorldQuestGuidance& f) {
                        ASSERT_NE(WorldQuestGuidance::Stand(), nullptr);
                        EXPECT_TRUE(f.PointsAt(*WorldQuestGuidance::Stand()));
                        // Looked at after the arrow has arrived, so a lock that came with it would
                        // show.
                        EXPECT_FALSE(TutorialManager::isTutorial());
                    }},
        // A trade island: the harbour first, its list next.
        GuidanceRow{"TheWayToATradeIsland", 202, "1",
                    [](WorldQuestGuidance& f) {
                        engine::GameObject* harbour =
                            MapObjectsManager::Singleton()->FindChild("outmap_island_adventures_main");
                        ASSERT_NE(harbour, nullptr);
                        ASSERT_TRUE(f.PointsAt(*harbour));
                        EXPECT_FALSE(TutorialManager::isTutorial());
                        // The arrow's target is a child, while the tap is meant for the map object
                        // above it; without a parent the harbour itself is tapped.
                        f.TapOnTheMap(harbour->parent() != nullptr ? *harbour->parent() : *harbour);
                        BaseUIBehaviour* list = UIManager::Singleton()->islandListUI.Get();
                        ASSERT_NE(list, nullptr);
                        // The list's elements are looked up once its opening transition has ended.
                        ASSERT_TRUE(f.StepUntil([&] { return list->isActive() && !list->isInTransition(); }));
                        auto* islands = list->gameObject().GetComponent<IslandListUIBehaviour>();
                        ASSERT_NE(islands, nullptr);
                        IslandListElementUIBehaviour* amber = islands->GetElementById("island_amber");
                        ASSERT_NE(amber, nullptr);
                        EXPECT_TRUE(f.PointsAt(amber->gameObject())) << "the pointer on the quest's island";
                    }},
        // Chopping: the radial menu opened on a withered tree shows the axe.
        GuidanceRow{"TheRadialMenuForChopping", 202, "2",
                    [](WorldQuestGuidance& f) {
                        // Takes the first tree that can be chopped, whichever it is, so the row
                        // does not hang on one tree's name or place.
                        TreeBehaviour* withered = nullptr;
                        for (TreeBehaviour* tree :
                             MapObjectsManager::Singleton()->GetMapObjectsStartsByName<TreeBehaviour>("tree_")) {
                            if (tree != nullptr && tree->canChop()) {
                                withered = tree;
                                break;
                            }
                        }
                        ASSERT_NE(withered, nullptr) << "his farm has a withered tree";
                        engine::GameObject* root = withered->gameObject().parent();
                        ASSERT_NE(root, nullptr);
                        // As with the harbour, the parent is tapped and not the object carrying
                        // the behaviour.
                        f.TapOnTheMap(*root);
                        RadialUIBehaviour* menu = f.hud->radialUIBehaviour.Get();
                        ASSERT_NE(menu, nullptr);
                        // The menu is there before it is opened, so the wait is for m_Press to be
                        // set and not for the menu itself; the axe is looked up after that.
                        ASSERT_TRUE(f.StepUntil([&] { return menu->m_Press.Get() != nullptr; }));
                        DragDropElementUIBehaviour* axe = menu->GetElementByNameId("recipe_axe");
                        ASSERT_NE(axe, nullptr);
                        EXPECT_TRUE(f.PointsAt(axe->gameObject()));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace worldquestguidance
}  // namespace
