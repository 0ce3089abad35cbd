// The co-op window's requests tab against the stand-in: which requests it
// lists and in what order, the day's allowance, the wait of a newly joined
// member, the add button's three answers, donations and collects as the
// stand-in receives them with the lines they post, and a full storage.
// Other members are played by sending their requests over HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfo.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopRequestElementUIBehaviour.h"
#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/coop/team/CoopWindowFixture.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/RisingTexts.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace {

using coop_team_test::kMate;
using coop_team_test::kPlayer;
using coop_team_test::Text;
using namespace coopwindow;
using RequestRow = CoopRequestElementUIBehaviour;
using RequestPtr = std::shared_ptr<CoopHouseBehaviour::Request>;

// Two more members of the server's world. The first has a request for material_plank listed after
// the mate's; the second has left, but his request is still in the co-op's record.
constexpr const char* kPlanks = "100013";
constexpr const char* kLeft = "100014";
// What the mate asks for: 10 of them, 2 already given when a test starts.
constexpr const char* kCorn = "agro_corn";
// What the player asks for himself: it goes to the barn.
constexpr const char* kEgg = "material_egg";

using coop_test::Command;

// Drives the tab with real taps while the server holds the truth. Other players act through HTTP,
// which the client does not notice until ReloadCoop or a socket line tells it.
class CoopRequestsTab : public CoopWindow {
protected:
    CoopRequestsTab() : CoopWindow("coop-requests-tab") {}

    void SetUp() override {
        // The stocks must be on the server before the base SetUp starts the client, which takes
        // its holdings from there. A change made on the server later leaves the client's count as
        // it was.
        server.SetPlayerItem(kPlayer, kCorn, stock);
        // The two donors hold 20 eggs each, more than the tests give, so no gift made for the
        // set-up fails for lack of stock.
        for (const char* donor : {kMate, kPlanks}) {
            server.SetPlayerItem(donor, kEgg, 20);
        }
        CoopWindow::SetUp();
        // A fatal assertion inside the base SetUp ends only that function. Without this check the
        // reload would run on a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        ReloadCoop();
    }

    void ReloadCoop() {
        const auto coop = CoopHouseBehaviour::data->CurrentCoop();
        ASSERT_NE(coop, nullptr);
        bool reloaded = false;
        // Both flags force a new load although the co-op is already loaded; otherwise the callback
        // would run at once on the old record.
        coop->CheckToLoadDataAndCallback([&] { reloaded = true; }, true, true);
        ASSERT_TRUE(StepUntil([&] { return reloaded; }));
        // SetUp calls this before any window is open, so the panel is tested first. Only a visible
        // requests tab is rebuilt.
        if (Panel() != nullptr && Window()->selectedTab() == Tab::Requests) {
            Panel()->Set();
        }
    }

