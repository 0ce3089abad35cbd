// The competitions' finish window on the farm the client opens against the
// stand-in: the fail and the success layouts, what a request waits for, the
// claim as the server receives it (once), the first place's mark, both
// ways of crediting the prize, the two taps, the tutorial that waited behind
// the results, a claim the server refuses, and two requests ready at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionData.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"
#include "tests/events/competitions/EventWindowsFixture.h"
#include "tests/support/client/StubTutorial.h"

namespace {

using competitions_test::EndedContest;
using competitions_test::TextOf;
using competitions_test::Window;
using Finish = CompetitionEventFinishUIBehaviour;

// The layout a competition's "window_success" and "window_fail" give.
engine::JSONNode Layout(bool won) {
    const std::string text = std::string(R"({
        "version": 2,
        "character": {"sname": "postman", "pos": [-600, -60], "size": [440, 850], "speech_y": 0},
        "title_text": {"pos": [0, 330], "size": [1000, 96], "font_size": 60, "color_text": "#733D14"},
        "speech_mask": {"pos": [0, 150], "size": [1040, 230]},
        "speech_image": {"pos": [0, 0], "size": [1040, 230]},
        "description_panel": {"pos": [0, 150], "size": [1000, 210]},
        "description_text": {"pos": [0, 0], "size": [960, 190], "font_size": 42, "color_text": "#4D3017"},)") +
                             (won ? R"(
        "reward_panel": {"pos": [0, -130], "size": [1000, 300], "color": "#EDD6A8"},
        "reward_text": {"pos": [0, 110], "size": [900, 60], "font_size": 38, "color_text": "#4D3017"},
        "reward_layout": {"pos": [0, -30], "size": [900, 220], "spacing": 24},
        "reward_locale": "COMPETITION_FINISH_WINDOW_REWARD_TEXT",
        "title_locale": "COMPETITION_FINISH_WINDOW_SUCCESS_TITLE",
        "desc_locale": "COMPETITION_FINISH_WINDOW_SUCCESS_DESC"})"
                                  : R"(
        "title_locale": "COMPETITION_FINISH_WINDOW_FAIL_TITLE",
        "desc_locale": "COMPETITION_FINISH_WINDOW_FAIL_DESC"})");
    return engine::JSONNode::Parse(text);
}

// A band of places 1 to 3 paying 500 coins, 5 rubies and 2 nails.
std::shared_ptr<const CompetitionLeaderboardRewardData> Band() {
    auto band = std::make_shared<CompetitionLeaderboardRewardData>();
    band->minPlace = 1;
    band->maxPlace = 3;
    band->rewardList = {MainManager::Item("coins", 500), MainManager::Item("ruby", 5),
                        MainManager::Item("material_nail", 2)};
    return band;
}

int ShownItems(const Finish& finish) {
    int shown = 0;
    for (const auto& element : finish.m_Elements) {
        shown += element && element->gameObject().activeSelf() ? 1 : 0;
    }
    return shown;
}

class CompetitionFinishWindow : public competitions_test::EventWindowsFixture {
protected:
    CompetitionFinishWindow() : EventWindowsFixture("competition-finish-window") {}

    void SetUp() override {
        EventWindowsFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        finish = Finish::Current();
        ASSERT_NE(finish, nullptr);
        window = Window(competitions_test::kFinishWindow);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(FarmPopUpReadiness::IsFarmQuiet()) << FarmPopUpReadiness::FirstQuietFarmReason().value_or("");
        // The world's contests still run on the stand-in, which refuses a
        // claim before their end: these results stand for ones it accepts.
        for (const char* route : {"Competitionevents/competition_reward", "MariusCompetition/competition_reward"}) {
            server.SetAnswer(route, R"({"status": true})");
        }
    }

    // Files a request and steps until the window is up.
    void Request(bool won, int place, std::shared_ptr<CompetitionData> contest, std::function<void()> callback = {}) {
        Finish::WindowConfig config(Layout(won));
        config.callback = std::move(callback);
        finish->StartShowWindow(config, won ? Band() : nullptr, place, std::move(contest));
        ASSERT_TRUE(StepUntil([this] { return testsupport::AtRest(window); }));
    }

