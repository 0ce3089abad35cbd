// The my co-op tab against the stand-in: the buttons by who looks at which
// co-op, joining (open, locked, full, refused, answered as already done, a
// request replaced) and leaving (the command line before the request, the
// configured pause on the test clock, the last owner's leave).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/coop/team/CoopUserElementUIBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/coop/team/CoopWindowFixture.h"
#include "tests/support/CoopEventRecord.h"

namespace {

using coop_team_test::Text;
using namespace coopwindow;
using CoopPtr = CoopHouseBehaviour::CoopDataPtr;

// The world's co-ops a player without one may join: an open and a locked one.
constexpr int kOpen = 21;
constexpr int kLockedCoop = 22;

float ButtonWidth(const engine::Button* button) {
    const engine::RectTransform* rect =
        button != nullptr ? engine::RectTransform::Of(const_cast<engine::GameObject&>(button->gameObject())) : nullptr;
    return rect != nullptr ? rect->sizeDelta().x : 0.0f;
}

class CoopMyCoopTab : public CoopWindow {
protected:
    CoopMyCoopTab() : CoopWindow("coop-my-coop-tab") {}

    // Another co-op opened in the details tab, as a search row opens it.
    void ShowDetails(const CoopPtr& coop) {
        MyCoop()->Set(coop, [] { Window()->ReturnToSearchFromCoopDetailsPanel(); }, false, true, Tab::Details, false);
        ASSERT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::Details; }, 600));
        harness->Step(2);
    }

    // The player out of his co-op, as the stand-in then answers, and past
    // the least level the configuration admits to co-ops.
    void LeaveTheWorldsCoop() {
        LeaveOnBothSides(7);
        ProfileManager::SetLevel(std::max(ProfileManager::level(), 20));
    }

    // A co-op record the client holds, from a record as the server writes them.
    static CoopPtr Record(int id, const std::string& json) {
        const CoopPtr coop = CoopHouseBehaviour::CoopData::GetCoopData(id, engine::JSONNode::Parse(json));
        // Held whole, as a "Coop/get_info" answer leaves it.
        coop->isMembersInited = true;
        return coop;
    }
};

