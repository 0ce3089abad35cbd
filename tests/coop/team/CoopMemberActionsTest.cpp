// The member action popup and its questions on the farm opened against the
// stand-in: which actions each rank of viewer is offered on each rank of
// member, the button column kept on the canvas, and promotions, removals and
// the race bar as the stand-in receives them, the co-op's command lines
// among them, with the co-op read again when the server refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Url.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUserElementUIBehaviour.h"
#include "src/coop/team/CoopUserActionConfirmUI.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/coop/team/CoopWindowFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/Readability.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using coop_team_test::kCoop;
using coop_team_test::kMate;
using coop_team_test::kMe;
using Popup = CoopUserActionsPopupUIBehaviour;
using Role = CoopHouseBehaviour::UserRoles;
using ActionType = CoopUserActionConfirmUI::ActionType;

// Puts the separator before the first field and after each one: {"promote", "7", "elder"} becomes
// separator, promote, separator, 7, separator, elder, separator. An empty last field therefore
// ends the line with two separators in a row. LineSent compares whole texts, so this framing has
// to match the posted line exactly.
std::string CommandLine(const std::vector<std::string>& fields) {
    const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    std::string text = s;
    for (const std::string& field : fields) {
        text += field + s;
    }
    return text;
}

TEST(CoopMemberActionRules, TheColumnIsPushedBackOntoTheCanvas) {
    const struct {
        // p is the column's position measured from the middle of the canvas, b how far it reaches
        // to either side of p, h the canvas height and d the shift expected.
        float p, b, h, d;
    } rows[] = {
        {0, 200, 1080, 0},       // in the middle: stays
        {-400, 200, 1080, 60},   // its lower edge below the canvas: up onto it
        {-540, 200, 1080, 200},  // on the bottom edge
        {400, 200, 1080, -60},   // near the top: down
        {0, 600, 1080, -60},     // taller than the canvas: the top edge wins
    };
    // With h 1080 the canvas runs from -540 to 540. At p = -400 and b = 200 the lower edge is
    // -600, so the shift is +60; at p = 400 the upper edge is 600, so it is -60. With b = 600 both
    // edges stick out by 60, and -60 brings the upper one to 540 while the lower one goes to -660.
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(Popup::ColumnOffset(row.p, row.b, row.h), row.d) << row.p << " " << row.b;
    }
}

// The second argument is the direction, true for up. An empty result means there is no step to
// take: a deputy can't be promoted to owner, a plain member can't sink further, and the owner
// moves neither way.
TEST(CoopMemberActionRules, RolesMoveOneStep) {
    EXPECT_EQ(Popup::StepRole(Role::Member, true), Role::Elder);
    EXPECT_EQ(Popup::StepRole(Role::Elder, true), Role::Deputy);
    EXPECT_EQ(Popup::StepRole(Role::Deputy, true), std::nullopt);
    EXPECT_EQ(Popup::StepRole(Role::Owner, true), std::nullopt);
    EXPECT_EQ(Popup::StepRole(Role::Elder, false), Role::Member);
    EXPECT_EQ(Popup::StepRole(Role::Deputy, false), Role::Elder);
    EXPECT_EQ(Popup::StepRole(Role::Member, false), std::nullopt);
    EXPECT_EQ(Popup::StepRole(Role::Owner, false), std::nullopt);
}

// Runs the popup and its question directly on the open farm, without the co-op window. A test
// opens the popup with a viewer rank of its choice, presses a button, answers through Accept and
// then looks at both the client's co-op data and the requests the server recorded.
class CoopMemberActions : public testsupport::OpenFarmFixture {
protected:
    CoopMemberActions() : OpenFarmFixture("coop_member_actions") {}

    void SetUp() override {
        OpenTheFarm();
        // A fatal assertion inside OpenTheFarm returns only from that function, so SetUp has to
        // stop by itself before it touches co-op data that may not be there.
        if (HasFatalFailure()) {
            return;
        }
        // The player owns the world's co-op, as the stand-in's book holds it.
        coop_test::Join(kCoop, {kMe, kMate}, "owner", kMe);
        ASSERT_TRUE(CoopHouseBehaviour::data->CurrentCoop() != nullptr);
        // The helpers below and the tests dereference popup() and confirm() without checking them,
        // so both must be known to exist before a test body runs.
        ASSERT_NE(popup(), nullptr);
        ASSERT_NE(confirm(), nullptr);
    }

