// The co-op event pier on the farm the client opens against the stand-in:
// it stands with its schooner, shows the event's state, reloads the event
// once at its start and once at its end, hides it after the reward period,
// polls the daily tasks and the world leaderboard within their bounds, and
// answers a tap on one of its three paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/RisingTexts.h"
#include "tests/support/StandInClient.h"

namespace {

using Event = CoopEventBehaviour;
using coop_event_test::Phase;

// An event reply without "conf": the model stays as it is, so a test's own
// record is what the pier goes on reading.
constexpr const char* kReplyWithoutConf = R"({"status":true})";

class CoopEventPier : public testsupport::OpenFarmFixture {
protected:
    CoopEventPier() : OpenFarmFixture("coop-event-pier") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        coop_test::Join(7);
        pier = Event::Pier();
        ASSERT_NE(pier, nullptr);
        ASSERT_TRUE(Quiet());
    }

    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; });
    }
    std::size_t Sent(const char* route) const { return server.RequestsTo(route).size(); }

    // The record of `phase`, loaded before its moments so the pier's
    // per-frame work has them still to come.
    std::shared_ptr<Event::Data> Record(Phase phase) {
        auto record = coop_event_test::Event(phase);
        Event::getDataTime = TimeManager::currentTime() - 1;
        Event::ResetMapObjectState();
        return record;
    }

    // Seconds pass frame by frame, so the per-frame work sees each of them;
    // each frame waits for the answers out, as the stand-in answers in wall
    // time, which a loaded machine stretches past the frames' clock.
    void Pass(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / harness->frameSeconds() - 1e-9));
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(testsupport::StandInClient::AwaitTransfers());
            harness->Step();
        }
    }

    void Tap() {
        BaseMapObjectBehaviour* base = pier->baseMapObjectBehaviour.Get();
        ASSERT_NE(base, nullptr);
        auto* area = base->gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
        ASSERT_NE(area, nullptr);
        MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &area->gameObject());
    }

    // The event window is up and done opening.
    static bool WindowAtRest() {
        const CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
        return testsupport::AtRest(window != nullptr ? window->baseUI.Get() : nullptr);
    }

    void CloseWindow() {
        BaseUIBehaviour* base = CoopEventUIBehaviour::Current()->baseUI.Get();
        base->Hide();
        ASSERT_TRUE(StepUntil([base] { return !base->isActive(); }, 600));
    }

    Event* pier = nullptr;
};

TEST_F(CoopEventPier, ItStandsOnTheShoreWithItsSchoonerInTheDefaultSkin) {
    EXPECT_EQ(MapObjectsManager::GetMapObject<CoopEventBehaviour>(MapObjectsManager::MAP_ID_COOP_EVENT), pier);
    ASSERT_NE(pier->pierObject.Get(), nullptr);
    const engine::SkeletonAnimation* schooner = pier->pierSpineAnimation.Get();
    ASSERT_NE(schooner, nullptr);
    EXPECT_TRUE(schooner->skeletonDataAsset() != nullptr);
    Record(Phase::Active);
    EXPECT_EQ(schooner->skinName(), "default");
    const auto* picture = pier->pierObject->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->sprite());
}

struct LookCase {
    const char* name;
    Phase phase;
    bool cup;
};

class CoopEventPierLooks : public CoopEventPier, public ::testing::WithParamInterface<LookCase> {};

// Without a reward waiting: the bare schooner but while the race runs.
TEST_P(CoopEventPierLooks, TheCupShowsWhileTheRaceRuns) {
    Record(GetParam().phase);
    EXPECT_EQ(pier->cupObject.Get() != nullptr, GetParam().cup);
    EXPECT_EQ(pier->rewardShield.Get(), nullptr);
    EXPECT_EQ(Event::rewardState(), Event::RewardState::None);
    if (GetParam().cup) {
        ASSERT_NE(pier->cupSpriteRenderer.Get(), nullptr);
        EXPECT_TRUE(pier->cupSpriteRenderer->sprite());
    }
}

