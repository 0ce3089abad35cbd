// The co-op house on the farm the client opens against the stand-in: the
// membership as the answers' profiles tell it (the removal noticed once per
// join, late answers after a leave or a removal passed over), the shield,
// what a tap opens by the player's role, and the logo on the own and on a
// visited farm.
#include <gtest/gtest.h>

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OtherPlayer.h"

namespace {

using Coop = CoopHouseBehaviour;

constexpr const char* kKickedKey = "NOTIFICATION_WINDOW_PLAYER_KICKED_TEXT";
// The section of a player in no co-op, as the server writes it.
constexpr const char* kNoCoop = R"({"id":0,"join_ts":0,"mailbox":[]})";

class CoopHouse : public testsupport::OpenFarmFixture {
protected:
    CoopHouse() : OpenFarmFixture("coop-house") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        coop_test::EnsureRoles();
    }

    static CoopHouseBehaviour* House() { return CoopHouseBehaviour::House(); }
    static long long Now() { return static_cast<long long>(TimeManager::currentTime()); }

    // An answer whose profile holds `section` (JSON text), through the
    // common answer handler every answer goes through.
    void Answer(const std::string& section) {
        WWWManager::CallbackBase(engine::JSONNode::Parse(R"({"status":true,"profile":{"coop":)" + section + "}}"));
        harness->Step();
    }
    // Every request the client has sent is answered: no answer of the
    // stand-in's own (its profile says what it holds) comes after.
    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; });
    }
    static std::string Member(const std::string& role, int id, long long joinTs, const std::string& mailbox = "[]") {
        return R"({"role":")" + role + R"(","id":)" + std::to_string(id) + R"(,"join_ts":)" + std::to_string(joinTs) +
               R"(,"mailbox":)" + mailbox + "}";
    }

    // Kicked notices shown or waiting in the dialog.
    static int KickedNotices() {
        const MessageDialogByDataUIBehaviour* dialog = UIManager::Singleton()->messageDialogByDataUI.Get();
        if (dialog == nullptr) {
            return -1;
        }
        const std::string text = LocalizationManager::GetText(kKickedKey);
        int count = dialog->currentData && dialog->currentData->description == text ? 1 : 0;
        for (const auto& waiting : dialog->dataList) {
            count += waiting.description == text ? 1 : 0;
        }
        return count;
    }

    static BaseUIBehaviour* CoopWindow() {
        CoopUnlockedUIBehaviour* window = UIManager::Singleton()->coopUnlockedUIBehaviour.Get();
        return window != nullptr ? window->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
    }

    // A tap on the house through the map's tap router, as a finger on its tap area.
    static void TapHouse() {
        CoopHouseBehaviour* house = House();
        ASSERT_NE(house, nullptr);
        BaseMapObjectBehaviour* base = house->baseMapObjectBehaviour.Get();
        ASSERT_NE(base, nullptr);
        auto* area = base->gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
        ASSERT_NE(area, nullptr);
        MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &area->gameObject());
    }
};

TEST_F(CoopHouse, StandsOnTheFarmWithTheMembershipOfTheStartProfile) {
    CoopHouseBehaviour* house = House();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(MapObjectsManager::Singleton()->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_COOP_HOUSE) != nullptr,
              true);
    EXPECT_TRUE(house->isUnlocked());
    EXPECT_TRUE(Coop::isInfoInited());
    // The world's player leads co-op 7.
    EXPECT_EQ(Coop::data->coopId, 7);
    EXPECT_EQ(Coop::Data::lastJoinCoopId, 7);
    EXPECT_EQ(KickedNotices(), 0);
}