    static Popup* popup() { return UIManager::Singleton()->coopUserActionsPopupUI.Get(); }
    static CoopUserActionConfirmUI* confirm() { return UIManager::Singleton()->coopUserActionConfirmUI.Get(); }

    // The tests rely on getting the same shared record for the same uid each time: they change a
    // user through one pointer, and Open looks him up again.
    static CoopHouseBehaviour::UserPtr Member(const std::string& uid) { return CoopHouseBehaviour::User::GetUser(uid); }

    // The popup opened on a member the way a member row opens it.
    void Open(const std::string& uid, Role viewer) {
        // The viewer's rank is passed in and need not be the player's real one. The empty third
        // argument is the refresh callback, which only the race bar test fills in.
        popup()->Set(Member(uid), viewer, {}, {}, nullptr, true);
        harness->Step();
    }

    // The order of the fields matters: the expected rows and ButtonsShown both fill them by
    // position. The defaulted comparison covers all five, so a button shown too many fails a row
    // just as a missing one does.
    struct Shown {
        bool visit, promote, demote, kick, bar;
        bool operator==(const Shown&) const = default;
    };
    // Reads each button's own active flag, which doesn't depend on whether the popup around it is
    // open. Tests that care about the popup check it separately.
    static Shown ButtonsShown() {
        Popup& p = *popup();
        const auto on = [](const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); };
        return {on(p.visitButton), on(p.promoteButton), on(p.demoteButton), on(p.kickUserButton),
                on(p.refuseCoopEventParticipatingButton)};
    }

    // False while the question is still moving in or out, so a wait on this ends only when the
    // dialog stands still.
    bool ConfirmShown() const {
        BaseUIBehaviour* base = confirm()->baseUI.Get();
        return base != nullptr && base->isActive() && !base->isInTransition();
    }

    // The question answered yes by a tap on its button.
    void Accept() {
        // These assertions end only this helper. Callers wrap it in ASSERT_NO_FATAL_FAILURE, or
        // the test would run on with the question unanswered.
        ASSERT_TRUE(StepUntil([&] { return ConfirmShown(); })) << "the question comes";
        ASSERT_TRUE(confirm()->okButton->Press());
        harness->Step();
    }

    // The list may be empty, so a test waits for the request or checks the size before it calls
    // front() on the result.
    std::vector<testserver::RecordedRequest> Sent(const std::string& command) const {
        return server.RequestsTo(command);
    }
    // A request without an id reads as 0. The ids serve to compare the order in which two requests
    // were made.
    static double RequestId(const testserver::RecordedRequest& request) {
        return std::stod(request.Param(WWWRequestManager::REQUEST_ID).value_or("0"));
    }
    // Finds the first chat line whose whole text matches, not one that merely contains it. The
    // empty result while nothing has matched lets StepUntil poll this directly.
    std::optional<testserver::RecordedRequest> LineSent(const std::string& text) const {
        for (const auto& request : server.RequestsTo("Coop/chat_send")) {
            if (request.Param("message").value_or("") == text) {
                return request;
            }
        }
        return std::nullopt;
    }
};

