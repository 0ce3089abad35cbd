// Envelopes against the stand-in's default world: the three a neighbour sent
// wait at start-up and are accepted once; the post office on the outer map
// opens five for a bonus the stand-in draws, buys the missing ones for rubies
// and keeps the holding within the limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/social/ParcelReceiveUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/features/social/SocialTestHelpers.h"
#include "tests/support/BankWatch.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

// Drives the envelope feature from start-up to bonus with real taps, and compares the client's
// counts with the server's. The fixture's helpers form a chain: Open plants the envelopes and
// starts the farm, AcceptTheWaitingEnvelopes brings the holding from 2 to 5, TapThePostOffice
// opens the window, and TapOpen with BonusShown runs one opening. Five is also the price of an
// opening, so a single one empties the holding. The helpers assert inside themselves, so the tests
// check HasFatalFailure after them before going on.
constexpr const char* kPlayer = "100001";

using socialtests::Tap;
using socialtests::TextOf;
using socialtests::Up;
// Not simply the opposite of Up: a window that does not exist is not down either, so a wait for
// Down cannot be met by an empty reference.
bool Down(const engine::Ref<BaseUIBehaviour>& window) { return window && !window->isActive(); }

UIManager& Ui() { return *UIManager::Singleton(); }

class Envelopes : public testsupport::OpenFarmFixture {
protected:
    Envelopes() : OpenFarmFixture("envelopes") {}

    // A neighbour's three envelopes wait on the stand-in (unless the test
    // says none do); then the farm opens.
    void Open(bool envelopesWait = true) {
        // Planted before the farm opens, because the received window belongs to the start; the
        // server must have the envelopes by then.
        if (envelopesWait) {
            server.SetPlayerEnvelopesWaiting(kPlayer, 3, "100003");
        }
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        // Set by hand once the farm is open. A test that opens the farm another way has to do this
        // too, as the restart test does after its second opening.
        MainManager::m_Initialized = true;
        harness->Step(30);
    }

    void AcceptTheWaitingEnvelopes() {
        ASSERT_TRUE(StepUntil([] { return Up(Ui().parcelReceiveUI); }, 600)) << "the waiting envelopes show";
        ASSERT_TRUE(Tap(*Ui().parcelReceiveUI->backButton));
        ASSERT_TRUE(StepUntil([] { return Down(Ui().parcelReceiveUI); }, 600));
        // The window closing and the server's answer are separate events, so each is awaited; the
        // answer must exist before it is dereferenced below.
        ASSERT_TRUE(StepUntil([this] { return server.LastAnswerTo("Parcel/accept_points").has_value(); }, 600));
        // The stand-in took them: a refusal would bring the old count back
        // a moment later and only then show in the tests that follow.
        const engine::JSONNode answer = engine::JSONNode::Parse(*server.LastAnswerTo("Parcel/accept_points"));
        // The answer carries the new total, not the amount added: 2 held plus 3 received gives 5.
        ASSERT_EQ(answer["profile"]["parcel_points"].AsInt(), 5) << answer.ToString();
        harness->Step(30);
    }

    // The finger on the post office, where a touch finds it first.
    void TapThePostOffice() {
        MapObjectBehaviour* office =
            MapObjectsManager::Singleton()->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_PARCEL);
        ASSERT_NE(office, nullptr) << "the post office stands on the outer map";
        CameraManager& camera = *CameraManager::Singleton();
        farmtouches::LookAt(camera, *harness, *office);
        // Valid only for the camera position LookAt has just set, so nothing may move the camera
        // between this line and the touch.
        const engine::Vector2 at = farmtouches::ScreenOf(camera, *office);
        engine::Input::FeedTouchDown(kFinger, at);
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, at);
        harness->Step();
        ASSERT_TRUE(StepUntil([] { return Up(Ui().parcelOpenUI); }, 600)) << "the envelope window opens";
    }

    // Dereferences the current window, which is null once its object is destroyed; do not call it
    // after that.
    ParcelOpenUIBehaviour& Window() { return *ParcelOpenUIBehaviour::Current(); }

    // One button serves several steps. With enough envelopes it opens them, while a bonus shows it
    // takes the bonus, and with too few it leads to the buy window. The same tap therefore means
    // different things along a test.
    void TapOpen() { ASSERT_TRUE(Tap(*Window().button)); }

    bool BonusShown() { return Window().isBonus() && !Window().isWaitResponse; }

    // Read from the server's own record, which lets a test catch a client that credits or spends
    // on its side only.
    long long ServerRubies() { return server.PlayerHoldings(kPlayer).ruby; }

    // Press and release have to carry the same finger number to count as one touch.
    static constexpr int kFinger = 7;
};