TEST_F(CoopMyCoopTab, TheButtonsFollowWhoLooks) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Window()->selectedTab(), Tab::MyCoop);
    CoopUnlockedMyCoopPanelUIBehaviour& panel = *MyCoop();
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    ASSERT_NE(me, nullptr);
    // The owner of his co-op: edit and leave.
    EXPECT_EQ(panel.viewerRole(), CoopHouseBehaviour::UserRoles::Owner);
    EXPECT_TRUE(Shows(panel.editButton.Get()));
    EXPECT_TRUE(Shows(panel.leaveButton.Get()));
    EXPECT_FALSE(Shows(panel.joinButton.Get()));
    EXPECT_FALSE(Shows(panel.backButton.Get())) << "no back on the own co-op";
    EXPECT_EQ(Caption(panel.leaveButton.Get()), Text("COOP_WINDOW_COOP_INFO_LEAVE_BUTTON"));
    // An elder: leave alone.
    me->roleRaw = "elder";
    CoopHouseBehaviour::data->roleRaw = "elder";
    Window()->UpdateMyCoopTab();
    harness->Step(2);
    EXPECT_EQ(panel.viewerRole(), CoopHouseBehaviour::UserRoles::Elder);
    EXPECT_FALSE(Shows(panel.editButton.Get()));
    EXPECT_TRUE(Shows(panel.leaveButton.Get()));
    EXPECT_FALSE(Shows(panel.joinButton.Get()));

    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* name;
        int level;  // the player's
        const char* record;
        int requested;  // the co-op the player asked to join
        bool join;
        const char* joinText;
        bool leave;
        const char* leaveText;
        float width;
    };
    const std::string members = R"("members": [{"uid": "300001", "role": "owner"}, {"uid": "300002"}])";
    const std::string open12 = R"({"id": 801, "name": "Open", "type": "open", "level": 12, )" + members + "}";
    const std::string full = R"({"id": 802, "name": "Full", "type": "open", "level": 1, "members": [)" + [] {
        std::string list;
        for (int i = 0; i < 30; ++i) {
            list += std::string(i > 0 ? "," : "") + R"({"uid": ")" + std::to_string(310000 + i) + R"("})";
        }
        return list;
    }() + "]}";
    const std::string privateCoop = R"({"id": 803, "name": "Private", "type": "private", "level": 1, )" + members + "}";
    const std::string locked = R"({"id": 804, "name": "Locked", "type": "locked", "level": 1, )" + members + "}";
    const Case cases[] = {
        {"level 10 below the minimum 12", 10, open12.c_str(), 0, false, "COOP_WINDOW_COOP_INFO_JOIN_BUTTON", false, "", 240},
        {"level 12 at the minimum", 12, open12.c_str(), 0, true, "COOP_WINDOW_COOP_INFO_JOIN_BUTTON", false, "", 240},
        {"a full co-op", 40, full.c_str(), 0, false, "COOP_WINDOW_COOP_INFO_JOIN_BUTTON", false, "", 240},
        {"a private co-op", 40, privateCoop.c_str(), 0, false, "COOP_WINDOW_COOP_INFO_JOIN_BUTTON", false, "", 240},
        {"a locked co-op is asked", 40, locked.c_str(), 0, true, "COOP_WINDOW_COOP_INFO_REQUEST_BUTTON", false, "", 360},
        {"a request to it waits", 40, locked.c_str(), 804, false, "COOP_WINDOW_COOP_INFO_REQUEST_BUTTON", true,
         "COOP_WINDOW_COOP_INFO_REQUEST_DECLINE_BUTTON", 360},
    };
    const int level = ProfileManager::level();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::SetLevel(c.level);
        const CoopPtr coop = Record(engine::JSONNode::Parse(c.record)["id"].AsInt(), c.record);
        me->m_RequetseCoopId = c.requested;
        ShowDetails(coop);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(panel.viewerRole(), CoopHouseBehaviour::UserRoles::Visitor);
        EXPECT_FALSE(Shows(panel.editButton.Get()));
        EXPECT_TRUE(Shows(panel.backButton.Get()));
        EXPECT_EQ(Shows(panel.joinButton.Get()), c.join);
        EXPECT_EQ(Caption(panel.joinButton.Get()), Text(c.joinText));
        EXPECT_EQ(Shows(panel.leaveButton.Get()), c.leave);
        if (c.leave) {
            EXPECT_EQ(Caption(panel.leaveButton.Get()), Text(c.leaveText));
        }
        EXPECT_FLOAT_EQ(ButtonWidth(panel.joinButton.Get()), c.width);
        EXPECT_FLOAT_EQ(ButtonWidth(panel.leaveButton.Get()), c.width);
    }
    me->m_RequetseCoopId = 0;
    ProfileManager::SetLevel(level);
}

TEST_F(CoopMyCoopTab, MembersAreListedByRankWithThePlayersOwnRow) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    CoopUnlockedMyCoopPanelUIBehaviour& panel = *MyCoop();
    ASSERT_FALSE(panel.mainScrollRectUserList().empty());
    std::vector<int> ranks;
    for (const auto& user : panel.mainScrollRectUserList()) {
        ranks.push_back(static_cast<int>(user->roleType()));
    }
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end())) << "owners first";
    const auto* row = dynamic_cast<CoopUserElementUIBehaviour*>(panel.membersScrollRect->GetElementByRealNumber(0));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->user(), nullptr);
    EXPECT_EQ(row->user()->uid, Me());
    EXPECT_TRUE(Shows(row->myBackground.Get()));
    EXPECT_FALSE(Shows(row->defaultBackground.Get()));
    EXPECT_TRUE(Shows(row->donatedText.Get())) << "what members gave today shows in the own co-op";
}

