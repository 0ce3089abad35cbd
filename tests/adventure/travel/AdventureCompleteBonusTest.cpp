/*
 * Checks how the things left in an island's backpack turn into coins: the cost table, the window
 * that offers the sum, the close request and the handling of its answer. Most tests press the real
 * buttons, step frames until the client reaches a state, and then compare the client's coins, the
 * test server's holdings and the requests it received. The fixtures differ in where the player
 * stands and in who knows the backpack. Order matters throughout: progress and scripted answers
 * are set on the server before the step that asks for them, and time passes the adventure's end
 * before the farm is told to check it.
 */
#include "src/adventure/travel/AdventureCompleteBonus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/core/Input.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/AdventureEventAnnounceUIBehaviour.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureMovingUIAnimatedItem.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"
#include "src/adventure/windows/AdventureUICompleteEvent.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace completebonustest {

using Adventures::AdventureCompleteBonus;
using Adventures::AdventureMainManager;
using Adventures::UIComponents::AdventureUICompleteBonus;
using Items = std::map<std::string, Adventures::AdventureInventory::InventoryItem>;

// The name under which dropped repairs are counted. Tests compare the count with one taken earlier
// in the same test, so calls made while the farm was loading do not disturb them.
constexpr const char* kRepairsDropped = "Adventures::AdventureRepairManager::ClearAllData";

// The player stands on the farm with campaign_1 played to its end but not closed. Its backpack
// holds 3 planks and 2 gold, worth 80 coins, and limited_1 is the timed adventure still open.
class CompleteBonus : public adventuretest::AdventureOnTheFarm {
protected:
    CompleteBonus() : AdventureOnTheFarm("adventure-complete-bonus") {}

    void SetUp() override {
        AdventureOnTheFarm::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The id is read after the farm is up and is the key to the player's record on the test
        // server. An empty id would make the later server checks look at nobody.
        uid = engine::StoredSettings::GetString(WWWManager::KEY_UID, "");
        ASSERT_FALSE(uid.empty());
    }

    // Gives null while there is no pick interface or its window has not been made, so a wait has
    // to test the pointer before asking whether the window is active.
    static AdventureUICompleteBonus* FarmWindow() {
        Adventures::AdventurePickUI* pick = PickAdventureUIBehaviour::adventurePickUI();
        return pick != nullptr ? pick->adventureUICompleteBonus.window.Get() : nullptr;
    }

    // Days on, the farm has its own messages up: each is read (closed) once
    // it has come, so what waits behind them can show.
    static void ReadMessages() {
        UIManager* ui = UIManager::Singleton();
        // The pick window is left alone because it is what several tests are waiting for.
        if (const auto shown = ui->currentShowingBaseUIName(); shown && *shown != "default_pick_adventure") {
            // A message still opening or closing is skipped and left for a later frame, so this
            // has to be called again and again from a wait's condition rather than once.
            if (BaseUIBehaviour* message = ui->GetBaseUI(*shown); message != nullptr && !message->isInTransition()) {
                message->Hide();
            }
        }
    }

    // The farm's check of the timed adventure queues its window behind them.
    bool TimedEndWindowShows() {
        // The caller must have moved the time past the adventure's end already: the check is made
        // once here, and the frames stepped afterwards just clear the messages in front of the
        // window.
        AdventureMainManager::CheckAnnounce();
        return StepUntil([&] {
            ReadMessages();
            return FarmWindow() != nullptr && FarmWindow()->isActive();
        });
    }

    // The compass's window, then a tap on the island's row.
    void TapRow(const std::string& id) {
        // The ASSERT and FAIL calls in this helper end the helper alone. Callers therefore check
        // HasFatalFailure() right after it, before they rely on the tap.
        PickAdventureUIBehaviour::Show();
        PickAdventureUIBehaviour* pick = PickAdventureUIBehaviour::Current();
        ASSERT_NE(pick, nullptr);
        ASSERT_TRUE(StepUntil([&] { return PickAdventureUIBehaviour::isActive() && !pick->baseUI->isInTransition(); }));
        for (const auto& row : pick->rows) {
            // A row can exist without being shown, so being active is checked along with the id.
            if (row->root && row->root->activeSelf() && row->data.id == id) {
                ASSERT_TRUE(row->button->Press());
                return;
            }
        }
        FAIL() << "no row of " << id;
    }

    // What the server holds for the player, as opposed to ProfileManager::coins(), which is the
    // client's count. The two may differ until an answer has been applied, and the tests watch
    // both.
    long long ServerCoins() { return server.PlayerHoldings(uid).coins; }

    std::string uid;
};

TEST_F(CompleteBonus, CostsAndSums) {
    // The world's costs as the list load read them.
    EXPECT_EQ(AdventureCompleteBonus::GetBonusCost("adv_gold"), 25);
    EXPECT_EQ(AdventureCompleteBonus::GetBonusCost("adv_stone"), 5) << "5 over the timed meta's 8";
    // 10 is what an id without an entry costs; the same figure comes back below for ids that the
    // new tables leave out.
    EXPECT_EQ(AdventureCompleteBonus::GetBonusCost("adv_plank"), 10) << "no cost of its own";

    const engine::JSONNode main = engine::JSONNode::Parse(
        R"([{"material_id": "a", "cost": 5}, {"material_id": "a", "cost": 7}, {"sname": "b", "cost": 99}])");
    const engine::JSONNode timed =
        engine::JSONNode::Parse(R"([{"material_id": "a", "cost": 8}, {"material_id": "c", "cost": 3}])");
    // This replaces the table read from the world. For "a" the first entry wins, 5 over the later
    // 7 and over the timed 8; "b" is named by sname instead of material_id, so its 99 is not read
    // and it costs 10; "c" comes from the timed list; adv_gold has lost its 25 and falls back to
    // 10.
    AdventureCompleteBonus::ParseBonusCost(main, timed);
    struct Case {
        const char* id;
        int cost;
    };
    for (const Case& c : {Case{"a", 5}, Case{"b", 10}, Case{"c", 3}, Case{"adv_gold", 10}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AdventureCompleteBonus::GetBonusCost(c.id), c.cost);
    }
    // A level-up's timed meta adds what is new and changes nothing known.
    AdventureCompleteBonus::ExtraParseBonusCost(
        engine::JSONNode::Parse(R"([{"material_id": "c", "cost": 40}, {"material_id": "d", "cost": 25}])"));
    EXPECT_EQ(AdventureCompleteBonus::GetBonusCost("c"), 3);
    EXPECT_EQ(AdventureCompleteBonus::GetBonusCost("d"), 25);
    // Without a timed meta the table is the main one's alone, made anew.
    AdventureCompleteBonus::ParseBonusCost(main, engine::JSONNode());
    EXPECT_EQ(AdventureCompleteBonus::GetBonusCost("d"), 10);

    struct Sum {
        const char* name;
        Items items;
        long long bonus;
    };
    // The parse above dropped "d", so its 25 is put back for the sums. "x" is in no table and
    // counts at 10, which gives 3 * 10 + 2 * 25 = 80 in the first case.
    AdventureCompleteBonus::ExtraParseBonusCost(engine::JSONNode::Parse(R"([{"material_id": "d", "cost": 25}])"));
    for (const Sum& s : {Sum{"3 at 10 and 2 at 25", {{"x", {"x", 3}}, {"d", {"d", 2}}}, 80},
                         Sum{"nothing left", {}, 0},
                         Sum{"none and below none count nothing", {{"x", {"x", 0}}, {"d", {"d", -4}}}, 0}}) {
        SCOPED_TRACE(s.name);
        // Counts of zero or less add nothing: taken at face value, -4 of "d" would bring the last
        // sum to -100 instead of 0.
        EXPECT_EQ(AdventureCompleteBonus::BonusSum(s.items), s.bonus);
    }
}