// One player's answers in a row, each at its time: what the membership and
// the notice come to after each.
TEST_F(CoopHouse, ProfilesInARowNoticeTheRemovalOncePerJoinAndPassOverLateOnes) {
    const long long start = Now();
    const std::string invitation = R"([{"type":"invitation","coop_id":12}])";
    struct Step {
        const char* what;
        long long at;  // seconds after the start
        std::function<std::string(long long)> coop;  // the section, from the step's time; none: an action
        std::function<void()> action;
        int coopId;
        int requestCoopId;
        int notices;
    };
    const std::vector<Step> steps{
        {"in co-op 7 as the start said", 0, [&](long long) { return Member("owner", 7, start - 100); }, {}, 7, 0, 0},
        {"removed: a profile without co-op", 10, [](long long) { return std::string(kNoCoop); }, {}, 0, 0, 1},
        {"another one without co-op", 11, [](long long) { return std::string(kNoCoop); }, {}, 0, 0, 1},
        {"a late answer from before the removal, with an invitation", 12,
         [&](long long) { return Member("owner", 7, start - 100, invitation); }, {}, 0, 0, 1},
        {"joined co-op 8", 20, [](long long t) { return Member("member", 8, t); }, {}, 8, 0, 1},
        {"removed from co-op 8", 30, [](long long) { return std::string(kNoCoop); }, {}, 0, 0, 2},
        {"waiting for co-op 17", 40, [](long long t) { return Member("waiting", 17, t); }, {}, 0, 17, 2},
        {"taken into co-op 9", 50, [](long long t) { return Member("member", 9, t); }, {}, 9, 0, 2},
        {"the leave request goes", 60, {}, [] { Coop::Data::PrepareLeaveFromCoop(); }, 9, 0, 2},
        {"an answer still showing co-op 9", 65, [&](long long) { return Member("member", 9, start + 50); }, {}, 9, 0,
         2},
        {"20 s after the leave request, no co-op", 80, [](long long) { return std::string(kNoCoop); }, {}, 0, 0, 2},
        {"40 s after it, the leave answer never came", 100, [](long long) { return std::string(kNoCoop); }, {}, 0, 0, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const long long wait = start + step.at - Now();
        if (wait > 0) {
            PassSeconds(wait);
        }
        if (step.coop) {
            Answer(step.coop(Now()));
        } else {
            step.action();
        }
        EXPECT_EQ(Coop::data->coopId, step.coopId);
        EXPECT_EQ(Coop::data->requestCoopId, step.requestCoopId);
        EXPECT_EQ(KickedNotices(), step.notices);
        if (step.at == 12) {
            // Not even the inbox took the late answer's invitation.
            const auto me = Coop::data->CurrentCoopUser();
            ASSERT_NE(me, nullptr);
            EXPECT_TRUE(me->inboxList.empty());
        }
        if (step.requestCoopId == 17) {
            // The co-op asked to join is loaded.
            EXPECT_TRUE(StepUntil([this] {
                for (const auto& request : server.RequestsTo("Coop/get_info")) {
                    if (request.Param("coop_id") == "17") {
                        return true;
                    }
                }
                for (const auto& request : server.RequestsTo("Coop/list_by_ids")) {
                    if (const auto ids = request.Param("ids"); ids && ("," + *ids + ",").find(",17,") != std::string::npos) {
                        return true;
                    }
                }
                return false;
            }));
        }
    }
    const MessageDialogByDataUIBehaviour* dialog = UIManager::Singleton()->messageDialogByDataUI.Get();
    ASSERT_TRUE(dialog->currentData.has_value());
    EXPECT_EQ(dialog->currentData->description, "You are no longer a member of your co-op.");
    EXPECT_EQ(dialog->currentData->okText, "OK");
    EXPECT_TRUE(dialog->currentData->curtain);
}

// What the shield counts on the own farm, from the player's side of his co-op.
TEST_F(CoopHouse, TheShieldCountsInvitationsApplicantsAndDonatedGoods) {
    struct Case {
        const char* what;
        const char* role;  // "" for no co-op
        int members;       // the co-op's members; -1 for full
        int applicants;
        int donated;
        int collected;
        int invitations;
        int removedInvitations;
        int count;
    };
    const Case cases[] = {
        {"no co-op, two invitations, one from a removed co-op", "", 0, 0, 0, 0, 2, 1, 1},
        {"no co-op, no invitation", "", 0, 0, 0, 0, 0, 0, 0},
        {"an elder of a full co-op with three applicants", "elder", -1, 3, 0, 0, 0, 0, 0},
        {"an elder with room for three applicants", "elder", 2, 3, 0, 0, 0, 0, 3},
        {"an owner with room for one applicant", "owner", 2, 1, 0, 0, 0, 0, 1},
        {"a member, who takes no one in", "member", 2, 3, 0, 0, 0, 0, 0},
        {"a member whose request holds goods to collect", "member", 2, 0, 3, 1, 0, 0, 1},
        {"a member who collected all", "member", 2, 0, 2, 2, 0, 0, 0},
    };
    const std::string me = WWWRequestManager::myUID;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto user = Coop::User::GetUser(me);
        user->inboxList.clear();
        if (*c.role != '\0') {
            const auto coop = coop_test::Join(40, {}, c.role);
            const int members = c.members < 0 ? Coop::info()->maxMemberCount : c.members;
            for (int i = 1; i < members; ++i) {
                coop->memberList->push_back(Coop::User::GetUser("5000" + std::to_string(i)));
            }
            coop->joinList.clear();
            for (int i = 0; i < c.applicants; ++i) {
                coop->joinList.push_back(Coop::User::GetUser("6000" + std::to_string(i)));
            }
            coop->requestDictionary.clear();
            if (c.donated > 0) {
                const auto request = coop->GetRequest(user);
                request->sname = "agro_wheat";
                request->requestedCount = 5;
                request->donatedCount = c.donated;
                request->collectedCount = c.collected;
            }
        } else {
            coop_test::Leave();
            for (int i = 0; i < c.invitations; ++i) {
                const auto inviting = Coop::CoopData::GetCoopData(70 + i);
                inviting->isRemoved = i < c.removedInvitations;
                user->inboxList.push_back(inviting);
            }
        }
        House()->UpdateShieldState();
        EXPECT_EQ(Coop::ShieldCount(), c.count);
        EXPECT_EQ(House()->messageShield.Get() != nullptr, c.count > 0);
    }
}