TEST_F(Envelopes, TheWaitingOnesShowWithTheirSenderAndAreAcceptedOnce) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] { return Up(Ui().parcelReceiveUI); }, 600));
    ParcelReceiveUIBehaviour& window = *ParcelReceiveUIBehaviour::Current();
    EXPECT_EQ(TextOf(window.envelopesText.Get()), "3");
    EXPECT_EQ(TextOf(window.nameText.Get()), "Clover Fields");
    EXPECT_TRUE(window.m_Ava && window.m_Ava->texture()) << "the sender's avatar";
    // The three waiting envelopes are shown but not yet counted; they join the holding only on
    // acceptance.
    ASSERT_EQ(ProfileManager::envelopes, 2);
    AcceptTheWaitingEnvelopes();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ProfileManager::envelopes, 5);
    // A second press of a stale button credits nothing more.
    window.Accept();
    harness->Step(30);
    EXPECT_EQ(ProfileManager::envelopes, 5);
    EXPECT_EQ(server.RequestsTo("Parcel/accept_points").size(), 1u);
}

// A friend the player sent a gift thanks with envelopes: none at this start,
// three from that friend at the next.
TEST_F(Envelopes, AGiftSentBringsTheFriendsEnvelopesAtTheNextStart) {
    Open(false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FriendGiftSendData::SendGift("100003"));
    ASSERT_TRUE(StepUntil([this] { return server.LastAnswerTo("Gifts/send").has_value(); }, 600));
    // Gives a window that came too early time to show itself before its absence is checked.
    harness->Step(60);
    EXPECT_FALSE(Ui().parcelReceiveUI->isActive()) << "they come with the next start";

    // Only the client starts over; the server object lives on and remembers the gift, which is
    // what brings the envelopes at the second opening.
    RestartTheClient();
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
    testsupport::StandInClient::Connect(server);
    MainManager::m_Initialized = true;
    ASSERT_TRUE(StepUntil([] { return Up(Ui().parcelReceiveUI); }, 600));
    ParcelReceiveUIBehaviour& window = *ParcelReceiveUIBehaviour::Current();
    EXPECT_EQ(TextOf(window.envelopesText.Get()), "3");
    EXPECT_EQ(TextOf(window.nameText.Get()), "Clover Fields");
    AcceptTheWaitingEnvelopes();
    // Again 2 + 3: the gift's envelopes are accepted by the same path as those planted on the
    // server.
    EXPECT_EQ(ProfileManager::envelopes, 5);
}

// Each row leaves one reason for the window to stay away: at level 3 no envelopes wait, and at
// level 2 they wait but the level is too low.
struct NothingWaitsRow {
    const char* name;
    bool envelopesWait;
    long long level;
};

class EnvelopesNothingShown : public Envelopes, public ::testing::WithParamInterface<NothingWaitsRow> {};

