// The farm's collects and the postman's contest, on the farm the client
// opens against the stand-in: a field, a tree and an animal of the day's
// material pay the day's points with their drops and tell the server which
// day they count for; the stand-in pays only the day it holds current; a
// chest that becomes ready tells the player and moves the postman's badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "engine/ui/Text.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/events/competitions/CompetitionsOnTheStandIn.h"

namespace {

using competitions_test::CompetitionsOnTheStandIn;
using Record = PostmanBehaviour::PostmanCompetitionData;
using Type = CompetitionData::CompetitionType;

constexpr const char* kGrownRice = "m1206";
constexpr const char* kRipeApple = "m1040";
constexpr const char* kChickenWithEgg = "m1301";

class PostmanCollects : public CompetitionsOnTheStandIn {
protected:
    PostmanCollects() : CompetitionsOnTheStandIn("postman_collects") {}

    void SetUp() override {
        CompetitionsOnTheStandIn::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        MainManager::m_Initialized = true;
        node = PostmanNode();
        ASSERT_TRUE(PostmanBehaviour::IsActiveCompetition()) << "the postman stands on the world's farm";
    }

    static std::uint64_t MapIdOf(const std::string& key) { return WWWManager::Singleton().GetClientMapId(key); }

    // The contest with `material` as the first day's, on the client's side.
    void Today(const std::string& material) {
        engine::JSONNode changed = node.Clone();
        engine::JSONNode tasks = engine::JSONNode::Array();
        tasks.Add(material);
        changed["profile"]["archi"]["tasks"] = tasks;
        changed["config"]["tasks_conf"].Add(engine::JSONNode::Parse(R"({"name": ")" + material + R"(", "points": 6})"));
        PostmanBehaviour::m_CompetitionData = std::make_shared<Record>(changed, Type::Archi);
    }

    static int FlyingPoints() {
        int points = 0;
        for (engine::GameObject* child : MapObjectsManager::Singleton()->temp_objects->children()) {
            if (const auto* icon = child->GetComponent<MovingObjectBehaviour>();
                icon != nullptr && icon->data().name_id == "material_postman_point") {
                points += icon->data().count;
            }
        }
        return points;
    }

    static std::vector<std::string> Toasts() {
        std::vector<std::string> shown;
        if (const HudNotificationManager* toasts = UIManager::Singleton()->hudNotificationManager.Get()) {
            for (const auto& slot : toasts->visibleNotifications) {
                shown.push_back(slot->shownText());
            }
        }
        return shown;
    }

    // The postman's HUD badge as shown.
    static std::string BadgeText() {
        HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
        BaseEventIconUIBehaviour* icon = hud != nullptr ? hud->postmanEventButton.Get() : nullptr;
        if (icon == nullptr || icon->indicatorText.Get() == nullptr) {
            return "(no badge)";
        }
        const engine::GameObject* badge = icon->indicatorText->gameObject().parent();
        return badge != nullptr && badge->activeSelf() ? icon->indicatorText->text() : std::string();
    }

    engine::JSONNode node;
};

TEST_F(PostmanCollects, TheDaysMaterialPaysWithItsCollectAndNamesTheDay) {
    struct Row {
        const char* what;
        const char* material;
        const char* command;
        std::function<void()> collect;
    };
    const Row rows[] = {
        {"field", "agro_rice", "Agrobatch/work",
         [] {
             MapObjectsManager::GetMapObject<FieldBehaviour>(MapIdOf(kGrownRice))->Collect(std::nullopt);
             WWWManager::Singleton().SliceHandler();
         }},
        {"tree", "tree_apple", "Treebatch/work",
         [] {
             MapObjectsManager::GetMapObject<TreeBehaviour>(MapIdOf(kRipeApple))->Collect(std::nullopt);
             WWWManager::Singleton().SliceHandler();
         }},
        {"animal", "animal_chicken", "Animals/collect",
         [this] {
             MapObjectsManager::GetMapObject<BaseAnimalBehaviour>(MapIdOf(kChickenWithEgg))->Collect(std::nullopt);
             // The product flies when the collect's animation ends, at the frame's end.
             harness->Step();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Today(row.material);
        const auto today = PostmanBehaviour::m_CompetitionData->GetCurrentItem();
        ASSERT_TRUE(today.has_value());
        ASSERT_EQ(today->points, 6);
        const int before = FlyingPoints();
        const std::size_t sent = server.RequestsTo(row.command).size();
        row.collect();
        EXPECT_EQ(FlyingPoints() - before, 6) << "the day's points fly with the drops";
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo(row.command).size() > sent; }));
        const auto request = server.RequestsTo(row.command).back();
        EXPECT_EQ(request.Param("event"), "archi");
        // The postman's pairs come last: a tree's batch names the running
        // season event's id first, under the same key.
        ASSERT_FALSE(request.Params("eid").empty());
        EXPECT_EQ(request.Params("eid").back(), node["date"]["eid"].Value());
        EXPECT_EQ(request.Param("cday"), "1");
        EXPECT_EQ(request.Param("zone"), Zone());
    }
}

