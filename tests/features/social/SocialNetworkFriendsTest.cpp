// The neighbours window's social-network part against the stand-in: the
// player's friends there (through the scripted service) marked on the rows,
// the invite button's share or its way to the settings window, and the
// stand-in keeping the circle the player changed over a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/sdk/ScriptedSocialNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/features/social/SocialElementUIBehaviour.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/social/SocialTestHelpers.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using engine::ScriptedSocialNetwork;
using Script = ScriptedSocialNetwork::Script;
using Uids = std::vector<std::string>;
using socialtests::Shows;
using socialtests::Tap;

SocialUIBehaviour* Window() { return SocialUIBehaviour::Current(); }

// A null record becomes "<null>" and keeps its place, so a comparison fails with a readable list
// instead of a crash or a silently shorter one.
Uids UidsOf(const SocialUIBehaviour::Records& records) {
    Uids uids;
    for (const auto& record : records) {
        uids.push_back(record ? record->uid() : std::string("<null>"));
    }
    return uids;
}

// Walks the list's pool, not its data, and returns the first active row bound to the uid. A null
// list gives null, and so does a uid whose record has no active row.
template <typename Row>
Row* ShownRow(ScrollRectUIBehaviour* list, const std::string& uid) {
    for (int i = 0; list != nullptr && i < list->poolSize(); ++i) {
        auto* row = dynamic_cast<Row*>(list->GetElement(i));
        // Every condition guards the next: the element has to be of the wanted row type, switched
        // on with its parents and bound to a record before its uid is read. A switched-off row is
        // passed over even if it still holds a record.
        if (row != nullptr && row->gameObject().activeInHierarchy() && row->userData() &&
            row->userData()->uid() == uid) {
            return row;
        }
    }
    return nullptr;
}

// The picture beside a neighbour's name: "" while hidden.
std::string FriendIcon(const std::string& uid) {
    // The window has to be open by now, since Window() is dereferenced here. A missing row is
    // reported as "<no row>", which keeps it apart from "", the answer for a row whose picture is
    // hidden.
    auto* row = ShownRow<SocialNeighborElementUIBehaviour>(Window()->neighboursScrollRect.Get(), uid);
    if (row == nullptr) {
        return "<no row>";
    }
    engine::Image* icon = row->friendTypeImage.Get();
    // The picture's own switch is enough here, as ShownRow() has already required the row to be
    // active with its parents.
    if (icon == nullptr || !icon->gameObject().activeSelf()) {
        return "";
    }
    return icon->sprite() ? icon->sprite()->name : std::string("<no sprite>");
}

// The middle entry has no id and has to be skipped without losing the one after it: the ids
// expected at the server are "fb-2004,fb-2009".
const std::string kFriends = R"({"data":[{"id":"fb-2004"},{"name":"no id"},{"id":"fb-2009"}]})";

// Each start is a cold start of the client against the same stand-in, with
// the social network as the case scripts it.
class SocialNetworkFriends : public testsupport::OpenFarmFixture {
protected:
    SocialNetworkFriends() : OpenFarmFixture("social-network-friends") {}

    // Opens no client and does not go through OpenFarmFixture::SetUp(). The harness and the
    // network appear with the first Start(), after a test has switched its own settings.
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        server.SwitchGameSetting("facebook_active", "true");
        server.SwitchGameSetting("facebook_friends_active", "true");
        // The quotes inside the raw string belong to the value: a text setting is handed over with
        // its quotes, while the switches above are a bare true.
        server.SwitchGameSetting("facebook_poster_link", R"("https://poster.invalid/farm")");
        ASSERT_TRUE(server.Start());
    }

    // A thread of the scripted service may still be delivering an answer, so it is joined before
    // the base takes the client down. The network is null when no Start() got as far as making
    // one.
    void TearDown() override {
        if (network) {
            network->JoinWorkers();
        }
        OpenFarmFixture::TearDown();
    }

