// Swipe batching: the end of a stroke sends at most one request per kind, in
// the order plants, fields, trees, and the batches' answers release the icons.

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "tests/net/api/FacadeFixture.h"
#include "tests/support/CoopMembership.h"

namespace {

class SwipeBatching : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        for (const char* route : {"Shop/buy_seeds", "Agrobatch/work", "Treebatch/work", "Guest/save_friend_help"}) {
            server.SetAnswer(route, R"({"status":true,"plot":{"s1":{"rdrop":"material_nail","tdrop":""},"s2":{"rdrop":"","tdrop":""}}})");
        }
        for (std::uint64_t id = 1; id <= 6; ++id) {
            WWWManager::Singleton().map_id_server_id[id] = "s" + std::to_string(id);
        }
        WWWManager::Singleton().Initialize();
    }

    // Commands in the order the client made them (by request id): two
    // requests in flight together may reach the server in either order.
    std::vector<std::string> CommandsInOrder() const {
        auto requests = server.Requests();
        std::stable_sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) {
            return std::stod(a.Param("request_id").value_or("0")) < std::stod(b.Param("request_id").value_or("0"));
        });
        std::vector<std::string> commands;
        for (const auto& request : requests) {
            commands.push_back(request.command);
        }
        return commands;
    }

    static void EndStroke() { CameraManager::OnSliceEnded.Emit(); }
};

TEST_F(SwipeBatching, StrokeEndSendsPlantsThenTreesAndReleasesTheIcons) {
    WWWManager& m = WWWManager::Singleton();
    WWWManager::BuyMapObject field;
    for (std::uint64_t id = 1; id <= 3; ++id) {
        field.mapId = id;
        m.Buy("agro_wheat", field, {}, false);
    }
    // Three drop icons on their way, handed to the tree requests.
    std::vector<engine::Ref<MovingObjectBehaviour>> icons;
    for (int i = 0; i < 3; ++i) {
        auto* icon = engine::GameObject::Create("icon")->AddComponent<MovingObjectBehaviour>();
        icon->Set(MovingObjectBehaviour::Data("fruit_apple", 1, {}));
        icons.emplace_back(icon);
    }
    m.Collect_Tree(4, {icons[0]->InstanceId(), icons[1]->InstanceId()}, std::nullopt, false);
    m.Collect_Tree(5, {icons[2]->InstanceId()}, std::nullopt, false);
    for (const auto& icon : icons) {
        EXPECT_FALSE(icon->endMove()) << "held while its request waits";
    }
    harness.Step(3);
    EXPECT_TRUE(server.Requests().empty());  // nothing before the finger lifts

    EndStroke();
    ASSERT_TRUE(Pump([&] { return server.Requests().size() == 2 && NothingInFlight(); }));
    harness.Step(3);
    EXPECT_EQ(CommandsInOrder(), (std::vector<std::string>{"Shop/buy_seeds", "Treebatch/work"}));
    EXPECT_EQ(ReceivedFor("Treebatch/work")[0].Param("ids"), "s4,s5");
    // Each icon held when gathered, released by the batch's answer.
    for (const auto& icon : icons) {
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->endMove());
    }

    // A second stroke end with nothing gathered sends nothing.
    server.ClearRequests();
    EndStroke();
    harness.Step(3);
    EXPECT_TRUE(server.Requests().empty());
}

// The own farm's planting is answered by the local copy, which always lists
// its plots; on a visit the server's answer reaches the builder, and one
// without plots is a fault.
TEST_F(SwipeBatching, PlantAnswerWithoutPlotsShowsTheErrorWindowAndStillApplies) {
    // The fortune wheel's spins in the answer show when it has been applied.
    server.SetAnswer("Guest/save_friend_help",
                     R"({"status":true,"profile":{"fortune_wheel":{"spins":3,"ts":2100000000}}})");
    auto* ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    auto* main = QuietFarmRoot();
    main->visiting = MainManager::Visiting::Coop;
    main->visiting_uid = "888";
    WWWManager& m = WWWManager::Singleton();
    WWWManager::BuyMapObject field;
    field.mapId = 1;
    m.Buy("agro_wheat", field, {}, false);
    EndStroke();
    ASSERT_TRUE(Pump([&] { return OutmapFortuneWheelBehaviour::data().spinCount == 3 && NothingInFlight(); }));
    // Off the farm the error window asks for a restart and logs what failed.
    EXPECT_TRUE(ui->isErrorReloadGame);
    ASSERT_TRUE(Pump([&] { return !server.RequestsTo("/save_log.php").empty() && NothingInFlight(); }));
    const auto log = server.RequestsTo("/save_log.php").front();
    EXPECT_EQ(log.Param("errorCode"), std::optional<std::string>("Server_False"));
    EXPECT_NE(log.Param("lastUrl").value_or("").find("Guest/save_friend_help"), std::string::npos);
}

