// The inbox tab against the stand-in's default world: what it lists for whom
// (invitations for a player without a co-op, a coming event once, a reward
// counting down, join requests by role and fullness), the four answers as the
// stand-in receives them, a full co-op, refusals that change nothing and an
// accept the server had already carried out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInboxElementUIBehaviour.h"
#include "src/coop/team/CoopUnlockedInboxPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/coop/team/CoopWindowFixture.h"

namespace {

using coop_team_test::Announced;
using coop_team_test::Text;
using namespace coopwindow;
using Type = CoopHouseBehaviour::InboxType;
using EventData = CoopEventBehaviour::Data;
using EventPtr = std::shared_ptr<EventData>;

// The world's co-ops: the player's own (two players wait on it, six seats on
// the server), and those whose invitations wait in his mailbox once he has
// no co-op: an open and a locked one, and one whose seats are all taken.
constexpr int kOwn = 7;
constexpr int kInviting = 81;
constexpr int kLocked = 82;
constexpr int kFull = 83;
// A locked co-op without an invitation, to ask to join.
constexpr int kAsked = 22;

float X(const engine::Component* control) {
    const engine::RectTransform* rect =
        control != nullptr ? engine::RectTransform::Of(const_cast<engine::GameObject&>(control->gameObject())) : nullptr;
    return rect != nullptr ? rect->anchoredPosition().x : -1.0f;
}
float Width(const engine::Component* control) {
    const engine::RectTransform* rect =
        control != nullptr ? engine::RectTransform::Of(const_cast<engine::GameObject&>(control->gameObject())) : nullptr;
    return rect != nullptr ? rect->sizeDelta().x : -1.0f;
}

double IdOf(const testserver::RecordedRequest& request) { return std::stod(request.Param("request_id").value_or("0")); }

class CoopInboxTab : public CoopWindow {
protected:
    CoopInboxTab() : CoopWindow("coop-inbox-tab") {}

    static CoopUnlockedInboxPanelUIBehaviour& Inbox() { return *Window()->inboxPanel; }

    // The entries as short words: "join:<uid>", "invite:<coop>", "announce", "reward".
    static std::vector<std::string> Entries() {
        std::vector<std::string> words;
        for (const auto& item : Inbox().inboxList) {
            switch (item->type) {
                case Type::RequestJoinToCoop:
                    words.push_back("join:" + item->requestFromUid);
                    break;
                case Type::InviteToCoop:
                    words.push_back("invite:" + std::to_string(item->inviteFromCoopId));
                    break;
                case Type::CoopEventAnnounce:
                    words.push_back("announce");
                    break;
                case Type::CoopEventRewards:
                    words.push_back("reward");
                    break;
                default:
                    words.push_back("?");
            }
        }
        return words;
    }

    static CoopInboxElementUIBehaviour* Row(int index) {
        return dynamic_cast<CoopInboxElementUIBehaviour*>(Inbox().inboxScrollRect->GetElementByRealNumber(index));
    }
    // The shown row of an entry.
    static CoopInboxElementUIBehaviour* RowOf(const std::string& word) {
        const std::vector<std::string> words = Entries();
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] == word) {
                return Row(static_cast<int>(i));
            }
        }
        return nullptr;
    }

    void OpenTheInbox() {
        if (Window() == nullptr || !AtRest(Window()->baseUI.Get())) {
            OpenTheWindow();
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_TRUE(Shows(Window()->inboxButton.Get()));
        if (Window()->selectedTab() == Tab::Inbox) {
            Window()->selectedTab(Tab::Search);
        }
        ASSERT_TRUE(Tap(*Window()->inboxButton));
        harness->Step(3);
        ASSERT_EQ(Window()->selectedTab(), Tab::Inbox);
    }

    // The inbox of the player's own co-op as the stand-in holds it, the
    // two players who wait on it among its records.
    void OpenTheInboxAsTheStandInHoldsIt() {
        OpenTheInbox();
        ASSERT_FALSE(HasFatalFailure());
        ReadFromTheStandIn(CoopHouseBehaviour::data->CurrentCoop());
        ASSERT_FALSE(HasFatalFailure());
        Window()->UpdateInboxTab();
    }

    // The player out of his co-op (the world's "7" goes with its last
    // owner), his mailbox read from the leave's profile.
    void LeaveTheWorldsCoop() {
        LeaveOnBothSides(kOwn);
        ProfileManager::SetLevel(std::max(ProfileManager::level(), 20));
        const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
        ASSERT_NE(me, nullptr);
        // The mailbox's co-ops as the stand-in holds them.
        for (const int id : {kInviting, kLocked, kFull, kAsked}) {
            SCOPED_TRACE(id);
            ReadFromTheStandIn(CoopHouseBehaviour::CoopData::GetCoopData(id));
            ASSERT_FALSE(HasFatalFailure());
        }
    }

    // The player out of his co-op with the mailbox's co-ops as the client
    // loads them itself: the leave's profile names them, and those it does
    // not know yet are asked for together by their summaries.
    void LeaveWithTheMailboxAsTheClientLoadsIt() {
        for (const int id : {kInviting, kLocked, kFull}) {
            CoopHouseBehaviour::CoopData::coopDictionary.erase(id);
        }
        const std::size_t lists = Sent("Coop/list_by_ids").size();
        LeaveOnBothSides(kOwn);
        ASSERT_FALSE(HasFatalFailure());
        ProfileManager::SetLevel(std::max(ProfileManager::level(), 20));
        ASSERT_TRUE(StepUntil([&] { return Sent("Coop/list_by_ids").size() > lists; }, 600));
        ASSERT_TRUE(Settle());
        const auto sent = Sent("Coop/list_by_ids");
        ASSERT_EQ(sent.size(), lists + 1);
        EXPECT_EQ(sent.back().Param("ids").value_or(""), "81,82,83");
    }

    // The last request to a route as the stand-in received it, whoever sent it.
    testserver::RecordedRequest LastTo(const std::string& route) const {
        const auto all = server.RequestsTo(route);
        return all.empty() ? testserver::RecordedRequest{} : all.back();
    }

    static std::string& StoredEid() { return MainManager::myUserInfo->coop_event_announce_last_eid; }
};