    // The old network's threads are joined first, so that no late answer reaches a client being
    // reset. The new network is installed before OpenFarm(), so the starting client already finds
    // it.
    void Start(const Script& script) {
        if (network) {
            network->JoinWorkers();
        }
        // Assigning the new harness alone would build it while the old one still lived; the reset
        // makes sure that two never exist together and that the old one is gone before the
        // client's state is reset.
        harness.reset();
        ClientReset::ResetAll();
        network = std::make_shared<ScriptedSocialNetwork>(script);
        engine::SocialNetwork::Install(network);
        // Cleared before the client opens, so that later counts, such as the single Top/show,
        // cover this start only.
        server.ClearRequests();
        harness = std::make_unique<testsupport::FrameHarness>();
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        testsupport::StandInClient::Connect(server);
        // The friends may answer from the service's own thread. A frame runs
        // only once the answers are in: a request the frames' clock timed out
        // would be sent a second time.
        ASSERT_TRUE(StepUntilAnswered([this] {
            network->JoinWorkers();
            // 100003 belongs to the expected circle of every case here, so it can stand for the
            // loaded list. The count has to be exactly one: a second Top/show would keep this wait
            // from succeeding.
            return server.RequestsTo("Top/show").size() == 1 && SocialUIBehaviour::IsNeighbor("100003");
        }));
        harness->Step(5);
    }

    // Goes the player's way, through the HUD button, and leaves whichever tab the window chose.
    // The extra frames after it shows let it settle before a test taps inside it.
    void OpenTheWindow() {
        HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_TRUE(hud != nullptr && hud->socialButton);
        ASSERT_TRUE(Tap(*hud->socialButton));
        ASSERT_TRUE(StepUntil([] { return Window() != nullptr && Shows(Window()->baseUI.Get()); }, 200));
        harness->Step(30);
    }

    // The window may open on another tab, such as the mail, so the tab is tapped explicitly. The
    // check before the tap matters because Window() may be null when opening failed.
    void OpenTheNeighboursTab() {
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Tap(*Window()->neighborsButton));
        harness->Step(5);
        ASSERT_EQ(Window()->selectedTab(), SocialUIBehaviour::SelectedTab::Neighbors);
    }

    // Shared with the engine's installed service and kept here so that tests can read its records
    // and join its threads. Each Start() replaces it, so the counts begin anew.
    std::shared_ptr<ScriptedSocialNetwork> network;
};

