// The neighbours window against the stand-in: the neighbours the client
// loads at start-up from the profile's community, opened by the HUD's
// button, a row's visit button that takes the player to that farm and the
// home button that brings the own farm back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/SocialElementUIBehaviour.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/social/SocialWindowLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/features/social/NeighboursWindowFixture.h"

namespace {

using namespace neighbourswindow;

// The fixture has already brought the farm up, and the test taps nothing, so the requests and
// lists read here are what start-up alone produced. The virtual neighbour is in the list but not
// in the request's friends parameter: three uids are asked and four records result.
TEST_F(NeighboursWindow, StartUpLoadsTheProfilesNeighboursWithTheVirtualOneFirst) {
    const auto asked = server.RequestsTo("Top/show");
    ASSERT_EQ(asked.size(), 1u) << "the neighbours' records are asked once at start-up";
    EXPECT_EQ(asked[0].Param("friends").value_or(""), "100003,100004,100005");
    EXPECT_EQ(asked[0].Param("fb_friends").value_or(""), "");
    EXPECT_EQ(server.RequestsTo("Material/feed").size(), 1u);
    EXPECT_TRUE(SocialUIBehaviour::IsDataInited());
    EXPECT_EQ(Uids(SocialUIBehaviour::m_NeighboursUserDatas()), kNeighbours);
    EXPECT_EQ(Uids(SocialUIBehaviour::m_MailUserDatas()), std::vector<std::string>{"100008"});
    EXPECT_TRUE(SocialUIBehaviour::IsNeighbor("100004"));
    EXPECT_FALSE(SocialUIBehaviour::IsNeighbor("100006"));
    const auto clover = SocialUIBehaviour::GetNeighboursUserData("100003");
    ASSERT_TRUE(clover);
    EXPECT_EQ(clover->lvl(), 6);
    EXPECT_TRUE(clover->needHelp) << "its trees ask for help";
}

// The handler is called directly with a parsed answer, so no request is involved. Each case
// replaces the whole list, including the one start-up loaded, which is why an answer of null
// leaves just the virtual neighbour.
TEST_F(NeighboursWindow, TheNeighbourListDropsBeginnersAndKeepsTheServersOrder) {
    struct Case {
        const char* name;
        const char* answer;
        int virtualLevel;  // the settings' level of the virtual neighbour
        std::vector<std::string> uids;
    };
    // The lowest level kept is 2, for players and the virtual neighbour alike. Of the levels 1, 5,
    // 0 and 2 in the third case, uids 8 and 6 remain in the order they arrived, sorted neither by
    // level nor by uid.
    const Case cases[] = {
        {"no answer: the virtual neighbour alone", "null", 4, {"Vov"}},
        {"no TopGamers", R"({"status":true})", 4, {"Vov"}},
        {"level 1 and below are left out",
         R"({"TopGamers":[{"uid":"9","level":1},{"uid":"8","level":5},{"uid":"7","level":0},{"uid":"6","level":2}]})", 4,
         {"Vov", "8", "6"}},
        {"a uid twice makes one record, an entry without uid none",
         R"({"TopGamers":[{"uid":"8","level":5},{"level":9},{"uid":"8","level":7}]})", 4, {"Vov", "8"}},
        {"the virtual neighbour set to level 1 is left out too", R"({"TopGamers":[{"uid":"8","level":5}]})", 1, {"8"}},
        {"the virtual neighbour set to level 2 stays", R"({"TopGamers":[{"uid":"8","level":5}]})", 2, {"Vov", "8"}},
    };
    ASSERT_TRUE(MainManager::settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The virtual neighbour's level has to be set before the handler runs, because the list
        // that call builds already depends on it.
        MainManager::settings->neighbour.virtual_neighbor_lvl = c.virtualLevel;
        SocialUIBehaviour::LoadNeighborsHandler(engine::JSONNode::Parse(c.answer));
        EXPECT_EQ(Uids(SocialUIBehaviour::m_NeighboursUserDatas()), c.uids);
    }
}

// The neighbours that count against the community's limit are those of the
// profile's community ("Vov" never is); at the limit the community list and
// its countdown give way to the limit note. Without a neighbour uid nothing
// is asked and nobody counts.
TEST_F(NeighboursWindow, TheFriendCountAgainstTheLimitSwapsTheCommunityListForItsNote) {
    // Builds a "Top/show" answer of n players, with uids counting up from 300000: n = 3 gives
    // 300000, 300001 and 300002. Level 7 keeps them clear of the cut for beginners, so each listed
    // player becomes a record.
    const auto players = [](int n) {
        std::string list;
        for (int i = 0; i < n; ++i) {
            // The comma goes before every entry but the first, which keeps the list valid JSON.
            list += std::string(i > 0 ? "," : "") + R"({"uid":")" + std::to_string(300000 + i) + R"(","level":7})";
        }
        return R"({"status":true,"TopGamers":[)" + list + "]}";
    };
    struct Case {
        const char* name;
        const char* community;
        int listed;  // players the stand-in's "Top/show" lists
        int counted;
        bool atTheLimit;
    };
    // 49 and 50 stand on either side of the limit. With 49 players the list holds 50 records, the
    // virtual neighbour included, so that case would hit the limit if he were counted. The count
    // follows the players the answer lists, not the uids asked for: one community uid is enough to
    // reach 50.
    const Case cases[] = {
        {"three neighbours", R"({"100003":1,"100004":1,"100005":1})", 3, 3, false},
        {"one below the limit", R"({"100003":1})", 49, 49, false},
        {"at the limit", R"({"100003":1})", 50, 50, true},
        {"no neighbour uid: nothing asked, nobody counted", "{}", 50, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseTheWindow();
        // The last case's requests all answered, so none counts in this one.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 300));
        harness->Step(5);
        testserver::Behaviour listed;
        listed.body = players(c.listed);
        server.Script("Top/show", listed);
        // Cleared after the answer is scripted and before the load, so the number of "Top/show"
        // requests checked below belongs to this load.
        server.ClearRequests();
        SocialUIBehaviour::LoadSocialData(engine::JSONNode::Parse(c.community));
        // The stand-in's list, after the virtual neighbour; nobody else without a uid to ask for.
        const std::size_t expected = c.counted > 0 ? static_cast<std::size_t>(c.listed) + 1 : 1;
        // The size alone cannot tell a new list from an old one: the first case expects 3 + 1 = 4
        // records, as many as start-up loaded. The uid 300000 in second place shows that the
        // scripted answer has arrived. With a single record expected there is no second place to
        // read.
        ASSERT_TRUE(StepUntil(
            [&] {
                const auto& neighbours = SocialUIBehaviour::m_NeighboursUserDatas();
                return neighbours.size() == expected && (expected == 1 || neighbours[1]->uid() == "300000");
            },
            300));
        // A few frames more, so that a second request sent late would still show in the count.
        harness->Step(5);
        EXPECT_EQ(server.RequestsTo("Top/show").size(), c.counted > 0 ? 1u : 0u);
        OpenOnTab(&SocialUIBehaviour::communityButton);
        // An ASSERT that fails inside a helper leaves that helper but not the test, so the failure
        // is asked for here before the window is used.
        ASSERT_FALSE(HasFatalFailure());
        SocialUIBehaviour* window = Window();
        EXPECT_EQ(window->communityFriendCount, c.counted);
        EXPECT_EQ(window->communityFriendCountMax, 50);
        // The list and its countdown go together, and the note is shown exactly when they are not.
        // The note's text is checked in every case, hidden or not.
        EXPECT_EQ(Shows(window->communityScrollRect.Get()), !c.atTheLimit);
        EXPECT_EQ(Shows(window->communityUpdateTimeText.Get()), !c.atTheLimit);
        EXPECT_EQ(Shows(window->communityFriendLimitReachedText.Get()), c.atTheLimit);
        EXPECT_EQ(window->communityFriendLimitReachedText->text(), "You have 50 neighbours, the most you can have");
    }
}

// Follows one round trip: the window opens on the invitations, the neighbours tab is checked row
// by row, a row's visit changes the farm, and the home button brings the player back.
TEST_F(NeighboursWindow, TheHudButtonOpensTheListAndARowsVisitTakesThePlayerThereAndHome) {
    OpenByTheHudButton();
    SocialUIBehaviour* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->selectedTab(), SocialUIBehaviour::SelectedTab::Mail) << "an invitation waits";
    EXPECT_EQ(window->mailCountText->text(), "1");
    ASSERT_TRUE(Tap(*window->neighborsButton));
    harness->Step(5);
    EXPECT_EQ(window->selectedTab(), SocialUIBehaviour::SelectedTab::Neighbors);
    EXPECT_EQ(window->titleText->text(), "Neighbours");
    // This number includes the virtual neighbour, 1 + 3 = 4, unlike the count that is held against
    // the community's limit.
    EXPECT_EQ(window->friendCountText->text(), "Neighbours: 4");
    EXPECT_EQ(Uids(window->mainScrollRectUserDatas()), kNeighbours);

    // What one row has to show. The virtual neighbour has neither a remove button nor a friend
    // icon, and the help mark stands on the one neighbour whose record asks for help.
    struct RowCase {
        const char* uid;
        const char* name;
        const char* level;
        bool remove;
        bool friendIcon;
        bool helpMark;
    };
    const RowCase rows[] = {
        {"Vov", "Kevin", "4", false, false, false},
        {"100003", "Clover Fields", "6", true, true, true},
        {"100004", "Birch Meadow", "9", true, true, false},
        {"100005", "Stone Ridge", "15", true, true, false},
    };
    for (const RowCase& r : rows) {
        SCOPED_TRACE(r.uid);
        SocialNeighborElementUIBehaviour* row = RowOf(r.uid);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->playerText->text(), r.name);
        EXPECT_EQ(row->lvlText->text(), r.level);
        EXPECT_EQ(row->removeButton->gameObject().activeSelf(), r.remove);
        EXPECT_EQ(row->friendTypeImage->gameObject().activeSelf(), r.friendIcon);
        EXPECT_EQ(row->needHelpMark->activeSelf(), r.helpMark);
        EXPECT_TRUE(Shows(row->visitButton.Get()));
        EXPECT_EQ(row->visitButton->gameObject().GetComponentInChildren<engine::Text>(true)->text(), "Visit");
    }