// What the inbox lists, by who looks and what waits; the badge counts the same.
TEST_F(CoopInboxTab, EntriesByWhoLooksAndWhatWaits) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_NE(coop, nullptr);
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    ASSERT_NE(me, nullptr);
    // The world's co-op as the stand-in holds it: the two waiting players.
    ReadFromTheStandIn(coop);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(coop->joinList.size(), 2u);
    const EventPtr running = CoopEventBehaviour::data;
    const EventPtr next = CoopEventBehaviour::nextData;
    const int seats = CoopHouseBehaviour::info()->maxMemberCount;
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"an owner sees who asked, in order", [] {}, {"join:100005", "join:100006"}},
        {"an elder may invite too", [&] { me->roleRaw = CoopHouseBehaviour::data->roleRaw = "elder"; },
         {"join:100005", "join:100006"}},
        {"a member may not", [&] { me->roleRaw = CoopHouseBehaviour::data->roleRaw = "member"; }, {}},
        {"a full co-op takes nobody in",
         [&] { CoopHouseBehaviour::info()->maxMemberCount = coop->memberCount(); }, {}},
        {"a coming event, not seen yet", [&] { CoopEventBehaviour::data = Announced("77"); },
         {"announce", "join:100005", "join:100006"}},
        {"the current and the next coming, two at a time",
         [&] {
             CoopEventBehaviour::data = Announced("77");
             CoopEventBehaviour::nextData = Announced("78");
         },
         {"announce", "announce", "join:100005", "join:100006"}},
        {"the next is the current one",
         [&] { CoopEventBehaviour::data = CoopEventBehaviour::nextData = Announced("77"); },
         {"announce", "join:100005", "join:100006"}},
        {"a coming event already seen",
         [&] {
             CoopEventBehaviour::data = Announced("77");
             StoredEid() = "77";
         },
         {"join:100005", "join:100006"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->roleRaw = CoopHouseBehaviour::data->roleRaw = "owner";
        CoopHouseBehaviour::info()->maxMemberCount = seats;
        CoopEventBehaviour::data = running;
        CoopEventBehaviour::nextData = next;
        StoredEid() = "";
        c.setup();
        Window()->UpdateInboxIndicator();
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(Window()->inboxIndicatorCount(), static_cast<int>(c.entries.size()));
    }
    me->roleRaw = CoopHouseBehaviour::data->roleRaw = "owner";
    CoopHouseBehaviour::info()->maxMemberCount = seats;
    CoopEventBehaviour::nextData = next;

    // Opening the tab marks the coming event as seen: it still shows and
    // counts this once, the stored id goes to the server, and the next
    // rebuild has it no more.
    CoopEventBehaviour::data = Announced("77");
    StoredEid() = "";
    Window()->UpdateInboxIndicator();
    EXPECT_EQ(Window()->inboxIndicatorCount(), 3);
    const std::size_t saves = server.RequestsTo("flag:save_settings").size();
    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"announce", "join:100005", "join:100006"}));
    EXPECT_EQ(Window()->inboxIndicatorCount(), 3);
    EXPECT_EQ(StoredEid(), "77");
    ASSERT_TRUE(Settle());
    const auto sent = server.RequestsTo("flag:save_settings");
    ASSERT_GT(sent.size(), saves) << "the seen event is stored on the server";
    EXPECT_NE(sent.back().Param("settings").value_or("").find("\"coop_event_announce_last_eid\":\"77\""),
              std::string::npos)
        << sent.back().Param("settings").value_or("");
    Window()->UpdateInboxIndicator();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"join:100005", "join:100006"}));
    EXPECT_EQ(Window()->inboxIndicatorCount(), 2);

    // The rows: a join request shows the player, his level and avatar.
    Window()->selectedTab(Tab::Search);
    CoopEventBehaviour::data = Announced("79");
    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    const CoopInboxElementUIBehaviour* request = RowOf("join:100005");
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(Shows(request->iconUser.Get()));
    EXPECT_FALSE(Shows(request->iconCoop.Get()));
    EXPECT_TRUE(Shows(request->levelPanel.Get()));
    EXPECT_TRUE(Shows(request->nameText.Get()));
    EXPECT_FALSE(Shows(request->descText.Get()));
    EXPECT_TRUE(Shows(request->acceptButton.Get()));
    EXPECT_TRUE(Shows(request->declineButton.Get()));
    EXPECT_TRUE(Shows(request->visitButton.Get()));
    EXPECT_EQ(Caption(request->acceptButton.Get()), Text("COOP_WINDOW_INBOX_NODE_ACCEPT_JOIN_BUTTON"));
    EXPECT_EQ(Caption(request->visitButton.Get()), Text("COOP_WINDOW_INBOX_NODE_VISIT_BUTTON"));
    EXPECT_NE(request->nameText->text().find("Stone Ridge"), std::string::npos) << request->nameText->text();
    EXPECT_EQ(request->levelText->text(), "15");
    EXPECT_FLOAT_EQ(X(request->visitButton.Get()), -430.0f);
    // An announcement: its text alone, across the row.
    const CoopInboxElementUIBehaviour* announcement = RowOf("announce");
    ASSERT_NE(announcement, nullptr);
    EXPECT_TRUE(Shows(announcement->descText.Get()));
    EXPECT_EQ(announcement->descText->text(), Text("COOP_WINDOW_INBOX_NODE_EVENT_ANNOUNCEMENT_DESC"));
    for (const engine::Component* hidden : {static_cast<const engine::Component*>(announcement->acceptButton.Get()),
                                            static_cast<const engine::Component*>(announcement->declineButton.Get()),
                                            static_cast<const engine::Component*>(announcement->visitButton.Get()),
                                            static_cast<const engine::Component*>(announcement->iconUser.Get()),
                                            static_cast<const engine::Component*>(announcement->iconCoop.Get())}) {
        EXPECT_FALSE(Shows(hidden));
    }
    EXPECT_FLOAT_EQ(X(announcement->descText.Get()), 20.0f);
    EXPECT_FLOAT_EQ(Width(announcement->descText.Get()), 1370.0f);
    CoopEventBehaviour::data = running;
}