TEST_P(EnvelopesNothingShown, TheReceivedWindowStaysAway) {
    // The level has to be on the server before Open, since the start already decides whether the
    // window shows.
    server.SetPlayerLevel(kPlayer, GetParam().level);
    const std::size_t accepts = server.RequestsTo("Parcel/accept_points").size();
    Open(GetParam().envelopesWait);
    ASSERT_FALSE(HasFatalFailure());
    // There is no event to wait for when nothing should happen, so the test runs a fixed stretch
    // of frames and then looks.
    harness->Step(120);
    EXPECT_FALSE(Ui().parcelReceiveUI->isActive());
    EXPECT_EQ(server.RequestsTo("Parcel/accept_points").size(), accepts);
}

// The row's name becomes the end of the test's name, so it must be unique in the suite and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvelopesNothingShown,
    ::testing::Values(NothingWaitsRow{"NoneWaiting", false, 3}, NothingWaitsRow{"BelowThePostOfficesLevel", true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Envelopes, OpeningFiveGivesTheDrawnBonusTakenOnce) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    AcceptTheWaitingEnvelopes();
    ASSERT_FALSE(HasFatalFailure());
    TapThePostOffice();
    ASSERT_FALSE(HasFatalFailure());
    // Holding first, limit second; the button below shows the price of one opening.
    EXPECT_EQ(TextOf(Window().envelopesText.Get()), "5/50");
    EXPECT_EQ(TextOf(Window().buttonCostText.Get()), "5");
    const int rubies = ProfileManager::rubies();
    TapOpen();
    ASSERT_TRUE(StepUntil([this] { return BonusShown(); }, 600));
    const auto opened = server.RequestsTo("Parcel/get_bonus");
    ASSERT_EQ(opened.size(), 1u);
    // An opening paid with envelopes leaves by_ruby out altogether; it is present, as "1", only in
    // the opening that follows a purchase.
    EXPECT_FALSE(opened[0].Param("by_ruby").has_value());
    // The stand-in's first draw: two rubies, credited as it arrives.
    ASSERT_TRUE(Window().itemCountUI->item());
    EXPECT_EQ(Window().itemCountUI->item()->name_id, "ruby");
    EXPECT_EQ(ProfileManager::envelopes, 0);
    EXPECT_EQ(TextOf(Window().buttonDescText.Get()), "Take");
    harness->Step(30);
    // The two rubies are already in the balance while the bonus is still on show, so the tap that
    // follows only clears the window.
    EXPECT_EQ(ProfileManager::rubies(), rubies + 2);
    TapOpen();
    harness->Step(3);
    EXPECT_FALSE(Window().isBonus());
    // The comparison is exact, so the two leading spaces of the label count.
    EXPECT_EQ(TextOf(Window().buttonDescText.Get()), "  Open more");
    harness->Step(60);
    EXPECT_EQ(ProfileManager::rubies(), rubies + 2) << "taking the bonus credits nothing more";
    // Client and server must agree at the end; an extra credit on the client alone would show
    // here.
    EXPECT_EQ(ServerRubies(), ProfileManager::rubies());
}