// The co-op event's side of the shield: an announcement of the current or
// the next event the player has not looked at, and a reward waiting at the pier.
TEST_F(CoopHouse, TheShieldCountsUnseenEventAnnouncementsAndAWaitingReward) {
    using EventPtr = CoopEventBehaviour::DataPtr;
    const EventPtr running = CoopEventBehaviour::data;
    const EventPtr next = CoopEventBehaviour::nextData;
    ASSERT_NE(running, nullptr) << "the world runs an event";
    // The pier's reloads of the event are kept back, so the records stay as set here.
    server.Script("Regatta/get", {.hold = true});
    using coop_team_test::Announced;
    const double start = running->startTime, end = running->endTime, hide = running->hideEventTime;
    const auto rewarding = [&] {
        const double now = TimeManager::currentTime();
        running->endTime = now - 600;
        running->hideEventTime = now + 3600;
        return running;
    };
    // Only the event's reasons count: no applicant, no goods to collect.
    const auto coop = coop_test::Join(7, {}, "owner");
    coop->joinList.clear();
    coop->requestDictionary.clear();
    struct Case {
        const char* what;
        std::function<EventPtr()> current;
        std::function<EventPtr()> coming;
        const char* seen;
        int count;
    };
    const Case cases[] = {
        {"the running event, nothing waits", [&] { return running; }, [&] { return running; }, "", 0},
        {"no event records", [] { return nullptr; }, [] { return nullptr; }, "", 0},
        {"a coming event not seen", [&] { return Announced("77"); }, [] { return nullptr; }, "", 1},
        {"a coming event seen", [&] { return Announced("77"); }, [] { return nullptr; }, "77", 0},
        {"the current and the next coming", [&] { return Announced("77"); }, [&] { return Announced("78"); }, "", 2},
        {"the next is the current one", [&] { return Announced("77"); }, [] { return CoopEventBehaviour::data; }, "",
         1},
        {"the next coming, the current running", [&] { return running; }, [&] { return Announced("78"); }, "", 1},
        {"the next coming and seen", [&] { return running; }, [&] { return Announced("78"); }, "78", 0},
        {"a reward waits", rewarding, [] { return nullptr; }, "", 1},
        {"a reward waits and the next is coming", rewarding, [&] { return Announced("78"); }, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        running->startTime = start;
        running->endTime = end;
        running->hideEventTime = hide;
        CoopEventBehaviour::data = c.current();
        CoopEventBehaviour::nextData = c.coming();
        MainManager::myUserInfo->coop_event_announce_last_eid = c.seen;
        House()->UpdateShieldState();
        EXPECT_EQ(Coop::ShieldCount(), c.count);
        EXPECT_EQ(House()->messageShield.Get() != nullptr, c.count > 0);
    }
    running->startTime = start;
    running->endTime = end;
    running->hideEventTime = hide;
    CoopEventBehaviour::data = running;
    CoopEventBehaviour::nextData = next;
}

// At start-up the event reply raises the house's shield for an announcement
// the stand-in brings, before the co-op window was ever opened; the inbox
// tab that shows the announcement takes the shield away.
class CoopHouseAtStartUp : public CoopHouse {
protected:
    void SetUp() override {
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        // Only the event is to count: the two players waiting on co-op 7 are
        // turned away first.
        httplib::Client owner("127.0.0.1", server.Port());
        for (const char* applicant : {"100005", "100006"}) {
            ASSERT_TRUE(testsupport::Accepted(testsupport::AsPlayer(
                owner, "100001",
                std::string("url_path=Coop/join_discard&coop_id=7&member_id=") + applicant)))
                << applicant;
        }
        // The calendar an hour before race 41 starts: 41 is announced and
        // nothing came before it.
        server.ShiftCoopEventClockFromNow(7, 691200 + 3600);
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        testsupport::StandInClient::Connect(server);
        coop_test::EnsureRoles();
    }
};

TEST_F(CoopHouseAtStartUp, AnAnnouncedEventRaisesTheShieldUntilTheInboxShowsIt) {
    ASSERT_NE(CoopEventBehaviour::data, nullptr);
    ASSERT_EQ(CoopEventBehaviour::data->id, "41");
    ASSERT_EQ(CoopEventBehaviour::data->state(), CoopEventBehaviour::EventState::Announcing);
    ASSERT_NE(MainManager::myUserInfo->coop_event_announce_last_eid, "41");
    EXPECT_EQ(Coop::ShieldCount(), 1);
    EXPECT_NE(House()->messageShield.Get(), nullptr) << "the event reply raised the shield";

    ASSERT_TRUE(UIManager::Singleton()->Show("default_coop_unlocked"));
    ASSERT_TRUE(StepUntil([] {
        const BaseUIBehaviour* base = CoopWindow();
        return base != nullptr && base->isActive() && !base->isInTransition();
    }, 300));
    harness->Step(3);
    CoopUnlockedUIBehaviour* window = UIManager::Singleton()->coopUnlockedUIBehaviour.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->inboxButton.Get(), nullptr);
    ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*window->inboxButton)), nullptr);
    harness->Step(3);
    EXPECT_EQ(MainManager::myUserInfo->coop_event_announce_last_eid, "41");
    EXPECT_EQ(Coop::ShieldCount(), 0);
    EXPECT_EQ(House()->messageShield.Get(), nullptr) << "seen in the inbox";
}