// A reward waiting at the pier: one row, its time counting down frame by
// frame, and its button opening the event window.
TEST_F(CoopInboxTab, ARewardRowCountsDown) {
    const EventPtr event = CoopEventBehaviour::data;
    ASSERT_NE(event, nullptr);
    // The pier's reloads of the finished event are kept back, so the record
    // stays as set here; a refusal would bring the error window over the
    // co-op window.
    server.Script("Regatta/get", {.hold = true});
    const double now = TimeManager::currentTime();
    event->endTime = now - 600;
    event->hideEventTime = now + 2 * 3600 + 5 * 60;
    ASSERT_TRUE(CoopEventBehaviour::hasReward()) << "the co-op's points reach a milestone";
    // The pier reads the time left once its end reload is behind it (in
    // wall time too: a loaded machine answers late).
    harness->StepSeconds(2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (CoopEventBehaviour::Pier()->hideTimeLeft > 2 * 3600 + 5 * 60 &&
           std::chrono::steady_clock::now() < deadline) {
        harness->Step();
        engine::HttpClient::Wait(5);
    }
    ASSERT_LE(CoopEventBehaviour::Pier()->hideTimeLeft, 2 * 3600 + 5 * 60);
    ASSERT_GT(CoopEventBehaviour::Pier()->hideTimeLeft, 2 * 3600);
    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Entries(), (std::vector<std::string>{"reward", "join:100005", "join:100006"}));
    CoopInboxElementUIBehaviour* row = RowOf("reward");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shows(row->descText.Get()));
    EXPECT_TRUE(Shows(row->visitButton.Get()));
    EXPECT_FALSE(Shows(row->acceptButton.Get()));
    EXPECT_EQ(Caption(row->visitButton.Get()), Text("COOP_WINDOW_INBOX_NODE_SHOW_BUTTON"));
    EXPECT_FLOAT_EQ(X(row->visitButton.Get()), -110.0f);
    EXPECT_FLOAT_EQ(Width(row->descText.Get()), 1160.0f);
    const auto shown = [&] {
        return LocalizationManager::GetText(
            "COOP_WINDOW_INBOX_NODE_EVENT_REWARD_DESC",
            MainManager::SecondsAuto2MaxNoLeadingZeroes(CoopEventBehaviour::Pier()->hideTimeLeft));
    };
    const std::string before = row->descText->text();
    EXPECT_EQ(before, shown());
    // A minute on: the hours and minutes shown move.
    harness->AdvanceRealtime(61);
    harness->Step(2);
    EXPECT_EQ(row->descText->text(), shown());
    EXPECT_NE(row->descText->text(), before) << "the time left counts down";

    // The button: the co-op window gives way to the event window.
    ASSERT_TRUE(Tap(*row->visitButton));
    harness->Step(2);
    EXPECT_TRUE(MainManager::block_curtain_hide);
    ASSERT_TRUE(StepUntil([] { return !Window()->baseUI->isActive(); }, 300));
    const CoopEventUIBehaviour::SelectedTab expected =
        CoopEventBehaviour::rewardState() == CoopEventBehaviour::RewardState::Milestone
            ? CoopEventUIBehaviour::SelectedTab::MilestoneRewards
            : CoopEventUIBehaviour::SelectedTab::EventRankingReward;
    ASSERT_TRUE(StepUntil(
        [&] {
            const CoopEventUIBehaviour* events = CoopEventUIBehaviour::Current();
            return events != nullptr && events->selectedTab() == expected;
        },
        600))
        << "the event window opens on the reward's tab";
}

