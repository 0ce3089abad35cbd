// The guidance on the farm the client opens against the stand-in's default
// world on 127.0.0.1: each request against where the camera glides, what the
// HUD's pointer points at and which window opens at which entry; the chat's
// help; the choice of an animal; and a quest's show button, tapped.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfo.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopQuest.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

// Far from everything the rows glide to, inside the farm's bounds.
constexpr engine::Vector3 kStart{-20.f, -14.f, 0.f};

TaskEntity Task(const std::string& kind, const std::string& target, int int_value = 0) {
    TaskEntity::Info info;
    info.type = kind;
    info.string_value = target;
    info.int_value = int_value;
    return TaskEntity(std::move(info));
}

// The placed object's root: the object itself or the first of its parents
// that carries the name of a map object.
const engine::GameObject* RootNamed(const engine::GameObject* object, const std::string& prefix) {
    for (const engine::GameObject* at = object; at != nullptr; at = at->parent()) {
        if (at->name().rfind(prefix, 0) == 0) {
            return at;
        }
    }
    return nullptr;
}

class TutorialGuidance : public testsupport::OpenFarmFixture {
public:
    TutorialGuidance() : OpenFarmFixture("tutorial-guidance") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        camera = CameraManager::Singleton();
        map = MapObjectsManager::Singleton();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(map, nullptr);
        arrow = hud->tutorialArrowUI.Get();
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    }

protected:
    // Nothing shown, nothing pointed at, the camera still and far away.
    void Calm() {
        ASSERT_TRUE(StepUntil([&] {
            const std::optional<std::string> shown = ui->currentShowingBaseUIName();
            if (shown) {
                if (BaseUIBehaviour* window = ui->GetBaseUI(*shown); window != nullptr && !window->isHiding()) {
                    window->Hide();
                }
            }
            return !shown && ui->emptyAndNotShowing();
        }));
        camera->StopMove();
        camera->position(kStart);
        arrow->Hide();
        ShopUIBehaviour::search_name_id.reset();
        ProductionUIBehaviour::search_name_id.clear();
        if (StorageUIBehaviour* storage = StorageUIBehaviour::Current()) {
            storage->search_name_id.clear();
        }
        harness->Step();
    }

    // What the pointer points at on the map now, if anything.
    const engine::GameObject* PointedAt() const { return arrow->isActive() ? arrow->target.Get() : nullptr; }
    // The pointer stands on that side of its target, turned towards it.
    float PointerAngle() const { return engine::Transform::Of(arrow->gameObject())->eulerAngles().z; }

    // The camera's glide ended (or none started) and what its end set off ran.
    void Settle() {
        ASSERT_TRUE(StepUntil([&] { return !camera->isMoving(); }));
        harness->Step(30);
    }

    engine::Vector3 PositionOf(const engine::GameObject& object) const {
        return engine::Transform::Of(const_cast<engine::GameObject&>(object))->position();
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    CameraManager* camera = nullptr;
    MapObjectsManager* map = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;
};

// --- one table: the request, the glide, the pointer, the window ---------------------------

