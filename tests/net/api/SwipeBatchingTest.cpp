// Swipe batching: the end of a stroke sends at most one request per kind, in
// the order plants, fields, trees, and the batches' answers release the icons.

#include <algorithm>

#include "engine/core/Event.h"
#include "tests/net/api/FacadeFixture.h"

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
        WWWManager::featureHooks().subscribeSliceEnded = [this](std::function<void()> handler) {
            return sliceEnded.Subscribe(std::move(handler));
        };
        WWWManager::answerReaders().movingSetEndMove = [this](std::uint64_t id, bool endMove) {
            iconMarks.emplace_back(id, endMove);
            return true;
        };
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

    engine::Event<> sliceEnded;
    std::vector<std::pair<std::uint64_t, bool>> iconMarks;
};

TEST_F(SwipeBatching, StrokeEndSendsPlantsThenTreesAndReleasesTheIcons) {
    std::vector<std::pair<std::uint64_t, std::pair<std::string, std::string>>> drops;
    WWWManager::featureHooks().fieldSetPlantDrops = [&drops](std::uint64_t id, const std::string& r, const std::string& t) {
        drops.push_back({id, {r, t}});
        return true;
    };
    WWWManager& m = WWWManager::Singleton();
    WWWManager::BuyMapObject field;
    for (std::uint64_t id = 1; id <= 3; ++id) {
        field.mapId = id;
        m.Buy("agro_wheat", field, {}, false);
    }
    m.Collect_Tree(4, {41, 42}, std::nullopt, false);
    m.Collect_Tree(5, {51}, std::nullopt, false);
    harness.Step(3);
    EXPECT_TRUE(server.Requests().empty());  // nothing before the finger lifts

    sliceEnded.Emit();
    ASSERT_TRUE(Pump([&] { return server.Requests().size() == 2 && NothingInFlight(); }));
    harness.Step(3);
    EXPECT_EQ(CommandsInOrder(), (std::vector<std::string>{"Shop/buy_seeds", "Treebatch/work"}));
    EXPECT_EQ(ReceivedFor("Treebatch/work")[0].Param("ids"), "s4,s5");
    // Held when gathered, released by the batch's answer.
    EXPECT_EQ(iconMarks, (std::vector<std::pair<std::uint64_t, bool>>{
                             {41, false}, {42, false}, {51, false}, {41, true}, {42, true}, {51, true}}));
    // The seed answer's rolled drops reach the plant of the field they name.
    EXPECT_EQ(drops, (std::vector<std::pair<std::uint64_t, std::pair<std::string, std::string>>>{
                         {1, {"material_nail", ""}}}));

    // A second stroke end with nothing gathered sends nothing.
    server.ClearRequests();
    sliceEnded.Emit();
    harness.Step(3);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SwipeBatching, PlantAnswerWithoutPlotsShowsTheErrorWindowAndStillApplies) {
    server.SetAnswer("Shop/buy_seeds", R"({"status":true})");
    auto* ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    bool applied = false;
    WWWManager::answerReaders().balloonSellerUpdateProfileData = [&applied](const engine::JSONNode&) { applied = true; };
    WWWManager& m = WWWManager::Singleton();
    WWWManager::BuyMapObject field;
    field.mapId = 1;
    m.Buy("agro_wheat", field, {}, false);
    sliceEnded.Emit();
    ASSERT_TRUE(Pump([&] { return applied && NothingInFlight(); }));
    ASSERT_EQ(ui->errorRequests().size(), 1u);
    EXPECT_EQ(ui->errorRequests()[0].errorCode, UIManager::ErrorCode::Server_False);
    EXPECT_NE(ui->errorRequests()[0].url->find("Shop/buy_seeds"), std::string::npos);
}

TEST_F(SwipeBatching, VisitedFarmHelpAdvancesTheCoopTaskByTheIdCount) {
    auto* main = QuietFarmRoot();
    main->visiting = MainManager::Visiting::Coop;
    main->visiting_uid = "888";
    int helped = 0;
    WWWManager::featureHooks().coopSetTaskHelpCoopMember = [&helped](int count) { helped += count; };
    WWWManager& m = WWWManager::Singleton();
    m.Collect_Tree(1, {}, std::nullopt, false);
    m.Collect_Tree(2, {}, std::nullopt, false);
    m.Collect_Tree(3, {}, std::nullopt, false);
    sliceEnded.Emit();
    EXPECT_EQ(helped, 3);
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Guest/save_friend_help").empty() && NothingInFlight(); }));
    EXPECT_EQ(ReceivedFor("Guest/save_friend_help")[0].Param("object_ids"), "s1,s2,s3");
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
    sliceEnded.Emit();
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Agrobatch/work").empty(); }));
    m.Speedup_AgroTreeAnimal(2, "agro", std::nullopt);
    harness.Step(4);
    EXPECT_TRUE(ReceivedFor("Map/speedup/s2").empty());
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Map/speedup/s2").empty() && NothingInFlight(); }));
    EXPECT_EQ(CommandsInOrder(), (std::vector<std::string>{"Agrobatch/work", "Map/speedup/s2"}));
}

TEST_F(SwipeBatching, OwnFarmActionGetsTheLocalAnswerFirstThenTheRealOneIsApplied) {
    server.SetAnswer("Animals/feed/s1", R"({"status":true,"real":1})");
    std::vector<std::string> seen;
    WWWManager::featureHooks().localRouter = [](const std::string& name, const std::map<std::string, std::string>& pairs) {
        engine::JSONNode answer = engine::JSONNode::Object();
        answer["local"] = name + ":" + pairs.at("url_path");
        return std::optional<engine::JSONNode>(answer);
    };
    WWWManager::answerReaders().balloonSellerUpdateProfileData = [&seen](const engine::JSONNode& answer) {
        seen.push_back(answer.HasKey("real") ? "real" : "local:" + answer["local"].Value());
    };
    WWWManager& m = WWWManager::Singleton();
    bool fromLocal = false;
    m.Feed_Animal(1, [&](const engine::JSONNode&) { fromLocal = m.isCallbackFromLocal; }, std::nullopt);
    harness.Step(1);
    EXPECT_TRUE(seen.empty());  // two frame ends before the local answer
    ASSERT_TRUE(Pump([&] { return seen.size() == 2 && NothingInFlight(); }));
    EXPECT_TRUE(fromLocal);
    EXPECT_FALSE(m.isCallbackFromLocal);
    // The local answer goes through the action and the common handler; the
    // real one through the reduced handler.
    EXPECT_EQ(seen, (std::vector<std::string>{"local:feed_animals:Animals/feed/s1", "real"}));
}

}  // namespace