    Finish* finish = nullptr;
    BaseUIBehaviour* window = nullptr;
};

TEST_F(CompetitionFinishWindow, FailAndSuccessShowTheirLayoutsAndOneTapCloses) {
    struct Case {
        bool won;
        int place;
        const char* title;
        int items;
    };
    const std::vector<Case> cases = {
        {false, 0, "COMPETITION_FINISH_WINDOW_FAIL_TITLE", 0},
        {true, 2, "COMPETITION_FINISH_WINDOW_SUCCESS_TITLE", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        int called = 0;
        Request(c.won, c.place, EndedContest(std::string("archi_") + std::to_string(c.place)), [&called] { ++called; });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(TextOf(finish->titleText), LocalizationManager::GetText(c.title));
        if (c.won) {
            EXPECT_NE(TextOf(finish->descriptionText).find(std::to_string(c.place)), std::string::npos)
                << TextOf(finish->descriptionText);
        } else {
            EXPECT_EQ(TextOf(finish->descriptionText),
                      LocalizationManager::GetText("COMPETITION_FINISH_WINDOW_FAIL_DESC", std::string("0")));
        }
        EXPECT_EQ(ShownItems(*finish), c.items);
        EXPECT_EQ(finish->rewardPanelImage->gameObject().activeSelf(), c.won) << "an element the record leaves out hides";
        EXPECT_TRUE(finish->characterImage->sprite()) << "the postman's picture";
        finish->CloseButtonClick();
        if (!c.won) {
            EXPECT_EQ(called, 1) << "the fail window closes at once and calls the competition back";
        }
        StepUntilClosed(competitions_test::kFinishWindow);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(called, 1);
    }
}

TEST_F(CompetitionFinishWindow, ARequestWaitsForAQuietFarmOrItsOwnEventWindow) {
    struct Blocker {
        const char* reason;
        std::function<void(bool)> set;
    };
    TutorialManager::PauseHold gateShut;
    const std::vector<Blocker> blockers = {
        {"visiting", [](bool on) {
             MainManager::Singleton()->visiting = on ? MainManager::Visiting::Friend : MainManager::Visiting::None;
         }},
        {"farm loading", [](bool on) { MainManager::Singleton()->isLoading = on; }},
        // A tutorial handed in while the pause lock holds its gate shut, then
        // let through: the results wait for it held and running, so neither
        // stands in the other's way.
        {"tutorial",
         [this, &gateShut](bool on) {
             if (on) {
                 gateShut = TutorialManager::RaisePauseLock();
                 EXPECT_FALSE(testsupport::StubTutorial::Run()) << "held at its gate";
                 return;
             }
             gateShut.reset();
             ASSERT_TRUE(StepUntil([] { return TutorialManager::m_IsTutorial(); }));
             harness->Step(5);
             EXPECT_FALSE(window->isActive()) << "nor while it runs";
             testsupport::StubTutorial::EndRunning();
         }},
        {"update reward",
         [](bool on) {
             MainManager::myUserInfo->main_tutorial = on;
             MainManager::settings->release_version = MainManager::VERSION_CODE;
             MainManager::settings->release_update_reward = on;
         }},
    };
    for (const Blocker& blocker : blockers) {
        SCOPED_TRACE(blocker.reason);
        blocker.set(true);
        EXPECT_EQ(FarmPopUpReadiness::FirstQuietFarmReason(), std::string_view(blocker.reason));
        finish->StartShowWindow(Finish::WindowConfig(Layout(false)), nullptr, 0,
                                EndedContest(std::string("archi_") + blocker.reason));
        harness->Step(20);
        EXPECT_FALSE(window->isActive());
        EXPECT_TRUE(finish->isWindowNeedCheck);
        const auto& reasons = FarmPopUpReadiness::Reasons();
        const auto held = std::find_if(reasons.begin(), reasons.end(),
                                       [](const auto& reason) { return reason.name == "finish windows"; });
        ASSERT_NE(held, reasons.end());
        EXPECT_TRUE(held->holds()) << "the farm's own pop-ups wait behind it";
        blocker.set(false);
        ASSERT_TRUE(StepUntil([this] { return testsupport::AtRest(window); }));
        EXPECT_FALSE(finish->isWindowNeedCheck);
        finish->CloseButtonClick();
        StepUntilClosed(competitions_test::kFinishWindow);
        ASSERT_FALSE(HasFatalFailure());
    }

    // Another window up: it waits; over the contest's own window it shows.
    Open(competitions_test::kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    auto seller = EndedContest("marius_1");
    seller->paramInProfile = CompetitionData::PARAM_MARIUS_TASK_EVENT;
    finish->StartShowWindow(Finish::WindowConfig(Layout(false)), nullptr, 0, seller);
    harness->Step(20);
    EXPECT_FALSE(window->isActive()) << "the balloon seller's results wait behind the postman's window";
    finish->StartShowWindow(Finish::WindowConfig(Layout(false)), nullptr, 0, EndedContest("archi_own"));
    harness->Step(20);
    EXPECT_TRUE(finish->isWindowNeedCheck);
}

TEST_F(CompetitionFinishWindow, ASeasonStartTutorialEndsEveryRequest) {
    SeasonEventManager::isStartTutorial = true;
    MainManager::Singleton()->visiting = MainManager::Visiting::Friend;
    finish->StartShowWindow(Finish::WindowConfig(Layout(false)), nullptr, 0, EndedContest());
    harness->Step(5);
    EXPECT_FALSE(finish->isWindowNeedCheck) << "given up while the farm is busy";
    MainManager::Singleton()->visiting = MainManager::Visiting::None;
    // A quiet farm with the tutorial flagged and not ended: dropped too.
    finish->StartShowWindow(Finish::WindowConfig(Layout(false)), nullptr, 0, EndedContest());
    harness->Step(20);
    EXPECT_FALSE(window->isActive());
    EXPECT_FALSE(finish->isWindowNeedCheck);
    SeasonEventManager::isStartTutorial = false;
}

TEST_F(CompetitionFinishWindow, TheClaimGoesOutOnceAsTheServerReceivesIt) {
    server.ClearRequests();
    auto contest = EndedContest("archi_claim");
    Request(true, 3, contest);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(contest->isCompetitionRewardCollected);
    EXPECT_TRUE(contest->isCompetitionRewardShown);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Competitionevents/competition_reward").empty(); }));
    const auto claim = server.RequestsTo("Competitionevents/competition_reward").front();
    EXPECT_EQ(claim.Param("eid"), "archi_claim");
    EXPECT_EQ(claim.Param("event"), "archi");
    EXPECT_TRUE(claim.Param("zone").has_value());
    finish->CloseButtonClick();
    StepUntilClosed(competitions_test::kFinishWindow);
    ASSERT_FALSE(HasFatalFailure());
    // The same results again: already claimed, nothing shows, nothing is sent.
    finish->StartShowWindow(Finish::WindowConfig(Layout(true)), Band(), 3, contest);
    harness->Step(30);
    EXPECT_FALSE(window->isActive());
    EXPECT_EQ(server.RequestsTo("Competitionevents/competition_reward").size(), 1u);
}

TEST_F(CompetitionFinishWindow, FirstPlaceMarksThePlayerOnceAndSendsTheUserInfo) {
    ASSERT_TRUE(MainManager::myUserInfo);
    MainManager::myUserInfo->is_win_event_archi = false;
    server.ClearRequests();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Request(true, 1, EndedContest("archi_first_" + std::to_string(round)));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(MainManager::myUserInfo->is_win_event_archi);
        finish->CloseButtonClick();
        StepUntilClosed(competitions_test::kFinishWindow);
        ASSERT_FALSE(HasFatalFailure());
        harness->Step(30);
    }
    const auto saves = server.RequestsTo("flag:save_settings");
    ASSERT_EQ(saves.size(), 1u) << "a second first place sends nothing";
    EXPECT_NE(saves[0].Param("settings").value_or("").find("\"is_win_event_archi\":true"), std::string::npos);
}

TEST_F(CompetitionFinishWindow, ThePrizeIsCreditedOnceInEitherCounterMode) {
    for (const bool newCounter : {true, false}) {
        SCOPED_TRACE(newCounter);
        MainManager::settings->is_new_coins_counter = newCounter;
        const int nails = ProfileManager::ItemCount("material_nail");
        Request(true, 2, EndedContest(newCounter ? "archi_new" : "archi_old"));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(ProfileManager::ItemCount("material_nail"), nails + (newCounter ? 2 : 0))
            << "the new counter credits when the window is set up";
        finish->CloseButtonClick();
        EXPECT_EQ(ProfileManager::ItemCount("material_nail"), nails + 2) << "and the old one when it closes";
        StepUntilClosed(competitions_test::kFinishWindow);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(ProfileManager::ItemCount("material_nail"), nails + 2);
        // The server's answer only confirms.
        harness->Step(30);
    }
}

// A claim the stand-in refuses (no such contest) keeps no credit: the
// re-synchronisation brings the holdings back to the server's.
TEST_F(CompetitionFinishWindow, ARefusedClaimEndsInTheServersHoldings) {
    server.ClearScripts();
    MainManager::settings->is_new_coins_counter = true;
    server.ClearRequests();
    const int syncs = WWWRequestManager::synchronizeRequests;
    const int nails = ProfileManager::ItemCount("material_nail");
    finish->StartShowWindow(Finish::WindowConfig(Layout(true)), Band(), 2, EndedContest("archi_unknown"));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Competitionevents/competition_reward").empty(); }));
    EXPECT_EQ(ProfileManager::ItemCount("material_nail"), nails + 2) << "credited as the window is set up";
    const auto held = server.PlayerHoldings(WWWRequestManager::myUID);
    ASSERT_TRUE(StepUntil([&] {
        return ProfileManager::ItemCount("material_nail") == held.Count("material_nail") &&
               ProfileManager::ItemCount("ruby") == held.ruby && ProfileManager::ItemCount("coins") == held.coins;
    })) << "the holdings as the server keeps them: " << ProfileManager::ItemCount("material_nail") << " nails for "
        << held.Count("material_nail");
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, syncs + 1) << "read again from the server";
    EXPECT_EQ(server.RequestsTo("Competitionevents/competition_reward").size(), 1u);
}