// Joining by the co-op's button, as the stand-in answers: a refusal joins
// nothing, records no request and tells the co-op nothing; a full co-op says
// so and is read again; a locked co-op records the request the player then
// waits on. Asking another co-op asks first whether to replace that request:
// no keeps everything, yes joins and posts the "join" line.
TEST_F(CoopMyCoopTab, JoiningAsReceived) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    ASSERT_NE(me, nullptr);
    struct Case {
        const char* name;
        int coop;
        std::optional<testserver::Behaviour> script;
        int requested;  // the co-op the player waits on afterwards
        bool fullNotice;
    };
    const Case cases[] = {
        {"refused", kOpen, testserver::Behaviour{.refused = true}, 0, false},
        {"limit reached", kOpen, testserver::Behaviour{.body = std::string(R"({"status":false,"error":"limit reached"})")},
         0, true},
        {"a full locked co-op records no request", kLockedCoop,
         testserver::Behaviour{.body = std::string(R"({"status":false,"error":"limit reached"})")}, 0, true},
        {"a locked co-op refuses", kLockedCoop, testserver::Behaviour{.refused = true}, 0, false},
        {"a locked co-op takes the request", kLockedCoop, std::nullopt, kLockedCoop, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearScripts();
        if (c.script) {
            server.Script("Coop/join", *c.script);
        }
        const std::size_t joins = Sent("Coop/join").size();
        const std::size_t infos = Sent("Coop/get_info").size();
        const std::size_t lines = PostedLines().size();
        ShowDetails(CoopHouseBehaviour::CoopData::GetCoopData(c.coop));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Shows(MyCoop()->joinButton.Get()));
        ASSERT_TRUE(Tap(*MyCoop()->joinButton));
        ASSERT_TRUE(StepUntil([&] { return Sent("Coop/join").size() == joins + 1 && !MyCoop()->isWaitingServer(); }, 600));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Sent("Coop/join").back().Param("id").value_or(""), std::to_string(c.coop));
        EXPECT_FALSE(CoopHouseBehaviour::data->HasCoop());
        EXPECT_EQ(me->requestedCoopId(), c.requested);
        EXPECT_EQ(PostedLines().size(), lines) << "the co-op is told of no join";
        EXPECT_EQ(Window()->selectedTab(), Tab::Details);
        if (c.requested > 0) {
            EXPECT_TRUE(Shows(MyCoop()->leaveButton.Get()));
            EXPECT_EQ(Caption(MyCoop()->leaveButton.Get()), Text("COOP_WINDOW_COOP_INFO_REQUEST_DECLINE_BUTTON"));
        }
        if (c.fullNotice) {
            ExpectTheFullNoticeAndClose(infos);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    server.ClearScripts();

    // The request to the locked co-op waits; the open one asks first.
    const auto open = CoopHouseBehaviour::CoopData::GetCoopData(kOpen);
    ShowDetails(open);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t joins = Sent("Coop/join").size();
    ASSERT_TRUE(Tap(*MyCoop()->joinButton));
    ASSERT_TRUE(WaitForOverDialog());
    EXPECT_EQ(OverDialog()->descriptionText->text(),
              LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_TO_JOIN_TO_COOP",
                                           CoopHouseBehaviour::CoopData::GetCoopData(kLockedCoop)->title));
    ASSERT_TRUE(OverDialog()->defaultButton);
    ASSERT_TRUE(Tap(*OverDialog()->defaultButton)) << "no";
    harness->Step(40);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/join").size(), joins);
    EXPECT_EQ(me->requestedCoopId(), kLockedCoop);

    const std::size_t lines = PostedLines().size();
    ASSERT_TRUE(Tap(*MyCoop()->joinButton));
    ASSERT_TRUE(WaitForOverDialog());
    ASSERT_TRUE(OverDialog()->okButton);
    ASSERT_TRUE(Tap(*OverDialog()->okButton)) << "yes";
    ASSERT_TRUE(StepUntil([&] { return Sent("Coop/join").size() == joins + 1 && !MyCoop()->isWaitingServer(); }, 600));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(CoopHouseBehaviour::data->HasCoop());
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, kOpen);
    EXPECT_EQ(Window()->selectedTab(), Tab::MyCoop);
    EXPECT_TRUE(open->HasMember(Me()));
    ASSERT_EQ(PostedLines().size(), lines + 1);
    const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    EXPECT_EQ(PostedLines().back().rfind(s + "join" + s + Me() + s, 0), 0u) << PostedLines().back();
    EXPECT_NE(PostedLines().back().find(s + std::to_string(kOpen) + s), std::string::npos);
}

