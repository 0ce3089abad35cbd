// The competition model on the farm opened against the stand-in, on its
// clock: reading event nodes and the player's sections, the leaderboard's
// refresh through the server, and the results flow up to the finish window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/client/StubTutorial.h"

namespace {

using Type = CompetitionData::CompetitionType;

// An event node as the server gives it, around the given time.
struct Node {
    std::string eventType = "archi";
    double ts = 0;
    double tsEnd = 0;
    // Zero leaves it to the client's clock whether the event runs. Any other value here is the
    // server's own time and decides instead.
    double currentTs = 0;
    // Left empty, the node has no level key and the model falls back to level 100.
    std::optional<int> level = 1;
    std::string eid = "e1";
    // Profile and group are JSON texts put into the node as they are, so they must be valid JSON
    // themselves.
    std::string profile = "{}";
    std::string group = "null";

    // Three bands make ten places: 500 coins for the first, 100 for the second and third, nothing
    // for the fourth to tenth. The first milestone costs 10 points, which is why tests with 12
    // points count as taking part and those with 9 or 5 do not. The closing brace comes last,
    // after the optional level.
    engine::JSONNode Json() const {
        std::string text = R"({"config": {"competition_positions": {"a": "1-1", "b": "2-3", "c": "4-10"},
            "competition_prizes": {"a": [{"name": "coins", "count": 500}], "b": [{"name": "coins", "count": 100}],
                                   "c": []},
            "milestone_points": {"1": 10, "2": 20}},
            "date": {"eid": ")" + eid + R"(", "ts": )" + std::to_string(ts) + R"(, "ts_end": )" +
                           std::to_string(tsEnd) + R"(},
            "event_type": ")" + eventType + R"(", "current_ts": )" + std::to_string(currentTs) +
                           R"(, "profile": )" + profile + R"(, "group": )" + group;
        if (level) {
            text += R"(, "level": )" + std::to_string(*level);
        }
        return engine::JSONNode::Parse(text + "}");
    }
};

class CompetitionModel : public testsupport::OpenFarmFixture {
protected:
    CompetitionModel() : OpenFarmFixture("competition-model") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A failed ASSERT inside the called function returns from that function only, so SetUp has
        // to look for it and stop by itself.
        if (HasFatalFailure()) {
            return;
        }
        // Clock and uid are read once the farm is open. The tests lay their event times around
        // this fixed moment while the clock itself runs on.
        now = TimeManager::currentTime();
        me = WWWRequestManager::myUID;
        ASSERT_FALSE(me.empty());
    }

    // A running postman contest in which the player holds `points`.
    std::shared_ptr<CompetitionData> Running(int points, double endsIn = 3600) {
        // The points are a count of items in the profile, so the difference is added: a player
        // holding 15 who should hold 5 gets -10. The count is right whatever an earlier call left.
        ProfileManager::AddItem(CompetitionData::POSTMAN_POINT,
                                points - ProfileManager::ItemCount(CompetitionData::POSTMAN_POINT));
        Node node;
        node.ts = now - 100;
        // A negative endsIn gives a contest already over: with -10 it started 100 seconds and
        // ended 10 seconds before now.
        node.tsEnd = now + endsIn;
        // The first milestone opened, as far as the points reach it.
        node.profile = R"({"archi": {"eid": "e1", "milestone": {"collected": 1}}})";
        return std::make_shared<CompetitionData>(node.Json(), Type::Archi);
    }

    double now = 0;
    std::string me;
};