TEST_F(CompleteBonus, ThePickWindowOffersThePlayedIslandsBonusAndTheClosePaysItOnce) {
    // The pointer is to the same record the client works with, so the flags checked further down
    // change under the test without another lookup.
    const auto played = AdventureMainManager::FindInfo("campaign_1");
    ASSERT_TRUE(played);
    ASSERT_TRUE(played->completedTimestamp > 0 && !played->completed) << "played to its end, not closed";
    ASSERT_TRUE(played->isInventoryInited);
    // Both counts are taken before the first tap, because the 80 coins must turn up on each side
    // exactly once.
    const long long coins = ProfileManager::coins();
    const long long serverCoins = ServerCoins();

    // Sailing to another island offers the played one's bonus first.
    TapRow("limited_1");
    ASSERT_FALSE(HasFatalFailure());
    AdventureUICompleteBonus* window = FarmWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return window->isActive(); }));
    EXPECT_EQ(window->adventureId, "campaign_1");
    EXPECT_EQ(window->bonus, 80);
    EXPECT_EQ(window->totalText->text(), "Bonus: 80");
    EXPECT_EQ(server.CountOfRequestsTo("Adventures/close_island"), 0u) << "nothing closes before the tap";
    EXPECT_EQ(AdventureMainManager::Singleton(), nullptr) << "no travel yet";

    // Left for later: nothing closes, nothing travels; the next sail offers it again.
    ASSERT_TRUE(window->closeButton->Press());
    EXPECT_FALSE(window->isActive());
    // Ten more frames give a request or a trip wrongly set off by the close button time to show
    // itself.
    harness->Step(10);
    EXPECT_EQ(server.CountOfRequestsTo("Adventures/close_island"), 0u);
    EXPECT_EQ(AdventureMainManager::Singleton(), nullptr);
    EXPECT_FALSE(played->completed);
    TapRow("limited_1");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return window->isActive(); }));

    // The answer held: neither coins nor dropped repairs run ahead of it.
    testserver::Behaviour held;
    // A held request reaches the server and is counted, but its answer stays there until Release.
    // That opens a gap in which the test can see what the client does on its own.
    held.hold = true;
    server.Script("Adventures/close_island", held);
    const std::size_t repairs = NotInClient::Count(kRepairsDropped);
    // A moment on the window: the close's answer is the profile's newest.
    PassSeconds(1);
    ASSERT_TRUE(window->collectButton->Press());
    // The result of the second press is left unchecked on purpose; what matters is that the server
    // still counts a single request.
    window->collectButton->Press();  // a second tap while it waits
    ASSERT_TRUE(StepUntil([&] { return server.CountOfRequestsTo("Adventures/close_island") == 1; }));
    // Twenty frames pass with the answer outstanding, so coins credited early or repairs dropped
    // early would be caught by the three checks that follow.
    harness->Step(20);
    EXPECT_EQ(ProfileManager::coins(), coins);
    EXPECT_EQ(NotInClient::Count(kRepairsDropped), repairs);
    EXPECT_FALSE(played->completed);
    // Another ask without the window's permission sends nothing.
    AdventureCompleteBonus::Singleton()->GatherBonusAndStart("campaign_1");

    // From here on the answer is under way; the unchanged coins and repairs above were therefore
    // all seen before it.
    server.Release("Adventures/close_island");
    // The coins are waited for before the trip, since loading the next island takes many more
    // frames and would hide when they were credited.
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::coins() == coins + 80; })) << "the answer's coins";
    ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isInitialized; }))
        << "the answer sails on to the pick";
    EXPECT_EQ(server.CountOfRequestsTo("Adventures/close_island"), 1u) << "one close per permission";
    const auto asked = server.RequestsTo("Adventures/close_island");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Param("adventure_id").value_or(""), "campaign_1");
    EXPECT_EQ(ServerCoins(), serverCoins + 80) << "3 planks at 10, 2 gold at 25";
    EXPECT_EQ(NotInClient::Count(kRepairsDropped), repairs + 1);
    EXPECT_TRUE(played->completed);
    // The island closed and the island sailed to are different: campaign_1 was paid out, and the
    // trip goes to the row that was tapped.
    EXPECT_EQ(AdventureMainManager::Singleton()->currentAdventureId, "limited_1");
}

TEST_F(CompleteBonus, ARefusedCloseKeepsCoinsRepairsAndTheIsland) {
    const auto played = AdventureMainManager::FindInfo("campaign_1");
    ASSERT_TRUE(played);
    const long long coins = ProfileManager::coins();
    testserver::Behaviour refused;
    refused.refused = true;
    // Scripted before the press, because the press is what sends the request.
    server.Script("Adventures/close_island", refused);
    const std::size_t repairs = NotInClient::Count(kRepairsDropped);
    TapRow("limited_1");
    ASSERT_FALSE(HasFatalFailure());
    AdventureUICompleteBonus* window = FarmWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return window->isActive(); }));
    ASSERT_TRUE(window->collectButton->Press());
    // The permission is used up by the press itself and not by the answer, which is why a second
    // call cannot send another close while the first is pending.
    EXPECT_FALSE(AdventureCompleteBonus::proposeCompleteBonus()) << "the permission is spent";
    EXPECT_FALSE(window->collectButton->interactable()) << "one close at a time";
    ASSERT_TRUE(StepUntil([&] { return server.CountOfRequestsTo("Adventures/close_island") >= 1; }));
    // The button was disabled by the press, so its becoming usable again is the sign that the
    // refusal has been handled. The checks on coins, repairs and travel make sense only after
    // that.
    ASSERT_TRUE(StepUntil([&] { return window->collectButton->interactable(); }))
        << "the refusal hands the window back";
    EXPECT_TRUE(window->isActive());
    EXPECT_TRUE(window->collectButton->gameObject().activeInHierarchy());
    // No island id may be left behind, or a later answer could still set off a trip; with an empty
    // id an answer brings no travel, as the next test shows.
    EXPECT_TRUE(AdventureCompleteBonus::adventureId().empty());
    EXPECT_EQ(ProfileManager::coins(), coins);
    EXPECT_EQ(NotInClient::Count(kRepairsDropped), repairs);
    EXPECT_FALSE(played->completed);
    EXPECT_EQ(AdventureMainManager::Singleton(), nullptr) << "no travel";

    // Asked again: the same window sends the close once more.
    ASSERT_TRUE(window->collectButton->Press());
    // A second request proves that the press gave a fresh permission, although the first one had
    // been spent on the refused close.
    ASSERT_TRUE(StepUntil([&] { return server.CountOfRequestsTo("Adventures/close_island") >= 2; }));
    ASSERT_TRUE(StepUntil([&] { return window->collectButton->interactable(); }));
    // Or left for later: its close works again.
    ASSERT_TRUE(window->closeButton->Press());
    EXPECT_FALSE(window->isActive());
    EXPECT_FALSE(played->completed);
}