    server.ClearRequests();
    SocialNeighborElementUIBehaviour* birch = RowOf("100004");
    ASSERT_NE(birch, nullptr);
    ASSERT_TRUE(Tap(*birch->visitButton));
    // A second tap before the window has gone starts no second trip.
    Tap(*birch->visitButton);
    // Being on a visit is not enough, the farm must have settled too. The frames after it give a
    // trip started by the second tap time to show up in the requests.
    ASSERT_TRUE(StepUntil([this] { return Main().visitingSomebody() && Settled(); }));
    harness->Step(40);
    EXPECT_FALSE(Shows(window->baseUI.Get())) << "the window hid before the visit";
    EXPECT_EQ(window->selectedTab(), SocialUIBehaviour::SelectedTab::None);
    const auto visits = server.RequestsTo("Guest/visit_friend");
    // One request for two taps: the second one was ignored.
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].Param("friend_id").value_or(""), "100004");
    EXPECT_EQ(Main().visiting_uid, "100004");
    // The owner's level follows the farm that is shown: 9 here, the level in Birch Meadow's row,
    // and 3 again once the player is home.
    EXPECT_EQ(MapObjectsManager::ownerLvl(), 9);
    // The flag is static, shared by all rows, so it has to be down again once the trip is over and
    // not stay with the row that was tapped.
    EXPECT_FALSE(SocialNeighborElementUIBehaviour::isStartVisit);

    ASSERT_TRUE(Shows(Hud().homeButton.Get()));
    ASSERT_TRUE(Tap(*Hud().homeButton));
    ASSERT_TRUE(StepUntil([this] { return !Main().visitingSomebody() && Settled(); }));
    harness->Step(40);
    EXPECT_EQ(MapObjectsManager::ownerLvl(), 3) << "the own farm is back";
}