TEST_F(TutorialGuidance, EachRequestGlidesPointsOrOpensAsItsTargetAsks) {
    struct Row {
        const char* what;
        TaskEntity task;
        // The glide: none, or to the object of this name plus the offset.
        std::optional<std::string> glideTo;
        engine::Vector3 offset;
        // The map object pointed at (its name's start), none for nothing.
        std::optional<std::string> points;
        bool center;
        // The window that opens ("shop", "none"), and the shop card pointed at.
        std::string window;
        std::optional<std::string> shopCard;
        // The storage's and the production window's search ids after it.
        std::string storageSearch;
        std::string productionSearch;
    };
    const engine::Vector3 none{};
    const engine::Vector3 up3{0.f, 3.f, 0.f};
    const std::vector<Row> rows = {
        {"a storage by name", Task("collect", "storage_silo"), "storage_silo", up3, "storage_silo", false, "none", {},
         "storage_silo", ""},
        {"the silo's upgrade leads to the silo", Task("collect", "silo_upgrade"), "storage_silo", up3, "storage_silo",
         false, "none", {}, "silo_upgrade", ""},
        {"a recipe leads to its building", Task("collect", "recipe_bread"), std::nullopt, none, "production_bakery",
         false, "none", {}, "", "recipe_bread"},
        {"the ship's orders with their offset", Task("collect", "outmap_ship_orders"), "outmap_ship_orders",
         {5.5f, 1.5f, 0.f}, "outmap_ship_orders", false, "none", {}, "", ""},
        {"balloon points come from the board", Task("collect", "material_balloon_seller_point"),
         "outmap_orders_board", none, "outmap_orders_board", false, "none", {}, "", ""},
        {"wood: a tree to chop", Task("collect", "material_wood"), std::nullopt, none, "tree_", false, "none", {}, "",
         ""},
        {"cows: a cow", Task("collect", "animal_cow"), std::nullopt, none, "animal_cow", false, "none", {}, "", ""},
        {"a land zone by its map id, centred", Task("unlocked", "grass_4", 305), "grass_4", none, "grass_4", true,
         "none", {}, "", ""},
        {"a missing land zone: nothing", Task("unlocked", "grass_4", 99999), std::nullopt, none, std::nullopt, false,
         "none", {}, "", ""},
        {"a material nobody yields: nothing", Task("collect", "material_nowhere"), std::nullopt, none, std::nullopt,
         false, "none", {}, "", ""},
        {"to buy a bench: where it goes, then the shop at it", Task("buy", "decoration_bench"), std::nullopt, none,
         std::nullopt, false, "shop", "decoration_bench", "", ""},
        {"to plant wheat: the fields, then the shop at it", Task("plant", "agro_wheat"), std::nullopt, none,
         std::nullopt, false, "shop", "agro_wheat", "", ""},
        {"a thing of no size: the shop at once", Task("collect", "outmap_global_event"), std::nullopt, none,
         std::nullopt, false, "shop", std::nullopt, "", ""},
        {"moving a bench: the glide to it, then the hint", Task("move", "decoration_bench"), "decoration_bench",
         none, std::nullopt, false, "hint", {}, "", ""},
        {"a rare animal", Task("collect", "rareanimal_dog"), std::nullopt, none, "rareanimal_dog", false, "none", {},
         "", ""},
        {"joining a co-op: its guide starts at the co-op house", Task("coop_join", "coop"), "outmap_coop_house", none,
         "outmap_coop_house", false, "none", {}, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Calm();
        if (HasFatalFailure()) {
            return;
        }
        TutorialManager::ShowHelp(row.task);
        const bool glided = camera->isMoving();
        // What the glide's end reads is set before it starts.
        if (!row.storageSearch.empty()) {
            ASSERT_NE(StorageUIBehaviour::Current(), nullptr);
            EXPECT_EQ(StorageUIBehaviour::Current()->search_name_id, row.storageSearch);
        }
        EXPECT_EQ(ProductionUIBehaviour::search_name_id, row.productionSearch);
        Settle();
        if (row.glideTo) {
            EXPECT_TRUE(glided);
            const engine::GameObject* target = map->FindChild(*row.glideTo);
            ASSERT_NE(target, nullptr) << *row.glideTo;
            const engine::GameObject* root = RootNamed(target, *row.glideTo);
            ASSERT_NE(root, nullptr);
            const engine::Vector3 p = PositionOf(*root);
            const engine::Vector3 expected =
                camera->ClampPosition({p.x + row.offset.x, p.y + row.offset.y, camera->position().z});
            EXPECT_NEAR(camera->position().x, expected.x, 0.05f);
            EXPECT_NEAR(camera->position().y, expected.y, 0.05f);
        }
        if (row.points) {
            const engine::GameObject* pointed = PointedAt();
            ASSERT_NE(pointed, nullptr);
            EXPECT_NE(RootNamed(pointed, *row.points), nullptr) << pointed->name();
            EXPECT_FLOAT_EQ(PointerAngle(),
                            TutorialArrowUIBehaviour::ANGLES[static_cast<std::size_t>(TutorialArrowUIBehaviour::Side::Top)]);
            EXPECT_TRUE(arrow->isCounting() || arrow->isFadingIn()) << "points until it is hidden";
            EXPECT_FALSE(row.center && !glided);
        } else if (row.window == "none") {
            EXPECT_EQ(PointedAt(), nullptr);
        }
        if (row.window == "shop") {
            ASSERT_TRUE(StepUntil([&] { return ui->shopUI->isActive() && !ui->shopUI->isInTransition(); }));
            if (row.shopCard) {
                ASSERT_TRUE(StepUntil([&] { return PointedAt() != nullptr; }));
                const auto* card = PointedAt()->GetComponent<ShopElementUIBehaviour>();
                ASSERT_NE(card, nullptr);
                EXPECT_EQ(card->full_name_id(), *row.shopCard);
            } else {
                EXPECT_FALSE(glided) << "no glide before the shop";
            }
        } else if (row.window == "hint") {
            // The animated hint on its moving tab, once the glide has ended.
            ASSERT_TRUE(StepUntil([&] { return ui->tutorialShowUI->isActive(); }));
            const TutorialShowUIBehaviour* hint = TutorialShowUIBehaviour::Current();
            ASSERT_NE(hint, nullptr);
            EXPECT_EQ(hint->selectedTab(), TutorialShowUIBehaviour::SelectedTab::Moving);
            EXPECT_FALSE(ui->shopUI->isActive());
        } else {
            EXPECT_FALSE(ui->shopUI->isActive());
            EXPECT_TRUE(ui->emptyAndNotShowing());
        }
        if (!row.glideTo && !row.points && row.window == "none") {
            EXPECT_FALSE(glided);
            EXPECT_FLOAT_EQ(camera->position().x, camera->ClampPosition(kStart).x);
        }
    }
}

// A production building is glided to at the middle of its picture.
TEST_F(TutorialGuidance, AProductionBuildingIsGlidedToAtTheMiddleOfItsPicture) {
    Calm();
    TutorialManager::ShowHelp(std::string("recipe_bread"));
    Settle();
    const engine::GameObject* pointed = PointedAt();
    ASSERT_NE(pointed, nullptr);
    const engine::GameObject* building = RootNamed(pointed, "production_bakery");
    ASSERT_NE(building, nullptr);
    EXPECT_TRUE(building->CompareTag("Production"));
    const auto* sprite = const_cast<engine::GameObject*>(building)->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    const engine::Vector3 expected = camera->ClampPosition(sprite->bounds().center);
    EXPECT_NEAR(camera->position().x, expected.x, 0.05f);
    EXPECT_NEAR(camera->position().y, expected.y, 0.05f);
}

// A target as the server names it takes the client's name: the silo.
TEST_F(TutorialGuidance, AServerTargetWithItsKindGuidesToTheClientsObject) {
    Calm();
    TutorialManager::ShowHelp(std::string("building_silo"), std::string("collect"));
    Settle();
    const engine::GameObject* pointed = PointedAt();
    ASSERT_NE(pointed, nullptr);
    EXPECT_NE(RootNamed(pointed, "storage_silo"), nullptr) << pointed->name();
}

// --- away from the farm ------------------------------------------------------------------------

// On a trade island a target the island does not have leads to the island's
// ship, the way home: the glide to it (as far as the island's view lets the
// camera go), then the pointer on it.
TEST_F(TutorialGuidance, OnATradeIslandATargetNotThereLeadsToTheIslandsShip) {
    ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
    // Greeted already: no trader's greeting takes the visit's first taps.
    TreasureIslandBehaviour::islandDict()->at("island_amber")->greetingsShowTime = 1800000000;
    Calm();
    IslandContainerBehaviour::VisitIsland("island_amber");
    ASSERT_TRUE(StepUntil([] { return !IslandContainerBehaviour::isTravelling(); }));
    ASSERT_EQ(camera->cameraLocation, CameraManager::CameraLocation::Island);
    const engine::GameObject* ship = MainManager::Singleton()->islandContainer->ship.Get();
    ASSERT_NE(ship, nullptr);
    arrow->Hide();
    harness->Step();

    TutorialManager::ShowHelp(Task("collect", "outmap_nowhere"));
    Settle();
    EXPECT_NEAR(camera->position().x, camera->ClampPosition(PositionOf(*ship)).x, 0.05f);
    EXPECT_NEAR(camera->position().y, camera->ClampPosition(PositionOf(*ship)).y, 0.05f);
    EXPECT_EQ(PointedAt(), ship);
}

// On a co-op mate's farm (player 100003 of the world's co-op 7) the help
// task's guidance glides to what the co-op's quest names there and puts no
// pointer on the mate's things.
TEST_F(TutorialGuidance, OnACoopMatesFarmTheHelpTaskGlidesWithoutAPointer) {
    const auto& info = CoopHouseBehaviour::info();
    ASSERT_NE(info, nullptr);
    info->questData = std::make_shared<CoopHouseBehaviour::CoopQuest>();
    info->questData->InitStaticData(engine::JSONNode::Parse(R"({"quest": {"id": 7001, "tasks": [
      {"id": "1", "attach_event": "coop_member_help", "count": 3}]}})"));
    info->questData->level = ProfileManager::level();
    ASSERT_TRUE(CoopHouseBehaviour::data && CoopHouseBehaviour::data->HasCoop()) << "the world's player is in co-op 7";
    MainManager& main = *MainManager::Singleton();
    main.StartVisitingPlayer("100003", true);
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    ASSERT_EQ(main.visiting, MainManager::Visiting::Coop);
    harness->Step(5);
    engine::Transform* target = info->questData->GetMapObject();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(info->questData->quest, nullptr);
    arrow->Hide();
    harness->Step();

    TutorialManager::ShowHelp(info->questData->quest->tasks[0]);
    Settle();
    EXPECT_NEAR(camera->position().x, camera->ClampPosition(target->position()).x, 0.05f);
    EXPECT_EQ(PointedAt(), nullptr);
}

