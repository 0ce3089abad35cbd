// Event points the farm's local answers award: a season event's tree drop,
// the postman's contest points, and the balloon seller's task deliveries of
// collected products; through the handlers, the router and the road against
// the stand-in.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/core/NotInClient.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/AgroController.h"
#include "src/net/local/AnimalController.h"
#include "src/net/local/BuildingController.h"
#include "src/net/local/TreeController.h"
#include "tests/net/local/FarmAgreementFixture.h"
#include "tests/net/local/LocalHandlerFixture.h"

namespace {

using localtest::Json;
using localtest::kNow;
using localtest::LocalHandlerFixture;
using Params = std::map<std::string, std::string>;

class FarmEventPoints : public LocalHandlerFixture {
protected:
    void SetUp() override {
        LocalHandlerFixture::SetUp();
        LocalServer::map->updateData(Json(R"({
            "t1": {"sname": "tree_apple", "sub": 0, "ts": 7},
            "t2": {"sname": "tree_apple", "sub": 2, "ts": 7},
            "p1": {"sname": "agro_plot", "seed_sname": "agro_wheat", "ts": 5},
            "cow": {"sname": "animal_cow", "sub": 0, "ts": 9, "collected": 1},
            "building_bakery_1": {"sname": "building_bakery", "x": 4, "y": 4, "queue": {"q1": {"sname": "", "ts": 0}}}
        })"));
        LocalServer::player->season1_event = Json(R"({"eid": 5001, "points": 4})");
    }
    static std::optional<int> SeasonDrop(const std::string& field) {
        const engine::JSONNode& season = LocalServer::player->season1_event;
        if (!season.IsObject() || !season.HasKey(field)) {
            return std::nullopt;
        }
        return season[field].AsInt();
    }
    static void SetSlot(const std::string& sname, int ts) {
        LocalPlayerMapItem bakery = Held("building_bakery_1");
        bakery.queue.Set("q1", RecipeQueueItem(sname, ts));
        LocalServer::map->changeItem("building_bakery_1", bakery);
    }
};

TEST_F(FarmEventPoints, ASeasonEventCountsEveryTreeOfTheBatchTowardsItsSecondDrop) {
    struct Case {
        std::string name;
        Params params;
        std::optional<int> drop2;  // after the call, starting from none
        bool seasonHeld = true;
        int perTree = 0;  // the running event's tree amount on the client; 0: no record
    };
    const Case cases[] = {
        {"TwoTreesTwoPoints", {{"ids", "t1,t2"}, {"season_event", "1"}, {"eid", "5001"}}, 2},
        {"EmptyPiecesAreNoTrees", {{"ids", ",t1,"}, {"season_event", "1"}}, 1},
        {"WithoutTheEventNothing", {{"ids", "t1,t2"}}, std::nullopt},
        // The batch is refused whole: no tree harvested, no point.
        {"AnUnknownTreeRefusesTheBatch", {{"ids", "t1,gone"}, {"season_event", "1"}}, std::nullopt},
        {"NoSeasonSectionHeld", {{"ids", "t1"}, {"season_event", "1"}}, std::nullopt, false},
        {"AnotherEventsHarvestEarnsNothing", {{"ids", "t1,t2"}, {"season_event", "1"}, {"eid", "9999"}}, std::nullopt},
        {"TheEventsAmountATree", {{"ids", "t1,t2"}, {"season_event", "1"}, {"eid", "5001"}}, 6, true, 3},
    };
    for (const Case& c : cases) {
        OutmapSeasonEventType1Behaviour::ResetStaticParams();
        if (c.perTree > 0) {
            OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
            OutmapSeasonEventType1Behaviour::m_Data->eid = "5001";
            OutmapSeasonEventType1Behaviour::m_Data->material_from_trees_count = c.perTree;
        }
        LocalServer::player->season1_event =
            c.seasonHeld ? Json(R"({"eid": 5001, "points": 4})") : engine::JSONNode();
        TreeController::collect(c.params);
        EXPECT_EQ(SeasonDrop("drop2"), c.drop2) << c.name;
        if (c.seasonHeld) {
            EXPECT_EQ(SeasonDrop("points"), 4) << c.name;
            EXPECT_FALSE(SeasonDrop("drop1")) << c.name;
        } else {
            EXPECT_FALSE(LocalServer::player->season1_event.Exists()) << c.name;
        }
    }
    OutmapSeasonEventType1Behaviour::ResetStaticParams();
    // The drop adds up over harvests and reaches the answer's profile.
    LocalServer::player->season1_event = Json(R"({"eid": 5001, "drop2": 3})");
    const auto answer = LocalServer::Router(WWWRequestManager::WrapAndGetUrl(
        "http://127.0.0.1/over_http.php", kNow,
        {"uid", "7", "url_path", "Treebatch/work", "object_type", "tree", "ids", "t1,t2", "season_event", "1", "eid",
         "5001"}));
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["profile"]["season1_event"]["drop2"].AsInt(), 5);
    EXPECT_EQ((*answer)["profile"]["season1_event"]["eid"].AsInt(), 5001);
}