// A swipe's harvests go out when the stroke ends; one that crosses into the
// next contest day still names the day its drops were credited in, and a
// harvest of the new day goes out in a request of its own.
TEST_F(PostmanCollects, ABatchSentAfterTheDayTurnsNamesTheDayOfItsHarvest) {
    struct Row {
        const char* what;
        const char* material;
        const char* command;
        const char* mapKey;
    };
    const Row rows[] = {
        {"field", "agro_rice", "Agrobatch/work", kGrownRice},
        {"tree", "tree_apple", "Treebatch/work", kRipeApple},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The first day ends a minute from now; the second is the same material's.
        engine::JSONNode changed = node.Clone();
        engine::JSONNode tasks = engine::JSONNode::Array();
        tasks.Add(row.material);
        tasks.Add(row.material);
        changed["profile"]["archi"]["tasks"] = tasks;
        changed["config"]["tasks_conf"].Add(
            engine::JSONNode::Parse(std::string(R"({"name": ")") + row.material + R"(", "points": 6})"));
        changed["date"]["ts"] = TimeManager::currentTime() - 86400.0 + 60.0;
        changed["current_ts"] = nullptr;
        PostmanBehaviour::m_CompetitionData = std::make_shared<Record>(changed, Type::Archi);
        ASSERT_TRUE(PostmanBehaviour::IsActiveCompetition());
        ASSERT_EQ(PostmanBehaviour::m_CompetitionData->GetCurrentItem()->dayIndex, 1);

        const std::size_t sent = server.RequestsTo(row.command).size();
        const auto collect = [&row] {
            const std::uint64_t id = MapIdOf(row.mapKey);
            if (std::string(row.what) == "field") {
                MapObjectsManager::GetMapObject<FieldBehaviour>(id)->Collect(std::nullopt);
            } else {
                MapObjectsManager::GetMapObject<TreeBehaviour>(id)->Collect(std::nullopt);
            }
        };
        collect();
        PassSeconds(120);
        ASSERT_EQ(PostmanBehaviour::m_CompetitionData->GetCurrentItem()->dayIndex, 2) << "the day has turned";
        EXPECT_EQ(server.RequestsTo(row.command).size(), sent) << "the stroke has not ended";
        WWWManager::Singleton().SliceHandler();
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo(row.command).size() > sent; }));
        EXPECT_EQ(server.RequestsTo(row.command).back().Param("cday"), "1");
        ASSERT_FALSE(server.RequestsTo(row.command).back().Params("eid").empty());
        EXPECT_EQ(server.RequestsTo(row.command).back().Params("eid").back(), node["date"]["eid"].Value());
    }
}

// A collect whose points reach a chest tells the player once and badges the
// postman with the count of chests to open; one that reaches none is quiet.
TEST_F(PostmanCollects, AChestMadeReadyByACollectIsToldAndBadged) {
    Today("agro_rice");
    const auto& record = PostmanBehaviour::m_CompetitionData;
    ASSERT_FALSE(record->archiMilestoneRewardList.empty());
    const int first = record->archiMilestoneRewardList.front()->totalMaxPoints;
    ASSERT_GT(first, 6);
    ProfileManager::postmanEventCurrency = 0;
    ProfileManager::AddItem("material_postman_point", first - 7);
    ASSERT_EQ(PostmanBehaviour::canTakeRewardCount(), 0);
    const std::string text = LocalizationManager::GetText("NOTIFICATION_POSTMAN_READY_TO_SPIN_TEXT");
    ASSERT_NE(text, "NOTIFICATION_POSTMAN_READY_TO_SPIN_TEXT") << "the world has the text";
    const auto told = [&] {
        const std::vector<std::string> shown = Toasts();
        return static_cast<int>(std::count(shown.begin(), shown.end(), text));
    };
    const int before = told();

    // Six points short of the chest by one: quiet.
    MapObjectsManager::GetMapObject<TreeBehaviour>(MapIdOf(kRipeApple))->Collect(std::nullopt);
    EXPECT_EQ(told(), before) << "not the day's material";
    FieldBehaviour* rice = MapObjectsManager::GetMapObject<FieldBehaviour>(MapIdOf(kGrownRice));
    ASSERT_NE(rice, nullptr);
    ProfileManager::AddItem("material_postman_point", 1);
    rice->Collect(std::nullopt);
    WWWManager::Singleton().SliceHandler();
    EXPECT_EQ(PostmanBehaviour::canTakeRewardCount(), 1);
    EXPECT_EQ(told(), before + 1);
    harness->Step();
    EXPECT_EQ(BadgeText(), "1");
}

// The world's first day is wheat's: the stand-in pays a wheat field's
// harvest the day's points, as the client showed them.
TEST_F(PostmanCollects, TheStandInPaysTheHarvestOfItsOwnDay) {
    PostmanBehaviour::m_CompetitionData = std::make_shared<Record>(node, Type::Archi);
    const auto today = PostmanBehaviour::m_CompetitionData->GetCurrentItem();
    ASSERT_TRUE(today.has_value());
    ASSERT_EQ(today->sname, "agro_wheat");
    FieldBehaviour* wheat = MapObjectsManager::GetMapObject<FieldBehaviour>(MapIdOf("m1204"));
    ASSERT_NE(wheat, nullptr);
    for (int minute = 0; minute < 240 && !wheat->canHarvest(); ++minute) {
        PassSeconds(60);
    }
    ASSERT_TRUE(wheat->canHarvest());
    const long long held = Held("material_postman_point");
    const int flying = FlyingPoints();
    const std::size_t sent = server.RequestsTo("Agrobatch/work").size();
    wheat->Collect(std::nullopt);
    WWWManager::Singleton().SliceHandler();
    EXPECT_EQ(FlyingPoints() - flying, today->points);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Agrobatch/work").size() > sent; }));
    Settle();
    EXPECT_EQ(server.RequestsTo("Agrobatch/work").back().Param("cday"), "1");
    EXPECT_EQ(Held("material_postman_point"), held + today->points);
}

}  // namespace