// A join whose answer was lost and whose resent copy the server reports as
// already carried out counts as joined.
TEST_F(CoopMyCoopTab, AJoinAnsweredAsAlreadyDoneCountsAsJoined) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    server.SetRememberRequestIds(true);
    server.Script("Coop/join", {.dropAfterExecuting = true, .times = 1});
    const std::size_t lines = PostedLines().size();
    ShowDetails(CoopHouseBehaviour::CoopData::GetCoopData(kOpen));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Tap(*MyCoop()->joinButton));
    ASSERT_TRUE(StepUntil([] { return CoopHouseBehaviour::data->HasCoop() && !MyCoop()->isWaitingServer(); }, 6000));
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, kOpen);
    // Sent on its own or in the resend queue's batch.
    std::size_t joins = 0;
    for (const auto& request : server.Requests()) {
        joins += request.command == "Coop/join" ? 1 : 0;
        for (const auto& member : request.batchMembers) {
            joins += member.command == "Coop/join" ? 1 : 0;
        }
    }
    EXPECT_GE(joins, 2u) << "the join went out again";
    ASSERT_TRUE(StepUntil([&] { return PostedLines().size() == lines + 1; }, 600));
    EXPECT_EQ(Window()->selectedTab(), Tab::MyCoop);
}

// Leaving: the "leave" line goes out first, then after the configured pause
// on the game clock the leave request.
TEST_F(CoopMyCoopTab, LeavingSendsTheLineThenTheRequestAfterThePause) {
    struct Case {
        float pause;
    };
    for (const Case c : {Case{0.0f}, Case{2.0f}}) {
        SCOPED_TRACE(c.pause);
        if (!CoopHouseBehaviour::data->HasCoop()) {
            JoinOnBothSides(kOpen, {"100061", "100062"});
            ASSERT_FALSE(HasFatalFailure());
        }
        CoopHouseBehaviour::info()->requestLeaveCoopPause = c.pause;
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Window()->selectedTab(), Tab::MyCoop);
        const std::size_t leaves = Sent("Coop/leave").size();
        const std::size_t lines = PostedLines().size();
        // Sent in one frame without a pause, the two may reach the stand-in in
        // either order; the leave is carried out a little later, so the line
        // still comes from a member.
        server.Script("Coop/leave", {.delayMs = 300, .times = 1});
        ASSERT_TRUE(Tap(*MyCoop()->leaveButton));
        ASSERT_TRUE(WaitForOverDialog());
        EXPECT_EQ(OverDialog()->descriptionText->text(), Text("NOTIFICATION_WINDOW_COOP_WINDOW_LEAVE_COOP"));
        ASSERT_TRUE(Tap(*OverDialog()->okButton));
        // The frame of the confirming tap, where the pause starts.
        const double confirmed = engine::Time::time();
        harness->Step();
        ASSERT_TRUE(StepUntil([&] { return PostedLines().size() == lines + 1; }, 300));
        const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
        EXPECT_EQ(PostedLines().back().rfind(s + "leave" + s + Me() + s, 0), 0u) << PostedLines().back();
        if (c.pause > 0) {
            harness->Step(10);
            EXPECT_EQ(Sent("Coop/leave").size(), leaves) << "the pause holds the request back";
            EXPECT_TRUE(MyCoop()->isWaitingServer()) << "no second leave meanwhile";
        }
        // The game clock stands while a transfer is out, so the time the
        // request takes on a loaded machine does not count against the pause.
        ASSERT_TRUE(StepUntilAnswered([&] { return Sent("Coop/leave").size() == leaves + 1; }, 600));
        // On the game clock the pause counts on, the request comes no earlier.
        const double arrived = engine::Time::time() - confirmed;
        EXPECT_GE(arrived, c.pause);
        EXPECT_LT(arrived, c.pause + 1.0);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(CoopHouseBehaviour::data->HasCoop());
        EXPECT_EQ(Window()->selectedTab(), Tab::Search);
        CloseTheWindow();
    }
}