// The event names how much of its tree material a tree brings; the local
// answer pays as many as the stand-in does.
TEST_F(FarmEventPoints, ASeasonEventPaysItsOwnCountOfTheTreeMaterialATree) {
    struct Case {
        std::string name;
        std::optional<int> perTree;  // the event record's count; none: no record
        int drop2;                   // after two trees
    };
    const Case cases[] = {{"ThreeATree", 3, 6}, {"ACountOfNoneIsOne", 0, 2}, {"NoRecordIsOne", std::nullopt, 2}};
    for (const Case& c : cases) {
        LocalServer::player->season1_event = Json(R"({"eid": 5001})");
        OutmapSeasonEventType1Behaviour::m_Data.reset();
        if (c.perTree) {
            OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
            OutmapSeasonEventType1Behaviour::m_Data->eid = "5001";
            OutmapSeasonEventType1Behaviour::m_Data->material_from_trees_count = *c.perTree;
        }
        LocalServer::map->updateData(Json(R"({"t1": {"sname": "tree_apple", "sub": 0, "ts": 7},
                                               "t2": {"sname": "tree_apple", "sub": 0, "ts": 7}})"));
        TreeController::collect({{"ids", "t1,t2"}, {"season_event", "1"}, {"eid", "5001"}});
        EXPECT_EQ(SeasonDrop("drop2"), c.drop2) << c.name;
    }
    OutmapSeasonEventType1Behaviour::ResetStaticParams();
}

// The postman's contest counts a harvest only while the postman walks on the
// farm with his contest loaded; outside the farm scene no answer gives points,
// whatever the request says.
TEST_F(FarmEventPoints, ThePostmansPointsNeedThePostmanOnTheFarm) {
    PostmanBehaviour::m_CompetitionData = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
    const Params archi{{"event", "archi"}, {"eid", "9"}, {"cday", "1"}, {"zone", "0"}};
    auto with = [&archi](Params params) {
        params.insert(archi.begin(), archi.end());
        return params;
    };
    EXPECT_FALSE(AgroController::TodaysPostmanTask(archi));
    EXPECT_EQ(AgroController::collect(with({{"ids", "p1"}}))["status"].AsBool(), true);
    EXPECT_EQ(TreeController::collect(with({{"ids", "t1"}}))["status"].AsBool(), true);
    EXPECT_EQ(AnimalController::collect(with({{"id", "cow"}}))["status"].AsBool(), true);
    EXPECT_EQ(LocalServer::player->postman_competition_event.progress, 0);

    // The task's points go to the contest only for the name id it asks for.
    const std::optional<PostmanBehaviour::EventTaskItem> wheat =
        PostmanBehaviour::EventTaskItem(std::make_shared<PostmanBehaviour::TaskItem>(
                                            engine::JSONNode::Parse(R"({"name":"agro_wheat","points":3})")),
                                        1, 0.0);
    AgroController::CountForPostman(wheat, "agro_corn");
    AgroController::CountForPostman(std::nullopt, "agro_wheat");
    EXPECT_EQ(LocalServer::player->postman_competition_event.progress, 0);
    AgroController::CountForPostman(wheat, "agro_wheat");
    AgroController::CountForPostman(wheat, "agro_wheat");
    EXPECT_EQ(LocalServer::player->postman_competition_event.progress, 6);
    EXPECT_EQ(LocalServer::getProfile()["archi"]["progress"].AsInt(), 6);
}