TEST_F(CompleteBonus, AnAnswerWithoutAnIslandOnTheFarmOnlyPaysAndHidesTheWindow) {
    // The close's coins come as the bonus the server paid, exactly that, even
    // where the profile is passed over as stale or its count differs.
    TapRow("limited_1");
    ASSERT_FALSE(HasFatalFailure());
    AdventureUICompleteBonus* window = FarmWindow();
    ASSERT_NE(window, nullptr);
    // The pick window has to be gone before the cases start, otherwise its being inactive later
    // would not show that it did not come back.
    ASSERT_TRUE(StepUntil([&] { return window->isActive() && !PickAdventureUIBehaviour::isActive(); }));
    struct Case {
        const char* name;
        double tsFromNewest;        // the answer's "current_ts" against the newest applied
        long long countFromClient;  // the answer's coin count against the client's
        const char* bonus;
        long long credited;
    };
    // What is credited follows the answer's bonus alone. In the first case the profile names 500
    // coins more than the client has, yet 80 are added; in the last it names 900 more, but with a
    // null bonus nothing is added. An offset of 0 already counts as stale.
    const std::vector<Case> cases = {
        {"stale, a higher count", 0.0, 500, "80", 80},
        {"stale, a lower count", -1.0, -300, "80", 80},
        {"fresh, a higher count", 5.0, 1000, "25", 25},
        {"fresh, a lower count", 6.0, -200, "25", 25},
        {"no bonus named", 7.0, 900, "null", 0},
    };
    Adventures::AdventurePickUI* pick = PickAdventureUIBehaviour::adventurePickUI();
    ASSERT_NE(pick, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the id empty the callback has no island to go on to, which is the situation this
        // test is about.
        AdventureCompleteBonus::adventureId().clear();
        // Read again in each round, because the round before has already added its own bonus.
        const long long coins = ProfileManager::coins();
        // The offset is added to m_RealTs as it stands in this round, so a fresh case is newer
        // than whatever an earlier case left there. The cast cuts off less than a second, too
        // little to make the offsets of 5 and more stale.
        const engine::JSONNode answer = engine::JSONNode::Parse(
            R"({"current_ts": )" + std::to_string(static_cast<long long>(ProfileManager::m_RealTs + c.tsFromNewest)) +
            R"(, "bonus": )" + c.bonus + R"(, "profile": {"coins": )" + std::to_string(coins + c.countFromClient) +
            R"(, "rubies": )" + std::to_string(ProfileManager::rubies()) + "}}");
        // The answer is handed straight to the callback, without a request, so its time stamp and
        // coin count can be chosen freely.
        AdventureCompleteBonus::Singleton()->GatherBonusAndStartMainCallback(answer);
        EXPECT_EQ(ProfileManager::coins(), coins + c.credited);
        EXPECT_FALSE(window->isActive()) << "only hidden";
        EXPECT_FALSE(pick->adventureUICompleteBonus.isShown());
        harness->Step(5);
        EXPECT_EQ(AdventureMainManager::Singleton(), nullptr) << "no travel";
        EXPECT_FALSE(PickAdventureUIBehaviour::isActive()) << "nothing comes back";
        // The answer has just hidden the window, so it is filled and shown again; without this the
        // next case would find it hidden from the start and prove nothing.
        window->Set("campaign_1", {{"adv_gold", {"adv_gold", 1}}}, AdventureUICompleteBonus::Kind::Island);
        ASSERT_TRUE(pick->adventureUICompleteBonus.isShown());
    }
}

// The timed adventure runs out while the player is on it, with stones left
// in its backpack on the server; its island's completion window is up.
class CompleteBonusOnTheTimedIsland : public CompleteBonus {
protected:
    void SetUp() override {
        CompleteBonus::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Set before the trip, since the island reads its backpack from the server on the way in.
        server.SetPlayerAdventureProgress(uid, "limited_1", R"({"id": "limited_1", "backpack": {"adv_stone": 2}})");
        SailToTheIsland("limited_1");
        ASSERT_FALSE(HasFatalFailure());
        timed = AdventureMainManager::FindInfo("limited_1");
        ASSERT_TRUE(timed);
        // One second beyond the end: with the end 100 seconds away, 101 pass and the adventure is
        // certainly over.
        PassSeconds(timed->ts_end - AdventureMainManager::Now() + 1);
        ui = Adventures::AdventureUIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([&] { return ui->completeBonus && ui->completeBonus->isActive(); }))
            << "the island's completion window";
        // Checked here so that every test on this fixture starts from the same known sum.
        ASSERT_EQ(ui->completeBonus->bonus, 10) << "2 stones at 5, as the island read them";
    }

    // Shared with the client's list, so it stays valid and up to date after the island itself is
    // gone.
    std::shared_ptr<Adventures::AdventureInfo> timed;
    // Borrowed from the island. After a trip home the tests go on with static state and `timed`,
    // and no longer through this pointer.
    Adventures::AdventureUIManager* ui = nullptr;
};

TEST_F(CompleteBonusOnTheTimedIsland, ItClosesThroughTheEventsControllerAndWaitsLockedBeforeItSailsHome) {
    const long long serverCoins = ServerCoins();
    // In spite of its name the call takes no lock here: it gives the current number of locks, as
    // the repeated calls below show by comparing equal. The tests compare with this first reading
    // instead of assuming that it is zero.
    const int locks = Adventures::AdventureInputManager::LockInput();
    AdventureUICompleteBonus* window = ui->completeBonus.Get();
    ASSERT_TRUE(window->collectButton->Press());
    EXPECT_FALSE(window->collectButton->interactable()) << "one close at a time";
    EXPECT_TRUE(window->isActive()) << "kept until its coins leave it";
    // The extra lock marks the moment the answer arrived and the wait before the trip began. The
    // window, request and coin checks below are tied to that moment.
    ASSERT_TRUE(StepUntil([&] { return Adventures::AdventureInputManager::LockInput() == locks + 1; }))
        << "the answer locks the island";
    EXPECT_FALSE(window->isActive()) << "gone with its coins, which fly from where it was shown";
    // A timed adventure is closed through AdventuresEvents; the check on the plain Adventures
    // address makes sure that it was not closed there as well.
    const auto asked = server.RequestsTo("AdventuresEvents/close_island");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Param("adventure_id").value_or(""), "limited_1");
    EXPECT_TRUE(server.RequestsTo("Adventures/close_island").empty());
    EXPECT_EQ(ServerCoins(), serverCoins + 10);
    EXPECT_TRUE(Adventures::AdventureUIManager::lockChanges);

    // Still locked two seconds on, still on the island; then home.
    PassSeconds(2);
    EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), locks + 1);
    EXPECT_NE(AdventureMainManager::Singleton(), nullptr);
    // Two seconds were not enough to end the wait, so a third is added, and the remaining frames
    // are left to StepUntil rather than counted exactly.
    PassSeconds(1);
    EXPECT_TRUE(StepUntil([] { return !Adventures::AdventureUIManager::lockChanges; }));
    ASSERT_TRUE(StepUntilAnswered(&FarmIsBack)) << "the island sails home";
    EXPECT_TRUE(timed->completed);
}