// The expected rows follow a few rules. Visit is there for every member; kick needs a viewer of
// higher rank than the member; promotion may lift a member up to the viewer's own rank but not to
// owner, so a deputy may promote an elder while an elder may not. Demotion needs a lower rank to
// go to, so a plain member never has it. The race bar is the owner's alone, and goes once the
// member has declined.
TEST_F(CoopMemberActions, EachViewerIsOfferedWhatHisRankAllowsOnEachMember) {
    const std::string member = "900001";
    const struct Row {
        Role viewer;
        const char* role;
        bool declined;
        Shown shown;
    } rows[] = {
        // viewer         member     declined  visit  promote demote kick  bar
        {Role::Owner, "member", false, {true, true, false, true, true}},
        {Role::Owner, "elder", false, {true, true, true, true, true}},
        {Role::Owner, "deputy", true, {true, false, true, true, false}},
        {Role::Deputy, "member", false, {true, true, false, true, false}},
        {Role::Deputy, "elder", false, {true, true, true, true, false}},
        {Role::Deputy, "deputy", false, {true, false, false, false, false}},
        {Role::Deputy, "owner", false, {true, false, false, false, false}},
        {Role::Elder, "member", false, {true, true, false, true, false}},
        {Role::Elder, "elder", false, {true, false, false, false, false}},
        {Role::Elder, "deputy", false, {true, false, false, false, false}},
        {Role::Member, "elder", false, {true, false, false, false, false}},
        {Role::Visitor, "member", false, {true, false, false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.role) + " seen by rank " + std::to_string(static_cast<int>(row.viewer)));
        // One record is rewritten for each row. The participation is made anew, so a stance set by
        // an earlier row is not carried over.
        const auto user = Member(member);
        user->coopId = kCoop;
        user->roleRaw = row.role;
        user->participation = std::make_shared<CoopHouseBehaviour::UserEventParticipation>(member);
        user->participation->declineByUser = row.declined;
        Open(member, row.viewer);
        ASSERT_TRUE(popup()->gameObject().activeSelf());
        EXPECT_EQ(ButtonsShown(), row.shown);
        // Closed after each row, so the next one shows that its own Set opened the popup.
        popup()->CloseWindow(true);
    }
    // The player himself seen by a deputy: nothing to offer, so no popup stays open.
    Open(kMe, Role::Deputy);
    EXPECT_FALSE(popup()->gameObject().activeSelf());
}

TEST_F(CoopMemberActions, PromotionAndRemovalReachTheServerAndTheCoop) {
    const auto mate = Member(kMate);
    // The expected "elder" below is one step up from this rank, so the test fails here if the mate
    // starts from another.
    ASSERT_EQ(mate->roleType(), Role::Member);
    Open(kMate, Role::Owner);
    ASSERT_TRUE(popup()->promoteButton->Press());
    EXPECT_FALSE(popup()->gameObject().activeSelf()) << "the question replaces the popup";
    ASSERT_NO_FATAL_FAILURE(Accept());
    // Checked before any wait for the server, so the new rank comes from the client's own change
    // and not from an answer.
    EXPECT_EQ(mate->roleType(), Role::Elder) << "the co-op shows the new rank at once";
    // The request and the chat line are sent separately, so the wait covers both. It also makes
    // the front() and the dereference of LineSent below valid.
    ASSERT_TRUE(StepUntil([&] {
        return !Sent("Coop/promote").empty() && LineSent(CommandLine({"promote", kMate, "elder"}));
    }));
    const auto promote = Sent("Coop/promote").front();
    EXPECT_EQ(promote.Param("coop_id"), std::to_string(kCoop));
    EXPECT_EQ(promote.Param("member_id"), kMate);
    EXPECT_EQ(promote.Param("role"), "elder");
    const auto line = *LineSent(CommandLine({"promote", kMate, "elder"}));
    EXPECT_EQ(line.Param("system"), "1");
    EXPECT_LT(RequestId(promote), RequestId(line)) << "the request goes first, its line after";

    // Removed: the line goes first, then the request; the co-op drops him at once.
    Open(kMate, Role::Owner);
    ASSERT_TRUE(popup()->kickUserButton->Press());
    ASSERT_NO_FATAL_FAILURE(Accept());
    // As with the promotion, the client's own data changes before the server's answer is looked
    // at.
    EXPECT_FALSE(CoopHouseBehaviour::data->CurrentCoop()->HasMember(kMate));
    const auto record = MainManager::UserData::GetUserData(kMate);
    // The name is URL-encoded as the third field. When the client holds no record of the mate the
    // field is empty, and the line ends in two separators.
    const std::string kick = CommandLine({"kick", kMate, engine::Url::Encode(record ? record->username() : "")});
    ASSERT_TRUE(StepUntil([&] { return !Sent("Coop/discard").empty() && LineSent(kick); }));
    const auto discard = Sent("Coop/discard").front();
    EXPECT_EQ(discard.Param("id"), std::to_string(kCoop));
    EXPECT_EQ(discard.Param("member_id"), kMate);
    EXPECT_EQ(LineSent(kick)->Param("system"), std::nullopt) << "an ordinary line";
    EXPECT_LT(RequestId(*LineSent(kick)), RequestId(discard));
    // The local removal looks the same whether or not the server agrees, so the test also waits
    // for the answer and checks that it was accepted.
    ASSERT_TRUE(StepUntil([&] { return server.LastAnswerTo("Coop/discard").has_value(); }));
    EXPECT_NE(server.LastAnswerTo("Coop/discard")->find("\"status\":true"), std::string::npos);
}