    // The window open at its requests tab, tapped as a player taps it.
    void OpenRequests() {
        OpenTheWindow();
        // A failed assertion in a helper returns from the helper alone, so each caller has to look
        // before it goes on and uses the window.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Tap(*Window()->requestsButton));
        ASSERT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::Requests; }, 300));
        harness->Step(3);
    }

    // Null while no window is open. The other helpers dereference the result directly, so they
    // need OpenRequests to have run.
    static CoopUnlockedRequestsPanelUIBehaviour* Panel() {
        return Window() != nullptr ? Window()->requestsPanel.Get() : nullptr;
    }

    // The uids of the listed requests, top first.
    static std::vector<std::string> Listed() {
        // Reads the panel's list of requests and not the rows drawn from it. A request without a
        // user shows up as "?", so it fails a comparison and does not vanish from it.
        std::vector<std::string> uids;
        for (const RequestPtr& request : Panel()->requests()) {
            uids.push_back(request->user ? request->user->uid : std::string("?"));
        }
        return uids;
    }

    // The shown row of a member's request.
    static RequestRow* RowOf(const std::string& uid) {
        // Goes through the rows that exist at present and returns null if none belongs to the
        // member. Callers assert on the result before using it.
        ScrollRectUIBehaviour* list = Panel()->requestsScrollRect.Get();
        for (int i = 0; i < list->realElementsCount(); ++i) {
            auto* row = dynamic_cast<RequestRow*>(list->GetElementByRealNumber(i));
            if (row != nullptr && row->request() && row->request()->user && row->request()->user->uid == uid) {
                return row;
            }
        }
        return nullptr;
    }

    // A tap on a control, then `seconds` of real time.
    void TapThen(const engine::Component& control, double seconds = 0.25) {
        // The click goes to the middle of the control through the event system instead of calling
        // the button's handler, so a disabled button refuses it as it would for a player.
        engine::EventSystem::Click(testsupport::CentreOf(control));
        // The default quarter of a second keeps two taps apart far enough to count singly. The
        // test of five quick taps passes 0.0 to get the opposite.
        harness->AdvanceRealtime(seconds);
        harness->Step();
    }

    // The player asks for `count` eggs and the members give `given` of them,
    // on the stand-in; the client reads the co-op again.
    void AskAndReceive(int count, int given) {
        // Sent as the player but past his client, which learns of the request from the reload at
        // the end of Give.
        const Json created = As(kPlayer, "url_path=Coop/request_create&coop_id=7&res_name=" + std::string(kEgg) +
                                             "&res_count=" + std::to_string(count));
        ASSERT_TRUE(testsupport::Accepted(created)) << created.dump();
        Give(given);
    }
    void Give(int given) {
        for (int i = 0; i < given; ++i) {
            // The donors take turns, the mate first: with 4 to give, each gives 2.
            const Json answer = As(i % 2 == 0 ? kMate : kPlanks, "url_path=Coop/request_donate&coop_id=7&to=" +
                                                                     std::string(kPlayer) + "&res_name=" + kEgg);
            ASSERT_TRUE(testsupport::Accepted(answer)) << answer.dump();
        }
        // Runs for a count of 0 as well, which is how AskAndReceive(5, 0) still brings the new
        // request to the client.
        ReloadCoop();
    }

    // Requests made over HTTP in the player's name count too, so a test that made one compares
    // against the number from before.
    std::size_t Received(const std::string& route) const { return Sent(route).size(); }
    // The co-op lines the player posted whose command is `command`, decoded.
    std::vector<std::string> Posted(const std::string& command) const {
        std::vector<std::string> lines;
        // The line is decoded before it is split, since an encoded separator would not be found.
        // The command is the second part; ordinary chat without a separator has one part and is
        // passed over. The whole decoded line is returned, ready to compare with Command.
        for (const std::string& raw : PostedLines()) {
            const std::string line = engine::Url::Decode(raw);
            const std::vector<std::string> parts =
                CoopHouseBehaviour::SplitMessage(line, CoopHouseBehaviour::MESSAGE_SEPARATOR);
            if (parts.size() > 1 && parts[1] == command) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    static int Held(const char* item) { return StoragesManager::ItemCount(item); }

    // How much corn the player starts with. It is read once, in SetUp.
    long long stock = 5;
};

// --- the list -------------------------------------------------------------------------------------------------

TEST_F(CoopRequestsTab, TheOwnRequestLeadsUntilCollectedOthersStayUntilGivenAndTheLeaverIsGone) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    // The list below shows two requests although the record holds this third one: leavers are
    // dropped when the list is built, not when the record is read.
    ASSERT_NE(coop->requestDictionary.count(kLeft), 0u) << "the server keeps the request of the member who left";
    EXPECT_EQ(Listed(), (std::vector<std::string>{kMate, kPlanks}));
    RequestRow* mate = RowOf(kMate);
    ASSERT_NE(mate, nullptr);
    EXPECT_TRUE(Shows(mate->coopUserRequestPanel.Get()));
    EXPECT_FALSE(Shows(mate->myRequestPanel.Get()));
    EXPECT_EQ(mate->donateTextUserRequest->text(), "2/10");
    EXPECT_EQ(mate->haveTextUserRequest->text(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_HAVE_TEXT", 5));
    EXPECT_FALSE(mate->farmNameText->text().empty());
    EXPECT_TRUE(mate->donateButton->interactable());

    AskAndReceive(5, 4);
    ASSERT_FALSE(HasFatalFailure());
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    // These point at the live records. The cases below change them directly and rebuild the tab,
    // without a word to the server.
    const RequestPtr mine = coop->GetRequest(me);
    const RequestPtr corn = coop->GetRequest(CoopHouseBehaviour::User::GetUser(kMate));
    // The own request goes by what was collected: at 5 given and 4 collected it stays, at 5 and 5
    // it leaves. A member's request goes by what was given, so the mate's leaves at 10 of 10.
    struct Case {
        const char* name;
        int myDonated, myCollected;  // the own request of 5
        int cornDonated;              // the mate's of 10
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"the own request first", 4, 0, 2, {kPlayer, kMate, kPlanks}},
        {"given in full, not yet collected", 5, 4, 2, {kPlayer, kMate, kPlanks}},
        {"collected in full", 5, 5, 2, {kMate, kPlanks}},
        {"a member's request given in full", 4, 0, 10, {kPlayer, kPlanks}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mine->donatedCount = c.myDonated;
        mine->collectedCount = c.myCollected;
        corn->donatedCount = c.cornDonated;
        Panel()->Set();
        EXPECT_EQ(Listed(), c.listed);
    }
    // Back to what the server holds, since the texts checked next are worked out from these
    // numbers.
    mine->donatedCount = 4;
    mine->collectedCount = 0;
    corn->donatedCount = 2;
    Panel()->Set();
    RequestRow* own = RowOf(kPlayer);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Shows(own->myRequestPanel.Get()));
    EXPECT_FALSE(Shows(own->coopUserRequestPanel.Get()));
    EXPECT_EQ(own->titleText->text(), Text("COOP_WINDOW_REQUEST_LIST_NODE_TITLE"));
    // With 4 of 5 given and none collected, the row counts 4 to collect and 0 collected, and the
    // collect button shows.
    EXPECT_EQ(own->donateTextMyRequest->text(), "4/5");
    EXPECT_EQ(own->requestTextMyRequest->text(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_COUNT_TEXT", 4));
    EXPECT_EQ(own->collectTextMyRequest->text(),
              LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_COLLECTED_TEXT", 0));
    EXPECT_TRUE(Shows(own->collectButton.Get()));
    EXPECT_EQ(Caption(own->collectButton.Get()), Text("COOP_WINDOW_REQUEST_LIST_NODE_COLLECT_BUTTON"));
    EXPECT_EQ(Caption(mate->donateButton.Get()), Text("COOP_WINDOW_REQUEST_LIST_NODE_DONATE_BUTTON"));

    // The mate leaves: his request goes with him at the next rebuild.
    CoopHouseBehaviour::User::GetUser(kMate)->SetCoopId(0);
    Panel()->Set();
    EXPECT_EQ(Listed(), (std::vector<std::string>{kPlayer, kPlanks}));
    CoopHouseBehaviour::User::GetUser(kMate)->SetCoopId(7);

    for (const char* key : {"COOP_WINDOW_REQUEST_LIST_REQUEST_BUTTON", "COOP_WINDOW_REQUEST_LIST_NODE_TITLE",
                            "COOP_WINDOW_REQUEST_LIST_NODE_HAVE_TEXT", "COOP_WINDOW_REQUEST_LIST_NODE_COUNT_TEXT",
                            "COOP_WINDOW_REQUEST_LIST_NODE_COLLECTED_TEXT", "COOP_WINDOW_REQUEST_LIST_DONATE_TEXT",
                            "COOP_WINDOW_REQUEST_LIST_FREE_REQUEST_TEXT", "COOP_WINDOW_REQUEST_LIST_TIME_TEXT"}) {
        // The checks above compare a text with the same lookup, so a key missing from the texts
        // would match on both sides. This is what would catch it.
        EXPECT_FALSE(MissingContent::WasReported(MissingContent::Kind::Text, key)) << key;
    }
}

TEST_F(CoopRequestsTab, TheAllowanceTextCountsTheDaysDonations) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    const int most = CoopHouseBehaviour::info()->maxDonateCount;
    // The expected texts below are written for a limit of 20: none given leaves 20 and 19 given
    // leaves 1.
    ASSERT_EQ(most, 20);
    struct Case {
        int given;
        std::string text;
    };
    const Case cases[] = {
        {0, LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_DONATE_TEXT", 20)},
        {19, LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_DONATE_TEXT", 1)},
        {20, Text("COOP_WINDOW_REQUEST_LIST_DONATE_TEXT_LIMIT")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // The update takes a difference, so the count already held is subtracted. The rounds add
        // 0, then 19, then 1.
        coop->UpdateUserDonateCount(kPlayer, c.given - coop->GetUserDonatedCount(kPlayer));
        Panel()->UpdateDonatedCount(false);
        EXPECT_EQ(Panel()->donatedText->text(), c.text);
    }
    // At the limit a tap shows the allowance over the button and sends nothing.
    RequestRow* mate = RowOf(kMate);
    ASSERT_NE(mate, nullptr);
    TapThen(*mate->donateButton);
    FlyingTextBehaviour* limit = testsupport::NewestRisingText();
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(testsupport::TextOf(*limit),
              LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_CANT_MORE_DONATE_MESSAGE", 20));
    EXPECT_TRUE(testsupport::RisesFrom(*limit, mate->donateButton->gameObject()));
    // Lets a request that was wrongly sent reach the server before they are counted.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received("Coop/request_donate"), 0u);
}

TEST_F(CoopRequestsTab, AMemberWhoJoinedTwoHoursAgoWaitsTwentyTwoHoursAndAnElderDoesNot) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    const std::string roleBefore = me->roleRaw;
    // Joined 7200 seconds ago. Of the 24 hours a new member waits, 22 are left, which is the time
    // the text must show.
    me->joinCoopTime = static_cast<int>(std::floor(TimeManager::currentTime())) - 2 * 3600;
    struct Case {
        const char* role;
        bool restricted;
    };
    for (const Case& c : {Case{"member", true}, Case{"elder", false}, Case{"owner", false}}) {
        SCOPED_TRACE(c.role);
        // The role is read again on each update, so no reload is needed. No frame is stepped in
        // the loop either, and the time shown cannot move on between rounds.
        me->roleRaw = c.role;
        Panel()->UpdateRequests();
        EXPECT_EQ(Panel()->addRequestButton->interactable(), !c.restricted);
        EXPECT_EQ(Panel()->timeText->text(),
                  c.restricted ? LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_JOIN_TIME_RESTRICT_TEXT", "22:00:00")
                               : Text("COOP_WINDOW_REQUEST_LIST_FREE_REQUEST_TEXT"));
    }
    // The loop ended with the owner, who does not wait, so the role is set back before the
    // disabled button is tried.
    me->roleRaw = "member";
    Panel()->UpdateRequests();
    EXPECT_NE(Panel()->timeText->text().find("22:00:00"), std::string::npos);
    // The tap of a disabled button opens nothing.
    TapThen(*Panel()->addRequestButton);
    EXPECT_EQ(Window()->selectedTab(), Tab::Requests);
    me->roleRaw = roleBefore;
    // Without a join time there is no wait for joining, and the text checked next can only come
    // from the request.
    me->joinCoopTime = 0;

    // Once he asked, the time to the next free request runs from the request's time.
    AskAndReceive(5, 0);
    ASSERT_FALSE(HasFatalFailure());
    const RequestPtr mine = Panel()->myRequest();
    ASSERT_NE(mine, nullptr);
    // Puts the request ten minutes back, so what is left is request_period less 600 seconds, and
    // the fraction of the running second.
    mine->ts = static_cast<int>(std::floor(TimeManager::currentTime())) - 600;
    Panel()->UpdateRequests();
    const double left = mine->ts + CoopHouseBehaviour::info()->request_period - TimeManager::currentTime();
    // With no time left the tab would show the free request's text, and the comparison below would
    // mean nothing.
    ASSERT_GT(left, 0.0);
    EXPECT_EQ(Panel()->timeText->text(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_TIME_TEXT",
                                                                       MainManager::SecondsToTimeLapseHMS(left)));
}

// --- the add button ----------------------------------------------------------------------------------------------

// With 4 given and 2 collected the button says to collect first and stays;
// collecting adds the 2 to the barn and posts "collect"; with 4 of 5 given
// it asks whether to replace the running request, and yes opens the add
// tab; without a request it opens the add tab at once.
TEST_F(CoopRequestsTab, TheAddButtonsThreeAnswers) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Caption(Panel()->addRequestButton.Get()), Text("COOP_WINDOW_REQUEST_LIST_REQUEST_BUTTON"));
    // No request: the add tab at once.
    TapThen(*Panel()->addRequestButton);
    EXPECT_EQ(Window()->selectedTab(), Tab::AddRequest);
    // Goes back to the requests tab, from which the next two answers are tried.
    Window()->ReturnFromAddRequestPanel();
    harness->Step(3);

    AskAndReceive(5, 2);
    ASSERT_FALSE(HasFatalFailure());
    // Collects the first 2 on the server only. The client's holdings do not move; it learns that 2
    // are collected from the reload in Give.
    ASSERT_TRUE(testsupport::Accepted(As(kPlayer, "url_path=Coop/request_collect&coop_id=7")));
    // Read after the collect over HTTP, so that the difference below is what the tap alone brings
    // in.
    const int before = Held(kEgg);
    Give(2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Panel()->myRequest(), nullptr);
    ASSERT_EQ(Panel()->myRequest()->donatedCount, 4);
    ASSERT_EQ(Panel()->myRequest()->collectedCount, 2);
    // 4 given less 2 collected leaves 2 waiting, so the tap must answer with the text and keep the
    // tab.
    TapThen(*Panel()->addRequestButton);
    FlyingTextBehaviour* first = testsupport::NewestRisingText();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(testsupport::TextOf(*first), Text("COOP_WINDOW_REQUEST_LIST_COLLECT_BEFORE_CREATE_TEXT"));
    EXPECT_TRUE(testsupport::RisesFrom(*first, Panel()->addRequestButton->gameObject()));
    EXPECT_EQ(Window()->selectedTab(), Tab::Requests);

    RequestRow* own = RowOf(kPlayer);
    ASSERT_NE(own, nullptr);
    const std::size_t collects = Received("Coop/request_collect");  // the one over HTTP above
    TapThen(*own->collectButton);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Received("Coop/request_collect"), collects + 1);
    EXPECT_EQ(Sent("Coop/request_collect").back().Param("coop_id").value_or(""), "7");
    // Only the 2 still waiting are credited, not all 4 that were given.
    EXPECT_EQ(Held(kEgg), before + 2);
    // The line carries the item, the 5 asked for and the 4 now collected in all.
    EXPECT_EQ(Posted("collect"), std::vector<std::string>{Command({"collect", kEgg, "5", "4"})});
    EXPECT_EQ(Window()->requestIndicatorCount(), 0);
    own = RowOf(kPlayer);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(Shows(own->collectButton.Get())) << "nothing left to collect";
    EXPECT_EQ(own->collectTextMyRequest->text(),
              LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_COLLECTED_TEXT", 4));

    // Nothing waits to be collected now, but the request still runs at 4 of 5, so the tap asks
    // before replacing it.
    TapThen(*Panel()->addRequestButton);
    ASSERT_TRUE(WaitForOverDialog());
    EXPECT_EQ(OverDialog()->descriptionText->text(), Text("NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST"));
    EXPECT_EQ(Window()->selectedTab(), Tab::Requests) << "nothing changes before the answer";
    ASSERT_TRUE(Tap(*OverDialog()->okButton));
    ASSERT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::AddRequest; }, 300));
}

// --- donations ----------------------------------------------------------------------------------------------------

TEST_F(CoopRequestsTab, FiveTapsWithinAFifthOfASecondSendOneDonationAndTheBonusComesWithItsAnswer) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    RequestRow* mate = RowOf(kMate);
    ASSERT_NE(mate, nullptr);
    const int xp = ProfileManager::xp();
    // Holding the answer back makes the time between sending and answering visible, where nothing
    // may have been taken or credited yet.
    server.Script("Coop/request_donate", {.hold = true});
    const double start = engine::Time::realtimeSinceStartup();
    for (int tap = 0; tap < 5; ++tap) {
        TapThen(*mate->donateButton, 0.0);
    }
    // Guards the test itself: on a slow run the taps could lie far enough apart to count singly,
    // and the checks below would fail for the wrong reason.
    ASSERT_LT(engine::Time::realtimeSinceStartup() - start, 0.2) << "five taps, a frame apart";
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Coop/request_donate", 1, 0); }));
    // Counts the gifts tapped and not yet answered. Five quick taps leave it at 1.
    EXPECT_EQ(mate->waitDonateCount, 1);
    EXPECT_EQ(ProfileManager::xp(), xp) << "no bonus before the answer";
    EXPECT_EQ(Held(kCorn), 5);
    server.Release("Coop/request_donate", 1);
    // The answer both lowers the count and leads to the posted line. Waiting for only one of them
    // could read the other too early.
    ASSERT_TRUE(StepUntil([&] { return mate->waitDonateCount == 0 && !Posted("donate").empty(); }));
    ASSERT_TRUE(Settle());
    const auto sent = Sent("Coop/request_donate");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("coop_id").value_or(""), "7");
    EXPECT_EQ(sent[0].Param("to").value_or(""), kMate);
    EXPECT_EQ(sent[0].Param("res_name").value_or(""), kCorn);
    // The line names the receiver, the item, the 10 asked for, the 3 now given and the donor.
    EXPECT_EQ(Posted("donate"), std::vector<std::string>{Command({"donate", kMate, kCorn, "10", "3", kPlayer})});
    EXPECT_EQ(Held(kCorn), 4);
    EXPECT_EQ(ProfileManager::xp(), xp + 5) << "the request's bonus, once";
    // The row is looked up again, because the answer may have rebuilt the list.
    mate = RowOf(kMate);
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(mate->donateTextUserRequest->text(), "3/10");
    EXPECT_EQ(mate->haveTextUserRequest->text(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_HAVE_TEXT", 4));
    // One gift out of the day's 20 leaves 19.
    EXPECT_EQ(Panel()->donatedText->text(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_DONATE_TEXT", 19));
}

// Donations waiting for their answers count against the stock and against
// what the request still lacks.
TEST_F(CoopRequestsTab, PendingDonationsStayWithinTheStockAndTheRequest) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    RequestRow* mate = RowOf(kMate);
    ASSERT_NE(mate, nullptr);
    // The request's record is kept beside the row, since the rows are looked up anew in each round
    // while the numbers live in the record.
    const RequestPtr corn = mate->request();
    // Accepted taps are the smaller of the stock and what the request lacks. With 2 of 10 given it
    // lacks 8, so the stock of 5 decides; with 9 given it lacks 1.
    struct Case {
        const char* name;
        int donated;  // of the 10 asked, as the client holds it
        int pending;  // after six taps
    };
    const Case cases[] = {
        {"five in stock: the sixth tap waits for nothing", 2, 5},
        {"nine given: one more completes the request", 9, 1},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five in stock on both sides at each start.
        ProfileManager::AddItem(kCorn, 5 - Held(kCorn));
        server.SetPlayerItem(kPlayer, kCorn, 5);
        // Set in the client alone, which is the side that decides how many taps to take. The
        // server goes on counting for itself.
        corn->donatedCount = c.donated;
        Panel()->UpdateDonatedCount(false);
        mate = RowOf(kMate);
        ASSERT_NE(mate, nullptr);
        server.Script("Coop/request_donate", {.hold = true});
        for (int tap = 0; tap < 6; ++tap) {
            // The taps are a quarter of a second apart, so all six would count if the stock and
            // the request allowed it.
            TapThen(*mate->donateButton);
        }
        // One goes out at a time; the others wait their turn in the client.
        ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Coop/request_donate", 1, 0); }));
        EXPECT_EQ(mate->waitDonateCount, c.pending);
        // Each held request needs a release of its own, and as they go out in turn the number
        // released must equal the number pending.
        server.Release("Coop/request_donate", c.pending);
        ASSERT_TRUE(StepUntil([&] { return mate->waitDonateCount == 0; }));
        ASSERT_TRUE(Settle());
        sent += static_cast<std::size_t>(c.pending);
        // The total over both rounds: 5 after the first and 6 after the second, so no refused tap
        // was sent later.
        EXPECT_EQ(Received("Coop/request_donate"), sent);
    }
    EXPECT_EQ(corn->donatedCount, 10);
    // The second round gave 1 of its 5.
    EXPECT_EQ(Held(kCorn), 4);
}

TEST_F(CoopRequestsTab, ARefusedDonationFreesItsMarkAndTakesAndCreditsNothing) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    RequestRow* mate = RowOf(kMate);
    ASSERT_NE(mate, nullptr);
    const int xp = ProfileManager::xp();
    server.Script("Coop/request_donate", {.refused = true, .times = 1});
    TapThen(*mate->donateButton);
    // The server counts the request before its refusal is back in the client, so the freed mark is
    // waited for as well.
    ASSERT_TRUE(StepUntil([&] { return Received("Coop/request_donate") == 1 && mate->waitDonateCount == 0; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mate->request()->donatedCount, 2);
    EXPECT_EQ(Held(kCorn), 5);
    EXPECT_EQ(ProfileManager::xp(), xp);
    EXPECT_TRUE(Posted("donate").empty());
    // A refused gift does not use up the day's allowance either.
    EXPECT_EQ(CoopHouseBehaviour::data->CurrentCoop()->GetUserDonatedCount(kPlayer), 0);
    EXPECT_TRUE(mate->donateButton->interactable());
}

// --- collects -----------------------------------------------------------------------------------------------------

// A "donate" line that claims more than was given raises the tab's count,
// but the collect pays what the stand-in holds; a refused collect frees its
// mark and credits nothing.
TEST_F(CoopRequestsTab, ACollectPaysWhatTheServerHoldsNotWhatALineClaims) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    AskAndReceive(5, 3);
    ASSERT_FALSE(HasFatalFailure());
    const RequestPtr mine = Panel()->myRequest();
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->donatedCount, 3);
    // The line goes to the client only and claims 4 given, while the server's own count stays at
    // 3. The client shows the claim until an answer corrects it.
    server.PushSocketText(testserver::SocketTexts::ChatLine(kMate, Command({"donate", kPlayer, kEgg, "5", "4", kMate}),
                                                            "7", 1700000000));
    ASSERT_TRUE(StepUntilDelivered([&] { return mine->donatedCount == 4; })) << "the line is read as it comes";
    // Given less collected: 4 less 0.
    EXPECT_EQ(Window()->requestIndicatorCount(), 4);
    RequestRow* own = RowOf(kPlayer);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->requestTextMyRequest->text(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_COUNT_TEXT", 4));

    const int before = Held(kEgg);
    // Only the first collect is refused; the second tap gets a real answer.
    server.Script("Coop/request_collect", {.refused = true, .times = 1});
    TapThen(*own->collectButton);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Received("Coop/request_collect"), 1u);
    EXPECT_FALSE(own->isOnCollect) << "the refusal frees the mark";
    EXPECT_EQ(Held(kEgg), before);
    EXPECT_TRUE(Posted("collect").empty());
    EXPECT_TRUE(Shows(own->collectButton.Get()));

    TapThen(*own->collectButton);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Received("Coop/request_collect"), 2u);
    EXPECT_EQ(Held(kEgg), before + 3) << "the three the server holds as given";
    // The answer brings the claimed 4 back down to 3. With 3 collected as well, nothing is left
    // for the indicator.
    EXPECT_EQ(mine->donatedCount, 3);
    EXPECT_EQ(mine->collectedCount, 3);
    EXPECT_EQ(Posted("collect"), std::vector<std::string>{Command({"collect", kEgg, "5", "3"})});
    EXPECT_EQ(Window()->requestIndicatorCount(), 0);
}