TEST_F(CompleteBonusOnTheTimedIsland, ARefusalHandsTheWindowBackAndAnAnswerWithoutAnIslandWaitsWithoutTravel) {
    testserver::Behaviour refused;
    refused.refused = true;
    // The script has to be in place before the press. The window came up in SetUp without sending
    // a close, so the first request already meets it.
    server.Script("AdventuresEvents/close_island", refused);
    AdventureUICompleteBonus* window = ui->completeBonus.Get();
    const long long coins = ProfileManager::coins();
    const int locks = Adventures::AdventureInputManager::LockInput();
    ASSERT_TRUE(window->collectButton->Press());
    ASSERT_TRUE(StepUntil([&] { return server.CountOfRequestsTo("AdventuresEvents/close_island") >= 1; }));
    ASSERT_TRUE(StepUntil([&] { return window->collectButton->interactable(); }))
        << "the island's only way on is its window: it comes back";
    EXPECT_TRUE(window->isActive());
    // A refusal must not leave a lock behind, or the player would stay on the island unable to
    // touch the map.
    EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), locks);
    EXPECT_EQ(ProfileManager::coins(), coins);
    EXPECT_FALSE(timed->completed);

    // An answer handled with no island set: the wait runs, input and window
    // changes locked, then the profile; no travel.
    AdventureCompleteBonus::adventureId().clear();
    // Needed for its click event: the test counts the clicks that reach the map while the wait is
    // running.
    Adventures::AdventureInputManager* input = Adventures::AdventureInputManager::Singleton();
    ASSERT_NE(input, nullptr);
    int clicks = 0;
    const engine::Subscription counted = input->OnClick.Subscribe([&](engine::Vector2) { ++clicks; });
    // The answer carries a bonus of 7 and no profile at all, with a time 10 seconds past the
    // newest one applied. Whatever is credited later can therefore come from nothing but the
    // bonus.
    AdventureCompleteBonus::Singleton()->GatherBonusAndStartAdventureCallback(engine::JSONNode::Parse(
        R"({"current_ts": )" + std::to_string(static_cast<long long>(ProfileManager::m_RealTs + 10)) +
        R"(, "bonus": 7})"));
    // Two frames let the wait begin before its locks are looked at.
    harness->Step(2);
    EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), locks + 1);
    EXPECT_TRUE(Adventures::AdventureUIManager::lockChanges);
    // A tap on the map and a tool window asked for meanwhile do nothing.
    const engine::Vector2 middle{540.0f, 960.0f};
    engine::Input::FeedTouchDown(0, middle);
    harness->Step(2);
    engine::Input::FeedTouchUp(0, middle);
    harness->Step(2);
    EXPECT_EQ(clicks, 0) << "the map takes no tap during the wait";
    Adventures::AdventureWindowsManager* windows = Adventures::AdventureWindowsManager::Singleton();
    ASSERT_NE(windows, nullptr);
    // The call is made while window changes are locked and is dropped rather than put off: the
    // panel is not stacked now, and the test has to ask for it again after the wait.
    windows->ShowStackWindow(Adventures::AdventureBombManager::kPanelId);
    EXPECT_FALSE(windows->IsWindowStacked(Adventures::AdventureBombManager::kPanelId));
    EXPECT_EQ(ProfileManager::coins(), coins) << "the profile comes after the wait";
    // Enough time for the wait to run out; the loop after it covers the few frames until the lock
    // on window changes is really lifted.
    PassSeconds(3);
    ASSERT_TRUE(StepUntil([] { return !Adventures::AdventureUIManager::lockChanges; }));
    EXPECT_EQ(Adventures::AdventureInputManager::LockInput(), locks) << "the lock back where it was";
    // The 7 coins arrive although the answer had no profile, and not before the wait has ended.
    EXPECT_EQ(ProfileManager::coins(), coins + 7);
    harness->Step(10);
    EXPECT_NE(AdventureMainManager::Singleton(), nullptr) << "still on the island";
    EXPECT_FALSE(timed->completed);
    // Once the wait is over, tool windows open again.
    windows->ShowStackWindow(Adventures::AdventureBombManager::kPanelId);
    // The same call that did nothing during the wait now works, which shows that the lock, and not
    // the panel itself, kept the window away.
    EXPECT_TRUE(windows->IsWindowStacked(Adventures::AdventureBombManager::kPanelId));
}

}  // namespace completebonustest


namespace completebonustest {

// The farm drawn: the compass, a tap on the timed island, and the played
// island's bonus over the farm with its own pictures and texts.
class CompleteBonusDrawn : public testsupport::OffscreenFarmFixture {
protected:
    CompleteBonusDrawn() : OffscreenFarmFixture("adventure-complete-bonus-drawn") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isListLoaded; }));
        // The list has to be loaded first: the lookup's result is used without a null check inside
        // this condition, so it must already find campaign_1.
        ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::FindInfo("campaign_1")->isInventoryInited; }));
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        // The help is taken away before the buttons' visibility is worked out again, so the
        // compass can come up and be pressed as a player would.
        HudUIBehaviour::RemoveHelpUIBehaviours();
        hud->UpdateButtonsVisibility();
        ASSERT_TRUE(StepUntil([&] { return hud->adventureButton && hud->adventureButton->interactable(); }));
    }

    // Not owned; it belongs to the interface and is fetched again in SetUp for each test.
    HudUIBehaviour* hud = nullptr;
};

