// The three event windows' shells on the farm the client opens against the
// stand-in: each loads its screen and help panel once from its event's
// bundle, a body the bundles do not have is asked for again on the next
// show, the back key does nothing while the window moves, the results hook
// refreshes an open window and opens a closed one, and closing a window
// whose results are in hands over to the finish window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Item.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"
#include "src/events/competitions/CompetitionLeaderboardUserData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"
#include "tests/events/competitions/EventWindowsFixture.h"

namespace {

using competitions_test::Shows;
using competitions_test::Window;

class EventWindowShell : public competitions_test::EventWindowsFixture {
protected:
    EventWindowShell() : EventWindowsFixture("event-window-shell") {}
};

// The bundle partition of that name, or null.
auto Partition(const char* name) {
    auto& partitions = MainManagerAssetLoaders::m_StaticAssetBundlePartitionList;
    const auto it = std::find_if(partitions.begin(), partitions.end(),
                                 [name](const auto& record) { return record && record->sname == name; });
    return it != partitions.end() ? *it : nullptr;
}

bool IsBelow(const engine::Component* component, const engine::RectTransform* container) {
    for (const engine::GameObject* at = component != nullptr ? &component->gameObject() : nullptr; at != nullptr;
         at = at->parent()) {
        if (container != nullptr && at == &container->gameObject()) {
            return true;
        }
    }
    return false;
}

// One row per window: its queue name and its shell.
template <typename Shell>
struct ShellRow {
    const char* window;
    using Type = Shell;
};

template <typename F>
void ForEachShell(F&& f) {
    f(ShellRow<BalloonSellerTaskEventUIBehaviour>{competitions_test::kTaskEventWindow});
    f(ShellRow<PostmanCompetitionUIBehaviour>{competitions_test::kPostmanWindow});
    f(ShellRow<BalloonSellerCompetitionUIBehaviour>{competitions_test::kCompetitionWindow});
}

TEST_F(EventWindowShell, EachWindowLoadsItsBodiesOnceAndKeepsThemAcrossOpenings) {
    ForEachShell([&](auto row) {
        using Shell = typename decltype(row)::Type;
        SCOPED_TRACE(row.window);
        Shell* shell = Shell::Current();
        ASSERT_NE(shell, nullptr);
        // Not asked for before the window is first shown.
        EXPECT_FALSE(shell->isPrefabsInited);
        EXPECT_FALSE(shell->mainPrefabWindow);
        Open(row.window);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
        EXPECT_FALSE(shell->isPrefabsInitInProgress);
        auto* body = shell->mainPrefabWindow.Get();
        auto* hint = shell->hintPrefabPanel.Get();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(IsBelow(body, shell->mainWindowPanelContainer.Get()));
        EXPECT_TRUE(IsBelow(hint, shell->hintPanelContainer.Get()));
        EXPECT_EQ(body->*(Shell::kFamily.container), shell->windowPanel) << "the body's container is the main area";
        // The body is the event's: its title is the window's own text.
        ASSERT_TRUE(body->titleText);
        EXPECT_FALSE(body->titleText->text().empty());
        shell->CloseWindow();
        competitions_test::EventWindowsFixture::StepUntilClosed(row.window);
        ASSERT_FALSE(HasFatalFailure());
        Open(row.window);
        ASSERT_FALSE(HasFatalFailure());
        harness->Step(5);
        EXPECT_EQ(shell->mainPrefabWindow.Get(), body) << "reopening loads nothing";
        EXPECT_EQ(shell->hintPrefabPanel.Get(), hint);
        EXPECT_EQ(shell->mainWindowPanelContainer->gameObject().childCount(), 1u);
        EXPECT_EQ(shell->hintPanelContainer->gameObject().childCount(), 1u);
        shell->CloseWindow();
        competitions_test::EventWindowsFixture::StepUntilClosed(row.window);
    });
}

// The help area opens over the main screen and its back button closes it.
TEST_F(EventWindowShell, TheHelpAreaOpensAndItsBackButtonClosesIt) {
    ForEachShell([&](auto row) {
        using Shell = typename decltype(row)::Type;
        SCOPED_TRACE(row.window);
        Shell* shell = Shell::Current();
        ASSERT_NE(shell, nullptr);
        Open(row.window);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
        shell->ShowHintPanel();
        EXPECT_TRUE(Shows(shell->panelHint.Get()));
        EXPECT_FALSE(Shows(&shell->windowPanel->gameObject()));
        ASSERT_TRUE(shell->hintPrefabPanel->hintBackButton);
        shell->hintPrefabPanel->hintBackButton->Press();
        EXPECT_FALSE(Shows(shell->panelHint.Get()));
        EXPECT_TRUE(Shows(&shell->windowPanel->gameObject()));
        shell->CloseWindow();
        competitions_test::EventWindowsFixture::StepUntilClosed(row.window);
    });
}

// The bundle not there (yet): the window opens empty, both flags leave it
// ready to try again, and the next opening loads the bodies.
TEST_F(EventWindowShell, AMissingBodyIsAskedForAgainOnTheNextOpening) {
    auto& partitions = MainManagerAssetLoaders::m_StaticAssetBundlePartitionList;
    const auto it = std::find_if(partitions.begin(), partitions.end(),
                                 [](const auto& record) { return record && record->sname == "event_archie"; });
    ASSERT_NE(it, partitions.end());
    const auto record = *it;
    partitions.erase(it);
    auto& dictionary = MainManagerAssetLoaders::m_StaticAssetBundlePartitionDictionary;
    const auto kept = dictionary;
    for (auto at = dictionary.begin(); at != dictionary.end();) {
        at = at->second == record ? dictionary.erase(at) : std::next(at);
    }

    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    Open(competitions_test::kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(10);
    EXPECT_FALSE(shell->isPrefabsInited);
    EXPECT_FALSE(shell->isPrefabsInitInProgress);
    EXPECT_FALSE(shell->mainPrefabWindow);
    EXPECT_TRUE(Shows(&shell->windowPanel->gameObject())) << "the window opens on its empty main area";
    // Closing without a body only hides.
    shell->CloseWindow();
    StepUntilClosed(competitions_test::kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());

    partitions.push_back(record);
    dictionary = kept;
    Open(competitions_test::kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
    EXPECT_TRUE(shell->mainPrefabWindow);
    EXPECT_TRUE(shell->hintPrefabPanel);
}

// A loader that stopped on an error never answers: past its bound the shell
// stops waiting for it, and the next opening loads again.
TEST_F(EventWindowShell, ALoadThatNeverEndsLetsTheNextOpeningTryAgain) {
    const auto record = Partition("event_marius");
    ASSERT_NE(record, nullptr);
    // As a download that died: marked in progress, never finished. The
    // characters on the farm may have loaded it already.
    record->UnloadBundle(false);
    ASSERT_FALSE(record->IsLoaded());
    record->inLoadProgress = true;

    BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    Open(competitions_test::kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(10);
    EXPECT_TRUE(shell->isPrefabsInitInProgress);
    // An answer that sets the server clock a minute ahead is no minute of
    // waiting.
    TimeManager::SyncServerTime(engine::JSONNode::Parse(
        "{\"start_ms\": " + std::to_string((TimeManager::currentTime() + 61) * 1000.0) + "}"));
    harness->Step(2);
    // The load the window's start began, then the one its show waited to
    // make: each gives up after a minute of frames. Coarse frames keep the
    // count down; each still stays under the engine's cap on a frame's time.
    const double frame = harness->frameSeconds();
    harness->SetFrameSeconds(0.25);
    harness->StepSeconds(61);
    harness->Step(2);
    EXPECT_TRUE(shell->isPrefabsInitInProgress) << "the second load still has its minute, the clock's jump spent none";
    harness->StepSeconds(61);
    harness->Step(2);
    harness->SetFrameSeconds(frame);
    EXPECT_FALSE(shell->isPrefabsInitInProgress) << "the shell no longer waits for a load that never ends";
    EXPECT_FALSE(shell->isPrefabsInited);
    shell->CloseWindow();
    StepUntilClosed(competitions_test::kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());

    record->inLoadProgress = false;
    Open(competitions_test::kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
    EXPECT_TRUE(shell->mainPrefabWindow);
}

// Each body's own query for its hold on the one-second tick.
bool Ticks(const BalloonSellerTaskEventWindowMainPrefabUIBehaviour& body) { return body.isSubscribedPerSecond(); }
bool Ticks(const PostmanCompetitionWindowMainPrefabUIBehaviour& body) { return body.isPerSecondSubscribed(); }
bool Ticks(const BalloonSellerCompetitionWindowMainPrefabUIBehaviour& body) { return body.isPerSecondJoined(); }

// The registry hides windows without the shell (a hide of its queue, and the
// re-sync after an error closing every window): the body's tick leaves with
// the window either way, and the next opening joins it once again.
TEST_F(EventWindowShell, AWindowTheRegistryHidesLeavesTheTick) {
    ForEachShell([&](auto row) {
        using Shell = typename decltype(row)::Type;
        SCOPED_TRACE(row.window);
        Shell* shell = Shell::Current();
        ASSERT_NE(shell, nullptr);
        UIManager* ui = UIManager::Singleton();
        for (const bool closeAll : {false, true}) {
            SCOPED_TRACE(closeAll ? "every window closed" : "its queue hidden");
            Open(row.window);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(StepUntil([shell] { return shell->mainPrefabWindow && Ticks(*shell->mainPrefabWindow); }));
            if (closeAll) {
                ui->StartRoutine(ui->CloseAllWindows(true));
            } else {
                ui->Hide(UIManager::GetTypeId(UIManager::GetTypeName(row.window)));
            }
            competitions_test::EventWindowsFixture::StepUntilClosed(row.window);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_FALSE(Ticks(*shell->mainPrefabWindow)) << "hidden, the body hears the tick no more";
            harness->StepSeconds(2.1);
            EXPECT_FALSE(Ticks(*shell->mainPrefabWindow));
        }
        // Opened again, one hold; the shell's own close after the registry's
        // hides once and leaves it.
        Open(row.window);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([shell] { return Ticks(*shell->mainPrefabWindow); }));
        shell->CloseWindow();
        competitions_test::EventWindowsFixture::StepUntilClosed(row.window);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(Ticks(*shell->mainPrefabWindow));
    });
}

// Hidden before its bodies have loaded, the window does not start them when
// the load ends during its way out: nothing ticks behind a closed window.
TEST_F(EventWindowShell, AWindowHiddenWhileItsBodiesLoadStartsNoTick) {
    const auto record = Partition("event_marius");
    ASSERT_NE(record, nullptr);
    // A download under way that ends only when the test lets it.
    record->UnloadBundle(false);
    record->inLoadProgress = true;
    BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    Open(competitions_test::kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(shell->isPrefabsInitInProgress);
    UIManager::Singleton()->Hide(UIManager::GetTypeId(UIManager::GetTypeName(competitions_test::kTaskEventWindow)));
    // The load ends while the window is still on its way out.
    record->StartLoadAssetBundle([](const auto& loaded) { loaded->inLoadProgress = false; });
    ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
    ASSERT_TRUE(Window(competitions_test::kTaskEventWindow)->isHiding());
    StepUntilClosed(competitions_test::kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    harness->StepSeconds(2.1);
    EXPECT_FALSE(Ticks(*shell->mainPrefabWindow)) << "the closed window's body did not start";
    EXPECT_FALSE(shell->mainPrefabWindow->isShowingWindow);
    // The next opening starts it, once.
    Open(competitions_test::kTaskEventWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([shell] { return Ticks(*shell->mainPrefabWindow); }));
    shell->CloseWindow();
    StepUntilClosed(competitions_test::kTaskEventWindow);
    EXPECT_FALSE(Ticks(*shell->mainPrefabWindow));
}

TEST_F(EventWindowShell, TheBackKeyWhileTheWindowMovesDoesNothing) {
    BaseUIBehaviour* window = Window(competitions_test::kPostmanWindow);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(UIManager::Singleton()->Show(competitions_test::kPostmanWindow));
    ASSERT_TRUE(StepUntil([window] { return window->isShowing(); }));
    ASSERT_TRUE(window->PressBackButton());
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    EXPECT_TRUE(window->isActive()) << "the press during the show is ignored";
    ASSERT_TRUE(window->PressBackButton());
    ASSERT_TRUE(StepUntil([window] { return window->isHiding(); }));
    ASSERT_TRUE(window->PressBackButton());
    StepUntilClosed(competitions_test::kPostmanWindow);
}

TEST_F(EventWindowShell, TheResultsRefreshAnOpenWindowAndOpenAClosedOne) {
    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    BaseUIBehaviour* window = Window(competitions_test::kPostmanWindow);
    // Closed: the results open the window through its queue.
    shell->ShowResults();
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited; }));
    // Open: the screen is refreshed where it is; the window neither closes
    // nor is queued again.
    shell->ShowResults();
    harness->Step(30);
    EXPECT_TRUE(testsupport::AtRest(window));
    shell->CloseWindow();
    StepUntilClosed(competitions_test::kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(30);
    EXPECT_FALSE(window->isActive()) << "a refresh of the open window left nothing queued";
}

// The contest is over and its final standings are in: closing the window
// asks for the finish window, keeps the curtain up and the results follow.
TEST_F(EventWindowShell, ClosingAWindowWhoseResultsAreInLeadsToTheFinishWindow) {
    auto contest = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
    contest->eid = "archi_results";
    contest->paramInProfile = CompetitionData::PARAM_ARCHI;
    contest->startTime = TimeManager::currentTime() - 86400;
    contest->endTime = TimeManager::currentTime() - 60;
    contest->leaderboardUpdateTime = static_cast<std::int32_t>(TimeManager::currentTime());
    auto band = std::make_shared<CompetitionLeaderboardRewardData>();
    band->minPlace = 1;
    band->maxPlace = 3;
    band->rewardList = {MainManager::Item("coins", 300)};
    contest->leaderboardRewardList.push_back(band);
    auto own = std::make_shared<CompetitionLeaderboardUserData>(2);
    own->SetUserUid(WWWRequestManager::myUID, "", 0);
    own->positionCurrent = 2;
    contest->leaderboardUserList.push_back(own);
    contest->leaderboardUserDict[own->uid] = own;
    // The world's contest still runs on the stand-in: its answers would refuse
    // the claim and, merged, move this contest's end back into the future.
    server.SetAnswer("Competitionevents/competition_reward", R"({"status": true})");
    server.Script("Competitionevents/get", {.hold = true});
    contest->windowSuccessConfig = CompetitionEventFinishUIBehaviour::WindowConfig(engine::JSONNode::Parse(
        R"({"title_locale": "COMPETITION_FINISH_WINDOW_SUCCESS_TITLE", "desc_locale": "COMPETITION_FINISH_WINDOW_SUCCESS_DESC"})"));
    ASSERT_TRUE(contest->IsLoadedResults());
    // Bound as the client binds an ended event: the postman stops ticking, so
    // his walk-off does not claim the results before the window closes.
    PostmanBehaviour* postman = PostmanBehaviour::OnMap();
    ASSERT_NE(postman, nullptr);
    postman->competitionData(contest);
    ASSERT_FALSE(postman->tickSubscribed());

    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    Open(competitions_test::kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([shell] { return shell->isPrefabsInited && shell->mainPrefabWindow->m_Data; }));
    // A close while the window still moves is ignored on purpose.
    ASSERT_TRUE(StepUntil([shell] { return !shell->baseUI->isInTransition(); }));
    shell->CloseWindow();
    EXPECT_TRUE(MainManager::block_curtain_hide) << "the curtain stays for the results";
    StepUntilClosed(competitions_test::kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    BaseUIBehaviour* finish = Window(competitions_test::kFinishWindow);
    ASSERT_TRUE(StepUntil([finish] { return testsupport::AtRest(finish); }));
    EXPECT_TRUE(contest->isCompetitionRewardCollected);
}

}  // namespace