// The stand-in's membership rules, as other players' requests meet them.
TEST_F(CoopMyCoopTab, TheStandInTakesInRefusesAndLetsGo) {
    struct Case {
        const char* name;
        const char* uid;
        const char* query;
        bool accepted;
        const char* error;  // the refusal's words, when the server gives them
        const char* role;   // "profile"."coop"."role" afterwards, when accepted
    };
    const Case cases[] = {
        {"an open co-op takes him in", "100071", "url_path=Coop/join&id=21", true, "", "member"},
        {"a member joins no second co-op", "100071", "url_path=Coop/join&id=22", false, "", ""},
        {"a locked co-op lets him wait", "100072", "url_path=Coop/join&id=22", true, "", "waiting"},
        {"the waiting player takes his request back", "100072", "url_path=Coop/leave&id=22", true, "", ""},
        {"a private co-op refuses", "100073", "url_path=Coop/join&id=9", false, "", ""},
        {"a full co-op is full", "100073", "url_path=Coop/join&id=10", false, "limit reached", ""},
        {"a level below the minimum is refused", "100073", "url_path=Coop/join&id=25", false, "", ""},
        {"a member opts out of the event", "100071", "url_path=Regatta/optout&coop_id=21&member_id=100071", true, "",
         "member"},
        {"a member may not opt out another", "100071", "url_path=Regatta/optout&coop_id=21&member_id=100062", false, "",
         ""},
        {"the owner bars a member", "100061", "url_path=Regatta/optout&coop_id=21&member_id=100071", true, "", "owner"},
        {"the member leaves", "100071", "url_path=Coop/leave&id=21", true, "", ""},
        {"the last owner's leave removes the co-op", "100064", "url_path=Coop/leave&id=25", true, "", ""},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = As(c.uid, c.query);
        ASSERT_TRUE(answer.is_object()) << answer.dump();
        EXPECT_EQ(answer.value("status", false), c.accepted) << answer.dump();
        if (*c.error != '\0') {
            EXPECT_EQ(answer.value("error", std::string()), c.error);
        }
        if (c.accepted) {
            EXPECT_EQ(answer["profile"]["coop"].value("role", std::string()), c.role) << answer.dump();
        }
    }
    // The removed co-op reads as one without members.
    const Json removed = As("100064", "url_path=Coop/get_info&coop_id=25");
    EXPECT_EQ(removed["coop"]["members"], Json::array()) << removed.dump();
    // Each rule can be switched to refused.
    server.Script("Coop/join", {.refused = true});
    EXPECT_FALSE(As("100074", "url_path=Coop/join&id=21").value("status", true));
}

}  // namespace