// Each tab button shows whether its tab is the open one through its state:
// the tapped one Selected, every other one Normal, also after a closing.
TEST_F(NeighboursWindow, TheOpenTabsButtonIsSelectedAndTheOthersNormal) {
    using Tab = SocialUIBehaviour::SelectedTab;
    OpenByTheHudButton();
    SocialUIBehaviour* window = Window();
    // Pairs each tab button with the tab it opens. The pointers are taken once and read again
    // after the closing, so the window's objects have to outlive being hidden.
    const std::pair<engine::Button*, Tab> tabs[] = {{window->neighborsButton.Get(), Tab::Neighbors},
                                                    {window->needHelpButton.Get(), Tab::NeedHelp},
                                                    {window->giftSenderButton.Get(), Tab::GiftSender},
                                                    {window->communityButton.Get(), Tab::Community},
                                                    {window->mailButton.Get(), Tab::Mail}};
    // A button's state is read from its target graphic. If that graphic is missing or of another
    // type the answer is Disabled, which is neither of the two states expected below, so the check
    // fails instead of passing unnoticed.
    const auto stateOf = [](const engine::Button* button) {
        const auto* target = dynamic_cast<const TargetUIBehaviour*>(button->targetGraphic());
        return target != nullptr ? target->state() : TargetUIBehaviour::State::Disabled;
    };
    // Checks all five buttons against the one open tab. With Mail open, the mail button must be
    // Selected and the other four Normal, so a button that keeps its old state after a change is
    // found as well.
    const auto expectOnly = [&](Tab open) {
        for (const auto& [button, tab] : tabs) {
            EXPECT_EQ(stateOf(button), tab == open ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal)
                << static_cast<int>(tab) << " with " << static_cast<int>(open) << " open";
        }
    };
    // The tab the window chose by itself must be marked like a tapped one, so this is checked
    // before the first tap.
    expectOnly(window->selectedTab());
    for (const auto& [button, tab] : tabs) {
        ASSERT_TRUE(Tap(*button));
        harness->Step(5);
        // Stops here if the tap did not change the tab, since the states would then be compared
        // with the wrong one.
        ASSERT_EQ(window->selectedTab(), tab);
        expectOnly(tab);
    }
    CloseTheWindow();
    // After the closing no button stays Selected, not even that of the tab tapped last.
    for (const auto& [button, tab] : tabs) {
        EXPECT_EQ(stateOf(button), TargetUIBehaviour::State::Normal) << "closed: " << static_cast<int>(tab);
    }
}

TEST_F(NeighboursWindow, TheVirtualNeighboursVisitWaitsForItsQuestAndTheVisitedFarmsRowDoesNothing) {
    // The lock is a static of the quests manager and is set directly, so the test depends on no
    // quest's progress.
    QuestsManager::canVisitVirtualNeighbor = false;
    OpenTheNeighboursTab();
    server.ClearRequests();
    SocialNeighborElementUIBehaviour* vov = RowOf("Vov");
    ASSERT_NE(vov, nullptr);
    ASSERT_TRUE(Tap(*vov->visitButton));
    // That nothing happens can be seen only after waiting: thirty frames give a wrongly started
    // visit time to hide the window or send its request.
    harness->Step(30);
    EXPECT_TRUE(Shows(Window()->baseUI.Get())) << "the locked neighbour keeps the window open";
    EXPECT_TRUE(server.RequestsTo("Guest/visit_friend").empty());
    // A refused visit must not leave the shared flag up.
    EXPECT_FALSE(SocialNeighborElementUIBehaviour::isStartVisit);
}