// Friends there reach the rows by way of the server: the client reads their ids, sends them with
// Top/show and marks the neighbours that match. By the expected rows, fb-2004 is 100004, already a
// neighbour who only gains the logo, and fb-2009 is 100009, who joins the list.
TEST_F(SocialNetworkFriends, FriendsThereJoinTheNeighboursAndTheirRowsShowTheLogo) {
    struct Case {
        const char* name;
        Script script;
        const char* friendsActive;
        bool reads;
        // The ids expected in fb_friends, joined by commas in the order the service gave them;
        // empty when none could be read.
        const char* sentIds;
        Uids neighbours;
        Uids withLogo;
        int counted;
    };
    // Order counts, as whole lists are compared. "Vov" heads the list although that uid is not
    // among the friends the client sends.
    const Uids profile = {"Vov", "100003", "100004", "100005"};
    const Uids withMaple = {"Vov", "100003", "100004", "100005", "100009"};
    const Case cases[] = {
        {"logged in", Script{.loggedIn = true, .answers = {{"me/friends", kFriends}}}, "true", true,
         "fb-2004,fb-2009", withMaple, {"100004", "100009"}, 2},
        {"logged in, answered from the service's thread",
         Script{.loggedIn = true, .answers = {{"me/friends", kFriends}}, .fromWorkerThread = true}, "true", true,
         "fb-2004,fb-2009", withMaple, {"100004", "100009"}, 2},
        {"logged out", Script{.loggedIn = false, .answers = {{"me/friends", kFriends}}}, "true", false, "", profile,
         {}, 3},
        {"a friends text that is no JSON", Script{.loggedIn = true, .answers = {{"me/friends", "<html>"}}}, "true",
         true, "", profile, {}, 3},
        {"the service does not start", Script{.initializes = false, .loggedIn = false}, "true", false, "", profile,
         {}, 3},
        // A login whose friends may not be read still brings the profile's neighbours.
        {"friends switched off", Script{.loggedIn = true, .answers = {{"me/friends", kFriends}}}, "false", false, "",
         profile, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched before Start(), so the cold start already runs with this case's value.
        server.SwitchGameSetting("facebook_friends_active", c.friendsActive);
        Start(c.script);
        ASSERT_FALSE(HasFatalFailure());
        // Started after the game settings; a service that did not start is tried again for the friends.
        EXPECT_EQ(network->initializations(), c.script.initializes ? 1u : 2u);
        EXPECT_EQ(network->activations(), c.script.initializes ? 1u : 0u);
        const auto reads = network->reads();
        // Only the first read is looked at, and the empty check keeps the index valid for the
        // cases where nothing is read.
        const bool readFriends = !reads.empty() && reads[0].edge == "me/friends";
        EXPECT_EQ(readFriends, c.reads);
        if (readFriends) {
            EXPECT_EQ(reads[0].parameters, (std::map<std::string, std::string>{{"fields", "id"}, {"limit", "5000"}}));
        }
        const auto asked = server.RequestsTo("Top/show");
        // Fatal, because the next checks index the first request.
        ASSERT_EQ(asked.size(), 1u);
        // The same in every case: the profile's own circle goes in this parameter, and ids from
        // the social network travel apart in fb_friends. 100009 is therefore not listed here even
        // when it ends up a neighbour.
        EXPECT_EQ(asked[0].Param("friends").value_or(""), "100003,100004,100005");
        // An absent parameter and an empty one both read as "", so either satisfies the cases that
        // expect no ids.
        EXPECT_EQ(asked[0].Param("fb_friends").value_or(""), c.sentIds);
        EXPECT_EQ(UidsOf(SocialUIBehaviour::m_NeighboursUserDatas()), c.neighbours);

        OpenTheNeighboursTab();
        ASSERT_FALSE(HasFatalFailure());
        for (const std::string& uid : c.neighbours) {
            SCOPED_TRACE(uid);
            // The logo takes precedence over the community picture. Logged in, 100004 expects the
            // logo and 100003 the community icon, while "Vov" expects no picture in any case.
            const bool logo = std::find(c.withLogo.begin(), c.withLogo.end(), uid) != c.withLogo.end();
            EXPECT_EQ(FriendIcon(uid), uid == "Vov" ? "" : logo ? "ui_fb_logo" : "ui_community_friend_icon");
        }
        // Logged in, the four neighbours besides "Vov" less the two with the logo leave 2, which
        // are 100003 and 100005. Without friends there, 100003, 100004 and 100005 all count and
        // give 3.
        EXPECT_EQ(Window()->communityFriendCount, c.counted) << "friends there do not count against the limit";
    }
    // The last case leaves the switch at false; this returns it to the value SetUp() gave it.
    server.SwitchGameSetting("facebook_friends_active", "true");
}

// The login decides between sharing and the settings window, and the link decides whether a share
// goes out at all. A refused link does not fall back to the settings: that case expects no share
// and the neighbours window still open.
TEST_F(SocialNetworkFriends, TheInviteButtonSharesThePosterOrOpensTheSettingsToLogIn) {
    struct Case {
        const char* name;
        bool loggedIn;
        const char* link;
        bool shares;
        bool settingsOpen;
    };
    const Case cases[] = {
        {"logged in: the poster is shared", true, R"("https://poster.invalid/farm")", true, false},
        {"logged in, a link that is no web page: nothing", true, R"("file:///etc/passwd")", false, false},
        {"logged out: the settings window, to log in", false, R"("https://poster.invalid/farm")", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SwitchGameSetting("facebook_poster_link", c.link);
        Start(Script{.loggedIn = c.loggedIn, .answers = {{"me/friends", kFriends}}});
        ASSERT_FALSE(HasFatalFailure());
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        SocialUIBehaviour* window = Window();
        // The button is expected in all three cases, logged out too, since it is then the way to
        // the login.
        ASSERT_TRUE(Shows(window->inviteButton.Get()));
        EXPECT_EQ(window->inviteButton->gameObject().GetComponentInChildren<engine::Text>(true)->text(),
                  "Invite friends");
        ASSERT_TRUE(Tap(*window->inviteButton));
        // Looked at before another frame runs, so the tap itself has to have set the flag.
        if (c.settingsOpen) {
            EXPECT_TRUE(MainManager::block_curtain_hide) << "the curtain stays for the settings window";
        }
        harness->Step(40);
        const auto shares = network->shares();
        // Fatal, because the first share is indexed below. It also demands that one tap shares
        // once, not twice.
        ASSERT_EQ(shares.size(), c.shares ? 1u : 0u);
        if (c.shares) {
            EXPECT_EQ(shares[0].url, "https://poster.invalid/farm");
            EXPECT_EQ(shares[0].title, "Come and farm next to me!");
            EXPECT_EQ(shares[0].description,
                      "Type my code " + WWWManager::myUID() + " in the neighbours window and we are neighbours.");
        }
        BaseUIBehaviour* settings = UIManager::Singleton()->settingsUI.Get();
        EXPECT_EQ(Shows(settings), c.settingsOpen);
        EXPECT_EQ(Shows(window->baseUI.Get()), !c.settingsOpen) << "the neighbours window makes way";
    }
    server.SwitchGameSetting("facebook_poster_link", std::nullopt);
}

// Three changes are made through the window, an invitation answered, a neighbour removed and an
// invitation sent, and a second cold start has to find them all. From 100003, 100004 and 100005,
// removing 100005 and accepting 100008 gives 100003, 100004, 100008.
TEST_F(SocialNetworkFriends, TheStandInKeepsTheCircleThePlayerChangedOverARestart) {
    struct Case {
        const char* name;
        bool accept;
        Uids friendsAfter;
    };
    const Case cases[] = {
        {"accepted: a neighbour", true, {"100003", "100004", "100008"}},
        {"declined: gone", false, {"100003", "100004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start() does not undo what a player did at the server. Without this the second case
        // would begin with the invitation already answered and 100005 already gone.
        server.ResetPlayers();
        Start(Script{});
        ASSERT_FALSE(HasFatalFailure());
        // The window opens on the mail only when the mail is in by then.
        ASSERT_TRUE(StepUntil([] { return !SocialUIBehaviour::m_MailUserDatas().empty(); }, 300));
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        SocialUIBehaviour* window = Window();
        ASSERT_EQ(window->selectedTab(), SocialUIBehaviour::SelectedTab::Mail);
        auto* invitation = ShownRow<SocialElementUIBehaviour>(window->mailScrollRect.Get(), "100008");
        ASSERT_NE(invitation, nullptr);
        const char* answer = c.accept ? "Community/accept" : "Community/decline";
        // In a mail row the first button accepts and the second declines.
        ASSERT_TRUE(Tap(c.accept ? *invitation->button : *invitation->button2));
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo(answer).size() == 1; }));
        PassSeconds(1);
        harness->Step(3);

        // The neighbour 100005 goes, after the player agreed.
        ASSERT_TRUE(Tap(*window->neighborsButton));
        harness->Step(5);
        auto* stone = ShownRow<SocialNeighborElementUIBehaviour>(window->neighboursScrollRect.Get(), "100005");
        ASSERT_NE(stone, nullptr);
        ASSERT_TRUE(Tap(*stone->removeButton));
        harness->Step(30);
        MessageDialogUIBehaviour* dialog = UIManager::Singleton()->messageDialogOverUI.Get();
        ASSERT_TRUE(Shows(dialog));
        ASSERT_TRUE(Tap(*dialog->defaultButton));
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Community/remove").size() == 1; }));
        harness->Step(30);

        // An invitation sent from the community tab.
        ASSERT_TRUE(Tap(*window->communityButton));
        // The community list loads after its tab is tapped, and its rows can be looked up only
        // once that has ended.
        ASSERT_TRUE(StepUntil([&] { return !window->isCommunityListLoading(); }, 300));
        harness->Step(5);
        auto* willow = ShownRow<SocialElementUIBehaviour>(window->communityScrollRect.Get(), "100006");
        ASSERT_NE(willow, nullptr);
        // The same row type as in the mail, but here its first button sends an invitation instead
        // of accepting one.
        ASSERT_TRUE(Tap(*willow->button));
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Community/request").size() == 1; }));
        harness->Step(5);

        // Restarts the client without resetting the players, so whatever it knows of the changes
        // has to come from the server.
        Start(Script{});
        ASSERT_FALSE(HasFatalFailure());
        const auto asked = server.RequestsTo("Top/show");
        ASSERT_EQ(asked.size(), 1u);
        std::string joined;
        // Joined in the order of the list, with a comma before each uid but the first:
        // "100003,100004,100008" after accepting.
        for (const std::string& uid : c.friendsAfter) {
            joined += (joined.empty() ? "" : ",") + uid;
        }
        EXPECT_EQ(asked[0].Param("friends").value_or(""), joined) << "the removed neighbour stays removed";
        // The neighbours have to be in before the mail is checked, or an empty mail list could
        // merely mean that nothing has arrived yet.
        ASSERT_TRUE(StepUntil([] { return SocialUIBehaviour::IsDataInited() && !SocialUIBehaviour::m_NeighboursUserDatas().empty(); }, 300));
        harness->Step(10);
        EXPECT_TRUE(SocialUIBehaviour::m_MailUserDatas().empty()) << "the answered invitation left the feed";
        EXPECT_EQ(SocialUIBehaviour::IsNeighbor("100008"), c.accept);
        EXPECT_FALSE(SocialUIBehaviour::IsNeighbor("100005"));
        // Asked of the server directly: the invitation sent to 100006 is still there after the
        // restart, and it is the only one.
        EXPECT_EQ(server.PlayerSocialRequests(WWWManager::myUID()), Uids{"100006"});
    }
}

// The rows of friends there, as the off-screen frame draws them.
class SocialNetworkFriendsScreenshot : public SocialNetworkFriends {
protected:
    // The engine is prepared for off-screen drawing before the base fixture sets anything up.
    void SetUp() override {
        testsupport::OffscreenView::PrepareEngine();
        SocialNetworkFriends::SetUp();
    }
    // The view was built on the harness, so it goes before the base's clean-up; the engine is
    // reset last.
    void TearDown() override {
        view.reset();
        SocialNetworkFriends::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }
    // Can be made only after Start(), which creates the harness it draws. Another Start() would
    // replace that harness, so the view must not be kept across one.
    std::unique_ptr<testsupport::OffscreenView> view;
};

TEST_F(SocialNetworkFriendsScreenshot, TheFriendsRowsCarryTheLogoInOurOwnPicture) {
    Start(Script{.loggedIn = true, .answers = {{"me/friends", kFriends}}});
    ASSERT_FALSE(HasFatalFailure());
    view = std::make_unique<testsupport::OffscreenView>(*harness, folder.Path());
    OpenTheNeighboursTab();
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(60);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "neighbours-friends.png");
    // Checked by the sprite's name on the row, not by the pixels of the captured frame.
    EXPECT_EQ(FriendIcon("100004"), "ui_fb_logo");
    // The list of missing pictures has to be empty, so a row drawn with a picture that could not
    // be found fails here.
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
}

}  // namespace