TEST_F(CompleteBonusDrawn, TheCompassLeadsToThePlayedIslandsBonus) {
    ASSERT_TRUE(hud->adventureButton->Press());
    PickAdventureUIBehaviour* pick = PickAdventureUIBehaviour::Current();
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(StepUntil([&] { return PickAdventureUIBehaviour::isActive() && !pick->baseUI->isShowing(); }));
    const PickAdventureUIBehaviour::Row* timed = nullptr;
    for (const auto& row : pick->rows) {
        if (row->data.id == "limited_1") {
            timed = row.get();
        }
    }
    ASSERT_NE(timed, nullptr);
    ASSERT_TRUE(timed->button->Press());
    // The tap sends the pick window away first. Waiting for that keeps it out of the picture taken
    // at the end.
    ASSERT_TRUE(StepUntil([] { return !PickAdventureUIBehaviour::isActive(); }));
    AdventureUICompleteBonus* window = pick->pickUI.adventureUICompleteBonus.window.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isActive());
    harness->Step(3);
    EXPECT_EQ(window->titleText->text(), "Island explored!");
    EXPECT_NE(window->descriptionText->text().find("Pine Cove"), std::string::npos);
    // The rows come in the order of the ids, adv_gold before adv_plank, and the texts are checked
    // by index on that ground: 2 at 25 give +50, and 3 at 10 give +30.
    ASSERT_EQ(window->rows.size(), 2u);
    EXPECT_EQ(window->rows[0].countText->text(), "x2") << "2 gold";
    EXPECT_EQ(window->rows[0].coinsText->text(), "+50");
    EXPECT_EQ(window->rows[1].countText->text(), "x3") << "3 planks";
    EXPECT_EQ(window->rows[1].coinsText->text(), "+30");
    for (const char* picture : {"adv_gold", "adv_plank", "coins"}) {
        EXPECT_FALSE(MissingContent::WasReported(MissingContent::Kind::Picture, picture)) << picture;
    }
    for (const char* key : {"ADVENTURE_COMPLETE_BONUS_TITLE", "ADVENTURE_COMPLETE_BONUS_TEXT",
                            "ADVENTURE_COMPLETE_BONUS_TOTAL", "ADVENTURE_COMPLETE_BONUS_COLLECT"}) {
        EXPECT_FALSE(MissingContent::WasReported(MissingContent::Kind::Text, key)) << key;
    }
    view->Keep(view->Capture(), "adventure-complete-bonus.png");
}

// The mean brightness of a frame's pixels.
double Brightness(const std::vector<std::uint8_t>& frame) {
    // Every fourth pixel in both directions is enough for a mean and keeps the test quick, since
    // one wait below measures a frame on each pass. A long long leaves plenty of room for the sum.
    long long sum = 0;
    for (int y = 0; y < testsupport::OffscreenView::kHeight; y += 4) {
        for (int x = 0; x < testsupport::OffscreenView::kWidth; x += 4) {
            const auto c = testsupport::OffscreenView::At(frame, x, y);
            sum += c.r + c.g + c.b;
        }
    }
    // The sum holds three channels per sample, hence the 3: a frame of nothing but (30, 60, 90)
    // gives 180 / 3 = 60. The number of samples is worked out as height / 4 times width / 4, which
    // matches the loops when both sizes divide by four.
    return static_cast<double>(sum) /
           (3.0 * (testsupport::OffscreenView::kHeight / 4) * (testsupport::OffscreenView::kWidth / 4));
}

TEST_F(CompleteBonusDrawn, TheFarmStaysUnderACurtainFromThePaidBonusToThePickWindow) {
    const auto timed = AdventureMainManager::FindInfo("limited_1");
    ASSERT_TRUE(timed);
    const std::string uid = engine::StoredSettings::GetString(WWWManager::KEY_UID, "");
    server.SetPlayerAdventureProgress(uid, "limited_1", R"({"id": "limited_1", "backpack": {"adv_stone": 2}})");
    // The farm has read its list by now, so changing the server alone would not reach it. The
    // client's copy is given the same two stones by hand and marked as known, so the window can
    // offer them.
    timed->isInventoryInited = true;
    timed->inventoryItems = {{"adv_stone", {"adv_stone", 2}}};
    harness->Step(3);
    // Measured before time moves on and before any window is up. This is the yardstick for the
    // curtain: with a bare mean of 120, a covered frame has to stay below 84.
    const double bare = Brightness(view->Capture());
    PassSeconds(timed->ts_end - AdventureMainManager::Now() + 1);
    UIManager* ui = UIManager::Singleton();
    const auto readMessages = [&] {
        if (const auto shown = ui->currentShowingBaseUIName(); shown && *shown != "default_pick_adventure") {
            if (BaseUIBehaviour* message = ui->GetBaseUI(*shown); message != nullptr && !message->isInTransition()) {
                message->Hide();
            }
        }
    };
    AdventureMainManager::CheckAnnounce();
    const auto farmWindow = [] {
        Adventures::AdventurePickUI* pick = PickAdventureUIBehaviour::adventurePickUI();
        return pick != nullptr ? pick->adventureUICompleteBonus.window.Get() : nullptr;
    };
    // The condition also does work: each pass closes whatever message stands in front, so the
    // queued window gets its turn.
    ASSERT_TRUE(StepUntil([&] {
        readMessages();
        return farmWindow() != nullptr && farmWindow()->isActive();
    }));
    AdventureUICompleteBonus* window = farmWindow();
    harness->Step(3);
    ASSERT_TRUE(window->collectButton->Press());
    // The button going away marks the answer. The window object stays active for its curtain, so
    // its own state would not tell.
    ASSERT_TRUE(StepUntil([&] { return !window->collectButton->gameObject().activeInHierarchy(); }));
    harness->Step(2);
    const std::vector<std::uint8_t> flying = view->Capture();
    view->Keep(flying, "adventure-complete-bonus-coins.png");
    EXPECT_LT(Brightness(flying), bare * 0.7) << "the coins fly over a curtain, not the bare farm";
    ASSERT_TRUE(hud->coinsCountUI);
    const int counted = hud->coinsCountUI->target();
    // The client already has the 10 coins, 2 stones at 5, while the counter is still heading for
    // the old figure. The difference is what the flying icons carry.
    EXPECT_EQ(counted + 10, ProfileManager::coins()) << "the counter waits for the icons";
    double brightest = 0.0;
    // The wait doubles as the measurement: every pass before the pick window is active takes a
    // frame and keeps the brightest, so a single uncovered frame is enough to fail the check
    // below.
    ASSERT_TRUE(StepUntil([&] {
        readMessages();
        if (PickAdventureUIBehaviour::isActive()) {
            return true;
        }
        // Before the pick window: the bonus window's curtain or a message's.
        brightest = std::max(brightest, Brightness(view->Capture()));
        return false;
    }));
    EXPECT_LT(brightest, bare * 0.7) << "no frame of the bare farm on the way to the pick window";
    // The pick window may be up while the last icons are still landing, so the counter is given
    // twenty frames to catch up.
    harness->Step(20);
    EXPECT_EQ(hud->coinsCountUI->target(), ProfileManager::coins()) << "the landed icons brought the counter up";
    view->Keep(view->Capture(), "adventure-complete-bonus-pick-again.png");
}

}  // namespace completebonustest

