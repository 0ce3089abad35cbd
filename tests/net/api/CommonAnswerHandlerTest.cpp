// The common answer handler: the sections of a successful answer reach their
// readers in one fixed order, after the clock has been synchronised.

#include <fstream>
#include <sstream>

#include <algorithm>
#include <functional>

#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "tests/net/api/FacadeFixture.h"
#include "tests/support/TestEnv.h"

namespace {

class CommonAnswerHandler : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->is_new_coins_counter = false;
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        main = QuietFarmRoot();
        mapObjects = engine::GameObject::Create("Map")->AddComponent<MapObjectsManager>();
        sanctuary = engine::GameObject::Create("Sanctuary")->AddComponent<SanctuaryManager>();
        sanctuary->isInitedByLevel = true;
        NotInClient::ResetStaticParams();
    }

    static engine::JSONNode Fixture(const std::string& name) {
        std::ifstream in(testsupport::SourceDir() / "tests/net/api/fixtures" / name);
        std::stringstream text;
        text << in.rdbuf();
        return engine::JSONNode::Parse(text.str());
    }

    // The owners reached, in the order of their first reach.
    static const std::vector<std::string>& Reached() { return NotInClient::Labels(); }

    MainManager* main = nullptr;
    MapObjectsManager* mapObjects = nullptr;
    SanctuaryManager* sanctuary = nullptr;
};

// The owners still to come, in the order the profile reaches them; the co-op
// house reads it before them (its quest's stored progress shows it did).
const std::vector<std::string> kFullOrder = {
    "Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile"};

// The fixture's pinecones ("profile"."pinecone"), which the sanctuary reads.
constexpr int kFixturePinecones = 9;

// The fixture's fortune wheel cycle ("spins" 1) as the wheel read it; none
// when the wheel never saw the profile.
int WheelSpinsRead() {
    const auto& cycle = OutmapFortuneWheelBehaviour::data();
    return cycle.wheelSpinRewardList ? cycle.spinCount : -1;
}

// The fixture's co-op points ("profile"."coop"."wheels").
constexpr int kFixtureClubPoints = 4;

// The fixture's profile record of the last video speed-up.
constexpr double kFixtureVideoTime = 1699999999;

TEST_F(CommonAnswerHandler, AnswerFromTheServerReachesEveryOwnerInOrder) {
    // The quest the fixture's "Events" report on: a planting task, and a task
    // of holding coins that the answer's own profile fills.
    QuestsManager::SetInfo(Json(R"({"list": [{"id": 4, "hero": "ben", "tasks": [
        {"id": "t1", "attach_event": "plant", "attached_to": "agro_wheat", "count": 2},
        {"id": "t2", "attach_event": "have", "attached_to": "coins", "count": 700}]}]})"));
    const QuestsManager::QuestPtr quest = QuestsManager::FindQuestById(4);
    ASSERT_NE(quest, nullptr);
    NotInClient::ResetStaticParams();
    server.SetAnswer("Main/startOfferTimer", Fixture("common_answer.json").ToString());
    WWWManager::Singleton().StartOfferPackTimer("o1");
    ASSERT_TRUE(Pump([&] { return Reached().size() == kFullOrder.size(); }));

    EXPECT_EQ(Reached(), kFullOrder);
    EXPECT_EQ(WheelSpinsRead(), 1);
    EXPECT_EQ(CaptainsClubManager::pointsCount, kFixtureClubPoints);
    EXPECT_TRUE(OutmapStorybookBehaviour::Info::isInited()) << "the storybook read the profile's section";
    // Every "Events" entry reached its task, before the profile applied: the
    // coins task was reported while the wallet was still empty, so its
    // completion by the profile's 777 coins is not announced as the report's.
    EXPECT_EQ(quest->tasks[0].info().progress, 2);
    EXPECT_TRUE(quest->tasks[0].isCompletionHandled);
    EXPECT_EQ(quest->tasks[1].info().progress, 5);
    EXPECT_TRUE(quest->tasks[1].isCompleted());
    EXPECT_FALSE(quest->tasks[1].isCompletionHandled);
    EXPECT_FALSE(quest->isCompleted);
    EXPECT_EQ(MapObjectSpeedupByAdData::lastVideoShowTime, kFixtureVideoTime);
    // The visitor of "profile"."neighbors" waits in the map's queue (no map
    // is placed, so it is not on the map yet).
    EXPECT_EQ(mapObjects->m_VisitorsQueIds, std::vector<int>{1});
    EXPECT_EQ(ProfileManager::coins(), 777);
    EXPECT_EQ(ProfileManager::rubies(), 12);
    EXPECT_EQ(SanctuaryManager::pineconeCount, kFixturePinecones) << "the sanctuary read the profile's pinecones";
}