INSTANTIATE_TEST_SUITE_P(States, CoopEventPierLooks,
                         ::testing::Values(LookCase{"announcing", Phase::Announcing, false},
                                           LookCase{"active", Phase::Active, true},
                                           LookCase{"rewarding_without_reward", Phase::Rewarding, false},
                                           LookCase{"over", Phase::Over, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// About two seconds after its start the event is asked for once; a reply
// that leaves the same event on display does not ask again.
TEST_F(CoopEventPier, TheStartReloadRunsOnceForTheEvent) {
    server.SetAnswer("Regatta/get", kReplyWithoutConf);
    auto record = Record(Phase::Announcing);
    record->startTime = TimeManager::currentTime() + 1;
    const std::size_t before = Sent("Regatta/get");
    Pass(2.5);
    EXPECT_EQ(Sent("Regatta/get"), before) << "not before two seconds past the start";
    Pass(1.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
    EXPECT_TRUE(pier->m_WasActiveRaised);
    EXPECT_NE(pier->cupObject.Get(), nullptr) << "the race runs";
    Pass(5.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
}

TEST_F(CoopEventPier, TheEndReloadRunsOnceForTheEventEvenWhenItsRecordIsRenewed) {
    server.SetAnswer("Regatta/get", kReplyWithoutConf);
    auto record = Record(Phase::Active);
    record->endTime = TimeManager::currentTime() + 1;
    const std::size_t before = Sent("Regatta/get");
    Pass(3.5);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
    EXPECT_TRUE(pier->m_WasEndRaised);
    // The same event as a new record, as a reload brings it.
    auto renewed = std::make_shared<Event::Data>(*record);
    Event::data = renewed;
    Pass(5.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
}

TEST_F(CoopEventPier, AtTheHideTimeTheEventLeavesThePier) {
    server.SetAnswer("Regatta/get", kReplyWithoutConf);
    auto record = Record(Phase::Rewarding);
    record->hideEventTime = TimeManager::currentTime() + 2;
    Pass(1.0);
    EXPECT_GT(pier->hideTimeLeft, 0.0);
    EXPECT_FALSE(pier->m_WasHideRaised);
    Pass(1.5);
    EXPECT_EQ(pier->hideTimeLeft, 0.0);
    EXPECT_TRUE(pier->m_WasHideRaised);
    EXPECT_EQ(record->state(), Event::EventState::None);
    EXPECT_EQ(pier->cupObject.Get(), nullptr);
}

struct WaitCase {
    double min, max;
    double low, high;
};

TEST(CoopEventDailyPollWait, TheWaitKeepsItsBounds) {
    engine::Random::InitState(7);
    const WaitCase cases[] = {
        {8, 12, 8, 12}, {0, 12, 10, 10}, {8, 0, 10, 10}, {15, 12, 15, 15}, {12, 12, 12, 12}, {0.001, 5, 10, 10},
    };
    for (const WaitCase& c : cases) {
        for (int i = 0; i < 20; ++i) {
            const double wait = Event::DailyTaskResetWait(c.min, c.max);
            EXPECT_GE(wait, c.low) << c.min << ".." << c.max;
            EXPECT_LE(wait, c.high) << c.min << ".." << c.max;
        }
    }
}

// After a daily period the client asks for the reset, then waits between
// asks (seeded: the same wait every run) until the server reports it.
TEST_F(CoopEventPier, TheDailyPollAsksAgainAfterItsWaitUntilTheReset) {
    server.SetAnswer("Regatta/get", kReplyWithoutConf);
    Event::m_Info->isDailyTasks = true;
    Event::m_Info->dailyTaskPeriod = 100;
    auto record = Record(Phase::Active);
    const double now = TimeManager::currentTime();
    record->startTime = now - 300;
    auto user = std::make_shared<Event::CurrentUserEventData>(0);
    user->participateEventId = "1";
    // The device's own clock counts too (tests run it apart from the server's).
    user->resetDailyTasksLastTime = std::min(now, engine::Clock::UnixNow()) - 150;
    record->currentUserEventData = user;
    engine::Random::InitState(11);
    const std::size_t before = Sent("Regatta/get");
    harness->Step(2);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1)
        << "state " << static_cast<int>(record->state()) << " updating "
        << WWWManager::Singleton().IsCoopEventDataUpdating() << " device " << engine::Clock::UnixNow() << " server "
        << TimeManager::currentTime() << " data " << (Event::data == record);
    const double wait = user->resetDailyTasksWaitTime;
    EXPECT_GE(wait, 8.0);
    EXPECT_LE(wait, 12.0);
    Pass(wait - 1.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1) << "within the wait";
    Pass(2.5);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 2);
    // The server reports the reset: this period is done.
    user->resetDailyTasksLastTime = std::max(TimeManager::currentTime(), engine::Clock::UnixNow());
    Pass(15.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 2);
}

// In an event's first seconds a top-league co-op's player asks for the
// world leaderboard every interval until it is the finished event's.
TEST_F(CoopEventPier, TheLeaderboardPollKeepsItsInterval) {
    server.SetAnswer("Regatta/get", kReplyWithoutConf);
    Record(Phase::Active);
    CoopHouseBehaviour::data->CurrentCoop()->league = CoopHouseBehaviour::CoopLeague::GetByIndex(1);
    ASSERT_NE(CoopHouseBehaviour::data->CurrentCoop()->league, nullptr);
    Event::leaderboard = std::make_shared<Event::CoopLeaderboard>(engine::JSONNode());
    ASSERT_FALSE(Event::leaderboard->IsActual());
    const std::size_t before = Sent("Regatta/get");
    pier->lastSendRequestEventData = 0;
    harness->Step(2);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
    Pass(Event::m_Info->leaderboardFirstSecondInterval - 1.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
}

// The tap's three paths: an unconfirmed task step refreshes the task list
// (a second tap within the wait does nothing), a loaded event refreshes
// through the request facade, an event never loaded is loaded whole.
TEST_F(CoopEventPier, ATapTakesOneOfItsThreePaths) {
    Record(Phase::Active);
    ASSERT_TRUE(CoopHouseBehaviour::m_IsUnlocked());
    server.SetAnswer("Regatta/get", kReplyWithoutConf);
    server.SetAnswer("Regatta/get_tasks_only", kReplyWithoutConf);
    const std::size_t tasksBefore = Sent("Regatta/get_tasks_only");
    const std::size_t eventBefore = Sent("Regatta/get");

    Event::waitTaskDataRequestCount = 1;
    Event::waitTaskId = "task7";
    Tap();
    Tap();
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get_tasks_only"), tasksBefore + 1) << "the task list, once";
    const auto asked = server.RequestsTo("Regatta/get_tasks_only").back();
    EXPECT_EQ(asked.Param("group").value_or(""), "1") << "with the group";
    Pass(4.0);
    Event::waitTaskDataRequestCount = 0;

    if (WindowAtRest()) {
        CloseWindow();
    }
    Event::m_IsDataInited = true;
    pier->dataInitedForCoopId = 7;
    Tap();
    ASSERT_TRUE(StepUntil(WindowAtRest, 600)) << "the facade's refresh opens the window";
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), eventBefore);
    ASSERT_EQ(Sent("Regatta/get_tasks_only"), tasksBefore + 2) << "the facade's refresh";
    EXPECT_EQ(server.RequestsTo("Regatta/get_tasks_only").back().Param("group").value_or(""), "1")
        << "with the group";
    CloseWindow();
    Pass(2.0);

    pier->dataInitedForCoopId = 0;
    const std::size_t eventNow = Sent("Regatta/get");
    Tap();
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), eventNow + 1) << "the whole event";
}

// A tap on the pier loads the stand-in's running event and opens the event
// window on the panel its state gives; a tap while the window is up does not
// queue it again.
TEST_F(CoopEventPier, ATapOpensTheEventWindow) {
    ASSERT_FALSE(WindowAtRest());
    pier->dataInitedForCoopId = 0;
    Tap();
    ASSERT_TRUE(StepUntil(WindowAtRest, 600));
    ASSERT_TRUE(Event::data);
    EXPECT_EQ(Event::data->id, "42");
    EXPECT_EQ(CoopEventUIBehaviour::Current()->selectedTab(), CoopEventUIBehaviour::SelectedTab::TasksList)
        << "the running event the player sails in shows its board";

    Tap();
    ASSERT_TRUE(Quiet());
    BaseUIBehaviour* base = CoopEventUIBehaviour::Current()->baseUI.Get();
    base->Hide();
    ASSERT_TRUE(StepUntil([base] { return !base->isActive(); }, 600));
    harness->Step(30);
    EXPECT_FALSE(base->isActive()) << "closed, it stays closed";
}

// A player taps the pier where it is drawn, the middle of the pier's own
// picture and of the schooner's: the farm's hit test finds the pier and
// its tap opens the event window.
TEST_F(CoopEventPier, ThePierTakesATapWhereItIsDrawn) {
    BaseMapObjectBehaviour* base = pier->baseMapObjectBehaviour.Get();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->spriteRenderer.Get(), nullptr);
    ASSERT_NE(pier->pierObject.Get(), nullptr);
    const auto* schooner = pier->pierObject->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(schooner, nullptr);
    CameraManager& camera = *CameraManager::Singleton();
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    const auto ownedByPier = [&base](const engine::GameObject* hit) {
        for (; hit != nullptr; hit = hit->parent()) {
            if (hit == &base->gameObject()) {
                return true;
            }
        }
        return false;
    };
    const struct {
        const char* name;
        const engine::SpriteRenderer* picture;
    } pictures[] = {{"the pier", base->spriteRenderer.Get()}, {"the schooner", schooner}};
    for (const auto& drawn : pictures) {
        camera.StopMove();
        camera.ResetVelocity();
        const engine::Vector3 middle = drawn.picture->bounds().center;
        camera.position({middle.x, middle.y, camera.position().z});
        harness->Step();
        const engine::Vector3 screen = camera.camera()->WorldToScreenPoint(middle);
        const engine::Vector2 at{screen.x, screen.y};
        const int taps = hud->routedTapCount;
        engine::Input::FeedTouchDown(7, at);
        harness->Step();
        engine::Input::FeedTouchUp(7, at);
        harness->Step(3);
        ASSERT_EQ(hud->routedTapCount, taps + 1) << drawn.name;
        EXPECT_TRUE(ownedByPier(hud->lastRoutedTap.Get())) << drawn.name;
        ASSERT_TRUE(StepUntil(WindowAtRest, 600)) << drawn.name;
        ASSERT_TRUE(Quiet());
        CloseWindow();
        Pass(4.0);
    }
}