TEST_F(SwipeBatching, VisitedFarmHelpAdvancesTheCoopTaskByTheIdCount) {
    auto* main = QuietFarmRoot();
    // The co-op settings answer came (one without "config" counts too).
    CoopHouseBehaviour::OnLoadStaticData(engine::JSONNode());
    // The player in a co-op, with its quest's help task open at his level.
    coop_test::Join(7);
    auto& quest = CoopHouseBehaviour::info()->questData;
    quest = std::make_shared<CoopHouseBehaviour::CoopQuest>();
    quest->InitStaticData(engine::JSONNode::Parse(R"({"quest": {"id": 1, "tasks": [
        {"id": "1", "attach_event": "coop_join", "count": 1}, {"id": "2", "attach_event": "coop_member_visit", "count": 1},
        {"id": "3", "attach_event": "coop_member_help", "count": 5}]}})"));
    quest->level = ProfileManager::level();
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    MainManager::myUserInfo->isInited = true;
    MainManager::myUserInfo->coop_quest_progress = {1, 1, 0};
    main->visiting = MainManager::Visiting::Coop;
    main->visiting_uid = "888";
    WWWManager& m = WWWManager::Singleton();
    m.Collect_Tree(1, {}, std::nullopt, false);
    m.Collect_Tree(2, {}, std::nullopt, false);
    m.Collect_Tree(3, {}, std::nullopt, false);
    EndStroke();
    EXPECT_EQ(MainManager::myUserInfo->coop_quest_progress, (std::vector<int>{1, 1, 3}));
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Guest/save_friend_help").empty() && NothingInFlight(); }));
    EXPECT_EQ(ReceivedFor("Guest/save_friend_help")[0].Param("object_ids"), "s1,s2,s3");
    // One advance of the co-op help task for the whole stroke: one save of
    // the record (an advance per object would have saved again behind it).
    ASSERT_TRUE(Pump([&] { return !server.RequestsTo("flag:save_settings").empty() && NothingInFlight(); }));
    const auto saves = server.RequestsTo("flag:save_settings");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(engine::JSONNode::Parse(saves[0].Param("settings").value_or(""))["coop_quest_progress"][2].AsInt(), 3);
}

}  // namespace

namespace {

TEST_F(SwipeBatching, FieldSpeedUpWaitsForTheOutstandingHarvestBatch) {
    WWWRequestManager::isFixResortResponses = true;
    server.SetAnswer("Map/speedup/s2", R"({"status":true})");
    testserver::Behaviour slow;
    slow.delayMs = 300;
    server.Script("Agrobatch/work", slow);
    WWWManager& m = WWWManager::Singleton();
    m.Collect_Field(1, {}, std::nullopt, false);
    EndStroke();
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Agrobatch/work").empty(); }));
    m.Speedup_AgroTreeAnimal(2, "agro", std::nullopt);
    harness.Step(4);
    EXPECT_TRUE(ReceivedFor("Map/speedup/s2").empty());
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Map/speedup/s2").empty() && NothingInFlight(); }));
    EXPECT_EQ(CommandsInOrder(), (std::vector<std::string>{"Agrobatch/work", "Map/speedup/s2"}));
}

// The stroke's batch is still being answered locally when the speed-up comes,
// and the next stroke's batch comes while the speed-up waits: each goes out
// only after the one before it was answered, in the order the player acted.
TEST_F(SwipeBatching, OrderedRequestsWaitForEarlierOnesNotYetSent) {
    WWWRequestManager::isFixResortResponses = true;
    server.SetAnswer("Map/speedup/s2", R"({"status":true})");
    testserver::Behaviour slow;
    slow.delayMs = 200;
    server.Script("Agrobatch/work", slow);
    WWWManager& m = WWWManager::Singleton();
    m.Collect_Field(1, {}, std::nullopt, false);
    EndStroke();
    m.Speedup_AgroTreeAnimal(2, "agro", std::nullopt);
    m.Collect_Field(3, {}, std::nullopt, false);
    EndStroke();

    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Agrobatch/work").empty(); }));
    harness.Step(4);
    EXPECT_TRUE(ReceivedFor("Map/speedup/s2").empty());
    ASSERT_TRUE(Pump([&] { return server.Requests().size() == 3 && NothingInFlight(); }));
    std::vector<std::string> arrival;
    for (const auto& request : server.Requests()) {
        arrival.push_back(request.command + " " + request.Param("ids").value_or(""));
    }
    EXPECT_EQ(arrival, (std::vector<std::string>{"Agrobatch/work s1", "Map/speedup/s2 ", "Agrobatch/work s3"}));
    EXPECT_EQ(CommandsInOrder(), (std::vector<std::string>{"Agrobatch/work", "Map/speedup/s2", "Agrobatch/work"}));
    EXPECT_EQ(WWWRequestManager::Singleton().HeldBeforeSendCount(), 0u);
}

TEST_F(SwipeBatching, OwnFarmActionIsAnsweredLocallyOnceAndStillSentForReal) {
    server.SetAnswer("Animals/feed/s1",
                     R"({"status":true,"real":1,"profile":{"fortune_wheel":{"spins":2,"ts":2100000000}}})");
    WWWManager& m = WWWManager::Singleton();
    std::vector<bool> answers;  // true: the real answer
    bool fromLocal = false;
    m.Feed_Animal(1,
                  [&](const engine::JSONNode& answer) {
                      answers.push_back(answer.HasKey("real"));
                      fromLocal = fromLocal || m.isCallbackFromLocal;
                  },
                  std::nullopt);
    ASSERT_TRUE(
        Pump([&] { return !answers.empty() && !server.RequestsTo("Animals/feed").empty() && NothingInFlight(); }));
    harness.Step(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(fromLocal);
    // The real answer went through the reduced handler, which applies the
    // fortune wheel's part of its profile.
    EXPECT_EQ(OutmapFortuneWheelBehaviour::data().spinCount, 2);
}

}  // namespace