// A player without a co-op sees the invitations in his mailbox alone: no
// event entry, nothing removed or full.
// The co-ops are the records the client loaded itself from the mailbox.
TEST_F(CoopInboxTab, InvitationsForAPlayerWithoutACoop) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    LeaveWithTheMailboxAsTheClientLoadsIt();
    ASSERT_FALSE(HasFatalFailure());
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    // The summaries' member counts, no whole record read.
    const std::pair<int, int> counts[] = {{kInviting, 2}, {kLocked, 3}, {kFull, 2}};
    for (const auto& [id, members] : counts) {
        EXPECT_EQ(CoopHouseBehaviour::CoopData::GetCoopData(id)->memberCount(), members) << id;
    }
    for (const auto& request : Sent("Coop/get_info")) {
        const std::string id = request.Param("coop_id").value_or("");
        EXPECT_TRUE(id != "81" && id != "82" && id != "83") << "no co-op of the mailbox is read in full: " << id;
    }
    CoopEventBehaviour::data = Announced("88");
    const int seats = CoopHouseBehaviour::info()->maxMemberCount;
    const auto full = CoopHouseBehaviour::CoopData::GetCoopData(kFull);
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"the mailbox in order", [] {}, {"invite:81", "invite:82", "invite:83"}},
        {"co-ops with every seat taken are gone (three seats: the locked one holds three)",
         [&] { CoopHouseBehaviour::info()->maxMemberCount = 3; }, {"invite:81", "invite:83"}},
        {"a removed co-op is gone", [&] { full->isRemoved = true; }, {"invite:81", "invite:82"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoopHouseBehaviour::info()->maxMemberCount = seats;
        full->isRemoved = false;
        c.setup();
        Window()->UpdateInboxIndicator();
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(Window()->inboxIndicatorCount(), static_cast<int>(c.entries.size()));
    }
    CoopHouseBehaviour::info()->maxMemberCount = seats;
    ASSERT_EQ(me->inboxList.size(), 3u);

    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    const CoopInboxElementUIBehaviour* row = RowOf("invite:82");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shows(row->iconCoop.Get()));
    EXPECT_FALSE(Shows(row->iconUser.Get()));
    EXPECT_FALSE(Shows(row->levelPanel.Get()));
    EXPECT_TRUE(Shows(row->descText.Get()));
    EXPECT_EQ(row->descText->text(), LocalizationManager::GetText("COOP_WINDOW_INBOX_NODE_INVITE_TO_COOP_DESC",
                                                                  CoopHouseBehaviour::CoopData::GetCoopData(kLocked)->title));
    EXPECT_EQ(Caption(row->acceptButton.Get()), Text("COOP_WINDOW_INBOX_NODE_ACCEPT_INVITE_BUTTON"));
    EXPECT_EQ(Caption(row->visitButton.Get()), Text("COOP_WINDOW_INBOX_NODE_SHOW_COOP_BUTTON"));
    EXPECT_FLOAT_EQ(X(row->visitButton.Get()), -430.0f);
    EXPECT_FLOAT_EQ(X(row->descText.Get()), 130.0f);
    EXPECT_FLOAT_EQ(Width(row->descText.Get()), 740.0f);
    EXPECT_EQ(StoredEid(), "") << "no event is announced to a player without a co-op";

    // The look at the co-op, and back.
    ASSERT_TRUE(Tap(*row->visitButton));
    ASSERT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::Details; }, 600));
    EXPECT_EQ(MyCoop()->coopData(), CoopHouseBehaviour::CoopData::GetCoopData(kLocked));
    ASSERT_TRUE(Shows(MyCoop()->backButton.Get()));
    ASSERT_TRUE(Tap(*MyCoop()->backButton));
    harness->Step(3);
    EXPECT_EQ(Window()->selectedTab(), Tab::Inbox);
}