namespace completebonustest {

TEST_F(CompleteBonus, MoreItemsThanRowsSumIntoTheLastRow) {
    // Costs equal to the numbers in the ids make each row's share easy to tell: one each of m1 to
    // m6 gives 1 + 2 + 3 + 4 + 5 + 6 = 21.
    AdventureCompleteBonus::ParseBonusCost(
        engine::JSONNode::Parse(R"([{"material_id": "m1", "cost": 1}, {"material_id": "m2", "cost": 2},
                                    {"material_id": "m3", "cost": 3}, {"material_id": "m4", "cost": 4},
                                    {"material_id": "m5", "cost": 5}, {"material_id": "m6", "cost": 6}])"),
        engine::JSONNode());
    Items items;
    for (int i = 1; i <= 6; ++i) {
        const std::string id = "m" + std::to_string(i);
        items[id] = {id, 1};
    }
    // m0 sorts before all the others, so if an item with a count of zero were given a row it would
    // take the first one, and the +1 checked there would move down.
    items["m0"] = {"m0", 0};
    engine::GameObject* parent = engine::SceneManager::GetActiveScene().CreateObject("Screen");
    // The window is built on a bare object of the test's own, so its rows can be checked without
    // the farm's announcements or a close.
    AdventureUICompleteBonus* window = AdventureUICompleteBonus::Create(*parent);
    window->Set("campaign_1", items, AdventureUICompleteBonus::Kind::Island);
    ASSERT_EQ(window->rows.size(), AdventureUICompleteBonus::kMaxRows);
    EXPECT_EQ(window->bonus, 21);
    EXPECT_EQ(window->rows[0].coinsText->text(), "+1") << "an item held none has no row";
    // The first three rows hold one item each and the fourth takes the remaining three. Its text
    // counts them together and ends in dots to show that several kinds are meant.
    EXPECT_EQ(window->rows[3].countText->text(), "x3 ...");
    EXPECT_EQ(window->rows[3].coinsText->text(), "+15") << "4, 5 and 6";
    // Fewer items next time: the spare rows hide.
    window->Set("campaign_1", {{"m2", {"m2", 4}}}, AdventureUICompleteBonus::Kind::TimedEnd);
    // The rows made by the first call are kept and used again, so one item must leave just the
    // first visible. 4 of m2 at 2 make the 8 in the total.
    EXPECT_TRUE(window->rows[0].root->activeSelf());
    EXPECT_FALSE(window->rows[1].root->activeSelf());
    EXPECT_EQ(window->totalText->text(), "Bonus: 8");
    // The second call also changed the kind, so the title has to follow each call and not stay as
    // it was first set.
    EXPECT_EQ(window->titleText->text(), "Time is up!");
}

}  // namespace completebonustest


namespace completebonustest {

// Stones left in the timed adventure's backpack on the server before the
// farm opens: the farm's list load reads them.
class CompleteBonusTimedKept : public CompleteBonus {
protected:
    // The world's own player, whom the farm opens as.
    static constexpr const char* kWorldPlayer = "100001";
    // This runs before the farm opens, when the fixture's uid is not yet known, so the player has
    // to be named by a constant. The test compares the two later to be sure that the stones went
    // to the right player.
    void BeforeTheFarm() override {
        server.SetPlayerAdventureProgress(kWorldPlayer, "limited_1",
                                          R"({"id": "limited_1", "backpack": {"adv_stone": 2}})");
    }
};

TEST_F(CompleteBonusTimedKept, TheFarmsTimedEndWindowPaysAndThePickWindowComesBackAfterTheCoins) {
    const auto timed = AdventureMainManager::FindInfo("limited_1");
    ASSERT_TRUE(timed);
    ASSERT_EQ(uid, kWorldPlayer);
    ASSERT_TRUE(StepUntilAnswered([&] { return timed->isInventoryInited; }));
    // An ASSERT and not an EXPECT, because the next line uses at(), which throws when the key is
    // missing.
    ASSERT_EQ(timed->inventoryItems.count("adv_stone"), 1u) << "the farm read the kept backpack";
    EXPECT_EQ(timed->inventoryItems.at("adv_stone").amount(), 2);
    // The backpack has to be read before the end is passed: with an unknown backpack the farm
    // closes the adventure without showing this window.
    PassSeconds(timed->ts_end - AdventureMainManager::Now() + 1);
    const long long serverCoins = ServerCoins();
    UIManager* ui = UIManager::Singleton();
    ASSERT_TRUE(TimedEndWindowShows()) << "the farm's completion window";
    AdventureUICompleteBonus* window = FarmWindow();
    EXPECT_EQ(window->kind, AdventureUICompleteBonus::Kind::TimedEnd);
    EXPECT_EQ(window->bonus, 10);
    ASSERT_TRUE(window->collectButton->Press());
    // The collect button disappears while the window stays active as a curtain, so the button is
    // the sign that the answer has arrived.
    ASSERT_TRUE(StepUntil([&] { return !window->collectButton->gameObject().activeInHierarchy(); }))
        << "the answer takes the window away";
    const auto asked = server.RequestsTo("AdventuresEvents/close_island");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Param("adventure_id").value_or(""), "limited_1");
    EXPECT_EQ(ServerCoins(), serverCoins + 10);
    EXPECT_TRUE(timed->completed);
    EXPECT_TRUE(AdventureCompleteBonus::Singleton()->isWaitBonusIconsFlyAnimationEnd) << "the coins fly";
    EXPECT_FALSE(PickAdventureUIBehaviour::isActive()) << "not over the coins' flight";
    // No bare farm while they fly: the window's curtain stays, and the pick
    // window's comes up at full opacity in its place.
    EXPECT_TRUE(window->isActive()) << "its curtain";
    EXPECT_TRUE(MainManager::block_curtain_hide);
    // Once set, this stays set, so one bad frame anywhere in the wait is remembered until the
    // check after it.
    bool bareFarm = false;
    ASSERT_TRUE(StepUntil([&] {
        ReadMessages();
        const std::optional<std::string> shown = ui->currentShowingBaseUIName();
        const BaseUIBehaviour* other = shown ? ui->GetBaseUI(*shown) : nullptr;
        // A frame counts as bare when the bonus window is gone and no other window is active in
        // its place, including when a name is shown but no window is found for it. It is worked
        // out before the return, so the frame in which the pick window appears is judged too.
        bareFarm = bareFarm || (!window->isActive() && (other == nullptr || !other->isActive()));
        return PickAdventureUIBehaviour::isActive();
    })) << "nothing picked: the window again";
    EXPECT_FALSE(bareFarm) << "a curtain up every frame from the bonus to the pick window";
    EXPECT_FALSE(window->isActive()) << "the pick window's curtain took over";
    BaseUIBehaviour* pickWindow = ui->pickAdventureUI.Get();
    ASSERT_NE(pickWindow, nullptr);
    ASSERT_NE(pickWindow->curtainImage.Get(), nullptr);
    // The bonus window has just gone, so the pick window's own curtain has to be on by now to hide
    // the farm.
    EXPECT_TRUE(pickWindow->curtainImage->enabled());
    EXPECT_EQ(AdventureMainManager::Singleton(), nullptr) << "no travel";
}

}  // namespace completebonustest