// The world leaderboard's stats follow the event on display: the one
// before a running or announced event, the shown one in its reward phase,
// else the previous event once it ended; none outside the top league.
TEST_F(CoopEventPier, TheLeaderboardStatsFollowTheEventOnDisplay) {
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    struct Case {
        const char* name;
        Phase phase;
        const char* id;
        const char* previousId;
        int league;
        int stats;  // the stats' event, -1 for none
    };
    const Case cases[] = {
        {"running 7 reads 6", Phase::Active, "7", nullptr, 1, 6},
        {"announced 7 reads 6", Phase::Announcing, "7", nullptr, 1, 6},
        {"rewarding 7 reads 7", Phase::Rewarding, "7", nullptr, 1, 7},
        {"over falls back to the previous", Phase::Over, "7", "5", 1, 5},
        {"over without a previous", Phase::Over, "7", nullptr, 1, -1},
        {"the first has none before it", Phase::Active, "1", nullptr, 1, -1},
        {"the second league has none", Phase::Active, "7", nullptr, 2, -1},
    };
    for (const Case& c : cases) {
        coop->league = std::make_shared<CoopHouseBehaviour::CoopLeague>();
        coop->league->index = c.league;
        Record(c.phase)->id = c.id;
        Event::prevData = nullptr;
        if (c.previousId != nullptr) {
            Event::prevData = std::make_shared<Event::Data>();
            Event::prevData->id = c.previousId;
            Event::prevData->endTime = TimeManager::currentTime() - 60;
        }
        Event::leaderBoardStats = nullptr;
        Event::InitLeaderboardStats();
        const auto& stats = Event::leaderBoardStats;
        EXPECT_EQ(stats ? stats->eventId : -1, c.stats) << c.name;
        if (stats) {
            EXPECT_EQ(stats->coopId, coop->coopId) << c.name;
        }
    }
    Event::prevData = nullptr;
}