// The second kind of neighbour row, bound to the neighbours tab's list: its
// look per neighbour, the virtual neighbour's visit held back until his
// quest, and the dialog that offers to visit or to remove.
TEST_F(NeighboursWindow, TheSecondNeighbourRowVisitsOrAsksToVisitOrRemove) {
    QuestsManager::canVisitVirtualNeighbor = false;
    OpenTheNeighboursTab();
    SocialUIBehaviour* window = Window();
    engine::GameObject* panel = window->neighborsPanel.Get();
    ASSERT_NE(panel, nullptr);
    // The look builds this row straight into the panel, outside the list's own rows, so the test
    // has to place it, initialize it and choose its record by itself.
    engine::GameObject* object = SocialWindowLook::NeighbourPlayerRow(*panel);
    // Over the gift bar, clear of the list's own rows.
    BuiltInLook::Place(*object, {0.0f, 215.0f}, SocialWindowLook::kRowSize);
    auto* row = object->GetComponent<SocialElementUIBehaviour>();
    ASSERT_NE(row, nullptr);
    // The same class serves several kinds of row. The kind decides what its buttons do, so it is
    // checked before the row is initialized.
    ASSERT_EQ(row->uiType, SocialElementUIBehaviour::UIType::Neighbors);
    // Ties the row to the list whose records it shows. This comes before any binding, because the
    // number set later is a place in that list.
    row->Initialize(window->neighboursScrollRect.Get());
    EXPECT_EQ(row->button->gameObject().GetComponentInChildren<engine::Text>(true)->text(), "Visit");
    // Binds the row to a neighbour by looking up the uid's place in the list at that moment:
    // "100005" is at index 3 behind the virtual neighbour and two others. The search runs anew at
    // each call because a removal shortens the list. False means the uid is not listed.
    const auto bind = [&](const std::string& uid) {
        const auto& list = window->mainScrollRectUserDatas();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] && list[i]->uid() == uid) {
                row->virtualNumber(static_cast<int>(i));
                return true;
            }
        }
        return false;
    };
    struct Case {
        const char* uid;
        const char* name;
        bool asks;  // the visit-or-remove button can be pressed
        bool friendIcon;
        bool helpMark;
    };
    const Case cases[] = {
        {"Vov", "Kevin", false, false, false},
        {"100003", "Clover Fields", true, true, true},
        {"100005", "Stone Ridge", true, true, false},
    };
    // One row object is bound to each neighbour in turn, so marks left over from the record before
    // would show up here. The virtual neighbour keeps his visit button but cannot be asked about,
    // as the button for the dialog is not interactable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        ASSERT_TRUE(bind(c.uid));
        harness->Step(2);
        EXPECT_EQ(row->playerText->text(), c.name);
        EXPECT_TRUE(Shows(row->button.Get()));
        EXPECT_EQ(row->button2->interactable(), c.asks);
        EXPECT_EQ(row->friendTypeImage->gameObject().activeSelf(), c.friendIcon);
        EXPECT_EQ(row->mark->activeSelf(), c.helpMark);
    }

    // The requests are cleared once for the whole rest of the test, so the single visit counted at
    // the end also shows that neither the locked neighbour's tap nor the removal sent one.
    server.ClearRequests();
    ASSERT_TRUE(bind("Vov"));
    ASSERT_TRUE(Tap(*row->button));
    harness->Step(30);
    EXPECT_TRUE(Shows(window->baseUI.Get())) << "the locked neighbour keeps the window open";
    EXPECT_TRUE(server.RequestsTo("Guest/visit_friend").empty());

    // Visit or remove: the dialog names the neighbour; removing sends it.
    MessageDialogUIBehaviour* dialog = UIManager::Singleton()->messageDialogOverUI.Get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(bind("100005"));
    ASSERT_TRUE(Tap(*row->button2));
    harness->Step(30);
    ASSERT_TRUE(Shows(dialog));
    EXPECT_EQ(dialog->headerText->text(), "Stone Ridge");
    // In this dialog the ok button visits and the default button removes. Both must be there
    // before either is used.
    ASSERT_TRUE(dialog->okButton && dialog->defaultButton);
    EXPECT_EQ(dialog->okButton->gameObject().GetComponentInChildren<engine::Text>(true)->text(), "Visit");
    ASSERT_TRUE(Tap(*dialog->defaultButton));
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Community/remove").size() == 1; }));
    EXPECT_EQ(server.RequestsTo("Community/remove")[0].Param("user_id").value_or(""), "100005");
    // The neighbour leaves the shared list as well as being reported to the server, and the others
    // keep their order.
    EXPECT_EQ(Uids(SocialUIBehaviour::m_NeighboursUserDatas()), (std::vector<std::string>{"Vov", "100003", "100004"}));
    harness->Step(30);

    // Visiting from the dialog hides the window, then visits as a neighbour.
    ASSERT_TRUE(bind("100004"));
    ASSERT_TRUE(Tap(*row->button2));
    harness->Step(30);
    ASSERT_TRUE(Shows(dialog));
    ASSERT_TRUE(Tap(*dialog->okButton));
    // The dialog's visit ends like a row's own: the wait covers both the change of farm and its
    // settling.
    ASSERT_TRUE(StepUntil([this] { return Main().visitingSomebody() && Settled(); }));
    const auto visits = server.RequestsTo("Guest/visit_friend");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].Param("friend_id").value_or(""), "100004");
    EXPECT_EQ(Main().visiting_uid, "100004");
}