// A speed-up by video forgets the client's own note of the last video, then
// its answer goes the whole common way.
TEST_F(CommonAnswerHandler, VideoSpeedUpAnswerDropsTheClientVideoTimeAndReachesEveryOwner) {
    WWWManager::Singleton().map_id_server_id[1] = "s1";
    MapObjectSpeedupByAdData::lastVideoShowTimeClient = kNow - 10;
    server.SetAnswer("Map/speedup_by_video/s1", Fixture("common_answer.json").ToString());
    WWWManager::Singleton().Speedup_MapObjectByVideo(1);
    ASSERT_TRUE(Pump([&] { return Reached().size() == kFullOrder.size() && NothingInFlight(); }));
    EXPECT_EQ(Reached(), kFullOrder);
    EXPECT_EQ(WheelSpinsRead(), 1);
    EXPECT_EQ(MapObjectSpeedupByAdData::lastVideoShowTimeClient, 0.0);
    EXPECT_EQ(MapObjectSpeedupByAdData::lastVideoShowTime, kFixtureVideoTime) << "the server's record of the video";
    EXPECT_EQ(ProfileManager::coins(), 777);
}

// Thanks sent on the way out of the ship: the server's answer to them is
// applied as any other, before the ship leaves.
TEST_F(CommonAnswerHandler, ThanksSentAsTheShipLeavesGoTheCommonWay) {
    server.SetAnswer("Boat/sendthanks", Fixture("common_answer.json").ToString());
    server.SetAnswer("Boat/completefull/", R"({"status":true})");
    int left = 0;
    WWWManager::Singleton().Start_ShipOrders([&left](const engine::JSONNode&) { ++left; }, {"slot_1"});
    ASSERT_TRUE(Pump([&] { return left == 1 && NothingInFlight(); }));
    EXPECT_EQ(ProfileManager::coins(), 777) << "the thanks' profile";
    EXPECT_EQ(MapObjectSpeedupByAdData::lastVideoShowTime, kFixtureVideoTime);
}

TEST_F(CommonAnswerHandler, OwnersFollowTheirConditions) {
    const engine::JSONNode answer = Fixture("common_answer.json");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> expected;
        bool visitorQueued;
        bool coopHouseRead;
        bool sanctuaryRead = true;
    };
    const std::vector<Case> cases = {
        {"loading skips visitors and the co-op house", [this] { main->isLoading = true; }, kFullOrder, false, false},
        {"no map objects manager", [this] { mapObjects->gameObject().SetActive(false); }, kFullOrder, false, false},
        {"sanctuary not set up for the level", [this] { sanctuary->isInitedByLevel = false; },
         kFullOrder, true, true, false},
    };
    // A configured co-op quest: the co-op house's reading of the profile
    // leaves its three stored entries in the user record.
    auto& quest = CoopHouseBehaviour::info()->questData;
    quest = std::make_shared<CoopHouseBehaviour::CoopQuest>();
    quest->InitStaticData(
        engine::JSONNode::Parse(R"({"quest": {"id": 1, "tasks": [{"id": "1", "attach_event": "coop_join", "count": 1}]}})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->isLoading = false;
        mapObjects->gameObject().SetActive(true);
        mapObjects->StopAddVisiters();
        sanctuary->isInitedByLevel = true;
        SanctuaryManager::pineconeCount = 0;
        NotInClient::ResetStaticParams();
        OutmapFortuneWheelBehaviour::ResetStaticParams();
        CaptainsClubManager::ResetStaticParams();
        MainManager::myUserInfo->coop_quest_progress.clear();
        c.arrange();
        WWWManager::CallbackBase(answer);
        EXPECT_EQ(Reached(), c.expected);
        EXPECT_EQ(WheelSpinsRead(), 1) << "the wheel reads every answer";
        EXPECT_EQ(CaptainsClubManager::pointsCount, kFixtureClubPoints) << "and the club";
        EXPECT_EQ(MainManager::myUserInfo->coop_quest_progress.size(), c.coopHouseRead ? 3u : 0u);
        EXPECT_EQ(mapObjects->m_VisitorsQueIds.size(), c.visitorQueued ? 1u : 0u);
        EXPECT_EQ(SanctuaryManager::pineconeCount, c.sanctuaryRead ? kFixturePinecones : 0);
    }
}