TEST_F(CompetitionModel, EventNodesGiveAnEventOrNone) {
    const int level = ProfileManager::level();
    struct Case {
        const char* name;
        Type type;
        // Each case changes a fresh node, either through its fields before the text is built or in
        // the parsed JSON afterwards, where a section can be made false or null.
        std::function<engine::JSONNode(Node&)> node;
        bool read;
        bool active;
    };
    const Case cases[] = {
        {"missing", Type::Archi, [](Node&) { return engine::JSONNode(); }, false, false},
        {"null", Type::Archi, [](Node&) { return engine::JSONNode::Parse("null"); }, false, false},
        {"false", Type::Archi, [](Node&) { return engine::JSONNode::Parse("false"); }, false, false},
        {"config false", Type::Archi,
         [](Node& n) {
             auto json = n.Json();
             json["config"] = false;
             return json;
         },
         false, false},
        {"date null", Type::Archi,
         [](Node& n) {
             auto json = n.Json();
             json["date"] = nullptr;
             return json;
         },
         false, false},
        {"another event type", Type::Archi,
         [](Node& n) {
             n.eventType = "marius";
             return n.Json();
         },
         false, false},
        {"the task event reads any type", Type::MariusTaskEvent,
         [](Node& n) {
             n.eventType = "anything";
             return n.Json();
         },
         true, true},
        {"current_ts 0: the clock decides", Type::Archi, [](Node& n) { return n.Json(); }, true, true},
        {"current_ts at ts", Type::Archi,
         [](Node& n) {
             n.currentTs = n.ts;
             return n.Json();
         },
         true, true},
        {"current_ts at ts_end", Type::Archi,
         [](Node& n) {
             // The start belongs to the event and the end does not: a server time equal to ts is
             // active, one equal to ts_end no longer is.
             n.currentTs = n.tsEnd;
             return n.Json();
         },
         true, false},
        {"no level: 100", Type::Archi,
         [](Node& n) {
             n.level.reset();
             return n.Json();
         },
         true, level >= 100},
        {"a level above the player's", Type::Archi,
         [level](Node& n) {
             n.level = level + 1;
             return n.Json();
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node node;
        node.ts = now - 100;
        node.tsEnd = now + 100;
        const auto model = std::make_shared<CompetitionData>(c.node(node), c.type);
        EXPECT_EQ(model->type, c.type);
        EXPECT_EQ(model->active, c.active);
        // A node that cannot be read still leaves a usable model: the type is set, the eid and
        // both reward lists are empty, and the event is not active.
        EXPECT_EQ(model->eid, c.read ? "e1" : "");
        EXPECT_EQ(!model->leaderboardRewardList.empty(), c.read);
        EXPECT_EQ(!model->milestoneRewardList.empty(), c.read);
        if (c.read) {
            EXPECT_EQ(model->leaderboardUserList.size(), 10u);
            EXPECT_NE(model->GetLeaderboardUserData(me), nullptr);
            // IsActive() goes by the clock and not by the node's current_ts. In the case at ts_end
            // the field active is therefore false while IsActive() is true, since the clock is
            // still 100 seconds before the end. Only the level can make it false here.
            EXPECT_EQ(model->IsActive(), model->unlockLevel <= level);
        }
    }
}

TEST_F(CompetitionModel, ActivityFollowsTheClockAtStartAndEnd) {
    const auto model = Running(0);
    struct Case {
        const char* name;
        double start;
        double end;
        bool active;
    };
    const Case cases[] = {
        {"running", now - 10, now + 10, true},
        {"before the start", now + 10, now + 20, false},
        {"after the end", now - 20, now - 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->startTime = c.start;
        model->endTime = c.end;
        EXPECT_EQ(model->IsActive(), c.active);
        // Set by hand before the check, as CheckActive can only switch it off and an earlier case
        // may have done so already.
        model->active = true;
        model->CheckActive();
        EXPECT_EQ(model->active, c.active);
        model->CheckActive();
    }
    model->active = false;
    model->startTime = now - 10;
    model->endTime = now + 10;
    model->CheckActive();
    EXPECT_FALSE(model->active) << "the check never starts an event";
}

TEST_F(CompetitionModel, TheSectionOfAnotherEventChangesNothingAndACollectedZeroKeepsTheApproval) {
    const auto model = Running(15);
    const auto own = model->GetLeaderboardUserData(me);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->points, 15);
    struct Step {
        const char* section;
        bool collected;
        bool approved;
    };
    // The steps build on each other and their order matters. The third sets both flags; the fourth
    // takes back the collected one, and the approval is still there only because the third step
    // set it.
    const Step steps[] = {
        {R"({"eid": "other", "competition_collected": 1})", false, false},
        {R"({"eid": "e1"})", false, false},
        {R"({"eid": "e1", "competition_collected": 1})", true, true},
        {R"({"eid": "e1", "competition_collected": 0})", false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.section);
        model->UpdateDataFromProfile(engine::JSONNode::Parse(s.section));
        EXPECT_EQ(model->isCompetitionRewardCollected, s.collected);
        EXPECT_EQ(model->isCompetitionRewardCollectedAndApproved, s.approved);
    }
    // The item count is now 20, but the own entry keeps its 15 points until a section with the
    // matching eid arrives.
    ProfileManager::AddItem(CompetitionData::POSTMAN_POINT, 5);
    model->UpdateDataFromProfile(engine::JSONNode::Parse(R"({"eid": "other"})"));
    EXPECT_EQ(own->points, 15);
    model->UpdateDataFromProfile(engine::JSONNode::Parse(R"({"eid": "e1"})"));
    EXPECT_EQ(own->points, 20);
}

TEST_F(CompetitionModel, TheRefreshWaitsOneAndAHalfSecondsAndALaterAnswerIsMergedStill) {
    const auto model = Running(12);
    server.ClearRequests();
    server.SetAnswer("Competitionevents/get", R"({"status": true, "group": {"members": {"late": 40}}})");
    // The held answer keeps the request outstanding until Release, so the callback's wait and the
    // answer's arrival can be told apart.
    server.Script("Competitionevents/get", {.hold = true});
    int called = 0;
    model->PreloadLeaderboardData([&called] { ++called; });
    EXPECT_TRUE(model->m_IsLeaderboardDataUpdating);
    // Adding 100 instead of 1 would give away a second callback that was run after all: the count
    // must end at exactly 1.
    model->PreloadLeaderboardData([&called] { called += 100; });
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Competitionevents/get", 1, 0); }));
    const auto sent = server.RequestsTo("Competitionevents/get");
    ASSERT_EQ(sent.size(), 1u) << "a second refresh while one is outstanding sends nothing";
    EXPECT_EQ(sent[0].Param("event"), "archi");
    EXPECT_EQ(sent[0].Param("zone"), std::to_string(TimezoneConfig::ZoneOrZero()));
    // Another answer moves the server clock ten minutes on meanwhile: the
    // wait counts the frames' time, not that clock.
    const double clockBefore = TimeManager::currentTime();
    // start_ms is in milliseconds, so the 600 seconds are added before multiplying by 1000. The
    // check after the answer allows ten seconds less than the full jump.
    server.SetAnswer("Test/clock", R"({"status": true, "start_ms": )" +
                                       std::to_string(static_cast<long long>((clockBefore + 600) * 1000)) + "}");
    bool clockAnswered = false;
    WWWRequestManager::Singleton().CreateRequestAPI(
        WWWRequestManager::URL_FOR_API, [&clockAnswered](const engine::JSONNode&) { clockAnswered = true; }, {},
        {"uid", me, "url_path", "Test/clock"});
    ASSERT_TRUE(StepUntilDelivered([&] { return clockAnswered; }));
    ASSERT_GT(TimeManager::currentTime(), clockBefore + 590);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(model->m_IsLeaderboardDataUpdating);
    harness->StepSeconds(1.0);
    EXPECT_EQ(called, 0);
    harness->StepSeconds(0.6);
    EXPECT_EQ(called, 1) << "the callback runs once 1.5 s have gone by";
    // The callback does not mean that the data has come. The request is still open, the flag stays
    // set and "late" is not on the board until the answer is released and merged.
    EXPECT_TRUE(model->m_IsLeaderboardDataUpdating);
    EXPECT_EQ(model->GetLeaderboardUserData("late"), nullptr);
    server.Release("Competitionevents/get");
    ASSERT_TRUE(StepUntilDelivered([&] { return !model->m_IsLeaderboardDataUpdating; }));
    EXPECT_NE(model->GetLeaderboardUserData("late"), nullptr);
    // endTime was set to now + 3600, so this compares the update time with the moment the test
    // began, with one second to spare.
    EXPECT_GE(static_cast<double>(model->leaderboardUpdateTime), model->endTime - 3600 - 1);
    EXPECT_EQ(called, 1);
}

struct RefreshCase {
    const char* name;
    testserver::Behaviour behaviour;
    double waitSeconds;
};

class CompetitionRefreshEnd : public CompetitionModel {
protected:
    void Check(const RefreshCase& c);
};

TEST_F(CompetitionRefreshEnd, ARefusedRefreshEndsSoTheNextOneRuns) { Check({"refused", {.refused = true}, 0}); }

TEST_F(CompetitionRefreshEnd, ALostRefreshEndsSoTheNextOneRuns) {
    // The request layer's own wait (30 s of frames) would end the held
    // request first, with its error and re-synchronisation: a request that
    // layer never ends is what the model's own bound is for.
    const float layerWait = WWWRequestManager::responseMaxWaitTime;
    // This is a static shared by all requests, so it is put back below. A failed ASSERT in Check
    // returns to the caller, so the old value is restored then too.
    WWWRequestManager::responseMaxWaitTime = 600.f;
    Check({"never answered", {.hold = true}, CompetitionData::LEADERBOARD_REQUEST_TIMEOUT_SECONDS + 1});
    WWWRequestManager::responseMaxWaitTime = layerWait;
}

// Runs one refresh that fails in the given way and then a second one, which can start only if the
// first has cleared m_IsLeaderboardDataUpdating. A flag left set would block every later refresh
// of that model.
void CompetitionRefreshEnd::Check(const RefreshCase& c) {
    {
        SCOPED_TRACE(c.name);
        server.ClearScripts();
        server.ClearRequests();
        server.Script("Competitionevents/get", c.behaviour);
        const auto model = Running(12);
        bool called = false;
        model->PreloadLeaderboardData([&called] { called = true; });
        // A refused request ends by itself. A held one has to reach the server first, and then the
        // frames are stepped one second past the model's own limit.
        if (c.waitSeconds > 0) {
            ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Competitionevents/get", 1, 0); }))
                << server.RequestsTo("Competitionevents/get").size() << " sent, updating "
                << model->m_IsLeaderboardDataUpdating;
            harness->StepSeconds(c.waitSeconds);
        }
        ASSERT_TRUE(StepUntilDelivered([&] { return !model->m_IsLeaderboardDataUpdating; }));
        harness->Step(2);
        // The callback runs even though the refresh failed, so whoever waits for it can go on. The
        // board stays uninitialised, as nothing was merged.
        EXPECT_TRUE(called);
        EXPECT_FALSE(model->isLeaderboardInited);
        // The script goes first, so that the second request gets an ordinary answer, and the
        // request still held is then let go.
        server.ClearScripts();
        if (c.behaviour.hold) {
            server.Release("Competitionevents/get");
        }
        model->PreloadLeaderboardData(nullptr);
        EXPECT_TRUE(model->m_IsLeaderboardDataUpdating) << "the next refresh starts";
        ASSERT_TRUE(StepUntilDelivered([&] { return !model->m_IsLeaderboardDataUpdating; }));
    }
}

TEST_F(CompetitionModel, NoRefreshBelowTheFirstMilestone) {
    // One point short of the first milestone's 10. Neither the request nor the callback happens,
    // and the two seconds stepped go past the 1.5 after which a callback would have run.
    const auto model = Running(9);
    server.ClearRequests();
    bool called = false;
    model->PreloadLeaderboardData([&called] { called = true; });
    EXPECT_FALSE(model->m_IsLeaderboardDataUpdating);
    harness->StepSeconds(2.0);
    EXPECT_FALSE(called);
    EXPECT_TRUE(server.RequestsTo("Competitionevents/get").empty());
}

TEST_F(CompetitionModel, ThePlaceReachesTheFirstBandThatHoldsIt) {
    const auto model = Running(12);
    struct Case {
        int place;
        int coins;  // 0: the fail window
    };
    // Places 4 and 10 lie in the last band, which has no prizes, and place 11 lies in no band.
    // Both give null, so a caller cannot tell them apart.
    const Case cases[] = {{1, 500}, {2, 100}, {3, 100}, {4, 0}, {10, 0}, {11, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const auto band = model->ReachedBand(c.place);
        if (c.coins == 0) {
            EXPECT_EQ(band, nullptr);
        } else {
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(band->rewardList.at(0).amount(), c.coins);
        }
    }
}

TEST_F(CompetitionModel, APlayerWhoTookNoPartGoesStraightToTheFailWindow) {
    CompetitionEventFinishUIBehaviour* finish = CompetitionEventFinishUIBehaviour::Current();
    ASSERT_NE(finish, nullptr);
    server.SetAnswer("Competitionevents/competition_reward", R"({"status": true})");
    // Five points are below the first milestone and the contest ended ten seconds ago, so no
    // results are prepared and isCompleteWindowNeedCheck stays false. The end action, passed last,
    // runs once when the fail window is closed.
    const auto model = Running(5, -10);
    int closed = 0;
    model->PrepareCompleteWindow(CompetitionData::WindowConfig(engine::JSONNode::Parse("{}")),
                                 CompetitionData::WindowConfig(engine::JSONNode::Parse(R"({"title_locale": "x"})")),
                                 [] { FAIL() << "no results view without a part taken"; }, {}, [&closed] { ++closed; });
    EXPECT_FALSE(model->isCompleteWindowNeedCheck);
    EXPECT_TRUE(model->isCompleteWindowAddToShowQueue);
    EXPECT_TRUE(model->windowFailConfig.isInited);
    ASSERT_TRUE(model->windowFailConfig.callback);
    BaseUIBehaviour* window = UIManager::Singleton()->competitionEventFinishUI.Get();
    ASSERT_TRUE(StepUntil([window] { return window->isActive(); })) << "the fail window is asked for";
    finish->CloseButtonClick();
    EXPECT_EQ(closed, 1);
}

// A farm without the finish window: the results cannot show, and the
// competition's end still runs (its character leaves).
TEST_F(CompetitionModel, WithoutAFinishWindowTheEndActionRunsStill) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    const engine::Ref<BaseUIBehaviour> kept = ui->competitionEventFinishUI;
    // Taken away for the one call only and put back before the checks, so that a failing check
    // cannot leave the UI manager without its window. No frame is stepped in between: the end
    // action has to run within the call itself.
    ui->competitionEventFinishUI = {};
    const auto model = Running(5, -10);
    int closed = 0;
    model->PrepareCompleteWindow(CompetitionData::WindowConfig(engine::JSONNode::Parse("{}")),
                                 CompetitionData::WindowConfig(engine::JSONNode::Parse(R"({"title_locale": "x"})")),
                                 {}, {}, [&closed] { ++closed; });
    ui->competitionEventFinishUI = kept;
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(model->isCompleteWindowAddToShowQueue);
}

TEST_F(CompetitionModel, TheResultsWaitForTheLeaderboardAndGiveWayToASeasonTutorial) {
    struct Case {
        const char* name;
        bool seasonTutorial;
        bool shown;
    };
    const Case cases[] = {{"a quiet farm", false, true}, {"a season start tutorial", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearScripts();
        server.Script("Competitionevents/get", {.hold = true});
        const auto model = Running(12, -10);
        ASSERT_TRUE(model->IsNeedShowResults());
        int shown = 0;
        model->PrepareCompleteWindow({}, {}, [&shown] { ++shown; }, {}, nullptr);
        EXPECT_TRUE(model->isCompleteWindowNeedCheck);
        EXPECT_TRUE(model->m_IsLeaderboardDataUpdating) << "the results ask for the final leaderboard";
        EXPECT_TRUE(model->GetLeaderboardUserData(me)->isFirstMilestoneCollected);
        // A second call while the first is still waiting is ignored. Had its callback been taken,
        // the count would show it by 100.
        model->PrepareCompleteWindow({}, {}, [&shown] { shown += 100; }, {}, nullptr);
        // Two seconds are more than the refresh's 1.5, so its callback's wait is over. The results
        // wait for the request itself to end.
        harness->StepSeconds(2.0);
        EXPECT_EQ(shown, 0) << "the routine waits while the leaderboard request is outstanding";
        // Set while the routine is still held up by the request, so it is seen once the answer is
        // in. The results are then dropped, not put off: the check ends and nothing was shown.
        SeasonEventManager::isStartTutorial = c.seasonTutorial;
        server.Release("Competitionevents/get");
        ASSERT_TRUE(StepUntilDelivered([&] { return !model->isCompleteWindowNeedCheck; }))
            << "the farm waits for " << FarmPopUpReadiness::FirstQuietFarmReason().value_or("nothing");
        EXPECT_EQ(shown, c.shown ? 1 : 0);
        SeasonEventManager::isStartTutorial = false;
    }
}

TEST_F(CompetitionModel, TheResultsWaitForATutorialHeldAtItsGateAndThenRunning) {
    const auto model = Running(12, -10);
    // The lock has to be raised before the tutorial is made, or the tutorial would start at once
    // and the wait at the gate would go untested.
    TutorialManager::PauseHold gateShut = TutorialManager::RaisePauseLock();
    testsupport::StubTutorial tutorial;
    ASSERT_FALSE(tutorial.running()) << "the pause lock holds the gate";
    int shown = 0;
    model->PrepareCompleteWindow({}, {}, [&shown] { ++shown; }, {}, nullptr);
    // The leaderboard is let through first, so that the tutorial is the only thing left to wait
    // for.
    ASSERT_TRUE(StepUntilDelivered([&] { return !model->m_IsLeaderboardDataUpdating; }));
    harness->Step(10);
    EXPECT_EQ(shown, 0) << "waits for the held tutorial";
    EXPECT_EQ(FarmPopUpReadiness::FirstQuietFarmReason().value_or(""), std::string_view("tutorial"));
    gateShut.reset();
    ASSERT_TRUE(StepUntil([&tutorial] { return tutorial.running(); }));
    harness->Step(10);
    EXPECT_EQ(shown, 0) << "and for it running";
    tutorial.End();
    ASSERT_TRUE(StepUntil([&] { return !model->isCompleteWindowNeedCheck; }))
        << "the farm waits for " << FarmPopUpReadiness::FirstQuietFarmReason().value_or("nothing");
    EXPECT_EQ(shown, 1);
}

TEST_F(CompetitionModel, TheClaimGoesOutOnceAsReceivedAndItsAnswerApprovesIt) {
    server.SetAnswer("Competitionevents/competition_reward", R"({"status": true})");
    const auto model = Running(12, -10);
    // Collected and shown are set at once, before any answer, which keeps the claim from going out
    // twice. The approval comes only with the server's answer.
    model->SetCompleteCompetition();
    EXPECT_TRUE(model->isCompetitionRewardCollected);
    EXPECT_TRUE(model->isCompetitionRewardShown);
    ASSERT_TRUE(StepUntilDelivered([&] { return model->isCompetitionRewardCollectedAndApproved; }));
    const auto sent = server.RequestsTo("Competitionevents/competition_reward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("eid"), "e1");
    EXPECT_EQ(sent[0].Param("event"), "archi");
    model->PrepareCompleteWindow({}, {}, [] { FAIL() << "a claimed competition shows no results again"; }, {}, nullptr);
    EXPECT_FALSE(model->isCompleteWindowNeedCheck);
}

}  // namespace