TEST_F(Envelopes, ShortOfEnvelopesTheBuyWindowSellsTheMissingAndTheOpeningFollowsByItself) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    AcceptTheWaitingEnvelopes();
    ASSERT_FALSE(HasFatalFailure());
    TapThePostOffice();
    ASSERT_FALSE(HasFatalFailure());
    // The first opening spends all five; its bonus taken, none are left.
    TapOpen();
    ASSERT_TRUE(StepUntil([this] { return BonusShown(); }, 600));
    // This tap takes the bonus, and only the next one asks for another opening, by then with no
    // envelopes left.
    TapOpen();
    harness->Step(60);
    ASSERT_EQ(ProfileManager::envelopes, 0);
    // Taken after the first bonus was credited, so its two rubies do not blur the price checked at
    // the end.
    const long long serverRubiesBefore = ServerRubies();
    ASSERT_EQ(ProfileManager::rubies(), serverRubiesBefore);
    TapOpen();
    // The buy window and its base window are checked before use, as either may not exist yet while
    // the envelope window closes.
    ASSERT_TRUE(StepUntil([] { return Down(Ui().parcelOpenUI) && Ui().buyResourcesUI &&
                                      Ui().buyResourcesUI->baseUI && Up(Ui().buyResourcesUI->baseUI); }, 600))
        << "the buy window replaces the envelope window";
    BuyResourcesUIBehaviour& buy = *Ui().buyResourcesUI;
    ASSERT_EQ(buy.items().size(), 1u);
    EXPECT_EQ(buy.items()[0].name_id, "envelop");
    // Only the shortfall is on sale: 5 needed less 0 held gives 5.
    EXPECT_EQ(buy.items()[0].amount(), 5);
    // The tap without enough envelopes must not reach the server as an opening; the one request is
    // still the first.
    EXPECT_EQ(server.RequestsTo("Parcel/get_bonus").size(), 1u);
    ASSERT_TRUE(testsupport::PressThroughRubyApprove(buy.rubyApproveBehaviour.Get(),
                                                     [&] { return Tap(*buy.m_Button()); }));
    ASSERT_TRUE(StepUntil([] { return Up(Ui().parcelOpenUI); }, 600)) << "the envelope window comes back";
    // Nothing was tapped since the purchase, so the second opening has to be started by the client
    // itself.
    ASSERT_TRUE(StepUntil([this] { return BonusShown(); }, 600)) << "and opens without another tap";
    const auto opened = server.RequestsTo("Parcel/get_bonus");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].Param("by_ruby").value_or(""), "1");
    harness->Step(60);
    // Five envelopes at three rubies; the stand-in's second draw is coins.
    EXPECT_EQ(Window().itemCountUI->item()->name_id, "coins");
    EXPECT_EQ(ServerRubies(), serverRubiesBefore - 15);
    EXPECT_EQ(ProfileManager::rubies(), ServerRubies());
    // The bought envelopes go straight into the opening and none stay in the holding.
    EXPECT_EQ(ProfileManager::envelopes, 0);
}

TEST_F(Envelopes, ClosingWhileTheBonusShowsTakesItFirst) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    AcceptTheWaitingEnvelopes();
    ASSERT_FALSE(HasFatalFailure());
    TapThePostOffice();
    ASSERT_FALSE(HasFatalFailure());
    const int rubies = ProfileManager::rubies();
    TapOpen();
    ASSERT_TRUE(StepUntil([this] { return BonusShown(); }, 600));
    ASSERT_TRUE(Tap(*Ui().parcelOpenUI->backButton));
    // Checked without stepping the harness after the tap: the bonus has to be taken as part of
    // handling the close, not some frames later.
    EXPECT_FALSE(Window().isBonus()) << "the bonus flew before the window closed";
    ASSERT_TRUE(StepUntil([] { return Down(Ui().parcelOpenUI); }, 600));
    harness->Step(60);
    // The baseline dates from before the opening, so +2 shows the bonus was credited once; a
    // second credit on closing would give +4.
    EXPECT_EQ(ProfileManager::rubies(), rubies + 2);
}

// An opening that gave nothing (refused, or accepted with no bonus in its
// answer) closes the window and brings the envelopes taken ahead back.
struct NoBonusRow {
    const char* name;
    bool refused;
};

class EnvelopesNoBonus : public Envelopes, public ::testing::WithParamInterface<NoBonusRow> {};

TEST_P(EnvelopesNoBonus, TheWindowClosesAndTheServersCountComesBack) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    AcceptTheWaitingEnvelopes();
    ASSERT_FALSE(HasFatalFailure());
    TapThePostOffice();
    ASSERT_FALSE(HasFatalFailure());
    testserver::Behaviour answer;
    // Two ways to end without a bonus: the server refuses the request, or it reports success in a
    // body that has no bonus field. The client has to treat both alike.
    if (GetParam().refused) {
        answer.refused = true;
    } else {
        answer.body = std::string(R"({"status":true})");
    }
    // Scripted before the tap so that the opening itself meets this answer; the acceptance earlier
    // was answered as usual.
    server.Script("Parcel/get_bonus", answer);
    const int rubies = ProfileManager::rubies();
    TapOpen();
    ASSERT_TRUE(StepUntil([] { return Down(Ui().parcelOpenUI); }, 600)) << "an opening without a bonus closes the window";
    // The count returns separately from the closing of the window, so it gets a longer wait of its
    // own.
    ASSERT_TRUE(StepUntil([] { return ProfileManager::envelopes == 5; }, 1200))
        << "the envelopes taken ahead come back with the server's count";
    EXPECT_FALSE(Window().isBonus());
    EXPECT_EQ(ProfileManager::rubies(), rubies) << "no bonus";
}