TEST_F(CoopMemberActions, ARefusedPromotionOrRemovalReadsTheCoopAgain) {
    for (const char* command : {"Coop/promote", "Coop/discard"}) {
        SCOPED_TRACE(command);
        // Without this, the reload recorded in the promotion's pass would satisfy the removal's
        // wait below at once.
        server.ClearRequests();
        server.Script(command, {.refused = true});
        const bool promote = std::string(command) == "Coop/promote";
        Open(kMate, Role::Owner);
        ASSERT_TRUE((promote ? popup()->promoteButton : popup()->kickUserButton)->Press());
        ASSERT_NO_FATAL_FAILURE(Accept());
        ASSERT_TRUE(StepUntil([&] {
            for (const auto& load : Sent("Coop/get_info")) {
                if (load.Param("nocache") == "1") return true;
            }
            return false;
        })) << "the refusal reads the co-op again, bypassing the cache";
        // The reload having been sent doesn't mean its answer has been taken in. Until the loading
        // flag drops, the co-op may still show the local change.
        ASSERT_TRUE(StepUntil([] { return !CoopHouseBehaviour::data->CurrentCoop()->isWaitLoadData; }));
        // Accept had already changed the client's copy: the promotion made him an elder, the
        // removal dropped him. Both checks hold only if the reload undid that, and the second pass
        // needs him back as a plain member to start from.
        EXPECT_TRUE(CoopHouseBehaviour::data->CurrentCoop()->HasMember(kMate));
        EXPECT_EQ(Member(kMate)->roleType(), Role::Member) << "as the server holds him";
        server.ClearScripts();
    }
}

TEST_F(CoopMemberActions, TheOwnerBarsAMemberFromTheRace) {
    const auto mate = Member(kMate);
    // A user may have no participation record yet, and the stance is written through this pointer
    // just below.
    if (!mate->participation) {
        mate->participation = std::make_shared<CoopHouseBehaviour::UserEventParticipation>(kMate);
    }
    // The bar is offered only to a member who hasn't declined, so the button needs this to be
    // there at all.
    mate->participation->declineByUser = false;
    int refreshed = 0;
    // Calls Set itself instead of Open to pass a refresh callback that counts its calls.
    popup()->Set(mate, Role::Owner, [&] { ++refreshed; }, {}, nullptr, true);
    harness->Step();
    ASSERT_TRUE(popup()->refuseCoopEventParticipatingButton->Press());
    ASSERT_NO_FATAL_FAILURE(Accept());
    EXPECT_TRUE(mate->participation->declineByUser);
    // Exactly one refresh, and already before the wait for the server's side.
    EXPECT_EQ(refreshed, 1);
    // After the opt-out the co-op is also sent a line naming its id, in the form
    // {"update_coop_info", id}.
    ASSERT_TRUE(StepUntil([&] {
        return !Sent("Regatta/optout").empty() && LineSent(CommandLine({"update_coop_info", std::to_string(kCoop)}));
    }));
    EXPECT_EQ(Sent("Regatta/optout").front().Param("member_id"), kMate);
    Open(kMate, Role::Owner);
    EXPECT_FALSE(ButtonsShown().bar) << "a barred member is not offered again";
}