TEST_F(CommonAnswerHandler, NullAnswerTouchesNothing) {
    WWWManager::CallbackBase(engine::JSONNode(nullptr));
    WWWManager::CallbackBase(engine::JSONNode());
    WWWManager::CallBackEmptyLocalServer(engine::JSONNode(nullptr), "orderdesk_speedup");
    EXPECT_TRUE(Reached().empty());
    EXPECT_EQ(WheelSpinsRead(), -1);
}

TEST_F(CommonAnswerHandler, OlderProfileIsKeptWhileFeatureOwnersStillApply) {
    engine::JSONNode answer = Fixture("common_answer.json");
    WWWManager::CallbackBase(answer);
    ASSERT_EQ(ProfileManager::coins(), 777);
    engine::JSONNode older = Fixture("common_answer.json");
    older["current_ts"] = 1'700'000'400;
    older["profile"]["coins"] = 5;
    NotInClient::ResetStaticParams();
    OutmapFortuneWheelBehaviour::ResetStaticParams();
    WWWManager::CallbackBase(older);
    EXPECT_EQ(ProfileManager::coins(), 777);
    EXPECT_EQ(Reached(), kFullOrder);
    EXPECT_EQ(WheelSpinsRead(), 1);
}

TEST_F(CommonAnswerHandler, LocalRoadAnswerAppliesTheReducedSetInItsOrder) {
    WWWManager::CallBackEmptyLocalServer(Fixture("common_answer.json"), "collect_crops");
    EXPECT_EQ(Reached(),
              (std::vector<std::string>{"Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile"}));
    EXPECT_EQ(WheelSpinsRead(), 1) << "the local road's answers reach the wheel too";
    EXPECT_EQ(CaptainsClubManager::pointsCount, kFixtureClubPoints) << "and the club";
    EXPECT_EQ(MapObjectSpeedupByAdData::lastVideoShowTime, kFixtureVideoTime);
    EXPECT_EQ(ProfileManager::coins(), 777);
}

TEST_F(CommonAnswerHandler, DroppedMaterialsAreKeptOnlyForOrderDeskActions) {
    struct Case {
        const char* requestName;
        const char* drop;
        std::vector<std::string> expected;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"orderdesk_speedup", R"(["material_nail", "-", ""])", {"material_nail"}, true},
        {"orderdesk_buy_and_complete", R"({"a": "material_nail", "b": "-"})", {"material_nail"}, true},
        {"orderdesk_speedup", R"("material_tape")", {"material_tape"}, true},
        {"collect_crops", R"(["material_nail"])", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requestName) + " " + c.drop);
        OrderBoardBehaviour::dropMaterialList = std::vector<std::string>{"old"};
        engine::JSONNode answer = Json(R"({"status": true})");
        answer["drop_material"] = engine::JSONNode::Parse(c.drop);
        WWWManager::CallBackEmptyLocalServer(answer, c.requestName);
        EXPECT_EQ(OrderBoardBehaviour::dropMaterialList, c.stored ? c.expected : std::vector<std::string>{"old"});
    }
}

TEST_F(CommonAnswerHandler, CallbackMovingReleasesEveryIconStillFlying) {
    std::vector<engine::Ref<MovingObjectBehaviour>> icons;
    std::vector<std::uint64_t> ids;
    for (int i = 0; i < 3; ++i) {
        auto* icon = engine::GameObject::Create("icon")->AddComponent<MovingObjectBehaviour>();
        icon->Set(MovingObjectBehaviour::Data("coins", 1, {}));
        icon->SetEndMove(false);
        icons.emplace_back(icon);
        ids.push_back(icon->InstanceId());
    }
    // One icon has landed meanwhile: its id names nothing any more.
    engine::Object::Destroy(&icons[2]->gameObject());
    WWWManager::CallbackMoving(ids);
    EXPECT_TRUE(icons[0]->endMove());
    EXPECT_TRUE(icons[1]->endMove());
    EXPECT_FALSE(icons[2]);
    EXPECT_FALSE(MovingObjectBehaviour::SetEndMove(ids[2], true));
}

}  // namespace