// --- the chat's help ------------------------------------------------------------------------

// The chat's help glides to the place and points at the object there; the
// pointer outside a tutorial leaves the object's colliders as they were,
// and hiding it does not turn them off.
TEST_F(TutorialGuidance, TheChatsHelpGlidesThenPointsAndLeavesTheCollidersAlone) {
    Calm();
    engine::GameObject* tree = MapObjectsManager::GetPlacedMapObjectRoot(10003);
    ASSERT_NE(tree, nullptr);
    std::vector<std::pair<engine::Collider2D*, bool>> before;
    for (engine::Collider2D* collider : tree->GetComponentsInChildren<engine::Collider2D>(true)) {
        before.emplace_back(collider, collider->enabled());
    }
    ASSERT_FALSE(before.empty());
    const engine::Vector3 place = PositionOf(*tree);
    TutorialManager::ShowHelpFromChat(10003, place);
    EXPECT_TRUE(camera->isMoving());
    EXPECT_EQ(PointedAt(), nullptr) << "the pointer waits for the glide";
    Settle();
    EXPECT_NEAR(camera->position().x, camera->ClampPosition(place).x, 0.05f);
    EXPECT_EQ(PointedAt(), tree);
    TutorialManager::HideArrow();
    harness->Step();
    for (const auto& [collider, enabled] : before) {
        EXPECT_EQ(collider->enabled(), enabled) << collider->gameObject().name();
    }
    // An object gone during the glide is not pointed at.
    Calm();
    TutorialManager::ShowHelpFromChat(424242, place);
    Settle();
    EXPECT_EQ(PointedAt(), nullptr);
}