TEST_F(CoopMemberActions, VisitingGoesOnceTheWindowUnderItHasClosed) {
    // The popup stands over a window of the default queue, which the visit closes first.
    UIManager& ui = *UIManager::Singleton();
    ASSERT_TRUE(ui.Show("default_message_dialog"));
    BaseUIBehaviour* under = ui.GetBaseUI("default_message_dialog");
    // Waits until the window is fully open, so that the visit really has something to close first.
    ASSERT_TRUE(StepUntil([&] { return under->isActive() && !under->isInTransition(); }));
    Open(kMate, Role::Member);
    ASSERT_TRUE(popup()->visitButton->Press());
    EXPECT_FALSE(popup()->gameObject().activeSelf());
    EXPECT_TRUE(popup()->isOnVisit) << "until the window under it has closed";
    // A second tap, and the popup asked for again meanwhile: nothing.
    popup()->VisitButtonClick();
    // While isOnVisit is set, Set must not bring the popup back, even though a visit would
    // otherwise be on offer.
    Open(kMate, Role::Member);
    EXPECT_FALSE(popup()->gameObject().activeSelf());
    MainManager& main = *MainManager::Singleton();
    // The uid alone is not enough: the loading and the visit's own run must both be over before
    // the flag and the visiting state are checked.
    ASSERT_TRUE(StepUntil([&] { return main.visiting_uid == kMate && !main.isLoading && !main.isVisitRunning(); }));
    EXPECT_FALSE(popup()->isOnVisit);
    EXPECT_TRUE(main.visitingSomebody());
    // On the member's own farm a plain member is offered nothing.
    Open(kMate, Role::Member);
    // A plain member's only action is the visit, and that is pointless on the farm he is already
    // on, so the popup has no button left and stays closed.
    EXPECT_FALSE(popup()->gameObject().activeSelf());
}

// --- as the co-op window opens it ------------------------------------------------------

class CoopMemberActionsInWindow : public coopwindow::CoopWindow {
protected:
    CoopMemberActionsInWindow() : CoopWindow("coop-member-actions-window") {}

    // The member's row of the player's co-op, once the list shows it.
    CoopUserElementUIBehaviour* RowOf(const std::string& uid) {
        // Looks through the first eight list elements only. A missing panel, a list not yet filled
        // and a member not among them all give null, so callers poll this until the row appears.
        CoopUnlockedMyCoopPanelUIBehaviour* panel = coopwindow::MyCoop();
        ScrollRectUIBehaviour* list = panel != nullptr ? panel->membersScrollRect.Get() : nullptr;
        if (list == nullptr) {
            return nullptr;
        }
        for (int i = 0; i < 8; ++i) {
            auto* row = dynamic_cast<CoopUserElementUIBehaviour*>(list->GetElement(i));
            // An element may hold no user or be hidden, so the uid counts only on a row that is
            // active together with all its parents.
            if (row != nullptr && row->user() != nullptr && row->user()->uid == uid &&
                row->gameObject().activeInHierarchy()) {
                return row;
            }
        }
        return nullptr;
    }
    static Popup* popup() { return UIManager::Singleton()->coopUserActionsPopupUI.Get(); }
    static CoopUserActionConfirmUI* confirm() { return UIManager::Singleton()->coopUserActionConfirmUI.Get(); }
    bool QuestionAtRest() {
        return StepUntil([] { return AtRest(confirm()->baseUI.Get()); }, 300);
    }
};