// An invitation taken up while a request to another co-op waits asks first:
// no changes nothing; yes withdraws the request by its line, then accepts.
TEST_F(CoopInboxTab, AcceptingWithARequestPendingAsksFirst) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    // The player asks to join the locked co-op, as its button would.
    const Json asked = As(Me(), "url_path=Coop/join&id=" + std::to_string(kAsked));
    ASSERT_EQ(asked["profile"]["coop"].value("role", std::string()), "waiting") << asked.dump();
    me->m_RequetseCoopId = kAsked;
    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    CoopInboxElementUIBehaviour* row = RowOf("invite:81");
    ASSERT_NE(row, nullptr);
    const std::size_t accepts = Sent("Coop/invite_accept").size();
    const std::size_t lines = PostedLines().size();
    ASSERT_TRUE(Tap(*row->acceptButton));
    ASSERT_TRUE(WaitForOverDialog());
    EXPECT_EQ(OverDialog()->descriptionText->text(),
              LocalizationManager::GetText(
                  "NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_TO_JOIN_TO_COOP_BY_ACCEPT_INVITE",
                  CoopHouseBehaviour::CoopData::GetCoopData(kAsked)->title));
    EXPECT_EQ(Caption(OverDialog()->okButton.Get()), Text("NOTIFICATION_WINDOW_BUTTON_YES"));
    EXPECT_EQ(Caption(OverDialog()->defaultButton.Get()), Text("NOTIFICATION_WINDOW_BUTTON_NO"));
    ASSERT_TRUE(Tap(*OverDialog()->defaultButton)) << "no";
    harness->Step(40);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/invite_accept").size(), accepts);
    EXPECT_EQ(PostedLines().size(), lines);
    EXPECT_FALSE(CoopHouseBehaviour::data->HasCoop());
    EXPECT_EQ(me->requestedCoopId(), kAsked);

    row = RowOf("invite:81");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Tap(*row->acceptButton));
    ASSERT_TRUE(WaitForOverDialog());
    ASSERT_TRUE(Tap(*OverDialog()->okButton)) << "yes";
    ASSERT_TRUE(StepUntil([] { return CoopHouseBehaviour::data->HasCoop(); }, 600));
    ASSERT_TRUE(Settle());
    const auto accepted = Sent("Coop/invite_accept");
    ASSERT_EQ(accepted.size(), accepts + 1);
    EXPECT_EQ(accepted.back().Param("coop_id").value_or(""), std::to_string(kInviting));
    const auto posted = Sent("Coop/chat_send");
    ASSERT_GE(posted.size(), lines + 2);
    const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    const auto& withdrawal = posted[lines];
    EXPECT_EQ(withdrawal.Param("message").value_or(""),
              s + "decline_request_to_join" + s + Me() + s + std::to_string(kAsked) + s);
    EXPECT_EQ(withdrawal.Param("system").value_or(""), "1");
    EXPECT_LT(IdOf(withdrawal), IdOf(accepted.back())) << "the request is withdrawn first";
    EXPECT_EQ(posted.back().Param("message").value_or("").rfind(s + "join" + s + Me() + s, 0), 0u);
    // The co-op asked before hears it: the stand-in takes the line from a
    // player waiting on it and gives it to that co-op's room.
    bool heard = false;
    const Json history = As("100063", "url_path=Coop/chat_get");
    for (const Json& line : history["history"]) {
        heard = heard || (line.value("message", "") == withdrawal.Param("message").value_or("") &&
                          line.value("uid", "") == Me() && line.value("coop_id", 0) == kAsked);
    }
    EXPECT_TRUE(heard) << "the members of the co-op asked before see the withdrawal: " << history.dump();
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, kInviting);
    EXPECT_EQ(Window()->selectedTab(), Tab::MyCoop);
    // The server let the request go with the join.
    const Json record = As(Me(), "url_path=Coop/get_info&coop_id=" + std::to_string(kAsked));
    EXPECT_EQ(record["coop"]["wait_list"].dump().find(Me()), std::string::npos) << record.dump();
}

// The four answers as the stand-in receives them, and what each leaves:
// declining an invitation empties that mailbox entry; taking a player in
// makes him a member and tells the co-op; turning one away tells the co-op
// first, even when the request then fails.
TEST_F(CoopInboxTab, TheFourAnswersAsReceived) {
    OpenTheInboxAsTheStandInHoldsIt();
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_EQ(Entries(), (std::vector<std::string>{"join:100005", "join:100006"}));
    const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;

    // Taken in, however often tapped before the answer.
    std::size_t lines = PostedLines().size();
    ASSERT_TRUE(Tap(*RowOf("join:100005")->acceptButton));
    ASSERT_TRUE(Tap(*RowOf("join:100005")->acceptButton));
    ASSERT_TRUE(StepUntil([&] { return coop->HasMember("100005"); }, 600));
    ASSERT_TRUE(Settle());
    auto sent = Sent("Coop/join_accept");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(server.RequestsTo("Coop/join_accept").size(), 1u);
    EXPECT_EQ(LastTo("Coop/join_accept").Param("uid").value_or(""), Me());
    EXPECT_EQ(sent[0].Param("coop_id").value_or(""), std::to_string(kOwn));
    EXPECT_EQ(sent[0].Param("member_id").value_or(""), "100005");
    ASSERT_EQ(PostedLines().size(), lines + 1);
    EXPECT_EQ(PostedLines().back().rfind(s + "join" + s + "100005" + s, 0), 0u) << PostedLines().back();
    EXPECT_NE(PostedLines().back().find(s + std::to_string(kOwn) + s), std::string::npos);
    EXPECT_EQ(Entries(), std::vector<std::string>{"join:100006"});
    Json record = As(Me(), "url_path=Coop/get_info&coop_id=7");
    EXPECT_NE(record["coop"]["members"].dump().find("100005"), std::string::npos) << record.dump();

    // Turned away: the line goes out before the request, whatever its answer.
    lines = PostedLines().size();
    ASSERT_TRUE(Tap(*RowOf("join:100006")->declineButton));
    ASSERT_TRUE(StepUntil([&] { return PostedLines().size() == lines + 1 && Sent("Coop/join_discard").size() == 1; }, 600));
    EXPECT_EQ(PostedLines().back(), s + "decline_request_to_join" + s + "100006" + s + std::to_string(kOwn) + s);
    EXPECT_EQ(Sent("Coop/chat_send").back().Param("system").value_or(""), "1");
    EXPECT_LT(IdOf(Sent("Coop/chat_send").back()), IdOf(Sent("Coop/join_discard").back()));
    ASSERT_TRUE(Settle());
    sent = Sent("Coop/join_discard");
    EXPECT_EQ(LastTo("Coop/join_discard").Param("uid").value_or(""), Me());
    EXPECT_EQ(sent.back().Param("coop_id").value_or(""), std::to_string(kOwn));
    EXPECT_EQ(sent.back().Param("member_id").value_or(""), "100006");
    EXPECT_EQ(Entries(), std::vector<std::string>{});
    record = As(Me(), "url_path=Coop/get_info&coop_id=7");
    EXPECT_EQ(record["coop"]["wait_list"], Json::array()) << record.dump();

    // Without a co-op: an invitation declined leaves the mailbox.
    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Entries(), (std::vector<std::string>{"invite:81", "invite:82", "invite:83"}));
    ASSERT_TRUE(Tap(*RowOf("invite:82")->declineButton));
    ASSERT_TRUE(Tap(*RowOf("invite:82")->declineButton));
    ASSERT_TRUE(StepUntil([&] { return Sent("Coop/invite_discard").size() == 1; }, 600));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/invite_discard").size(), 1u) << "one decline";
    EXPECT_EQ(LastTo("Coop/invite_discard").Param("uid").value_or(""), Me());
    EXPECT_EQ(Sent("Coop/invite_discard")[0].Param("coop_id").value_or(""), std::to_string(kLocked));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"invite:81", "invite:83"}));
    const Json profile = As(Me(), "url_path=Coop/get");
    EXPECT_EQ(profile["profile"]["coop"]["mailbox"].dump().find("\"coop_id\":82"), std::string::npos)
        << profile.dump();
    // Accepted.
    lines = PostedLines().size();
    ASSERT_TRUE(Tap(*RowOf("invite:81")->acceptButton));
    ASSERT_TRUE(StepUntil([] { return CoopHouseBehaviour::data->HasCoop(); }, 600));
    ASSERT_TRUE(Settle());
    sent = Sent("Coop/invite_accept");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LastTo("Coop/invite_accept").Param("uid").value_or(""), Me());
    EXPECT_EQ(sent[0].Param("coop_id").value_or(""), std::to_string(kInviting));
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, kInviting);
    EXPECT_TRUE(CoopHouseBehaviour::CoopData::GetCoopData(kInviting)->HasMember(Me()));
    ASSERT_GE(PostedLines().size(), lines + 1);
    EXPECT_EQ(PostedLines().back().rfind(s + "join" + s + Me() + s, 0), 0u) << PostedLines().back();
    EXPECT_EQ(Window()->selectedTab(), Tab::MyCoop);
}