TEST_F(NeighboursWindow, OpensOnTheInvitationsAcceptingOneMakesANeighbourAndDecliningDropsIt) {
    struct Case {
        const char* name;
        bool accept;
        const char* request;
        bool becomesNeighbour;
    };
    const Case cases[] = {
        {"accept", true, "Community/accept", true},
        {"decline", false, "Community/decline", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case the window may not exist yet, in the second it is still open from the
        // case before. Hiding it makes the next press of the HUD's button a real opening, which
        // picks its tab again.
        if (Window() != nullptr && Window()->baseUI && Shows(Window()->baseUI.Get())) {
            Window()->baseUI->Hide();
            harness->Step(40);
        }
        // The invitation as the start-up loaded it, again for each case.
        SocialUIBehaviour::LoadNeighborsHandler(engine::JSONNode::Parse(
            R"({"TopGamers":[{"uid":"100003","level":6},{"uid":"100004","level":9},{"uid":"100005","level":15}]})"));
        // The neighbours have to be loaded before the invitations, since an invitation from a
        // neighbour is dropped, here that of 100004. Loading them again also takes back the
        // acceptance of the first case, or 100008 would be a neighbour and its second invitation
        // would vanish. The settings value is JSON inside a string, and the row's name comes from
        // its farm_name.
        SocialUIBehaviour::LoadMailHandler(engine::JSONNode::Parse(
            R"({"invites":[{"uid":"100008","level":12,"settings":"{\"farm_name\":\"Hazel Hill\"}"},{"uid":"100004","level":9}]})"));
        ASSERT_EQ(Uids(SocialUIBehaviour::m_MailUserDatas()), std::vector<std::string>{"100008"})
            << "a neighbour's invitation is not shown";
        OpenByTheHudButton();
        SocialUIBehaviour* window = Window();
        ASSERT_EQ(window->selectedTab(), SocialUIBehaviour::SelectedTab::Mail) << "invitations wait";
        SocialElementUIBehaviour* row = PlayerRowOf(window->mailScrollRect.Get(), "100008");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->playerText->text(), "Hazel Hill wants to be your neighbour");
        server.ClearRequests();
        // On an invitation the first button accepts and the second declines.
        ASSERT_TRUE(Tap(c.accept ? *row->button : *row->button2));
        harness->Step();
        const std::size_t shownAtTheTap = SocialUIBehaviour::m_MailUserDatas().size();
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo(c.request).size() == 1; }));
        EXPECT_EQ(server.RequestsTo(c.request)[0].Param("user_id").value_or(""), "100008");
        EXPECT_EQ(server.RequestsTo(c.request)[0].Param("type").value_or(""), "community");
        EXPECT_EQ(SocialUIBehaviour::IsNeighbor("100008"), c.becomesNeighbour);
        // Accepting alone keeps the row for a moment, with a note in place of its button. A
        // declined invitation has to be gone without any time being passed.
        if (c.accept) {
            EXPECT_TRUE(row->limitReachedText->gameObject().activeSelf()) << "the row says the neighbour was added";
            EXPECT_EQ(row->limitReachedText->text(), "You are neighbours now!");
            EXPECT_FALSE(row->button->gameObject().activeSelf());
            // Waiting for the request may take longer than the moment on a
            // loaded machine: the row is read as the tap left it.
            EXPECT_EQ(shownAtTheTap, 1u) << "it stays a moment";
            PassSeconds(1);
            harness->Step(3);
        }
        EXPECT_TRUE(SocialUIBehaviour::m_MailUserDatas().empty());
        // Both the records and the rows built from them must be gone.
        EXPECT_EQ(window->mailScrollRect->realElementsCount(), 0);
    }
}

// An invitation's sentence shows whole beside the row's three buttons, and
// the one row of the short list stands at the list's top.
TEST_F(NeighboursWindow, AnInvitationShowsItsWholeSentenceInTheListsFirstPlace) {
    OpenByTheHudButton();
    SocialUIBehaviour* window = Window();
    ASSERT_EQ(window->selectedTab(), SocialUIBehaviour::SelectedTab::Mail);
    SocialElementUIBehaviour* row = PlayerRowOf(window->mailScrollRect.Get(), "100008");
    ASSERT_NE(row, nullptr);
    engine::Text* sentence = row->playerText.Get();
    ASSERT_EQ(sentence->text(), "Hazel Hill wants to be your neighbour");
    std::size_t letters = 0;
    // Counts the characters that are drawn, as a space has no glyph: the sentence's 37 characters
    // hold 6 spaces, so 31 glyphs are expected. Fewer would mean that the text was cut to its box.
    for (const char c : sentence->text()) {
        letters += c != ' ' ? 1 : 0;
    }
    EXPECT_EQ(sentence->glyphs().size(), letters) << "no letter is cut";
    // The corners run from the bottom left by the top left and top right to the bottom right. So
    // index 0 gives the left and bottom edges, 1 the top and 2 the right.
    const auto corners = [](const engine::Component& c) { return engine::RectTransform::Of(c.gameObject())->GetWorldCorners(); };
    const float textRight = corners(*sentence)[2].x;
    // The sentence's right edge must lie left of each button's left edge, so its box runs under
    // none of the three.
    for (const engine::Button* button : {row->buttonVisit.Get(), row->button2.Get(), row->button.Get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Shows(button));
        EXPECT_LT(textRight, corners(*button)[0].x) << button->gameObject().name() << " stands clear of the sentence";
    }
    const float listTop = corners(*window->mailScrollRect)[1].y;
    const float rowTop = corners(*row)[1].y;
    const float rowHeight = std::abs(rowTop - corners(*row)[0].y);
    // Half a row's height is allowed for the list's margin, up or down. A row 100 high may start
    // less than 50 from the top, which a row put in the middle of a tall list would not meet.
    EXPECT_LT(std::abs(listTop - rowTop), rowHeight * 0.5f) << "the row starts at the top";
}

