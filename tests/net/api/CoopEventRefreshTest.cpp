// The co-op event data refresh: which request it sends, when it gives up
// waiting, and that every caller hears of its end.

#include <string>
#include <vector>

#include "src/farm/map/MapObjectsManager.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "tests/net/api/FacadeFixture.h"
#include "tests/support/CoopEventRecord.h"

namespace {

class CoopEventRefresh : public FacadeFixture {
public:
    void SetUp() override {
        FacadeFixture::SetUp();
        // Each number in the answer marks one reader: 3 is what Applied looks for, member 5 is
        // what GroupApplied looks for, and 9 must end up in the club's pointsCount. With the same
        // answer on both routes, one set of checks serves whichever command goes out.
        for (const char* route : {"Regatta/get", "Regatta/get_tasks_only"}) {
            server.SetAnswer(route, R"({"status":true,"removed_task_count":3,)"
                                    R"("group":{"group_data":{"gid":"g1"},"members":{"5":10}},)"
                                    R"("profile":{"coop":{"wheels":9}}})");
        }
        NotInClient::ResetStaticParams();
    }

    // The farm map with the co-op event building on it.
    CoopEventBehaviour* PlaceBuilding() {
        MapObjectsManager* objects = MapObjectsManager::Singleton();
        // An existing manager is reused, so a test that places a building twice only replaces the
        // pointer on it.
        if (objects == nullptr) {
            objects = engine::GameObject::Create("MapObjects")->AddComponent<MapObjectsManager>();
        }
        auto* building = engine::GameObject::Create("CoopEvent")->AddComponent<CoopEventBehaviour>();
        objects->coopEventBehaviour = building;
        return building;
    }

    // An event record whose race group arrived.
    static void EventLoaded() {
        coop_event_test::Event(coop_event_test::Phase::Active);
        // This needs the record that the line above creates. The group here lists no members;
        // member 5 comes with the answer, so GroupApplied can tell the two apart.
        CoopEventBehaviour::data->UpdateGroupData(engine::JSONNode::Parse(R"({"group_data":{"gid":"g1"}})"));
    }
    // The refresh's answer reached the record.
    static bool Applied() { return CoopEventBehaviour::data && CoopEventBehaviour::data->removedTaskCount == 3; }
    static bool GroupApplied() {
        return CoopEventBehaviour::data && CoopEventBehaviour::data->raceCoopRankingDict.count(5) == 1;
    }

    bool Updating() const { return WWWManager::Singleton().IsCoopEventDataUpdating(); }

    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        // The event's own requests; the group's co-ops come through the co-op cache.
        for (const auto& request : server.Requests()) {
            // With a start position of 0, rfind can match only at the beginning, which makes this
            // a prefix test.
            if (request.command.rfind("Regatta/", 0) == 0) {
                // The suffix records that a group parameter was sent, not its value: a tasks
                // request with it reads "Regatta/get_tasks_only+group".
                commands.push_back(request.command + (request.Param("group") ? "+group" : ""));
            }
        }
        return commands;
    }
};

// One row: arrange runs before the refresh, the two flags go straight to PreloadCoopEventData, and
// command is written the way Commands() spells it, suffix included.
struct RefreshCase {
    std::string name;
    std::function<void(CoopEventRefresh&)> arrange;
    bool needGetGroup;
    bool needGetGroupFromTasks;
    std::string command;
};

std::ostream& operator<<(std::ostream& os, const RefreshCase& c) { return os << c.name; }

// The first three rows vary the flags over one loaded event. The last two keep both flags false,
// as in TasksOnly, so the change from the tasks request to the whole event comes from the arranged
// state alone.
std::vector<RefreshCase> RefreshCases() {
    return {
        {"TasksOnly", [](CoopEventRefresh&) { CoopEventRefresh::EventLoaded(); }, false, false,
         "Regatta/get_tasks_only"},
        {"TasksWithTheGroup", [](CoopEventRefresh&) { CoopEventRefresh::EventLoaded(); }, false, true,
         "Regatta/get_tasks_only+group"},
        {"TheGroupNeedsTheWholeEvent", [](CoopEventRefresh&) { CoopEventRefresh::EventLoaded(); }, true, false,
         "Regatta/get"},
        {"FinishedTaskAwaitingItsPoints",
         [](CoopEventRefresh&) {
             CoopEventRefresh::EventLoaded();
             auto task = coop_event_test::OwnTask();
             task->subtaskList.emplace_back("agro_wheat");
             task->completedTime = 5;
         },
         false, false, "Regatta/get"},
        {"TheBuildingSlept",
         [](CoopEventRefresh& t) {
             CoopEventRefresh::EventLoaded();
             // The test also expects this flag to be cleared by the refresh, or the next one would
             // ask for the whole event again.
             t.PlaceBuilding()->wasOnSleepMode = true;
         },
         false, false, "Regatta/get"},
    };
}