namespace completebonustest {

// The coin icons of a close carry what the server paid, which may differ
// from what the window read in the backpack: the counter they move ends
// where the profile is.
TEST_F(CompleteBonusTimedKept, TheFarmsIconsCarryTheCoinsTheServerPaid) {
    const auto timed = AdventureMainManager::FindInfo("limited_1");
    ASSERT_TRUE(timed);
    ASSERT_TRUE(StepUntilAnswered([&] { return timed->isInventoryInited; }));
    // The server kept four stones where the farm read two.
    server.SetPlayerAdventureProgress(uid, "limited_1", R"({"id": "limited_1", "backpack": {"adv_stone": 4}})");
    // The server's backpack was changed after the farm had finished reading, so the farm goes on
    // believing in two stones. Done before that read, both sides would agree on four and the test
    // would show nothing.
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_TRUE(hud != nullptr && hud->coinsCountUI);
    PassSeconds(timed->ts_end - AdventureMainManager::Now() + 1);
    ASSERT_TRUE(TimedEndWindowShows());
    AdventureUICompleteBonus* window = FarmWindow();
    EXPECT_EQ(window->bonus, 10) << "the farm's reading";
    const long long coins = ProfileManager::coins();
    ASSERT_TRUE(window->collectButton->Press());
    ASSERT_TRUE(StepUntil([&] { return !window->collectButton->gameObject().activeInHierarchy(); }))
        << "the answer";
    EXPECT_EQ(ProfileManager::coins(), coins + 20) << "4 stones at 5";
    // The counter lags by the 20 the server paid and not by the 10 the window offered. Icons made
    // from the window's sum would leave it 10 short once they had landed.
    EXPECT_EQ(hud->coinsCountUI->target() + 20, ProfileManager::coins()) << "the icons carry the 20";
    ASSERT_TRUE(StepUntil([&] {
        ReadMessages();
        return PickAdventureUIBehaviour::isActive();
    }));
    // The last icons may land after the pick window is up, so a few frames pass before the final
    // comparison.
    harness->Step(20);
    EXPECT_EQ(hud->coinsCountUI->target(), ProfileManager::coins()) << "landed, the counter is the profile's";
}

// On the timed island: its window read two stones, the server kept four.
TEST_F(CompleteBonusOnTheTimedIsland, TheIslandsIconsAreTheMapsFlightOfTheCoinsTheServerPaid) {
    // The window was filled in SetUp from two stones, so this change is known to the server alone
    // and shows up first in the answer to the close.
    server.SetPlayerAdventureProgress(uid, "limited_1", R"({"id": "limited_1", "backpack": {"adv_stone": 4}})");
    AdventureUICompleteBonus* window = ui->completeBonus.Get();
    const long long coins = ProfileManager::coins();
    const int locks = Adventures::AdventureInputManager::LockInput();
    ASSERT_TRUE(window->collectButton->Press());
    ASSERT_TRUE(StepUntil([&] { return Adventures::AdventureInputManager::LockInput() == locks + 1; }))
        << "the answer";
    // The icons are looked for a few frames after the lock, when the flight has had time to create
    // them but has not yet ended.
    harness->Step(10);
    long long flying = 0;
    // The window is already hidden, but its coin icon still has a position, and that is where the
    // flight must start.
    const engine::Vector3 from = window->coinsIcon->position();
    for (const Adventures::AdventureMovingUIAnimatedItem* icon :
         engine::SceneManager::FindObjectsOfType<Adventures::AdventureMovingUIAnimatedItem>()) {
        if (icon->data().name_id == "coins") {
            // The coins may be split over several icons, so their counts are added up; how many
            // icons there are does not matter as long as the total is 20.
            flying += icon->data().resourceCount;
            ASSERT_TRUE(icon->data().startRectTransform);
            const engine::Vector3 start = icon->data().startRectTransform->position();
            EXPECT_NEAR(start.x, from.x, 2.0f) << "from the window's coin icon";
            EXPECT_NEAR(start.y, from.y, 2.0f);
        }
    }
    EXPECT_EQ(flying, 20) << "4 stones at 5, on the island's own reward flight";
    // The profile takes the coins at the end of the wait, so the test lets it run out before it
    // compares them.
    PassSeconds(3);
    ASSERT_TRUE(StepUntil([] { return !Adventures::AdventureUIManager::lockChanges; }));
    EXPECT_EQ(ProfileManager::coins(), coins + 20);
}

// Home pressed during the island's wait: the island goes, and the coins of
// its close come all the same.
TEST_F(CompleteBonusOnTheTimedIsland, HomeDuringTheWaitKeepsTheClosesCoins) {
    const long long coins = ProfileManager::coins();
    const long long serverCoins = ServerCoins();
    const int locks = Adventures::AdventureInputManager::LockInput();
    // The client keeps its own coin count: only the close's bonus brings them.
    ASSERT_TRUE(MainManager::settings);
    // Set before the close is sent, so the answer is handled under this setting from the start.
    MainManager::settings->is_new_coins_counter = true;
    ASSERT_TRUE(ui->completeBonus->collectButton->Press());
    // Home has to be pressed inside the wait. The extra lock shows that the answer has come and
    // the wait has begun, while the coins checked next are still missing.
    ASSERT_TRUE(StepUntil([&] { return Adventures::AdventureInputManager::LockInput() == locks + 1; }))
        << "the wait begins";
    EXPECT_EQ(ProfileManager::coins(), coins) << "the profile waits for the wait's end";
    ASSERT_TRUE(ui->hudUI && ui->hudUI->homeButton);
    ASSERT_TRUE(ui->hudUI->homeButton->Press());
    ASSERT_TRUE(StepUntil([] { return AdventureMainManager::Singleton() == nullptr; })) << "the island goes";
    // The server paid when it answered the close, so leaving the island could lose the coins on
    // the client's side alone; the next check covers that side.
    EXPECT_EQ(ServerCoins(), serverCoins + 10);
    EXPECT_EQ(ProfileManager::coins(), coins + 10) << "the close's coins, though the wait was cut short";
    // The flag is static and outlives the island. If the interrupted wait left it set, window
    // changes would still be blocked on the next island.
    EXPECT_FALSE(Adventures::AdventureUIManager::lockChanges);
    ASSERT_TRUE(StepUntilAnswered(&FarmIsBack));
    EXPECT_TRUE(timed->completed);
}

// The timed adventure ended with its backpack unknown: the farm closes it
// without the window, the coins as the server counts them, once its read
// of the backpack came without one or after a bounded wait.
TEST_F(CompleteBonus, TheFarmClosesATimedIslandOfUnknownBackpackWithoutTheWindow) {
    // Both rounds run on the same farm, one after the other, so the loop starts by undoing the
    // previous close on the server and in the client's record.
    for (const bool readFails : {true, false}) {
        SCOPED_TRACE(readFails ? "the read brings no backpack" : "no backpack in time");
        const auto timed = AdventureMainManager::FindInfo("limited_1");
        ASSERT_TRUE(timed);
        // The completed mark is set back to 0 and the stones are put in again, because the first
        // round's close has used them up; otherwise the second round would have nothing to close.
        server.SetPlayerAdventureCompleted(uid, "limited_1", 0);
        server.SetPlayerAdventureProgress(uid, "limited_1", R"({"id": "limited_1", "backpack": {"adv_stone": 2}})");
        timed->completed = false;
        timed->isInventoryInited = false;
        // Three states are kept apart here: known, failed and not yet answered. Both flags false
        // means that no answer has come, which is how the second round stays.
        timed->isInventoryReadFailed = false;
        timed->inventoryItems.clear();
        if (readFails) {
            testserver::Behaviour empty;
            empty.body = R"({"status": true})";
            // One empty answer is enough to fail the read started below; requests after it are
            // answered as usual.
            empty.times = 1;
            server.Script("AdventuresEvents/adventure", empty);
            MainManager::Singleton()->StartRoutine(timed->LoadInventory());
            ASSERT_TRUE(StepUntilAnswered([&] { return timed->isInventoryReadFailed; }));
            EXPECT_FALSE(timed->isInventoryInited);
        }
        // In the second round the end already lies behind, so the difference may be negative: with
        // the end 40 seconds ago it is -39, and max turns it into no wait at all.
        PassSeconds(std::max<long long>(0, timed->ts_end - AdventureMainManager::Now() + 1));
        const long long coins = ProfileManager::coins();
        const long long serverCoins = ServerCoins();
        // Counted afresh in each round, since the first round's request is still in the server's
        // record during the second.
        const std::size_t closes = server.CountOfRequestsTo("AdventuresEvents/close_island");
        AdventureMainManager::CheckAnnounce();
        // The farm checks again meanwhile: one close all the same.
        AdventureMainManager::CheckAnnounce();
        // A failed read leaves nothing to wait for, so that round goes straight on to the close.
        // The other round has to show both halves: no close while the backpack may still come, and
        // one after the limit.
        if (!readFails) {
            // Sixty frames in all, with messages being closed meanwhile, so that a close held back
            // only by a message in front would show up here.
            for (int i = 0; i < 30; ++i) {
                ReadMessages();
                harness->Step(2);
            }
            EXPECT_EQ(server.CountOfRequestsTo("AdventuresEvents/close_island"), closes)
                << "it waits for the backpack a while";
            // One second more than the limit, so that the wait has certainly run out whatever
            // fraction of a second it began at.
            PassSeconds(static_cast<long long>(AdventureEventCompleteUIBehaviour::kInventoryWait) + 1);
        }
        ASSERT_TRUE(StepUntil([&] {
            ReadMessages();
            return timed->completed;
        })) << "closed all the same";
        // The completed flag and the coins need not change in the same frame, so the coins get a
        // wait of their own.
        ASSERT_TRUE(StepUntilAnswered([&] { return ProfileManager::coins() != coins; }));
        // One more than before the round, although the farm was told to check twice.
        EXPECT_EQ(server.CountOfRequestsTo("AdventuresEvents/close_island"), closes + 1);
        EXPECT_TRUE(FarmWindow() == nullptr || !FarmWindow()->isActive()) << "without the window";
        EXPECT_EQ(ServerCoins(), serverCoins + 10);
        EXPECT_EQ(ProfileManager::coins(), coins + 10) << "the answer's coins";
    }
}

// An island played to its end with nothing left in the backpack the farm
// read: the tap on another island closes it without the window and sails on.
TEST_F(CompleteBonus, AnEmptyBackpackClosesWithoutTheWindowAndSailsToThePick) {
    const auto played = AdventureMainManager::FindInfo("campaign_1");
    ASSERT_TRUE(played);
    // Just the client's copy is emptied; the server still has the 3 planks and 2 gold. The 80
    // coins checked at the end can therefore not come from anything the client worked out.
    played->inventoryItems.clear();
    const long long coins = ProfileManager::coins();
    const long long serverCoins = ServerCoins();
    TapRow("limited_1");
    ASSERT_FALSE(HasFatalFailure());
    // There is no button to press this time: the tap on the row alone must send the close.
    ASSERT_TRUE(StepUntil([&] { return server.CountOfRequestsTo("Adventures/close_island") >= 1; }));
    EXPECT_TRUE(FarmWindow() == nullptr || !FarmWindow()->isActive()) << "without the window";
    ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isInitialized; })) << "on to the pick";
    EXPECT_EQ(AdventureMainManager::Singleton()->currentAdventureId, "limited_1");
    // Counted after the arrival, so a second close sent during the trip would be noticed as well.
    EXPECT_EQ(server.CountOfRequestsTo("Adventures/close_island"), 1u);
    EXPECT_TRUE(played->completed);
    EXPECT_EQ(ServerCoins(), serverCoins + 80) << "the server's backpack";
    EXPECT_EQ(ProfileManager::coins() - coins, 80) << "the answer's coins";
}