// An answer on its way holds its entry, not the row that showed it: the
// inbox rebuilt before the answer (as the event reload after an accept or a
// chat line rebuilds it) sends nothing on a second tap. A refused decline
// frees its entry for a new answer.
TEST_F(CoopInboxTab, AnAnswerOnItsWayHoldsItsEntryThroughRebuilds) {
    OpenTheInboxAsTheStandInHoldsIt();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* name;
        const char* route;
        const char* entry;
        bool accept;
        // A turned-away player's line goes out beside the request, and its
        // echo rightly takes the entry away: held, it keeps the entry up.
        bool holdTheLine = false;
    };
    const auto tapAcrossARebuild = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        server.Script(c.route, {.times = 1, .hold = true});
        if (c.holdTheLine) {
            server.Script("Coop/chat_send", {.times = 1, .hold = true});
        }
        const std::size_t before = Sent(c.route).size();
        const auto button = [](CoopInboxElementUIBehaviour* row, bool accept) {
            return accept ? row->acceptButton.Get() : row->declineButton.Get();
        };
        CoopInboxElementUIBehaviour* row = RowOf(c.entry);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(Tap(*button(row, c.accept)));
        ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld(c.route, 1, 0); }, 600));
        Window()->UpdateInboxIndicator();
        harness->Step(3);
        ASSERT_TRUE(StepUntil([&] { return RowOf(c.entry) != nullptr; }, 600)) << "the entry shows until its answer";
        row = RowOf(c.entry);
        ASSERT_TRUE(Tap(*button(row, c.accept)));
        harness->Step(10);
        server.Release(c.route);
        if (c.holdTheLine) {
            server.Release("Coop/chat_send");
        }
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Sent(c.route).size(), before + 1) << "one request";
        server.ClearScripts();
    };
    tapAcrossARebuild({"taking a player in", "Coop/join_accept", "join:100005", true});
    tapAcrossARebuild({"turning one away", "Coop/join_discard", "join:100006", false, true});
    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    tapAcrossARebuild({"declining an invitation", "Coop/invite_discard", "invite:82", false});
    // The accept's own event reload rebuilds the inbox too.
    tapAcrossARebuild({"taking one up", "Coop/invite_accept", "invite:81", true});
    ASSERT_EQ(CoopHouseBehaviour::data->coopId, kInviting);

    server.ClearScripts();
}