TEST_F(NeighboursWindow, RemovingANeighbourAsksFirstThenSendsItAndTheRowGoes) {
    OpenTheNeighboursTab();
    SocialNeighborElementUIBehaviour* stone = RowOf("100005");
    ASSERT_NE(stone, nullptr);
    ASSERT_TRUE(Tap(*stone->removeButton));
    harness->Step(30);
    MessageDialogUIBehaviour* dialog = UIManager::Singleton()->messageDialogOverUI.Get();
    ASSERT_TRUE(Shows(dialog));
    EXPECT_TRUE(server.RequestsTo("Community/remove").empty()) << "nothing is sent before the player agrees";
    ASSERT_TRUE(dialog->defaultButton);
    // The default button is the one that agrees to the removal, and the request goes out after
    // this tap.
    ASSERT_TRUE(Tap(*dialog->defaultButton));
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Community/remove").size() == 1; }));
    EXPECT_EQ(server.RequestsTo("Community/remove")[0].Param("user_id").value_or(""), "100005");
    EXPECT_EQ(Uids(SocialUIBehaviour::m_NeighboursUserDatas()), (std::vector<std::string>{"Vov", "100003", "100004"}));
    // Three rows for the three records left. The virtual neighbour's row is then read again, as
    // the change must not give it a remove button.
    EXPECT_EQ(Window()->neighboursScrollRect->realElementsCount(), 3);
    EXPECT_EQ(RowOf("Vov")->removeButton->gameObject().activeSelf(), false);
}

TEST_F(NeighboursWindow, TheCommunityTabShowsOthersThanNeighboursAndASearchByCodeWithDashesFindsThePlayer) {
    OpenByTheHudButton();
    ASSERT_NE(Window()->communityButton.Get(), nullptr);
    ASSERT_TRUE(Tap(*Window()->communityButton));
    // The list comes from the server, so the tab can be open before its records are there. The
    // frames that follow let the rows be built.
    ASSERT_TRUE(StepUntil([] { return !Window()->isCommunityListLoading(); }, 300));
    harness->Step(5);
    SocialUIBehaviour* window = Window();
    EXPECT_EQ(Uids(window->mainScrollRectUserDatas()), (std::vector<std::string>{"100006", "100007"}))
        << "the neighbour 100004 the stand-in proposes too is left out";
    SocialElementUIBehaviour* otter = PlayerRowOf(window->communityScrollRect.Get(), "100006");
    ASSERT_NE(otter, nullptr);
    EXPECT_EQ(otter->playerText->text(), "Otter Ford");
    ASSERT_TRUE(Tap(*otter->button));
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Community/request").size() == 1; }));
    EXPECT_EQ(server.RequestsTo("Community/request")[0].Param("request_ids").value_or(""), "100006");
    // The note takes the button's place, so the same player cannot be invited again from this row.
    EXPECT_TRUE(otter->inviteSent->gameObject().activeSelf());
    EXPECT_FALSE(otter->button->gameObject().activeSelf());

    struct Case {
        const char* typed;
        const char* sentCode;  // null: nothing is sent
        std::vector<std::string> found;
    };
    // Dashes are taken out before sending: "100-008" goes out as 100008. The two empty results
    // differ in how they come about: a neighbour's code is sent and the player found is left out,
    // while the own code is stopped before any request.
    const Case cases[] = {
        {"100-008", "100008", {"100008"}},
        {"100008", "100008", {"100008"}},
        {"100-004", "100004", {}},  // a neighbour is not a search result
        {"100-001", nullptr, {}},   // the own code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        server.ClearRequests();
        window->inputField->SetText(c.typed);
        ASSERT_TRUE(window->applyButton->gameObject().activeSelf());
        ASSERT_TRUE(Tap(*window->applyButton));
        if (c.sentCode != nullptr) {
            ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Community/search").size() == 1; }));
            EXPECT_EQ(server.RequestsTo("Community/search")[0].Param("code").value_or(""), c.sentCode);
        }
        // The result of this wait is not checked here. If the list does not come to match in time,
        // the comparison below fails and prints both lists.
        StepUntil([&] { return Uids(window->mainScrollRectUserDatas()) == c.found; }, 300);
        if (c.sentCode == nullptr) {
            EXPECT_TRUE(server.RequestsTo("Community/search").empty());
        }
        // A search that found nobody is still a search: it stays active, with its cancel button,
        // until it is ended.
        EXPECT_TRUE(window->isSearchActive());
        EXPECT_EQ(Uids(window->mainScrollRectUserDatas()), c.found);
        EXPECT_TRUE(window->cancelButton->gameObject().activeSelf());
        // Cancelling stays on the community tab and brings the proposed players back, which also
        // gives the next case its starting point.
        ASSERT_TRUE(Tap(*window->cancelButton));
        harness->Step();
        EXPECT_EQ(window->selectedTab(), SocialUIBehaviour::SelectedTab::Community);
        EXPECT_FALSE(window->isSearchActive());
        EXPECT_EQ(Uids(window->mainScrollRectUserDatas()), (std::vector<std::string>{"100006", "100007"}));
    }

    // Typing over a shown result ends that search and keeps what was typed.
    window->inputField->SetText("100-008");
    ASSERT_TRUE(Tap(*window->applyButton));
    ASSERT_TRUE(StepUntil([&] { return Uids(window->mainScrollRectUserDatas()) == std::vector<std::string>{"100008"}; },
                          300));
    // Unlike the cancel button, new typing ends the search without emptying the field. The apply
    // button replaces the cancel button and can be pressed at once, and the proposed players are
    // listed again.
    window->inputField->SetText("1000");
    harness->Step();
    EXPECT_FALSE(window->isSearchActive());
    EXPECT_EQ(window->inputField->text(), "1000");
    EXPECT_TRUE(window->applyButton->gameObject().activeSelf());
    EXPECT_FALSE(window->cancelButton->gameObject().activeSelf());
    EXPECT_TRUE(window->applyButton->interactable());
    EXPECT_EQ(Uids(window->mainScrollRectUserDatas()), (std::vector<std::string>{"100006", "100007"}));
}