// --- the animal choice -----------------------------------------------------------------------

// Among the cows: a collecting task takes the one whose goods wait even when
// a hungry one stands nearer the camera; a feeding task the hungry one; the
// speed-up task the first that can be sped up, else the first cow.
TEST_F(TutorialGuidance, TheAnimalChoiceFollowsTheTaskAndTheAnimalsState) {
    std::vector<BaseAnimalBehaviour*> cows = map->GetMapObjectsByName<BaseAnimalBehaviour>("animal_cow");
    ASSERT_EQ(cows.size(), 2u);
    const auto states = [&] {
        std::string text;
        for (BaseAnimalBehaviour* cow : cows) {
            text += std::string(cow->canCollect() ? "C" : "") + (cow->canFeed() ? "F" : "") +
                    (cow->canSpeedUp() ? "S" : "") + " ";
        }
        return text;
    };
    const auto chosen = [&](const TaskEntity& task) -> const engine::GameObject* {
        Calm();
        TutorialManager::ShowHelp(task);
        Settle();
        return PointedAt();
    };
    // Which state each cow is in decides; the choice is checked against it.
    BaseAnimalBehaviour* ready = nullptr;
    BaseAnimalBehaviour* hungry = nullptr;
    BaseAnimalBehaviour* speedable = nullptr;
    for (BaseAnimalBehaviour* cow : cows) {
        if (cow->canCollect() && ready == nullptr) ready = cow;
        if (cow->canFeed() && hungry == nullptr) hungry = cow;
        if (cow->canSpeedUp() && speedable == nullptr) speedable = cow;
    }
    SCOPED_TRACE(states());
    if (ready != nullptr) {
        EXPECT_EQ(chosen(Task("collect", "animal_cow")), &ready->gameObject());
    }
    if (hungry != nullptr) {
        EXPECT_EQ(chosen(Task("feed_any", "animal_cow")), &hungry->gameObject());
    }
    EXPECT_EQ(chosen(Task("speedup", "animal_cow")),
              &(speedable != nullptr ? speedable : cows.front())->gameObject());
    EXPECT_TRUE(ready != nullptr || hungry != nullptr || speedable != nullptr) << "the cows have no state to choose by";
}