// Who takes in members sees the co-op as it is now: the tap waits for its
// refresh (at most half a second); a member's tap opens the window at once.
TEST_F(CoopHouse, ATapOpensTheCoopWindowAtOnceOrAfterTheCoopRefreshByRole) {
    struct Case {
        const char* role;
        bool refreshes;
    };
    for (const Case c : {Case{"member", false}, Case{"elder", true}, Case{"deputy", true}, Case{"owner", true}}) {
        SCOPED_TRACE(c.role);
        if (CoopWindow() != nullptr && CoopWindow()->isActive()) {
            CoopWindow()->Hide();
            ASSERT_TRUE(StepUntil([] { return !CoopWindow()->isActive(); }));
        }
        ASSERT_TRUE(Quiet());
        Answer(Member(c.role, 7, Now()));
        ASSERT_TRUE(Quiet());
        server.ClearRequests();
        server.Script("Coop/get_info", {.times = 1, .hold = true});
        int shows = 0;
        const engine::Subscription counting = UIManager::Singleton()->OnShow.Subscribe([&shows] { ++shows; });
        TapHouse();
        harness->Step();
        if (!c.refreshes) {
            EXPECT_EQ(shows, 1);
            ASSERT_NE(CoopWindow(), nullptr);
            EXPECT_TRUE(CoopWindow()->isActive());
            EXPECT_TRUE(server.RequestsTo("Coop/get_info").empty());
            server.ClearScripts();
            continue;
        }
        ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Coop/get_info", 1, 0); }));
        EXPECT_EQ(shows, 0);
        // A second tap while the refresh runs does nothing.
        TapHouse();
        harness->Step(3);
        EXPECT_EQ(shows, 0);
        // The answer held back: the window opens after the wait, once.
        ASSERT_TRUE(StepUntil([] { return CoopWindow() != nullptr && CoopWindow()->isActive(); }, 200));
        EXPECT_EQ(shows, 1);
        server.Release("Coop/get_info");
        harness->Step(5);
        EXPECT_EQ(server.RequestsTo("Coop/get_info").size(), 1u);
        EXPECT_EQ(shows, 1);
        server.ClearScripts();
    }
}