// A community row's visit: the window hides first, then the player goes to
// that farm as a stranger, once however often the button is tapped.
TEST_F(NeighboursWindow, ACommunityRowsVisitHidesTheWindowThenVisitsAsAStranger) {
    OpenByTheHudButton();
    ASSERT_TRUE(Tap(*Window()->communityButton));
    ASSERT_TRUE(StepUntil([] { return !Window()->isCommunityListLoading(); }, 300));
    harness->Step(5);
    SocialElementUIBehaviour* otter = PlayerRowOf(Window()->communityScrollRect.Get(), "100006");
    ASSERT_NE(otter, nullptr);
    ASSERT_TRUE(Shows(otter->buttonVisit.Get()));
    server.ClearRequests();
    ASSERT_TRUE(Tap(*otter->buttonVisit));
    // The second tap's own result does not matter, as the window may already be on its way out.
    // What counts is the single request checked below.
    Tap(*otter->buttonVisit);
    ASSERT_TRUE(StepUntil([this] { return Main().visitingSomebody() && Settled(); }));
    EXPECT_FALSE(Shows(Window()->baseUI.Get())) << "the window hid before the visit";
    const auto visits = server.RequestsTo("Guest/visit_friend");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].Param("friend_id").value_or(""), "100006");
    // Tells this visit from one to a neighbour, which the uid alone would not show.
    EXPECT_EQ(Main().visiting, MainManager::Visiting::Player);
    EXPECT_EQ(Main().visiting_uid, "100006");
}

// The search bar shows from the settings' level on (the player is at 3).
TEST_F(NeighboursWindow, TheSearchBarShowsFromTheConfiguredLevel) {
    struct Case {
        int minLevel;
        bool shown;
    };
    // The bound is inclusive: at level 3 the bar shows for a minimum of 2 or 3 and is hidden for
    // 4.
    const Case cases[] = {{2, true}, {3, true}, {4, false}};
    ASSERT_TRUE(MainManager::settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minLevel);
        CloseTheWindow();
        // Changed while the window is closed, so the opening that follows works with the new
        // minimum.
        MainManager::settings->min_friends_add_level = c.minLevel;
        OpenOnTab(&SocialUIBehaviour::communityButton);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Shows(Window()->inputField.Get()), c.shown);
        EXPECT_EQ(Window()->communitySearchBar->activeSelf(), c.shown);
    }
}