// The timed island's time ran out with nothing in its backpack: it closes
// without the window and, after the wait, sails home.
TEST_F(CompleteBonus, TheTimedIslandWithAnEmptyBackpackClosesWithoutTheWindowAndSailsHome) {
    // Empty on the server before the trip, so the island itself reads an empty backpack and has
    // nothing to offer.
    server.SetPlayerAdventureProgress(uid, "limited_1", R"({"id": "limited_1", "backpack": {}})");
    SailToTheIsland("limited_1");
    ASSERT_FALSE(HasFatalFailure());
    const auto timed = AdventureMainManager::FindInfo("limited_1");
    ASSERT_TRUE(timed);
    const long long coins = ProfileManager::coins();
    const long long serverCoins = ServerCoins();
    // No window is waited for after the end, because with nothing to collect the close has to
    // follow by itself.
    PassSeconds(timed->ts_end - AdventureMainManager::Now() + 1);
    ASSERT_TRUE(StepUntil([&] { return server.CountOfRequestsTo("AdventuresEvents/close_island") >= 1; }));
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(!ui->completeBonus || !ui->completeBonus->isActive()) << "without the window";
    ASSERT_TRUE(StepUntilAnswered(&FarmIsBack)) << "home after the wait";
    // Checked once the farm is back, so the whole wait and the trip home are covered by the count.
    EXPECT_EQ(server.CountOfRequestsTo("AdventuresEvents/close_island"), 1u);
    EXPECT_TRUE(timed->completed);
    // The test fixes no sum for an empty backpack; it asks that the client's coins moved by
    // exactly as much as the server's.
    EXPECT_EQ(ProfileManager::coins() - coins, ServerCoins() - serverCoins) << "the answer's coins";
}

}  // namespace completebonustest