// Art that never loads: past its bound the request is dropped, unclaimed,
// and neither the next results nor the farm's pop-ups wait for it.
TEST_F(CompetitionFinishWindow, ALayOutThatNeverEndsLetsTheNextResultsShow) {
    auto& partitions = MainManagerAssetLoaders::m_StaticAssetBundlePartitionList;
    const auto it = std::find_if(partitions.begin(), partitions.end(),
                                 [](const auto& record) { return record && record->sname == "event_archie"; });
    ASSERT_NE(it, partitions.end());
    const auto record = *it;
    // As a download that died: marked in progress, never finished.
    record->UnloadBundle(false);
    record->inLoadProgress = true;
    engine::JSONNode layout = Layout(false);
    // A picture found nowhere else, so the bundle's load is waited for.
    layout["character"]["sname"] = engine::JSONNode("nobody_drawn");
    server.ClearRequests();
    auto stuck = EndedContest("archi_stuck");
    finish->StartShowWindow(Finish::WindowConfig(layout), nullptr, 0, stuck);
    harness->Step(20);
    EXPECT_TRUE(finish->isWindowNeedCheck);
    EXPECT_FALSE(window->isActive());
    PassSeconds(61);
    harness->Step(2);
    EXPECT_FALSE(finish->isWindowNeedCheck) << "the request gave up";
    EXPECT_FALSE(window->isActive());
    EXPECT_TRUE(FarmPopUpReadiness::IsFarmQuiet()) << FarmPopUpReadiness::FirstQuietFarmReason().value_or("");

    record->inLoadProgress = false;
    Request(false, 0, EndedContest("archi_after"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(stuck->isCompetitionRewardCollected) << "the dropped results are not claimed";
    harness->Step(10);
    for (const auto& claim : server.RequestsTo("Competitionevents/competition_reward")) {
        EXPECT_NE(claim.Param("eid"), "archi_stuck");
    }
    finish->CloseButtonClick();
    StepUntilClosed(competitions_test::kFinishWindow);
}

TEST_F(CompetitionFinishWindow, ASecondTapWithinTwoSecondsHidesAtOnce) {
    Request(true, 2, EndedContest("archi_taps"));
    ASSERT_FALSE(HasFatalFailure());
    finish->CloseButtonClick();
    EXPECT_TRUE(window->isActive()) << "the prize flies first";
    EXPECT_FALSE(window->isHiding());
    finish->CloseButtonClick();
    harness->Step();
    EXPECT_TRUE(window->isHiding() || !window->isActive()) << "the second tap hides at once";
    StepUntilClosed(competitions_test::kFinishWindow);
    ASSERT_FALSE(HasFatalFailure());

    // A second tap after two seconds does nothing more.
    Request(false, 0, EndedContest("archi_taps_late"));
    ASSERT_FALSE(HasFatalFailure());
    finish->CloseButtonClick();
    StepUntilClosed(competitions_test::kFinishWindow);
    ASSERT_FALSE(HasFatalFailure());
    PassSeconds(3);
    finish->CloseButtonClick();
    harness->Step(5);
    EXPECT_FALSE(window->isActive());
}

TEST_F(CompetitionFinishWindow, ThePostmansTutorialStartsAFifthOfASecondAfterTheWindowHides) {
    using Type = TutorialManager::TutorialType;
    PostmanBehaviour::needTutorial = true;
    // The world's player has seen this contest's tutorial; here he has not.
    MainManager::myUserInfo->postman_start_eid.clear();
    Request(false, 0, EndedContest("archi_tutorial"));
    ASSERT_FALSE(HasFatalFailure());
    finish->CloseButtonClick();
    EXPECT_FALSE(PostmanBehaviour::needTutorial) << "handed over as the window hides";
    EXPECT_FALSE(TutorialManager::IsRunning(Type::PostmanTutorial));
    EXPECT_FALSE(TutorialManager::QueuedTutorialOfType(Type::PostmanTutorial));
    ASSERT_TRUE(StepUntil([] {
        return TutorialManager::IsRunning(Type::PostmanTutorial) ||
               static_cast<bool>(TutorialManager::QueuedTutorialOfType(Type::PostmanTutorial));
    }));
}

TEST_F(CompetitionFinishWindow, TwoRequestsReadyInOneFrameAreLaidOutOneAtATime) {
    int first = 0;
    int second = 0;
    Finish::WindowConfig won(Layout(true));
    won.callback = [&first] { ++first; };
    Finish::WindowConfig lost(Layout(false));
    lost.callback = [&second] { ++second; };
    auto contestA = EndedContest("archi_a");
    auto contestB = EndedContest("marius_b");
    contestB->paramInProfile = CompetitionData::PARAM_MARIUS_TASK_EVENT;
    finish->StartShowWindow(won, Band(), 2, contestA);
    finish->StartShowWindow(lost, nullptr, 0, contestB);
    ASSERT_TRUE(StepUntil([this] { return testsupport::AtRest(window); }));
    harness->Step(10);
    EXPECT_TRUE(finish->isWindowNeedCheck) << "the second waits while the first shows";
    EXPECT_EQ(TextOf(finish->titleText), LocalizationManager::GetText("COMPETITION_FINISH_WINDOW_SUCCESS_TITLE"));
    EXPECT_EQ(ShownItems(*finish), 3);
    finish->CloseButtonClick();
    EXPECT_EQ(first, 1);
    // Once the first has closed, the second has the window to itself.
    const std::string failTitle = LocalizationManager::GetText("COMPETITION_FINISH_WINDOW_FAIL_TITLE");
    ASSERT_TRUE(StepUntil([&] { return TextOf(finish->titleText) == failTitle && testsupport::AtRest(window); }));
    EXPECT_FALSE(finish->isWindowNeedCheck);
    EXPECT_EQ(ShownItems(*finish), 0);
    finish->CloseButtonClick();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

}  // namespace