TEST_F(FarmEventPoints, CollectedProductsAreTheBalloonSellersDeliveriesWhenTheRequestSaysSo) {
    const auto pack = [] {
        return std::make_shared<LocalBalloonSellerTaskEvent>(Json(R"({"progress": 2, "tasks_ts": 100, "tasks": [
            {"items": [{"sname": "recipe_cookie", "value": 3, "progress": 2}, {"sname": "", "value": 3, "progress": 0}],
             "completed": 0},
            {"items": [{"sname": "recipe_cookie", "value": 9, "progress": 0}], "completed": 1}]})"));
    };
    const auto progress = [] {
        const engine::JSONNode json = LocalServer::player->balloon_seller_task_event->ToJSON();
        return std::vector<int>{json["tasks"][0]["items"][0]["progress"].AsInt(),
                                json["tasks"][0]["items"][1]["progress"].AsInt(),
                                json["tasks"][1]["items"][0]["progress"].AsInt(), json["progress"].AsInt()};
    };
    struct Case {
        std::string name;
        Params params;
        bool speedUp;
        std::vector<int> after;
    };
    const Case cases[] = {
        // Two cookies: over the asked count, every task of the pack, the
        // nameless item never; the points stay.
        {"CollectWithTheEvent", {{"bs_event", "1"}}, false, {4, 0, 2, 2}},
        {"CollectWithoutTheEvent", {}, false, {2, 0, 0, 2}},
        {"SpeedUpCollectingWithTheEvent", {{"bs_event", "1"}, {"collect", "1"}}, true, {4, 0, 2, 2}},
        // Finished but left in its slot: delivered when collected, not now.
        {"SpeedUpLeftInTheSlot", {{"bs_event", "1"}}, true, {2, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        LocalServer::player->balloon_seller_task_event = pack();
        Params params = c.params;
        params["building_id"] = "building_bakery_1";
        if (c.speedUp) {
            SetSlot("recipe_cookie", kNow + 50);
            params["slot_id"] = "q1";
            BuildingController::speedupRecipe(params);
        } else {
            SetSlot("recipe_cookie", kNow - 1);
            BuildingController::collect(params);
        }
        EXPECT_EQ(progress(), c.after) << c.name;
    }
    // Without a held pack a delivery changes nothing and answers as ever.
    LocalServer::player->balloon_seller_task_event.reset();
    SetSlot("recipe_cookie", kNow - 1);
    EXPECT_EQ(BuildingController::collect({{"building_id", "building_bakery_1"}, {"bs_event", "1"}})["status"].AsBool(),
              true);
}

// The running client's tree harvest during a season event, on the road: the
// local answer already carries the point, and the stand-in receives the
// event's parameters.
class FarmEventPointsOnTheRoad : public FarmAgreementFixture {};

TEST_F(FarmEventPointsOnTheRoad, ASeasonTreeHarvestCarriesItsPointLocallyAndTheEventToTheServer) {
    agreement->AdvanceTime(3600);
    LocalServer::player->season1_event = engine::JSONNode::Parse(R"({"eid": 5001, "drop2": 1})");
    std::vector<engine::JSONNode> heard;
    std::vector<bool> local;
    const auto recorder = [&](const engine::JSONNode& answer) {
        heard.push_back(answer);
        local.push_back(WWWManager::Singleton().isCallbackFromLocal);
    };
    std::vector<std::string> ids{"m1040"};
    WWWManager::Singleton().SliceHandlerBase("Treebatch/work", ids, recorder, "tree", std::nullopt, "", "5001", "", 0,
                                             0);
    ASSERT_TRUE(Pump([&] { return !server.RequestsTo("Treebatch/work").empty() && agreement->Settled(); }));
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_TRUE(local[0]);
    EXPECT_EQ(heard[0]["profile"]["season1_event"]["drop2"].AsInt(), 2);
    const auto sent = server.RequestsTo("Treebatch/work");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("ids"), "m1040");
    EXPECT_EQ(sent[0].Param("season_event"), "1");
    EXPECT_EQ(sent[0].Param("eid"), "5001");
}

}  // namespace