INSTANTIATE_TEST_SUITE_P(Cases, EnvelopesNoBonus,
                         ::testing::Values(NoBonusRow{"Refused", true}, NoBonusRow{"AcceptedWithoutABonus", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Envelopes, AnAnswerArrivingAfterTheWindowWentCreditsTheBonusUnderTheClientsName) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    AcceptTheWaitingEnvelopes();
    ASSERT_FALSE(HasFatalFailure());
    TapThePostOffice();
    ASSERT_FALSE(HasFatalFailure());
    // The server names experience "exp"; the client counts it as "xp".
    testserver::Behaviour held;
    // Holding the answer back makes the order certain: the request is out, the window goes, and
    // only then the answer arrives.
    held.hold = true;
    held.body = R"({"status":true,"bonus":{"sname":"exp","count":7}})";
    server.Script("Parcel/get_bonus", held);
    const int xp = ProfileManager::xp();
    TapOpen();
    // The window may go only after the server has the request in hand; destroyed sooner, it might
    // never have sent it.
    ASSERT_TRUE(StepUntil([this] { return server.WaitForHeld("Parcel/get_bonus", 1, 0); }, 600));
    engine::Object::Destroy(&Window().gameObject());
    // The steps let the destruction take effect before the test makes sure that no current window
    // is left.
    harness->Step(2);
    ASSERT_EQ(ParcelOpenUIBehaviour::Current(), nullptr);
    server.Release("Parcel/get_bonus");
    ASSERT_TRUE(StepUntil([xp] { return ProfileManager::xp() != xp; }, 600));
    // The wait ends on any change of the experience; this line then demands exactly the 7 of the
    // scripted bonus.
    EXPECT_EQ(ProfileManager::xp(), xp + 7);
    // Guards against a stray item: the bonus must not also be counted under the server's name
    // "exp".
    EXPECT_EQ(ProfileManager::ItemCount("exp"), 0);
}

// The count is set to held, kept is what remains after the HUD's update, and shown is the window's
// text as kept/limit. With limit 50, 57 is cut to 50 and 12 stays; limit 0 means no cap, so 57
// stays and reads "57/0".
struct LimitRow {
    const char* name;
    int limit;
    int held;
    int kept;
    const char* shown;
};

class EnvelopesLimit : public Envelopes, public ::testing::WithParamInterface<LimitRow> {};

TEST_P(EnvelopesLimit, TheHudsCountersKeepTheHoldingWithinTheLimit) {
    const LimitRow& row = GetParam();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    ParcelOpenUIBehaviour::info->envelopes_limit = row.limit;
    // Written straight into the shared count, past any check, so that the update below is what has
    // to enforce the limit.
    ProfileManager::envelopes = row.held;
    // This refresh does two things the test relies on: it trims the holding and renews the text of
    // the envelope window, although that window was never opened here.
    Ui().hudUI->UpdateValues(false);
    EXPECT_EQ(ProfileManager::envelopes, row.kept);
    EXPECT_EQ(TextOf(Window().envelopesText.Get()), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Limits, EnvelopesLimit,
                         ::testing::Values(LimitRow{"AboveTheLimit", 50, 57, 50, "50/50"},
                                           LimitRow{"NoLimit", 0, 57, 57, "57/0"},
                                           LimitRow{"WithinTheLimit", 50, 12, 12, "12/50"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