TEST_F(NeighboursWindow, TheStoredCommunityListServesForTheReloadIntervalInWholeSeconds) {
    struct Case {
        const char* name;
        long long age;
        bool asks;
    };
    // The stored list serves up to an age of 1199 seconds, and at exactly 1200 a new one is asked
    // for.
    const Case cases[] = {
        {"stored 1000 s ago", 1000, false},
        {"stored 1199 s ago", 1199, false},
        {"stored 1200 s ago", 1200, true},
        {"stored 1300 s ago", 1300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long long now = static_cast<long long>(TimeManager::time());
        // The stored list holds one player and the server's answer three, so the records alone
        // tell which of the two was used.
        engine::StoredSettings::SetString(SocialUIBehaviour::KEY_LIST, R"([{"uid":"100007","level":8}])");
        engine::StoredSettings::SetInt(SocialUIBehaviour::KEY_TIME, static_cast<int>(now - c.age));
        server.ClearRequests();
        // Clears what start-up left in the class's statics, so that the load below has to decide
        // from the stored list and its time. Both must be written before this point.
        SocialUIBehaviour::ResetStaticParams();
        SocialUIBehaviour::LoadSocialData(engine::JSONNode::Parse(R"({"100003":1,"100004":0})"));
        // The neighbours are asked for in every case, so this request shows that the load is under
        // way even when no community list is wanted.
        ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Top/show").empty(); }));
        if (c.asks) {
            // The fresh list comes and is stored with its time.
            ASSERT_TRUE(StepUntil([&] { return SocialUIBehaviour::communityLoadTime() >= now; }, 300));
        }
        // Gives a community request that should not be sent the time to appear before the requests
        // are counted.
        harness->Step(10);
        EXPECT_EQ(server.RequestsTo("Community/list").size(), c.asks ? 1u : 0u);
        EXPECT_EQ(server.RequestsTo("Top/show")[0].Param("friends").value_or(""), "100003")
            << "a uid counted 0 is no neighbour";
        if (!c.asks) {
            EXPECT_EQ(Uids(SocialUIBehaviour::m_CommunityUserDatas()), std::vector<std::string>{"100007"});
            // Using the stored list keeps its old time, so its age goes on counting from the first
            // load instead of starting again.
            EXPECT_EQ(SocialUIBehaviour::communityLoadTime(), static_cast<int>(now - c.age));
        } else {
            // 100004 is no neighbour here: it stays a candidate.
            EXPECT_EQ(Uids(SocialUIBehaviour::m_CommunityUserDatas()),
                      (std::vector<std::string>{"100006", "100007", "100004"}));
            // The time in memory and the stored one must agree, or the next start would judge the
            // list's age differently.
            EXPECT_EQ(engine::StoredSettings::GetInt(SocialUIBehaviour::KEY_TIME), SocialUIBehaviour::communityLoadTime());
        }
    }
}

TEST_F(NeighboursWindow, EachOpeningRefreshesTheNeighboursInPlaceAtMostOncePerInterval) {
    // Kept over all the openings, to be compared with the record found after each refresh. The
    // same object has to come back, so whoever holds a record sees its new values.
    const auto clover = SocialUIBehaviour::GetNeighboursUserData("100003");
    struct Case {
        const char* name;
        long long waitBefore;
        std::size_t refreshes;
    };
    // The requests are cleared once before the loop, so these numbers add up over the openings: 1,
    // still 1 when reopened at once, and 2 after eleven more seconds.
    const Case cases[] = {
        {"the first opening", 0, 1},
        {"again at once", 0, 1},
        {"past the interval", 11, 2},
    };
    server.ClearRequests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.waitBefore > 0) {
            PassSeconds(c.waitBefore);
        }
        OpenByTheHudButton();
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Top/show").size() == c.refreshes; }));
        ASSERT_TRUE(StepUntil([] { return !Window()->isRefreshingNeighbours(); }, 600)) << "the answer came";
        // Counted again once the refresh has ended, since the wait above is already met when the
        // expected number is reached and would miss a request too many.
        EXPECT_EQ(server.RequestsTo("Top/show").size(), c.refreshes);
        EXPECT_EQ(server.RequestsTo("Top/show").back().Param("friends").value_or(""), "100003,100004,100005");
        EXPECT_EQ(Uids(SocialUIBehaviour::m_NeighboursUserDatas()), kNeighbours);
        EXPECT_EQ(SocialUIBehaviour::GetNeighboursUserData("100003"), clover) << "the records are updated in place";
        // The window has to be fully gone before the next round, as the refresh belongs to an
        // opening.
        Window()->baseUI->Hide();
        harness->Step(40);
    }
}

// Draws the farm offscreen so that real pixels can be read. It does not derive from the window's
// fixture, so the test below opens the window by its own taps.
class NeighboursScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    NeighboursScreenshot() : OffscreenFarmFixture("neighbours-screenshot") {}
};

TEST_F(NeighboursScreenshot, TheWindowShowsTheNeighboursRows) {
    HudUIBehaviour& hud = *UIManager::Singleton()->hudUI.Get();
    ASSERT_TRUE(Tap(*hud.socialButton));
    ASSERT_TRUE(StepUntil([] { return Window() != nullptr && Shows(Window()->baseUI.Get()); }, 200));
    ASSERT_TRUE(Tap(*Window()->neighborsButton));
    // Long enough for the opening and the avatars.
    harness->Step(60);
    // All the checks below read this one captured frame, so the rows must be complete before it is
    // taken.
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "neighbours.png");
    using testsupport::OffscreenView;
    using testsupport::Rgb;
    // The colours looked for in the frame. The last argument of each count below is how far a
    // pixel may be from its colour: 12 for the buttons, 8 for the paper.
    const Rgb green{102, 189, 61};
    const Rgb red{219, 77, 61};
    const Rgb paper{237, 214, 168};
    // Pixels of a control's place on the screen.
    const auto area = [](const engine::Component& c) {
        // The control's box is measured in world units and taken as pixels, which holds as long as
        // the view draws one unit to one pixel.
        const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(c.gameObject()));
        return static_cast<int>(box.width * box.height);
    };
    // Each row on the screen: its paper, its green visit button, the red
    // remove button of a real neighbour, and the frame of its avatar.
    for (const std::string& uid : kNeighbours) {
        SCOPED_TRACE(uid);
        SocialNeighborElementUIBehaviour* row = RowOf(uid);
        ASSERT_NE(row, nullptr);
        // More than half of the button must be green, which leaves room for its label and edges: a
        // button of 100 by 40 has 4000 pixels and needs over 2000.
        EXPECT_GT(OffscreenView::CountInControl(frame, *row->visitButton, green, 12), area(*row->visitButton) / 2);
        // The same measure as a yes or no: the remove button's place has to be mostly red for a
        // real neighbour and must not be for the virtual one, whose button is hidden.
        EXPECT_EQ(OffscreenView::CountInControl(frame, *row->removeButton, red, 12) > area(*row->removeButton) / 2,
                  uid != "Vov");
        // A third is enough for the paper, since the avatar, the texts and the buttons cover much
        // of the row. The avatar's check turns this round: under a quarter of its place may still
        // look like paper.
        EXPECT_GT(OffscreenView::CountInControl(frame, *row, paper, 8), area(*row) / 3);
        EXPECT_LT(OffscreenView::CountInControl(frame, *row->avatarImage, paper, 8), area(*row->avatarImage) / 4)
            << "a picture covers the avatar's place";
    }
    EXPECT_EQ(RowOf("100005")->playerText->text(), "Stone Ridge");
}

}  // namespace