TEST_F(CoopMemberActionsInWindow, AMemberRowOpensThePopupAndPromotesWithItsLine) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    CoopUserElementUIBehaviour* row = nullptr;
    // The world co-op's elder, in the list's third row.
    const std::string elder = "100012";
    // The lambda assigns row as it polls, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(StepUntil([&] { return (row = RowOf(elder)) != nullptr; }, 300)) << "the elder's row is listed";
    // Tap goes through the window's input, unlike Press in the tests above, so it also shows that
    // nothing lies over the button.
    ASSERT_TRUE(coopwindow::Tap(*row->userActionsButton));
    harness->Step();
    Popup& p = *popup();
    ASSERT_TRUE(p.gameObject().activeSelf()) << "row at y " << row->elementRectTransform->anchoredPosition().y
                                             << ", viewer " << static_cast<int>(row->viewerRole);
    ASSERT_TRUE(p.gameObject().activeSelf()) << "the row's button opens the popup";
    EXPECT_TRUE(p.arrowLeft->activeSelf());
    EXPECT_FALSE(p.arrowRight->activeSelf());
    // The popup opens level with the row it belongs to, within half a unit. That holds as long as
    // the column fits there and needs no push back onto the canvas.
    EXPECT_NEAR(p.popupRectTransform->position().y, row->elementRectTransform->position().y, 0.5f);
    EXPECT_EQ(p.viewerRole, Role::Owner);
    EXPECT_TRUE(p.promoteButton->gameObject().activeSelf());
    EXPECT_TRUE(p.kickUserButton->gameObject().activeSelf());
    harness->Step(10);

    testsupport::OffscreenFrame frames;
    const std::vector<std::uint8_t> frame = frames.Capture(*harness);
    testsupport::Readability::ExpectReadable(frames, "coop-member-actions.png");
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "coop-member-actions.png",
                                             testsupport::OffscreenFrame::kWidth, testsupport::OffscreenFrame::kHeight,
                                             frame));
    // Beside FARM_SCREENSHOT's path under its own name, as every kept picture is.
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "coop-member-actions.png",
                                     testsupport::OffscreenFrame::kWidth, testsupport::OffscreenFrame::kHeight, frame);
    }

    ASSERT_TRUE(coopwindow::Tap(*p.promoteButton)) << "the popup's button takes the tap over the window";
    ASSERT_TRUE(QuestionAtRest()) << "the question comes over the co-op window";
    EXPECT_TRUE(AtRest(coopwindow::Window()->baseUI.Get())) << "the co-op window stays under it";
    EXPECT_EQ(confirm()->actionType, ActionType::Promote);
    ASSERT_TRUE(coopwindow::Tap(*confirm()->okButton));
    ASSERT_TRUE(Settle());
    // One step up from elder is deputy, so the client's record, the request's role and the posted
    // line all have to name that rank.
    EXPECT_EQ(CoopHouseBehaviour::User::GetUser(elder)->roleType(), Role::Deputy);
    // Exactly one request, so a single confirming tap must not send the promotion twice.
    ASSERT_EQ(Sent("Coop/promote").size(), 1u);
    EXPECT_EQ(Sent("Coop/promote").front().Param("role"), "deputy");
    EXPECT_NE(server.LastAnswerTo("Coop/promote").value_or("").find("\"status\":true"), std::string::npos);
    const std::vector<std::string> lines = PostedLines();
    // Searched for among all posted lines, since its position in the list is not what is tested.
    EXPECT_NE(std::find(lines.begin(), lines.end(), CommandLine({"promote", elder, "deputy"})), lines.end());
    EXPECT_FALSE(AtRest(confirm()->baseUI.Get())) << "the question is gone";
}

// A removal the server turns down: the member's row goes at once and comes
// back once the co-op is read again.
TEST_F(CoopMemberActionsInWindow, ARefusedRemovalBringsTheRowBack) {
    OpenTheWindow();
    ASSERT_FALSE(HasFatalFailure());
    const std::string elder = "100012";
    CoopUserElementUIBehaviour* row = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (row = RowOf(elder)) != nullptr; }, 300));
    // Set before the tap that confirms, so the removal is refused the first time it arrives.
    server.Script("Coop/discard", {.refused = true});
    ASSERT_TRUE(coopwindow::Tap(*row->userActionsButton));
    harness->Step();
    ASSERT_TRUE(coopwindow::Tap(*popup()->kickUserButton));
    ASSERT_TRUE(QuestionAtRest());
    ASSERT_TRUE(coopwindow::Tap(*confirm()->okButton));
    // Gone in the tap itself: frames after it may already bring the refusal
    // and the co-op read again.
    EXPECT_EQ(RowOf(elder), nullptr) << "gone at once";
    // Waiting for the refusal first ties the row's return to the reload that follows it. The row
    // may take longer to come back, hence the larger limit on the next wait.
    ASSERT_TRUE(StepUntil([&] { return server.LastAnswerTo("Coop/discard").has_value(); }));
    ASSERT_TRUE(StepUntil([&] { return RowOf(elder) != nullptr; }, 600)) << "back with the co-op read again";
}

}  // namespace