// Accepts the server did not carry out change nothing: no membership, no
// "join" line, the entry kept. A full co-op says so and is read again.
TEST_F(CoopInboxTab, RefusedAndFullAcceptsChangeNothing) {
    OpenTheInboxAsTheStandInHoldsIt();
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    struct Case {
        const char* name;
        std::optional<testserver::Behaviour> script;
        bool fullNotice;
    };
    const std::string limit = R"({"status":false,"error":"limit reached"})";
    const Case cases[] = {
        {"refused", testserver::Behaviour{.refused = true, .times = 1}, false},
        {"another error", testserver::Behaviour{.body = std::string(R"({"status":true,"error":"busy"})"), .times = 1},
         false},
        {"limit reached", testserver::Behaviour{.body = limit, .times = 1}, true},
    };
    // Taking a player in.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("join request: ") + c.name);
        server.ClearScripts();
        server.Script("Coop/join_accept", *c.script);
        const std::size_t before = Sent("Coop/join_accept").size();
        const std::size_t infos = Sent("Coop/get_info").size();
        const std::size_t lines = PostedLines().size();
        CoopInboxElementUIBehaviour* row = RowOf("join:100005");
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(Tap(*row->acceptButton));
        ASSERT_TRUE(StepUntil([&] { return Sent("Coop/join_accept").size() == before + 1; }, 600));
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(coop->HasMember("100005"));
        EXPECT_EQ(PostedLines().size(), lines);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"join:100005", "join:100006"}));
        EXPECT_GT(Sent("Coop/get_info").size(), infos) << "the co-op is read again";
        if (c.fullNotice) {
            ASSERT_TRUE(WaitForOverDialog());
            EXPECT_EQ(OverDialog()->descriptionText->text(), Text("NOTIFICATION_WINDOW_COOP_WINDOW_COOP_IS_FULL"));
            EXPECT_EQ(Caption(OverDialog()->okButton.Get()), Text("NOTIFICATION_WINDOW_BUTTON_OK"));
            OverDialog()->Hide();
            harness->Step(40);
        } else {
            EXPECT_EQ(OverDialog(), nullptr);
        }
    }
    server.ClearScripts();

    // Taking up an invitation.
    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("invitation: ") + c.name);
        server.ClearScripts();
        server.Script("Coop/invite_accept", *c.script);
        const std::size_t before = Sent("Coop/invite_accept").size();
        const std::size_t infos = Sent("Coop/get_info").size();
        const std::size_t lines = PostedLines().size();
        CoopInboxElementUIBehaviour* row = RowOf("invite:82");
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(Tap(*row->acceptButton));
        ASSERT_TRUE(StepUntil([&] { return Sent("Coop/invite_accept").size() == before + 1; }, 600));
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(CoopHouseBehaviour::data->HasCoop());
        EXPECT_FALSE(CoopHouseBehaviour::CoopData::GetCoopData(kLocked)->HasMember(Me()));
        EXPECT_EQ(PostedLines().size(), lines);
        EXPECT_EQ(me->inboxList.size(), 3u) << "the invitation stays";
        EXPECT_EQ(Window()->selectedTab(), Tab::Inbox);
        if (c.fullNotice) {
            ExpectTheFullNoticeAndClose(infos);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    server.ClearScripts();

    // The world's full co-op answers so itself.
    const std::size_t before = Sent("Coop/invite_accept").size();
    ASSERT_TRUE(Tap(*RowOf("invite:83")->acceptButton));
    ASSERT_TRUE(StepUntil([&] { return Sent("Coop/invite_accept").size() == before + 1; }, 600));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(WaitForOverDialog());
    EXPECT_EQ(OverDialog()->descriptionText->text(), Text("NOTIFICATION_WINDOW_COOP_WINDOW_COOP_IS_FULL"));
    EXPECT_EQ(server.LastAnswerTo("Coop/invite_accept").value_or("").find("limit reached") != std::string::npos, true);
    EXPECT_FALSE(CoopHouseBehaviour::data->HasCoop());
    OverDialog()->Hide();
    harness->Step(40);
    // A refused decline: the invitation stays and takes a new answer.
    server.Script("Coop/invite_discard", {.refused = true, .times = 1});
    const std::size_t discards = Sent("Coop/invite_discard").size();
    ASSERT_TRUE(Tap(*RowOf("invite:82")->declineButton));
    ASSERT_TRUE(StepUntil([&] { return Sent("Coop/invite_discard").size() == discards + 1; }, 600));
    ASSERT_TRUE(Settle());
    const auto entry = CoopHouseBehaviour::InboxItem::CreateInboxItem({}, kLocked, Type::InviteToCoop);
    EXPECT_FALSE(entry->isWaitingServer);
    EXPECT_NE(std::find(me->inboxList.begin(), me->inboxList.end(), CoopHouseBehaviour::CoopData::GetCoopData(kLocked)),
              me->inboxList.end());
    server.ClearScripts();
}

// An accept whose answer was lost and whose resent copy the server reports
// as already carried out counts as accepted.
TEST_F(CoopInboxTab, AnAcceptAnsweredAsAlreadyDoneCountsAsAccepted) {
    OpenTheInboxAsTheStandInHoldsIt();
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    server.SetRememberRequestIds(true);
    server.Script("Coop/join_accept", {.dropAfterExecuting = true, .times = 1});
    const std::size_t lines = PostedLines().size();
    ASSERT_TRUE(Tap(*RowOf("join:100005")->acceptButton));
    ASSERT_TRUE(StepUntil([&] { return coop->HasMember("100005"); }, 6000));
    ASSERT_TRUE(StepUntil([&] { return PostedLines().size() == lines + 1; }, 600));
    EXPECT_EQ(Entries(), std::vector<std::string>{"join:100006"});

    LeaveTheWorldsCoop();
    ASSERT_FALSE(HasFatalFailure());
    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    server.Script("Coop/invite_accept", {.dropAfterExecuting = true, .times = 1});
    ASSERT_TRUE(Tap(*RowOf("invite:81")->acceptButton));
    ASSERT_TRUE(StepUntil([] { return CoopHouseBehaviour::data->HasCoop(); }, 6000));
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, kInviting);
    EXPECT_EQ(Window()->selectedTab(), Tab::MyCoop);
}