TEST_F(CoopHouse, TheLogoSignShowsTheCoopsLogoLeaningOnTheOwnAndOnAVisitedFarm) {
    const auto ownCoop = Coop::data->CurrentCoop();
    ASSERT_NE(ownCoop, nullptr);
    ASSERT_TRUE(StepUntil([&] { return ownCoop->isMembersInited && House()->coopIcon.Get() != nullptr; }));
    engine::SpriteRenderer* sign = House()->coopIcon.Get();
    ASSERT_NE(sign->sprite(), nullptr);
    EXPECT_EQ(sign->spriteName(), ownCoop->logo.localeTitle);
    EXPECT_NE(ownCoop->logo.localeTitle, "clan_0");
    EXPECT_FLOAT_EQ(sign->horizontalSkew(), -0.15f);

    // A co-op mate's farm: his house carries his co-op's logo and no shield.
    MainManager& main = *MainManager::Singleton();
    main.StartVisitingPlayer("100003", true);
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    harness->Step(5);
    CoopHouseBehaviour* visited = House();
    ASSERT_NE(visited, nullptr);
    ASSERT_TRUE(StepUntil([&] { return House() != nullptr && House()->coopIcon.Get() != nullptr; }));
    EXPECT_EQ(House()->coopIcon->spriteName(), Coop::User::GetUser("100003")->coop()->logo.localeTitle);
    EXPECT_FLOAT_EQ(House()->coopIcon->horizontalSkew(), -0.15f);
    EXPECT_EQ(House()->messageShield.Get(), nullptr);
}

}  // namespace

namespace {

// A line saying the player's co-op is gone ends his membership only when the
// server's own record of the co-op, loaded afresh, shows it without members.
TEST_F(CoopHouse, ACoopSaidToBeRemovedEndsTheMembershipOnlyWhenItsReloadShowsNoMembers) {
    ASSERT_TRUE(Quiet());
    Answer(Member("owner", 7, Now()));
    ASSERT_TRUE(Quiet());
    struct Case {
        const char* what;
        int coopId;
        const char* record;  // the reload's answer; none: the co-op as the server holds it
        bool reloads;
        bool ends;
    };
    const Case cases[] = {
        {"another co-op", 8, nullptr, false, false},
        {"the co-op still has its members", 7, nullptr, true, false},
        {"the reload shows it without members", 7, R"({"status":true,"coop":{"id":7,"name":"Gone","members":[]}})", true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.ClearRequests();
        if (c.record != nullptr) {
            server.Script("Coop/get_info", {.body = std::string(c.record), .times = 1});
        }
        bool ended = false;
        Coop::Data::EndMembershipIfCoopRemoved(c.coopId, [&ended] { ended = true; });
        if (c.reloads) {
            ASSERT_TRUE(StepUntil([this] { return !server.RequestsTo("Coop/get_info").empty(); }));
            ASSERT_TRUE(StepUntil([] { return !Coop::CoopData::GetCoopData(7)->isWaitLoadData; }));
            // The reload bypasses every cache.
            EXPECT_EQ(server.RequestsTo("Coop/get_info").front().Param("nocache"), "1");
        }
        harness->Step(3);
        EXPECT_EQ(server.RequestsTo("Coop/get_info").empty(), !c.reloads);
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(Coop::data->coopId, c.ends ? 0 : 7);
        EXPECT_EQ(Coop::data->HasCoop(), !c.ends);
    }
}

}  // namespace