namespace {

// While the co-op event runs, a member row shows what the event knows of the
// member (the player's own answer, a mate's entry in the event's standings),
// as the co-op info window does; otherwise the member's own stance. The own
// marker's tap leaves the window open: there is no settings window to go to.
TEST_F(CoopMyCoopTab, MemberRowsShowTheRunningEventsParticipation) {
    using coop_event_test::Phase;
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    CoopUnlockedMyCoopPanelUIBehaviour& panel = *MyCoop();
    // A mate whose row is in sight: the first listed after the player.
    std::string mate;
    for (const auto& user : panel.mainScrollRectUserList()) {
        if (mate.empty() && user->uid != Me()) {
            mate = user->uid;
        }
    }
    ASSERT_FALSE(mate.empty());
    const auto rowOf = [&panel](const std::string& uid) -> CoopUserElementUIBehaviour* {
        const int rows = static_cast<int>(panel.mainScrollRectUserList().size());
        for (int i = 0; i < rows; ++i) {
            auto* row = dynamic_cast<CoopUserElementUIBehaviour*>(panel.membersScrollRect->GetElementByRealNumber(i));
            if (row != nullptr && row->user() != nullptr && row->user()->uid == uid) {
                return row;
            }
        }
        return nullptr;
    };
    const auto running = CoopEventBehaviour::data;
    // The pier's reloads are kept back, so the records stay as set here.
    server.Script("Regatta/get", {.hold = true});
    struct Case {
        const char* what;
        std::optional<Phase> phase;  // none: no event record
        bool iSail;                  // the event's own answer for the player
        bool mateInStandings;        // the mate's entry came from the event
        bool declined;               // both members' own stance
        bool meShown, mateShown;
    };
    const Case cases[] = {
        {"running: the event knows both", Phase::Active, true, true, true, true, true},
        {"running: the event knows neither", Phase::Active, false, false, false, false, false},
        {"coming: their own stance, taking part", Phase::Announcing, false, false, false, true, true},
        {"coming: their own stance, declined", Phase::Announcing, true, true, true, false, false},
        {"no event: their own stance", std::nullopt, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoopEventBehaviour::data.reset();
        if (c.phase) {
            const auto event = coop_event_test::Event(*c.phase);
            if (!c.iSail) {
                event->participateEventId.clear();
            }
            if (c.mateInStandings) {
                auto entry = std::make_shared<CoopEventBehaviour::EventCoopUsersRanking>();
                entry->user = CoopHouseBehaviour::User::FindUser(mate);
                entry->isFromEvent = true;
                event->userRankingList.push_back(entry);
            }
        }
        for (const std::string& uid : {Me(), mate}) {
            const auto user = CoopHouseBehaviour::User::FindUser(uid);
            user->participation = std::make_shared<CoopHouseBehaviour::UserEventParticipation>(uid);
            user->participation->declineByUser = c.declined;
        }
        panel.UpdatePanelOnline(7);
        harness->Step(2);
        for (const auto& [uid, shown] : {std::pair<std::string, bool>{Me(), c.meShown}, {mate, c.mateShown}}) {
            SCOPED_TRACE(uid);
            const CoopUserElementUIBehaviour* row = rowOf(uid);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(Shows(row->inRegattaGO.Get()), shown);
            EXPECT_EQ(Shows(row->notInRegattaGO.Get()), !shown);
        }
    }

    // The own marker, tapped: the co-op window stays where it is.
    CoopUserElementUIBehaviour* mine = rowOf(Me());
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(Tap(*mine->participatingButton));
    harness->Step(10);
    EXPECT_TRUE(NotInClient::WasReached("AdvancedSettingsUIBehaviour::Set")) << "the tap reached the marker";
    EXPECT_TRUE(Window()->baseUI->isActive());
    EXPECT_TRUE(AtRest(Window()->baseUI.Get()));

    // A hold explains the marker after the game's hint delay; the lift ends it.
    const engine::Vector2 marker = testsupport::CentreOf(*mine->participatingButton);
    const HintUIBehaviour* hint = HintUIBehaviour::Current();
    ASSERT_NE(hint, nullptr);
    // A mate's action popup open meanwhile goes as the tooltip comes.
    const auto popupOpen = [] {
        const CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current();
        return popup != nullptr && popup->gameObject().activeSelf();
    };
    CoopUserElementUIBehaviour* mateRow = rowOf(mate);
    ASSERT_NE(mateRow, nullptr);
    ASSERT_TRUE(Tap(*mateRow->userActionsButton));
    harness->Step(2);
    ASSERT_TRUE(popupOpen());
    engine::EventSystem::PointerDown(marker);
    ASSERT_TRUE(StepUntil([&] { return hint->gameObject().activeInHierarchy(); }, 600)) << "the tooltip opens";
    EXPECT_FALSE(popupOpen()) << "the tooltip takes the member popup down";
    const auto says = [hint](const std::string& text) {
        return std::any_of(hint->textUIs.begin(), hint->textUIs.end(), [&text](const auto& line) {
            return line && line->text() == text;
        });
    };
    EXPECT_TRUE(mine->m_IsHint);
    EXPECT_TRUE(says(Text("COOP_WINDOW_MEMBER_NODE_PARTICIPATE_TEXT_NOT_IN_REGATTA"))) << "the last case declined";
    engine::EventSystem::PointerUp(marker);
    harness->Step(3);
    EXPECT_FALSE(hint->gameObject().activeInHierarchy()) << "the release closes it";
    EXPECT_FALSE(mine->m_IsHint) << "the next tap is a tap again";
    EXPECT_TRUE(Window()->baseUI->isActive());
    CoopEventBehaviour::data = running;
}

}  // namespace

// The pier's cup and shield follow the membership: a leave and a join made
// on this tab let the event check the pier again, as the inbox's accept does.
TEST_F(CoopMyCoopTab, LeavingAndJoiningCheckThePierAgain) {
    CoopEventBehaviour* pier = CoopEventBehaviour::Pier();
    ASSERT_NE(pier, nullptr);
    ASSERT_TRUE(CoopEventBehaviour::data);
    // The pier's reloads are kept back, so only the tab's own check can act.
    server.Script("Regatta/get", {.hold = true});
    CoopEventBehaviour::data->CurrentEventState();
    ASSERT_NE(pier->cupObject.Get(), nullptr) << "the world's event shows its cup";
    if (!CoopHouseBehaviour::data->HasCoop()) {
        JoinOnBothSides(kOpen, {"100061", "100062"});
        ASSERT_FALSE(HasFatalFailure());
    }
    CoopHouseBehaviour::info()->requestLeaveCoopPause = 0;
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    pier->RemoveCup();
    ASSERT_TRUE(Tap(*MyCoop()->leaveButton));
    ASSERT_TRUE(WaitForOverDialog());
    ASSERT_TRUE(Tap(*OverDialog()->okButton));
    ASSERT_TRUE(StepUntilAnswered([] { return !CoopHouseBehaviour::data->HasCoop(); }, 600));
    ASSERT_TRUE(Settle());
    EXPECT_NE(pier->cupObject.Get(), nullptr) << "checked again after the leave";
    pier->RemoveCup();
    ShowDetails(CoopHouseBehaviour::CoopData::GetCoopData(kOpen));
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetLevel(std::max(ProfileManager::level(), 20));
    ASSERT_TRUE(MyCoop()->joinButton->gameObject().activeSelf());
    ASSERT_TRUE(Tap(*MyCoop()->joinButton));
    ASSERT_TRUE(StepUntilAnswered([] { return CoopHouseBehaviour::data->HasCoop(); }, 600));
    ASSERT_TRUE(Settle());
    EXPECT_NE(pier->cupObject.Get(), nullptr) << "checked again after the join";
    CloseTheWindow();
}

// A leave the server refuses keeps the player where he is: the tab lets go
// of the request at once (a second leave may follow) and reads the co-op
// again rather than dropping him from it.
TEST_F(CoopMyCoopTab, ARefusedLeaveKeepsThePlayerAndFreesTheTab) {
    ASSERT_TRUE(CoopHouseBehaviour::data->HasCoop());
    CoopHouseBehaviour::info()->requestLeaveCoopPause = 0;
    // Without the farewell line, which the co-op would act on by itself.
    CoopHouseBehaviour::info()->sendMessageAfterLeaveCoop = false;
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Window()->selectedTab(), Tab::MyCoop);
    const int coopId = CoopHouseBehaviour::data->coopId;
    const std::size_t leaves = Sent("Coop/leave").size();
    const std::size_t infos = Sent("Coop/get_info").size();
    server.Script("Coop/leave", {.refused = true, .times = 1});
    ASSERT_TRUE(Tap(*MyCoop()->leaveButton));
    ASSERT_TRUE(WaitForOverDialog());
    ASSERT_TRUE(Tap(*OverDialog()->okButton));
    ASSERT_TRUE(StepUntilAnswered([&] { return Sent("Coop/leave").size() == leaves + 1; }, 600));
    ASSERT_TRUE(StepUntil([&] { return !MyCoop()->isWaitingServer(); }, 600)) << "the tab lets go of the leave";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(CoopHouseBehaviour::data->HasCoop());
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, coopId);
    EXPECT_TRUE(CoopHouseBehaviour::CoopData::GetCoopData(coopId)->HasMember(Me()));
    EXPECT_EQ(Window()->selectedTab(), Tab::MyCoop);
    EXPECT_GT(Sent("Coop/get_info").size(), infos) << "the co-op is read again";
    CloseTheWindow();
}