// The nearer of two equal candidates wins; an equally near one does not.
TEST_F(TutorialGuidance, TheNearerAnimalWinsAndATieKeepsTheSelected) {
    std::vector<BaseAnimalBehaviour*> cows = map->GetMapObjectsByName<BaseAnimalBehaviour>("animal_cow");
    ASSERT_EQ(cows.size(), 2u);
    const engine::Vector3 a = PositionOf(cows[0]->gameObject());
    const engine::Vector3 b = PositionOf(cows[1]->gameObject());
    const auto first = TutorialManager::SelectNearestAnimal(nullptr, cows[0], {}, b);
    EXPECT_EQ(first.animal, cows[0]) << "none selected takes the candidate";
    EXPECT_EQ(TutorialManager::SelectNearestAnimal(cows[0], cows[1], a, b).animal, cows[1]);
    EXPECT_EQ(TutorialManager::SelectNearestAnimal(cows[1], cows[0], b, b).animal, cows[1]);
    const engine::Vector3 middle{(a.x + b.x) / 2.f, (a.y + b.y) / 2.f, 0.f};
    const auto tie = TutorialManager::SelectNearestAnimal(cows[1], cows[0], b, middle);
    EXPECT_EQ(tie.animal, cows[1]);
    EXPECT_EQ(tie.transform, engine::Transform::Of(cows[1]->gameObject()));
}

// --- a quest's show button -------------------------------------------------------------------

// The show button of a quest's task row, tapped, closes the window and
// takes the player to the task's place: the silo, pointed at.
TEST_F(TutorialGuidance, AQuestsShowButtonTappedGuidesToTheTasksPlace) {
    Calm();
    const auto& shown = QuestsManager::mainScrollRectQuests;
    int index = -1;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The fortune wheel's side quest is played at the wheel, not in the quest window.
        if (shown[i] && shown[i] != OutmapFortuneWheelBehaviour::info().quest && !shown[i]->tasks.empty() &&
            !shown[i]->tasks.front().isCompleted()) {
            index = static_cast<int>(i);
            break;
        }
    }
    ASSERT_GE(index, 0) << "the default world has an open quest";
    const QuestsManager::QuestPtr quest = shown[static_cast<std::size_t>(index)];
    TaskEntity::Info info = quest->tasks.front().info();
    info.type = "collect";
    info.string_value = "storage_silo";
    quest->tasks.front().info(info);
    // As a player does: the quest button, the card in the middle, its task's show button.
    QuestsUIBehaviour* list = QuestsUIBehaviour::Current();
    QuestUIBehaviour* window = QuestUIBehaviour::Current();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(window, nullptr);
    list->m_PrevNumber = index;
    const auto tap = [](const engine::Component& control) {
        ASSERT_TRUE(control.gameObject().activeInHierarchy()) << control.gameObject().name();
        ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(control)), &control.gameObject())
            << control.gameObject().name();
    };
    tap(*hud->questsButton);
    ASSERT_TRUE(StepUntil([&] { return ui->questsUI->isActive() && !ui->questsUI->isInTransition(); }));
    ASSERT_TRUE(StepUntil([&] { return list->mainScrollRect->isIdle(); }));
    QuestsElementUIBehaviour* middle = nullptr;
    for (QuestsElementUIBehaviour* card :
         ui->questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
        if (card->isSelected()) middle = card;
    }
    ASSERT_NE(middle, nullptr);
    tap(*middle->button);
    ASSERT_TRUE(StepUntil([&] { return ui->questUI->isActive() && !ui->questUI->isInTransition(); }));
    ASSERT_EQ(window->questEntity(), quest);
    const QuestElementUIBehaviour& row = *window->taskElements().front();
    tap(*row.showButton);
    ASSERT_TRUE(StepUntil([&] { return !ui->questUI->isActive(); }));
    Settle();
    const engine::GameObject* pointed = PointedAt();
    ASSERT_NE(pointed, nullptr);
    EXPECT_NE(RootNamed(pointed, "storage_silo"), nullptr) << pointed->name();
}

}  // namespace
