// The panel over a visited farm against the stand-in: who the visited player
// is, and the co-op button a leader of the player's co-op sees, tapped
// through the real hit test. The player's co-op is the world's "7" (the
// player, his mate "100003"; "100005" and "100006" asked to join, at most
// three members), set up here as its membership answer would give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/features/social/PlayerUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/social/SocialTestHelpers.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/CoopMembership.h"

namespace {

using InviteType = CoopHouseBehaviour::CoopUserInviteType;

using socialtests::Shows;
using socialtests::Tap;

// Dereferences without a check, so it may be called only once the fixture has opened the farm and
// UIManager holds a HUD.
HudUIBehaviour& Hud() { return *UIManager::Singleton()->hudUI.Get(); }

// Looks the component up anew on each call. A test keeps the reference only while one visit lasts
// and asks again after the way home.
PlayerUIBehaviour& Panel() { return *Hud().playerUI->GetComponent<PlayerUIBehaviour>(); }

// The player's co-op with his role in it; an empty role: no co-op at all.
std::shared_ptr<CoopHouseBehaviour::CoopData> JoinTheCoop(const std::string& role,
                                                          std::vector<std::string> invited = {}) {
    // Clears the static co-op state before the early return. Without this, a case with an empty
    // role would still run with the co-op of the case before it.
    CoopHouseBehaviour::ResetStaticParams();
    if (role.empty()) {
        return nullptr;
    }
    // The player 100001 and the mate 100003 are the two members, so one of the three places is
    // still free on the client's side.
    auto coop = coop_test::Join(7, {"100001", "100003"}, role);
    // Both askers are put in for any role. That is why a visit to 100005 or 100006 is expected as
    // Requested, while 100004, who is not in this list, comes out as ReadyToInvite or, when passed
    // in `invited`, as Invited.
    for (const char* uid : {"100005", "100006"}) {
        coop->joinList.push_back(CoopHouseBehaviour::User::GetUser(uid));
    }
    for (const std::string& uid : invited) {
        coop->invitedList.push_back(CoopHouseBehaviour::User::GetUser(uid));
    }
    return coop;
}

// Shared steps of the panel tests. The ASSERTs inside Visit and GoHome return only from the helper
// itself, so a test has to check HasFatalFailure after calling them, or it would go on with a farm
// that did not load.
class VisitedPlayerPanel : public testsupport::OpenFarmFixture {
protected:
    VisitedPlayerPanel() : OpenFarmFixture("visited-player-panel") {}

    void SetUp() override { OpenTheFarmOnTheStandIn(); }

    MainManager& Main() { return *MainManager::Singleton(); }
    // Waits for both the loading flag and the visit's routines, since a state read while either
    // still runs may yet change.
    bool Settled() { return !Main().isLoading && !Main().isVisitRunning(); }

    // Settled alone also holds before a visit has begun, so the wait asks for visitingSomebody as
    // well. The friend flag is true for all uids here, strangers included. The 40 extra steps let
    // the windows finish moving before a tap goes through the hit test.
    void Visit(const std::string& uid) {
        Main().StartVisitingPlayer(uid, true);
        ASSERT_TRUE(StepUntil([this] { return Main().visitingSomebody() && Settled(); })) << "the visit to " << uid;
        harness->Step(40);
    }
    // The mirror of Visit: the wait ends only when nobody is visited any more and the own farm has
    // settled.
    void GoHome() {
        Main().CancellVisitingPlayer();
        ASSERT_TRUE(StepUntil([this] { return !Main().visitingSomebody() && Settled(); }));
        harness->Step(20);
    }

    // Turns the chat requests the server recorded since its last ClearRequests into comparable
    // lines. The suffix depends on the `system` parameter being present, whatever its value: a
    // message "x" sent with it reads "x (system)", without it just "x".
    std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        for (const auto& request : server.RequestsTo("Coop/chat_send")) {
            lines.push_back(request.Param("message").value_or("") + (request.Param("system") ? " (system)" : ""));
        }
        return lines;
    }
};