// A reply whose "previous_event" is false holds the current event alone:
// the previous and next records of an earlier reply go.
TEST_F(CoopEventPier, AReplyWithoutAPreviousEventDropsThePreviousAndNextRecords) {
    engine::JSONNode reply;
    bool loaded = false;
    pier->LoadEventDataWithCallback([&](const engine::JSONNode& answer) {
        reply = answer;
        loaded = true;
    });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    ASSERT_TRUE(reply["conf"].Exists());
    reply.Add("previous_event", false);
    Event::prevData = std::make_shared<Event::Data>();
    Event::prevData->id = "41";
    Event::nextData = std::make_shared<Event::Data>();
    Event::nextData->id = "43";
    pier->OnLoadData(reply);
    EXPECT_EQ(Event::prevData, nullptr);
    EXPECT_EQ(Event::nextData, nullptr);
    ASSERT_TRUE(Event::data);
    EXPECT_EQ(Event::data->id, "42");
    EXPECT_TRUE(Event::data->isInited);
}

// Without a co-op the pier's tap tells the player what the regatta asks.
TEST_F(CoopEventPier, WithoutACoopTheTapTellsThePlayerToJoinOne) {
    coop_test::Leave();
    const std::size_t asked = Sent("Regatta/get") + Sent("Regatta/get_tasks_only");
    Tap();
    harness->Step(3);
    ASSERT_TRUE(Quiet());
    // It flies up from the pier, or stands in the pier's info window.
    std::vector<std::string> told;
    for (const FlyingTextBehaviour* flying : testsupport::RisingTexts()) {
        told.push_back(testsupport::TextOf(*flying));
    }
    const UnlockInfoUIBehaviour* window = UIManager::Singleton()->unlockInfoUI.Get();
    if (window != nullptr && window->gameObject().activeSelf() && window->levelText.Get() != nullptr) {
        told.push_back(window->levelText->text());
    }
    EXPECT_NE(std::find(told.begin(), told.end(), "Join a co-op to sail in the regatta"), told.end())
        << ::testing::PrintToString(told);
    EXPECT_EQ(Sent("Regatta/get") + Sent("Regatta/get_tasks_only"), asked) << "no event is asked for";
}

