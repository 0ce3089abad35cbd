// The requests that count for the type-1 season event ask about it only while
// its building stands on the farm: without the building no request carries
// the event, whatever event data is held.

#include <string>
#include <vector>

#include "src/core/TimeManager.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "tests/net/api/FacadeFixture.h"

namespace {

struct SeasonCase {
    std::string name;
    std::function<void(WWWManager&)> call;
    std::string route;
};

std::ostream& operator<<(std::ostream& os, const SeasonCase& c) { return os << c.name; }

std::vector<SeasonCase> SeasonCases() {
    return {
        {"TreeBatch",
         [](WWWManager& m) {
             m.Collect_Tree(4, {}, std::nullopt, false);
             m.CollectTreeHandler(std::nullopt);
         },
         "Treebatch/work"},
        {"OrderSpeedUp", [](WWWManager& m) { m.SpeedUp_OrdersBoard(0); }, "Orderdesk/speedup"},
        {"OrderDelivery", [](WWWManager& m) { m.Start_OrdersBoard(0, false); }, "Orderdesk/complete"},
        {"OrderReward", [](WWWManager& m) { m.Complete_OrdersBoard(0, nullptr); }, "Orderdesk/get_bonus"},
        {"OrderCancel", [](WWWManager& m) { m.Cancel_OrdersBoard(0, nullptr); }, "Orderdesk/cancel"},
        {"OrderBoardLoad", [](WWWManager& m) { m.LoadOrdersBoard(nullptr, false, ""); }, "Orderdesk/list"},
    };
}

class SeasonEventPairs : public FacadeFixture, public ::testing::WithParamInterface<SeasonCase> {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        WWWManager::Singleton().map_id_server_id[4] = "s4";
        OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
        OutmapSeasonEventType1Behaviour::m_Data->eid = "se1";
        // Running, with a prize left to take.
        OutmapSeasonEventType1Behaviour::m_Data->start_ts = TimeManager::currentTime() - 60;
        OutmapSeasonEventType1Behaviour::m_Data->end_ts = TimeManager::currentTime() + 3600;
        OutmapSeasonEventType1Behaviour::m_Data->rewards.emplace_back(1);
        auto* farm = engine::GameObject::Create("MapObjects");
        objects = farm->AddComponent<MapObjectsManager>();
    }

    // Sends the row's request and waits for the server to have it.
    void SendAndSettle(const SeasonCase& row) {
        NotInClient::ResetStaticParams();
        server.ClearRequests();
        row.call(WWWManager::Singleton());
        ASSERT_TRUE(Pump([&] { return !ReceivedFor(row.route).empty() && NothingInFlight(); })) << row.name;
    }

    MapObjectsManager* objects = nullptr;
};

TEST_P(SeasonEventPairs, OnlyTheBuildingOnTheFarmLetsTheRequestCarryTheEvent) {
    const SeasonCase& row = GetParam();

    SendAndSettle(row);
    EXPECT_FALSE(ReceivedFor(row.route)[0].Param("season_event").has_value()) << "no building on the farm";

    auto* building = engine::GameObject::Create("SeasonEvent1")->AddComponent<OutmapSeasonEventType1Behaviour>();
    objects->seasonEventType1 = building;
    SendAndSettle(row);
    // The board's list takes the event's id from the board that asks for it.
    if (std::string(row.route) != "Orderdesk/list") {
        EXPECT_EQ(ReceivedFor(row.route)[0].Param("season_event"), std::optional<std::string>("1"));
        EXPECT_EQ(ReceivedFor(row.route)[0].Param("eid"), std::optional<std::string>("se1"));
    }

    // Every prize taken: the event earns nothing, the request carries nothing.
    OutmapSeasonEventType1Behaviour::m_Data->rewards.front().isCollected = true;
    SendAndSettle(row);
    EXPECT_FALSE(ReceivedFor(row.route)[0].Param("season_event").has_value()) << "all taken";
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, SeasonEventPairs, ::testing::ValuesIn(SeasonCases()),
                         [](const ::testing::TestParamInfo<SeasonCase>& info) { return info.param.name; });

}  // namespace