// Each row sets up the co-op, visits, compares the panel and goes home, so a row starts from the
// own farm. The last check of a row proves that the panel also disappears.
TEST_F(VisitedPlayerPanel, ShowsWhoIsVisitedAndTheCoopButtonALeaderMayUse) {
    struct Case {
        const char* name;
        const char* uid;
        const char* role;  // the player's role in his co-op; "" for none
        std::vector<std::string> invited;
        const char* shownName;
        const char* level;
        bool mark;
        InviteType type;
        const char* button;  // the caption; null when there is no button
        bool interactable;
    };
    // The rows for 100004 separate the invite type from the button. A plain member and a deputy
    // both get ReadyToInvite, but only the deputy sees a button. For an owner who has invited
    // already, the button is still shown, with the invite caption, but takes no tap.
    const Case cases[] = {
        {"the virtual neighbour", "Vov", "owner", {}, "Kevin", "4", false, InviteType::NotReady, nullptr, false},
        {"no co-op", "100004", "", {}, "Birch Meadow", "9", false, InviteType::NotReady, nullptr, false},
        {"a plain member", "100004", "member", {}, "Birch Meadow", "9", false, InviteType::ReadyToInvite, nullptr,
         false},
        {"already invited", "100004", "owner", {"100004"}, "Birch Meadow", "9", false, InviteType::Invited,
         "Invite to co-op", false},
        {"a neighbour to invite", "100004", "deputy", {}, "Birch Meadow", "9", false, InviteType::ReadyToInvite,
         "Invite to co-op", true},
        {"asked to join", "100005", "elder", {}, "Stone Ridge", "15", false, InviteType::Requested,
         "Accept into co-op", true},
        {"a stranger who asked to join", "100006", "owner", {}, "Otter Ford", "5", false, InviteType::Requested,
         "Accept into co-op", true},
        {"a mate whose farm asks for help", "100003", "owner", {}, "Clover Fields", "6", true,
         InviteType::BelongsToOtherCoop, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the visit, so that the panel finds the co-op, the role and the lists
        // when it is filled for the visited player.
        JoinTheCoop(c.role, c.invited);
        Visit(c.uid);
        ASSERT_FALSE(HasFatalFailure());
        PlayerUIBehaviour& panel = Panel();
        ASSERT_TRUE(Shows(&panel)) << "the panel shows on every visit";
        EXPECT_EQ(panel.nameText->text(), c.shownName);
        EXPECT_EQ(panel.lvlText->text(), c.level);
        EXPECT_NE(panel.icon->texture(), nullptr) << "an avatar is drawn";
        EXPECT_EQ(panel.mark->activeSelf(), c.mark);
        EXPECT_EQ(panel.inviteType(), c.type);
        // A null caption means no button, and the panel's width must agree: 680 with the button,
        // 400 without. A disabled button counts as offered, so "already invited" expects 680 too.
        const bool offered = c.button != nullptr;
        EXPECT_EQ(Shows(panel.inviteToCoopButton.Get()), offered);
        EXPECT_EQ(panel.m_MainRectTransform->sizeDelta().x, offered ? 680.f : 400.f);
        if (offered) {
            EXPECT_EQ(panel.inviteToCoopButtonText->text(), c.button);
            EXPECT_EQ(panel.inviteToCoopButton->interactable(), c.interactable);
        }
        GoHome();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(Shows(&Panel())) << "home again, the panel goes";
    }
}

// The rows depend on their order. JoinTheCoop renews only the client's record, while the server
// keeps the invitation from the first row and therefore refuses the same one in the second.
TEST_F(VisitedPlayerPanel, AnInvitationIsAnnouncedOnlyOnceTheServerMadeIt) {
    struct Case {
        const char* name;
        bool announced;
    };
    // The client's co-op record starts afresh each time, so the second
    // invitation is offered although the server has made the first.
    const Case cases[] = {
        {"the first invitation", true},
        {"the same player again: refused", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto coop = JoinTheCoop("owner");
        Visit("100004");
        ASSERT_FALSE(HasFatalFailure());
        PlayerUIBehaviour& panel = Panel();
        ASSERT_EQ(panel.inviteType(), InviteType::ReadyToInvite);
        // Drops what the visit itself sent, so the counts and chat lines below belong to the taps
        // alone.
        server.ClearRequests();
        // The first tap has to land. The result of the second is left unchecked, because only the
        // number of requests matters, not whether the button still accepted the hit.
        ASSERT_TRUE(Tap(*panel.inviteToCoopButton));
        // A second tap before the answer sends nothing more.
        Tap(*panel.inviteToCoopButton);
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Coop/invite").size() == 1; }));
        const auto invite = server.RequestsTo("Coop/invite")[0];
        EXPECT_EQ(invite.Param("coop_id").value_or(""), "7");
        EXPECT_EQ(invite.Param("member_id").value_or(""), "100004");
        if (c.announced) {
            // The chat line is sent after the invite's answer, hence a separate wait with its own
            // limit of 300 after the request was seen.
            ASSERT_TRUE(StepUntil([&] { return !ChatLines().empty(); }, 300));
            EXPECT_EQ(ChatLines(), std::vector<std::string>{CoopHouseBehaviour::CommandLine("invite_send", {"100004"}) + " (system)"});
            EXPECT_EQ(coop_test::Uids(coop->invitedList), std::vector<std::string>{"100004"});
        } else {
            // The absence of a line cannot be waited for, so 60 steps give a wrong announcement
            // time to show up.
            harness->Step(60);
            EXPECT_TRUE(ChatLines().empty()) << "a refused invitation is not announced";
        }
        EXPECT_FALSE(panel.inviteToCoopButton->interactable());
        // Counted again after the extra steps: the wait above ended at the first request and would
        // have missed a second one sent later.
        EXPECT_EQ(server.RequestsTo("Coop/invite").size(), 1u);
        GoHome();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The rows build on each other through the server's state. Accepting 100005 makes three members
// out of two and fills the co-op, so 100006 is then refused as full. The third row repeats 100005,
// whom the server holds by now, and is refused for another reason, without the dialog.
TEST_F(VisitedPlayerPanel, AcceptingARequestAddsTheMemberOnlyWhenTheServerTookHimIn) {
    struct Case {
        const char* name;
        const char* uid;
        bool joins;
        bool fullDialog;
        bool memberAlready;
    };
    const Case cases[] = {
        {"a free place", "100005", true, false, false},
        {"the co-op is full now", "100006", false, true, false},
        {"refused otherwise: he joined already", "100005", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto coop = JoinTheCoop("owner");
        Visit(c.uid);
        ASSERT_FALSE(HasFatalFailure());
        PlayerUIBehaviour& panel = Panel();
        ASSERT_EQ(panel.inviteType(), InviteType::Requested);
        server.ClearRequests();
        ASSERT_TRUE(Tap(*panel.inviteToCoopButton));
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Coop/join_accept").size() == 1; }));
        EXPECT_EQ(server.RequestsTo("Coop/join_accept")[0].Param("member_id").value_or(""), c.uid);
        if (c.joins) {
            ASSERT_TRUE(StepUntil([&] { return !ChatLines().empty(); }, 300));
            // The space in the name "Stone Ridge" travels as a plus sign. The missing " (system)"
            // suffix shows that the request carried no `system` parameter, unlike the line for an
            // invitation.
            EXPECT_EQ(ChatLines(), std::vector<std::string>{CoopHouseBehaviour::CommandLine("join", {"100005", "Stone+Ridge", "7"})}) << "a plain chat line";
            // After a successful accept the member is added to the client's own record directly,
            // so no get_info request may appear.
            EXPECT_TRUE(coop->HasMember(c.uid));
            EXPECT_TRUE(server.RequestsTo("Coop/get_info").empty());
        } else {
            // The refused accept asks for the co-op's record again.
            ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Coop/get_info").empty(); }));
            EXPECT_EQ(server.RequestsTo("Coop/get_info")[0].Param("nocache").value_or(""), "1");
            EXPECT_TRUE(ChatLines().empty()) << "nobody joined: no join line";
            // The record read again may already show a member the server
            // holds; only one it does not hold must never appear.
            if (!c.memberAlready) {
                EXPECT_FALSE(coop->HasMember(c.uid));
            }
        }
        MessageDialogUIBehaviour* dialog = UIManager::Singleton()->messageDialogOverUI.Get();
        // Gives the dialog time to open, which the rows that expect none need just as much as the
        // one that does.
        harness->Step(20);
        EXPECT_EQ(Shows(dialog), c.fullDialog);
        if (c.fullDialog) {
            EXPECT_EQ(dialog->descriptionText->text(), "Your co-op is full");
            // The dialog has to be closed here, or it would still lie over the screen for the way
            // home and the next row.
            ASSERT_TRUE(Tap(*dialog->okButton));
            harness->Step(30);
        }
        EXPECT_FALSE(panel.inviteToCoopButton->interactable());
        GoHome();
        ASSERT_FALSE(HasFatalFailure());
    }
}

class VisitedPlayerScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    VisitedPlayerScreenshot() : OffscreenFarmFixture("visited-player-screenshot") {}
};

TEST_F(VisitedPlayerScreenshot, ThePanelShowsTheVisitedPlayerAndTheAcceptButton) {
    JoinTheCoop("owner");
    MainManager& main = *MainManager::Singleton();
    // Written out because Visit belongs to the other fixture; the condition waited for is the
    // same.
    main.StartVisitingPlayer("100005", true);
    ASSERT_TRUE(StepUntil([&] { return main.visitingSomebody() && !main.isLoading && !main.isVisitRunning(); }));
    harness->Step(60);
    // The picture is captured and kept before the checks, so a failing run still leaves an image
    // to look at.
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "visited-player.png");
    using testsupport::OffscreenView;
    using testsupport::Rgb;
    PlayerUIBehaviour& panel = Panel();
    // Pixels of a control's place on the screen.
    const auto area = [](const engine::Component& c) {
        // Width times height of the control's world rectangle, used as its number of pixels. A
        // control of 200 by 50 gives 10000, of which more than a quarter must match for the plate
        // and more than half for the button.
        const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(c.gameObject()));
        return static_cast<int>(box.width * box.height);
    };
    EXPECT_EQ(panel.nameText->text(), "Stone Ridge");
    EXPECT_GT(OffscreenView::CountInControl(frame, panel, Rgb{41, 56, 92}, 8), area(panel) / 4) << "the panel's plate";
    EXPECT_GT(OffscreenView::CountInControl(frame, *panel.inviteToCoopButton, Rgb{92, 184, 77}, 12),
              area(*panel.inviteToCoopButton) / 2)
        << "the green accept button";
    // Letters cover only a small part of their box, so the name is held to a fixed number of
    // pixels instead of a share of the area.
    EXPECT_GT(OffscreenView::CountInControl(frame, *panel.nameText, Rgb{255, 255, 255}, 40), 20) << "the name is written";
    // The home button's caption sits under its house, not over it.
    HudUIBehaviour& hud = Hud();
    ASSERT_TRUE(Shows(hud.homeButton.Get()));
    engine::GameObject* house = hud.homeButton->gameObject().FindChild("Icon");
    ASSERT_NE(house, nullptr);
    // Compares the caption's upper edge with the lower edge of the picture and allows one unit of
    // overlap: with the picture ending at 100, the caption may reach up to 101.
    const auto caption = engine::RectTransform::Of(hud.homeButtonText->gameObject())->GetWorldCorners();
    const auto picture = engine::RectTransform::Of(*house)->GetWorldCorners();
    EXPECT_LE(caption[1].y, picture[0].y + 1.f);
    EXPECT_EQ(hud.homeButtonText->text(), "Home");
}

}  // namespace