// Back from the background, what changed on the server meanwhile is
// unknown: the next refresh asks for the whole event, once.
TEST_F(CoopEventPier, AfterAPauseTheNextRefreshAsksForTheWholeEvent) {
    Record(Phase::Active);
    server.SetAnswer("Regatta/get", kReplyWithoutConf);
    server.SetAnswer("Regatta/get_tasks_only", kReplyWithoutConf);
    Event::m_IsDataInited = true;
    pier->dataInitedForCoopId = 7;
    harness->Pause();
    harness->AdvanceRealtime(5);
    harness->Resume();
    ASSERT_TRUE(Quiet());
    Pass(2.0);
    ASSERT_TRUE(Quiet());
    for (const char* route : {"Regatta/get", "Regatta/get_tasks_only"}) {
        const std::size_t event = Sent("Regatta/get");
        const std::size_t tasks = Sent("Regatta/get_tasks_only");
        Tap();
        ASSERT_TRUE(StepUntil(WindowAtRest, 600)) << route;
        ASSERT_TRUE(Quiet());
        EXPECT_EQ(Sent("Regatta/get") - event, std::string(route) == "Regatta/get" ? 1u : 0u) << route;
        EXPECT_EQ(Sent("Regatta/get_tasks_only") - tasks, std::string(route) == "Regatta/get" ? 0u : 1u) << route;
        CloseWindow();
        Pass(2.0);
    }
}