// A collect whose answer was lost and whose resent copy the server reports
// as already carried out: what the first copy paid is not in that answer,
// so the holdings are read again from the server, which paid the three.
TEST_F(CoopRequestsTab, ACollectAnsweredAsAlreadyDoneTakesTheHoldingsFromTheServer) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    AskAndReceive(5, 3);
    ASSERT_FALSE(HasFatalFailure());
    const int before = Held(kEgg);
    // The server must know the resent copy by its id. Otherwise it would take it for a new collect
    // and not report it as already done.
    server.SetRememberRequestIds(true);
    // The server carries the collect out and pays, and then the answer is lost. That leaves the
    // client unsure whether anything happened.
    server.Script("Coop/request_collect", {.dropAfterExecuting = true, .times = 1});
    RequestRow* own = RowOf(kPlayer);
    ASSERT_NE(own, nullptr);
    TapThen(*own->collectButton);
    // The bound is wide because the client first has to miss the answer and then send again.
    ASSERT_TRUE(StepUntil([&] { return !Posted("collect").empty(); }, 6000));
    EXPECT_EQ(Posted("collect"), std::vector<std::string>{Command({"collect", kEgg, "5", "3"})});
    // The eggs may come later than the posted line, as they arrive with the holdings read afresh
    // and not with the answer to the collect.
    ASSERT_TRUE(StepUntilDelivered([&] { return Held(kEgg) == before + 3; }, 6000))
        << Held(kEgg) << " syncing " << UIManager::Singleton()->IsHiddenSyncActive();
    // More frames, so that a second payment from the resent copy would still be seen.
    harness->Step(30);
    EXPECT_EQ(Held(kEgg), before + 3) << "paid once";
}