// The rows' own ways out: an announcement points the way to the pier, a
// join request's visit closes the window and opens the requester's farm,
// once however often it is tapped.
TEST_F(CoopInboxTab, AnAnnouncementLeadsToThePierAndARequestToTheFarm) {
    const EventPtr running = CoopEventBehaviour::data;
    CoopEventBehaviour::data = Announced("61");
    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    CoopInboxElementUIBehaviour* announcement = RowOf("announce");
    ASSERT_NE(announcement, nullptr);
    ASSERT_TRUE(Shows(announcement->rowButton.Get()));
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 before = camera->position();
    ASSERT_TRUE(Tap(*announcement->descText)) << "the row takes the tap";
    ASSERT_TRUE(StepUntil([] { return !Window()->baseUI->isActive(); }, 300));
    ASSERT_TRUE(StepUntil([&] { return camera->isMoving() || camera->position().x != before.x; }, 300))
        << "the camera makes for the pier";
    CoopEventBehaviour::data = running;
    StepUntil([&] { return !camera->isMoving(); }, 600);

    OpenTheInbox();
    ASSERT_FALSE(HasFatalFailure());
    CoopInboxElementUIBehaviour* request = RowOf("join:100005");
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(Tap(*request->visitButton));
    EXPECT_TRUE(request->isOnVisit);
    Tap(*request->visitButton);
    MainManager& main = *MainManager::Singleton();
    ASSERT_TRUE(StepUntil([&] { return main.visiting_uid == "100005"; }, 600));
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }, 3000));
    EXPECT_EQ(main.visiting_uid, "100005");
    EXPECT_FALSE(Window()->baseUI->isActive());
}

// The stand-in's rules for the inbox, as other players' requests meet them.
TEST_F(CoopInboxTab, TheStandInInvitesTakesInAndTurnsAway) {
    struct Case {
        const char* name;
        const char* uid;
        const char* query;
        bool accepted;
        const char* error;
        // What the invitee's mailbox then holds, when the case reads it.
        std::optional<Json> mailbox = std::nullopt;
    };
    const Json invitation = Json::array({{{"type", "invitation"}, {"coop_id", 7}}});
    const Case cases[] = {
        {"a member may not invite", "100013", "url_path=Coop/invite&coop_id=7&member_id=100081", false, ""},
        {"nothing waits for him then", "100081", "url_path=Coop/get", true, "", Json::array()},
        {"an elder invites", "100012", "url_path=Coop/invite&coop_id=7&member_id=100081", true, ""},
        {"once", "100012", "url_path=Coop/invite&coop_id=7&member_id=100081", false, "already invited"},
        {"the invitation waits in his mailbox", "100081", "url_path=Coop/get", true, "", invitation},
        {"no invitation, nothing to accept", "100082", "url_path=Coop/invite_accept&coop_id=7", false, ""},
        {"the invited player declines", "100081", "url_path=Coop/invite_discard&coop_id=7", true, ""},
        {"a declined invitation is gone", "100081", "url_path=Coop/invite_accept&coop_id=7", false, ""},
        {"a member may not turn players away", "100013",
         "url_path=Coop/join_discard&coop_id=7&member_id=100005", false, ""},
        {"the deputy turns one away", "100011", "url_path=Coop/join_discard&coop_id=7&member_id=100005", true, ""},
        {"a member may not take players in", "100013",
         "url_path=Coop/join_accept&coop_id=7&member_id=100006", false, ""},
        {"the deputy takes one in", "100011", "url_path=Coop/join_accept&coop_id=7&member_id=100006", true, ""},
        {"the full co-op answers so", "100082", "url_path=Coop/invite_accept&coop_id=83", false, ""},
    };
    // The full co-op invites the player first.
    ASSERT_TRUE(As("100096", "url_path=Coop/invite&coop_id=83&member_id=100082").value("status", false));
    EXPECT_EQ(As("100082", "url_path=Coop/get")["profile"]["coop"]["mailbox"],
              Json::array({{{"type", "invitation"}, {"coop_id", 83}}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = As(c.uid, c.query);
        ASSERT_TRUE(answer.is_object()) << answer.dump();
        EXPECT_EQ(answer.value("status", false), c.accepted) << answer.dump();
        if (*c.error != '\0') {
            EXPECT_EQ(answer.value("error", std::string()), c.error);
        }
        if (c.mailbox) {
            EXPECT_EQ(answer["profile"]["coop"]["mailbox"], *c.mailbox) << answer.dump();
        }
    }
    EXPECT_EQ(As("100082", "url_path=Coop/invite_accept&coop_id=83").value("error", std::string()), "limit reached");
    const Json mailbox = As("100081", "url_path=Coop/get");
    EXPECT_EQ(mailbox["profile"]["coop"]["mailbox"], Json::array()) << mailbox.dump();
    const Json record = As(Me(), "url_path=Coop/get_info&coop_id=7");
    EXPECT_EQ(record["coop"]["wait_list"], Json::array()) << record.dump();
    EXPECT_NE(record["coop"]["members"].dump().find("100006"), std::string::npos);
    // Each rule can be switched to refused.
    for (const char* route : {"Coop/invite", "Coop/invite_accept", "Coop/invite_discard", "Coop/join_accept",
                              "Coop/join_discard"}) {
        SCOPED_TRACE(route);
        server.Script(route, {.refused = true, .times = 1});
        EXPECT_FALSE(As("100011", std::string("url_path=") + route + "&coop_id=7&member_id=100090")
                         .value("status", true));
    }
}

}  // namespace