// The balloon seller's icon of the HUD's bottom-left row shows as soon as
// the pier lets the row show, on each of its three ways: an event already
// loaded, a reply of the stand-in and the return to a rebuilt farm.
TEST_F(CoopEventPier, TheBottomLeftIconsShowAtOnceWhenThePierLetsThem) {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    MapObjectsManager* map = MapObjectsManager::Singleton();
    ASSERT_NE(map, nullptr);
    engine::GameObject* characters = engine::GameObject::Create("Characters");
    map->balloonSeller = characters->AddComponent<BalloonSellerBehaviour>();
    auto running = std::make_shared<BalloonSellerBehaviour::BalloonSellerCompetitionData>();
    running->active = true;
    running->endTime = static_cast<std::int64_t>(TimeManager::currentTime()) + 3600;
    BalloonSellerBehaviour::m_CompetitionData = running;
    const struct {
        const char* way;
        void (*let)(Event*);
    } cases[] = {
        {"the event already loaded", [](Event* p) { p->LoadEventData(false); }},
        {"a reply of the stand-in", [](Event* p) { p->LoadEventData(true); }},
        {"back on a rebuilt farm", [](Event*) { Event::InitByStaticParams(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        Event::m_IsDataInited = true;
        pier->dataInitedForCoopId = 7;
        hud->isShowBottomIcons = false;
        hud->UpdateBottomSideLeftCornerIconsPositions();
        ASSERT_FALSE(hud->balloonSellerEventButton->gameObject().activeSelf());
        c.let(pier);
        ASSERT_TRUE(Quiet());
        EXPECT_TRUE(hud->isShowBottomIcons);
        EXPECT_TRUE(hud->balloonSellerEventButton->gameObject().activeSelf());
    }
    map->balloonSeller = nullptr;
    BalloonSellerBehaviour::m_CompetitionData = nullptr;
    engine::Object::Destroy(characters);
}

// --- on the stand-in's clock ---------------------------------------------------------------
// The world's running event "42" began six hours before the server first
// needed it and ends six days and eighteen hours after.
using coop_event_test::kDay;
using coop_event_test::kHour;

class CoopEventPierOnTheClock : public CoopEventPier {
protected:
    // Moves the co-op's calendar, counted from now, and loads the event as
    // the client would. The clocks stand while the answer comes: the
    // moments the tests place seconds ahead must still be ahead however
    // many frames a loaded machine took to open the farm or waits for it.
    void LoadShifted(long long seconds) {
        server.ShiftCoopEventClockFromNow(7, seconds);
        const double frame = harness->frameSeconds();
        harness->SetFrameSeconds(0);
        pier->LoadEventData(true);
        const bool quiet = Quiet();
        harness->SetFrameSeconds(frame);
        ASSERT_TRUE(quiet);
        ASSERT_TRUE(Event::data);
    }
};

// The event before, its reward still waiting, holds the pier until its hide
// time, which is the next event's start; there the next event takes the
// stage with one reload, sails with the cup and is not reloaded again.
TEST_F(CoopEventPierOnTheClock, TheEventStartsWithOneReloadAndTheCup) {
    LoadShifted(6 * kHour + 3);
    EXPECT_EQ(Event::data->id, "41");
    EXPECT_EQ(Event::data->state(), Event::EventState::Rewarding);
    ASSERT_TRUE(Event::nextData);
    EXPECT_EQ(Event::nextData->id, "42");
    EXPECT_EQ(Event::nextData->state(), Event::EventState::Announcing);
    EXPECT_EQ(Event::data->hideEventTime, Event::nextData->startTime);
    const std::size_t before = Sent("Regatta/get");
    for (int i = 0; i < 20 && Event::data->id != "42"; ++i) {
        Pass(0.5);
    }
    ASSERT_EQ(Event::data->id, "42");
    ASSERT_TRUE(Quiet());
    Pass(3.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
    EXPECT_EQ(Event::data->id, "42");
    EXPECT_EQ(Event::data->state(), Event::EventState::Active);
    EXPECT_NE(pier->cupObject.Get(), nullptr);
    Pass(5.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
}

// At the end the reload brings the next event and the previous one, and
// asks for nothing more.
TEST_F(CoopEventPierOnTheClock, TheEndReloadRunsOnceAndBringsTheNextAndThePreviousEvent) {
    LoadShifted(-(6 * kDay + 18 * kHour) + 3);
    EXPECT_EQ(Event::data->state(), Event::EventState::Active);
    const std::size_t before = Sent("Regatta/get");
    Pass(6.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
    ASSERT_TRUE(Event::prevData);
    ASSERT_TRUE(Event::nextData);
    EXPECT_EQ(Event::prevData->id, "42");
    EXPECT_EQ(Event::prevData->state(), Event::EventState::Rewarding);
    EXPECT_EQ(Event::nextData->id, "43");
    Pass(5.0);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Sent("Regatta/get"), before + 1);
}

// A previous event the player sailed in, still holding his ranking and
// milestone rewards, keeps the stage with the cup and the reward shield;
// once they are taken the shield goes, and at its hide time the next event
// takes the stage.
TEST_F(CoopEventPierOnTheClock, CheckNextEventKeepsThePreviousEventWhileItsRewardWaits) {
    LoadShifted(-(6 * kDay + 20 * kHour));
    ASSERT_TRUE(Event::prevData);
    ASSERT_TRUE(Event::nextData);
    EXPECT_TRUE(Event::prevData->IsParticipated()) << "he sailed in 42";
    EXPECT_EQ(Event::prevData->participantCountGroup, 4);
    ASSERT_EQ(Event::data, Event::prevData)
        << "state " << static_cast<int>(Event::prevData->state()) << " sailed " << Event::prevData->IsParticipated()
        << " rewards " << Event::prevData->GetAvailableMilestoneRewardCount() << " user "
        << (Event::prevData->currentUserEventData != nullptr) << " milestones "
        << Event::prevData->GetMilestoneList().size() << " group " << Event::prevData->m_IsGroupInited;
    ASSERT_GT(Event::prevData->GetAvailableMilestoneRewardCount(), 0);
    EXPECT_EQ(Event::rewardState(), Event::RewardState::Event)
        << "fourth of five in league 2 past the first milestone: the ranking reward is told first";
    EXPECT_NE(pier->cupObject.Get(), nullptr);
    EXPECT_NE(pier->rewardShield.Get(), nullptr);
    for (const auto& milestone : Event::prevData->GetMilestoneList()) {
        for (const int number : {milestone->index, milestone->index + 1}) {
            Event::prevData->currentUserEventData->collectedMilestoneSlotsDict[number] = 0;
        }
    }
    Event::prevData->OnEventRewardCollected();
    ASSERT_EQ(Event::prevData->GetAvailableMilestoneRewardCount(), 0);
    Event::CheckNextEvent();
    Event::ResetMapObjectState();
    EXPECT_EQ(Event::rewardState(), Event::RewardState::None);
    EXPECT_EQ(pier->rewardShield.Get(), nullptr) << "nothing left to collect";
    EXPECT_EQ(Event::data, Event::prevData) << "its place in the race still holds the stage until it hides";
    Event::prevData->hideEventTime = TimeManager::currentTime() - 1;
    Event::CheckNextEvent();
    Event::ResetMapObjectState();
    EXPECT_EQ(Event::data, Event::nextData);
    EXPECT_EQ(pier->cupObject.Get(), nullptr) << "the next event is only announced";
}

// While the previous event holds the stage, the server's profile and task
// replies tell of the next event: the previous record keeps what the player
// collected, and its board stays its own.
TEST_F(CoopEventPierOnTheClock, RepliesDuringThePreviousEventsRewardsGoToTheNextEvent) {
    LoadShifted(-(6 * kDay + 20 * kHour));
    // The pier's own reload for the event it finds over goes first, once.
    Pass(2.0);
    ASSERT_TRUE(Quiet());
    ASSERT_TRUE(pier->m_WasEndRaised);
    ASSERT_TRUE(Event::prevData);
    ASSERT_TRUE(Event::nextData);
    ASSERT_EQ(Event::data, Event::prevData);
    const auto previous = Event::prevData;
    for (const auto& milestone : previous->GetMilestoneList()) {
        previous->currentUserEventData->collectedMilestoneSlotsDict[milestone->index] = 0;
    }
    previous->OnEventRewardCollected();
    const auto collected = previous->currentUserEventData->collectedMilestoneSlotsDict;
    ASSERT_FALSE(collected.empty());
    const std::size_t board = previous->taskList.size();

    bool back = false;
    WWWManager::Singleton().PreloadCoopEventData([&back] { back = true; }, false, false);
    ASSERT_TRUE(StepUntil([&back] { return back; }));
    pier->UpdateCoopEventDataCoroutine();
    ASSERT_TRUE(Quiet());
    harness->Step(3);
    ASSERT_TRUE(Quiet());

    EXPECT_EQ(Event::data, previous);
    EXPECT_TRUE(previous->isEventRewardCollected());
    EXPECT_EQ(previous->currentUserEventData->collectedMilestoneSlotsDict, collected);
    EXPECT_EQ(previous->taskList.size(), board) << "the next event's board went to its own record";
    EXPECT_TRUE(std::none_of(previous->taskList.begin(), previous->taskList.end(),
                             [](const auto& task) { return task && task->IsRemoved(); }));
    EXPECT_FALSE(Event::nextData->taskList.empty()) << "the reply's board is the next event's";
    EXPECT_EQ(Event::rewardState(), Event::RewardState::None) << "nothing is offered again";
}

}  // namespace