// The client's own barn full: the rising text names it and nothing is sent.
// The stand-in's barn full while the client's has room: it refuses, and
// the donations keep waiting.
TEST_F(CoopRequestsTab, AFullStorageTakesNothing) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    AskAndReceive(5, 2);
    ASSERT_FALSE(HasFatalFailure());
    const std::shared_ptr<StorageEntity> barn = StoragesManager::GetStorage(kEgg);
    ASSERT_NE(barn, nullptr);
    ASSERT_LT(barn->capacity, 100000) << "the barn on the farm sets a capacity";
    // Twice the capacity fills the barn whatever it held before. AddItem does not stop at the
    // limit, which the check for two free places relies on.
    const int filler = barn->capacity * 2;
    ProfileManager::AddItem("material_plank", filler);
    ASSERT_FALSE(barn->HasPlaces(2));
    RequestRow* own = RowOf(kPlayer);
    ASSERT_NE(own, nullptr);
    const int before = Held(kEgg);
    TapThen(*own->collectButton);
    FlyingTextBehaviour* full = testsupport::NewestRisingText();
    ASSERT_NE(full, nullptr);
    const engine::Ref<StorageBehaviour> building = barn->storageBehaviour();
    // The text names the storage by its building on the farm, so without one there would be no
    // name to compare with.
    ASSERT_TRUE(building);
    EXPECT_EQ(testsupport::TextOf(*full),
              LocalizationManager::GetText("INVENTORY_NOTIFICATION_WINDOW_TITLE",
                                           LocalizationManager::GetTextByNameId(building->name_id)));
    EXPECT_TRUE(testsupport::RisesFrom(*full, own->gameObject()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received("Coop/request_collect"), 0u);
    EXPECT_FALSE(own->isOnCollect);
    // Takes exactly the filler out again. The client's barn has room once more, so only the server
    // can refuse the next tap.
    ProfileManager::TakeItem("material_plank", filler);

    // The stand-in's barn is full.
    server.SetPlayerItem(kPlayer, "material_plank", 100000);
    TapThen(*own->collectButton);
    ASSERT_TRUE(Settle());
    // One request in all: the first tap was stopped in the client, and this one had to go out to
    // be refused.
    ASSERT_EQ(Received("Coop/request_collect"), 1u);
    EXPECT_FALSE(own->isOnCollect);
    EXPECT_EQ(Held(kEgg), before);
    EXPECT_TRUE(Posted("collect").empty());
    EXPECT_EQ(Panel()->myRequest()->collectedCount, 0);
    EXPECT_TRUE(Shows(own->collectButton.Get())) << "the donations still wait";
    EXPECT_EQ(own->requestTextMyRequest->text(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_NODE_COUNT_TEXT", 2));
}

// A member's "donate" line rebuilds the tab from its start; the answer to
// the player's own donation keeps the place he scrolled to.
TEST_F(CoopRequestsTab, AMembersDonateLineRebuildsTheTabFromItsStartTheOwnAnswerKeepsThePlace) {
    OpenRequests();
    ASSERT_FALSE(HasFatalFailure());
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    // Six more members ask, listed before the world's two: the list outgrows its view.
    for (int i = 1; i <= 6; ++i) {
        // The list drops requests of players outside the co-op, so each needs the co-op id before
        // the rebuild. Players and requests exist in the client only.
        const auto user = CoopHouseBehaviour::User::GetUser("09000" + std::to_string(i));
        user->SetCoopId(7);
        const RequestPtr request = coop->GetRequest(user);
        request->sname = "material_nail";
        request->requestedCount = 5;
    }
    Panel()->Set();
    harness->Step(2);
    ASSERT_EQ(Listed().size(), 8u);
    // The six come first and the mate is seventh, at index 6, which puts his row near the end of
    // the list.
    ASSERT_EQ(Listed()[6], kMate);
    ScrollRectUIBehaviour& list = *Panel()->requestsScrollRect;
    // Moves the list all the way to its end, where the mate's row can be tapped.
    list.contentPositionX(list.boundsMinX());
    harness->Step(3);
    const float scrolled = list.contentOffsetX();
    // A clear distance from 0 is needed: if the list had hardly moved, a kept place and a return
    // to the start would look the same.
    ASSERT_LT(scrolled, -100.0f) << "the list scrolled towards its end";
    RequestRow* mate = RowOf(kMate);
    ASSERT_NE(mate, nullptr);
    TapThen(*mate->donateButton);
    ASSERT_TRUE(StepUntil([&] { return Posted("donate").size() == 1; }));
    ASSERT_TRUE(Settle());
    // The server relays the player's own "donate" line back to him before a
    // member's words sent after it.
    server.PushSocketText(testserver::SocketTexts::ChatLine(kMate, "thanks", "7", 1700000000));
    // Seeing these words proves that the echo before them has been read. Without the wait the
    // place could be checked before the echo had its chance to move it.
    ASSERT_TRUE(StepUntilDelivered([] {
        const auto& lines = CoopChatUIBehaviour::msg();
        return std::any_of(lines.begin(), lines.end(), [](const CoopChatUIBehaviour::Data& line) {
            return line.message == "thanks";
        });
    }));
    harness->Step(2);
    EXPECT_FLOAT_EQ(list.contentOffsetX(), scrolled) << "the own answer and its echo keep the place";
    mate = RowOf(kMate);
    ASSERT_NE(mate, nullptr);
    // 3 and not 4: the echo of the own line does not count the gift a second time.
    EXPECT_EQ(mate->donateTextUserRequest->text(), "3/10");

    const RequestPtr planks = coop->GetRequest(CoopHouseBehaviour::User::GetUser(kPlanks));
    // The mate gives the first of 6 planks to another member. It is neither the player's request
    // nor his gift, so the tab treats it as news and starts over.
    server.PushSocketText(testserver::SocketTexts::ChatLine(
        kMate, Command({"donate", kPlanks, "material_plank", "6", "1", kMate}), "7", 1700000000));
    ASSERT_TRUE(StepUntilDelivered([&] { return planks->donatedCount == 1; }));
    harness->Step(2);
    EXPECT_FLOAT_EQ(list.contentOffsetX(), 0.0f) << "a member's line returns the list to its start";
    // The line also raises the donor's count for the day, from 0 to 1, without a reload of the
    // co-op.
    EXPECT_EQ(coop->GetUserDonatedCount(kMate), 1) << "the mate's day counts his gift";
}

// --- the picture ------------------------------------------------------------------------------------------------

// The tab as the drawn client shows it: the player's own request with
// donations to collect at the top, the members' requests below it.
class CoopRequestsTabScreenshot : public coop_test::CoopScreenshotFixture {
protected:
    CoopRequestsTabScreenshot() : CoopScreenshotFixture("coop-requests-screenshot") {}

    void SetUp() override {
        // As in the tab's fixture above, the stocks are set before the farm opens. The mate's 10
        // eggs cover the four he gives.
        server.SetPlayerItem(kPlayer, kCorn, 5);
        server.SetPlayerItem(kMate, kEgg, 10);
        OffscreenFarmFixture::SetUp();
    }
};

TEST_F(CoopRequestsTabScreenshot, TheRequestsTab) {
    // Joins by hand only when the start profile brought no co-op, so an existing membership is not
    // overwritten.
    if (!CoopHouseBehaviour::data->HasCoop()) {
        coop_test::Join(7, {kMate}, "owner");
    }
    httplib::Client helper("127.0.0.1", server.Port());
    helper.set_read_timeout(30, 0);
    ASSERT_TRUE(testsupport::Accepted(testsupport::AsPlayer(
        helper, kPlayer, "url_path=Coop/request_create&coop_id=7&res_name=" + std::string(kEgg) + "&res_count=5")));
    // Four of the five asked for, so the player's row shows a running request with something to
    // collect.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(testsupport::Accepted(testsupport::AsPlayer(
            helper, kMate, "url_path=Coop/request_donate&coop_id=7&to=" + std::string(kPlayer) + "&res_name=" + kEgg)));
    }
    // The client reads the co-op after the HTTP requests. Loaded earlier, it would draw the tab
    // without the player's request.
    LoadTheCoop({kMate});
    ASSERT_FALSE(HasFatalFailure());
    ShowTheCoopWindow();
    ASSERT_FALSE(HasFatalFailure());
    Window()->selectedTab(Tab::Requests);
    harness->Step(20);
    // The player's own request and the two members'. An ASSERT, so that no picture of a wrong list
    // is kept.
    ASSERT_EQ(Window()->requestsPanel->requests().size(), 3u);
    view->Keep(view->Capture(), "coop-requests.png");
    // Only names that belong to the co-op, its items or the hud are looked at; content missing
    // elsewhere on the farm does not fail this picture.
    EXPECT_EQ(coop_test::MissingContentWhere([](const std::string& name) {
                  return name.find("COOP") != std::string::npos || name.find("coop") != std::string::npos ||
                         name.find("agro_") != std::string::npos || name.find("material_") != std::string::npos ||
                         name.find("hud_") != std::string::npos;
              }),
              std::vector<std::string>{});
}

}  // namespace