class CoopEventRefreshRequest : public CoopEventRefresh, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(CoopEventRefreshRequest, FollowsTheEventStateAndTheAnswerIsApplied) {
    const RefreshCase& c = GetParam();
    c.arrange(*this);
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    // Looked up after arrange, since a row may place the building there. Without one the pointer
    // is null and the sleep check at the end is skipped.
    CoopEventBehaviour* building = objects ? objects->coopEventBehaviour.Get() : nullptr;
    int called = 0;
    WWWManager::Singleton().PreloadCoopEventData([&called] { ++called; }, c.needGetGroup, c.needGetGroupFromTasks);
    // Checked before any frame is pumped: the refresh counts as running from the call itself.
    EXPECT_TRUE(Updating());
    // Both conditions are needed, because a refresh that gives up calls back while its request is
    // still open.
    ASSERT_TRUE(Pump([&] { return called == 1 && NothingInFlight(); }));
    EXPECT_EQ(Commands(), std::vector<std::string>{c.command});
    EXPECT_FALSE(Updating());
    // The answer has no time stamp: the event applies it without asking.
    EXPECT_TRUE(Applied());
    EXPECT_EQ(CoopEventBehaviour::lastUpdateTimestamp, 0);
    EXPECT_TRUE(GroupApplied());
    EXPECT_EQ(CaptainsClubManager::pointsCount, 9) << "the club read the answer's profile";
    if (building) {
        EXPECT_FALSE(building->wasOnSleepMode);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryState, CoopEventRefreshRequest, ::testing::ValuesIn(RefreshCases()),
                         [](const ::testing::TestParamInfo<RefreshCase>& info) { return info.param.name; });

// Before the event is loaded the building loads it; a refresh that needs the
// race group has no time limit, so it must hear back even when nothing loads.
TEST_F(CoopEventRefresh, WithoutEventDataTheBuildingLoadsItAndTheRefreshEnds) {
    // EventLoaded is left out on purpose here: the building is present but there is no event
    // record yet.
    PlaceBuilding();
    int called = 0;
    WWWManager::Singleton().PreloadCoopEventData([&called] { ++called; }, true, false);
    ASSERT_TRUE(Pump([&] { return called == 1 && NothingInFlight(); }));
    EXPECT_EQ(Commands(), std::vector<std::string>{"Regatta/get"}) << "the building loads the whole event";
    EXPECT_FALSE(Updating());
    EXPECT_EQ(called, 1);
}

TEST_F(CoopEventRefresh, SlowAnswerIsWaitedForOnlyWhenTheGroupIsNeeded) {
    EventLoaded();
    testserver::Behaviour slow;
    // Twice the 1.5 s limit, so the callback and the answer cannot be mistaken for each other.
    slow.delayMs = 3000;
    server.Script("Regatta/get_tasks_only", slow);
    int called = 0;
    WWWManager::Singleton().PreloadCoopEventData([&called] { ++called; }, false, false);
    // 1.5 s of frames: the refresh gives up and calls back before the answer.
    harness.Step(47);
    // The two checks bracket the limit: no callback after 47 frames, then one within the next 2 s.
    // Applied is still false at that point, so the callback came from the time limit and not from
    // the answer.
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(Pump([&] { return called == 1; }, std::chrono::seconds(2)));
    EXPECT_FALSE(Applied());
    // The late answer is still applied.
    ASSERT_TRUE(Pump([&] { return NothingInFlight(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(Applied());
}

TEST_F(CoopEventRefresh, CallDuringARefreshSendsNothingMoreAndIsCalledBackWithIt) {
    EventLoaded();
    std::vector<int> calls;
    WWWManager::Singleton().PreloadCoopEventData([&calls] { calls.push_back(1); }, false, false);
    // The second caller asks for the group, which alone would mean "Regatta/get". It joins the
    // running refresh instead, so the tasks request stays the only one and the callbacks run in
    // call order.
    WWWManager::Singleton().PreloadCoopEventData([&calls] { calls.push_back(2); }, true, false);
    ASSERT_TRUE(Pump([&] { return calls.size() == 2 && NothingInFlight(); }));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(Commands(), std::vector<std::string>{"Regatta/get_tasks_only"});
}

}  // namespace
