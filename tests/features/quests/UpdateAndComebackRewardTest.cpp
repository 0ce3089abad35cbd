// The update window, the update reward and the come-back reward on the farm
// the client opens against the stand-in, with the stand-in's settings
// switched as its operators would: a newer release stops the start at the
// update window, whose button hands the store page to the device; the update
// reward and the come-back reward are each taken once, as the stand-in pays
// them, and a player who took one is not offered it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "app/lib/ClientApp.h"
#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/features/quests/ComebackRewardCollectUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/quests/UpdateRewardCollectBehaviour.h"
#include "src/features/quests/UpdateRewardInfoBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/features/quests/QuestsTestHelpers.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using queststests::kUid;
constexpr long long kDaySeconds = 86400;
// 2027-01-15 12:00 UTC: the world's player took today's daily bonus.
constexpr long long kNoon = 1'800'000'000 - 8 * 3600 + 12 * 3600;

// A desktop that takes every address it is handed.
class Desktop : public engine::UrlOpener {
public:
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class RewardsOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    RewardsOnTheFarm() : OpenFarmFixture("rewards") {}

    void SetUp() override { server.SetTime(kNoon); }

    UIManager* ui() const { return UIManager::Singleton(); }
    bool Showing(const BaseUIBehaviour* window) const {
        return window != nullptr &&
               ui()->currentShowingBaseUIName() == std::optional<std::string>(window->gameObject().name());
    }
    // A tap in the middle of the button, through the event system, once nothing moves.
    void Tap(const engine::Button& button, const BaseUIBehaviour& window) {
        ASSERT_TRUE(StepUntil([&] { return window.isActive() && !window.isInTransition(); }));
        EXPECT_EQ(engine::EventSystem::Click(testsupport::CentreOf(button)), &button.gameObject());
    }
    // Every request the client sent has been answered.
    void Settle() {
        ASSERT_TRUE(StepUntil([] {
            return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0 &&
                   engine::HttpClient::ActiveCount() == 0;
        }));
        harness->Step(5);
    }

    // The first run accepted, then the first-run tutorial done as the user
    // info the client saves tells the stand-in.
    void OpenAsAPlayerPastTheTutorial() {
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        // The terms' own save of the record (tutorial not done) answered
        // first; the client sends the newer save after it in any case.
        Settle();
        ASSERT_TRUE(MainManager::myUserInfo);
        MainManager::myUserInfo->main_tutorial = true;
        WWWManager::Singleton().SendUser();
        ASSERT_TRUE(StepUntil([&] {
            return server.PlayerSettings(kUid).find("\"main_tutorial\":true") != std::string::npos;
        }));
        Settle();
    }
    // The client started again `after` seconds later on the same stand-in.
    void Restart(long long after) {
        server.SetTime(server.Now() + after);
        harness.reset();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        harness->SetUnixTime(static_cast<double>(server.Now()));
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Leave));
    }
    BaseUIBehaviour* Window(engine::Ref<BaseUIBehaviour> UIManager::*field) const { return (ui()->*field).Get(); }

    // One icon flying to the HUD: what it carries and the count it shows.
    struct Flight {
        std::string name_id;
        std::string count;  // empty when it shows none
        bool isAbove;
        bool hasSpread;
        bool operator==(const Flight&) const = default;
    };
    // The flights under way that are not among `before`.
    static std::vector<Flight> FlightsSince(const std::vector<MovingUIBehaviour*>& before) {
        std::vector<Flight> flights;
        for (MovingUIBehaviour* moving : engine::SceneManager::FindObjectsOfType<MovingUIBehaviour>()) {
            if (std::find(before.begin(), before.end(), moving) != before.end()) {
                continue;
            }
            const bool counted = moving->countText && moving->countText->gameObject().activeSelf();
            flights.push_back({moving->m_Data.name_id, counted ? moving->countText->text() : std::string(),
                               moving->m_Data.isAbove, moving->m_Data.hasSpread});
        }
        return flights;
    }
};

TEST_F(RewardsOnTheFarm, ANewerReleaseStopsAtTheUpdateWindowWhoseButtonHandsOnTheStorePage) {
    server.SwitchGameSetting("release_version", std::to_string(MainManager::VERSION_CODE + 1));
    server.SwitchGameSetting("release_update_reward_amount", "15");
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    harness = std::make_unique<testsupport::FrameHarness>();
    engine::Paths::SetDataFolder(folder.Path());
    engine::StoredSettings::Open(folder.Path() / "settings.json");
    ClientReset::ResetAll();
    ASSERT_TRUE(server.Start());
    MainManager::SetBuiltInServerList({server.BaseUrl() + "/"});
    engine::SceneManager::RegisterScene(ClientApp::kFarmSceneName,
                                        [](engine::Scene& scene) { ClientApp::BuildFarmScene(scene); });
    ASSERT_EQ(engine::SceneManager::LoadScene(ClientApp::kFarmSceneName), engine::SceneResult::Ok);
    // The cold start's answers come on other threads: the wait is bounded by
    // wall time, not by frames, which a loaded sanitizer build makes slow.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // A frame runs once the answers out are in: frames run on while the
    // stand-in is slow would spend the requests' time limits.
    while (MainManager::farmInitOutcome != MainManager::FarmInitOutcome::NewerRelease &&
           std::chrono::steady_clock::now() < giveUp) {
        testsupport::StandInClient::AwaitTransfers();
        harness->Step();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::NewerRelease);

    UpdateRewardInfoBehaviour* info = UpdateRewardInfoBehaviour::Current();
    ASSERT_NE(info, nullptr);
    BaseUIBehaviour* window = info->baseUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return window->isActive() && !window->isInTransition(); }));
    EXPECT_TRUE(UpdateRewardInfoBehaviour::isActive());
    EXPECT_FALSE(MainManager::isInitialized());
    EXPECT_NE(info->descriptionText->text().find("15"), std::string::npos) << info->descriptionText->text();

    // The window's close button goes to the store page, from the server's
    // settings, as often as it is tapped, and so does the device's back; the
    // window stays: nothing leads into the game.
    const std::string store = server.BaseUrl() + "/store.html";
    EXPECT_EQ(window->backButton.Get(), info->button.Get());
    Tap(*info->button, *window);
    Tap(*info->button, *window);
    EXPECT_EQ(engine::UrlOpener::requested(), (std::vector<std::string>{store, store}));
    EXPECT_TRUE(window->PressBackButton());
    EXPECT_EQ(engine::UrlOpener::requested(), (std::vector<std::string>{store, store, store}));
    harness->Step(60);
    EXPECT_TRUE(window->isActive());
    EXPECT_FALSE(MainManager::isInitialized());

    // The start has ended behind the window and the preloader stays under
    // it: the player leaving the application and coming back hides it no
    // more than the start did.
    PreloaderUIBehaviour* preloader = MainManager::Singleton()->startUI.Get();
    ASSERT_NE(preloader, nullptr);
    ASSERT_TRUE(MainManager::Singleton()->isInited);
    EXPECT_TRUE(preloader->shown);
    EXPECT_FALSE(preloader->progressVisible) << "its bar alone is hidden";
    harness->Pause();
    harness->AdvanceRealtime(30.0);
    harness->Resume();
    harness->Step(30);
    EXPECT_TRUE(preloader->shown) << "the resume leaves it up";
    EXPECT_TRUE(window->isActive());

    // What the device is handed: web addresses only, whatever the settings hold.
    auto desktop = std::make_shared<Desktop>();
    engine::UrlOpener::Install(desktop);
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"http://127.0.0.1:9/store.html", true},
        {"https://store.invalid/farm", true},
        {"file:///etc/passwd", false},
        {"market://details?id=farm", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https://store.invalid/a page", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        desktop->opened.clear();
        MainManager::settings->google_play_url = c.url;
        info->button->onClick().Emit();
        EXPECT_EQ(engine::UrlOpener::requested().back(), c.url);
        EXPECT_EQ(desktop->opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    }
}

TEST_F(RewardsOnTheFarm, TheUpdateRewardIsTakenOnceAndTheDailyBonusHasItsTurnASecondLater) {
    OpenAsAPlayerPastTheTutorial();
    ASSERT_FALSE(HasFatalFailure());
    server.SwitchGameSetting("release_update_reward", "true");
    server.SwitchGameSetting("release_update_reward_amount", "15");
    // The next day: the daily bonus is due too.
    Restart(kDaySeconds);
    ASSERT_FALSE(HasFatalFailure());
    BaseUIBehaviour* window = Window(&UIManager::updateRewardCollectBehaviour);
    UpdateRewardCollectBehaviour* reward = UpdateRewardCollectBehaviour::Current();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Showing(window); }));
    ASSERT_TRUE(reward->rewardItem->item().has_value());
    EXPECT_EQ(reward->rewardItem->item()->name_id, "ruby");
    EXPECT_EQ(reward->rewardItem->item()->amount(), 15);
    DailyBonus5DayUIBehaviour* dailyBonus = DailyBonus5DayUIBehaviour::Current();
    ASSERT_NE(dailyBonus, nullptr);
    BaseUIBehaviour* dailyWindow = dailyBonus->baseUI.Get();

    const int rubies = ProfileManager::ItemCount("ruby");
    const long long serverRubies = server.PlayerHoldings(kUid).ruby;
    const std::vector<MovingUIBehaviour*> flying = engine::SceneManager::FindObjectsOfType<MovingUIBehaviour>();
    Tap(*reward->button, *window);
    const double takenAt = engine::Time::time();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies + 15) << "credited at once";
    // The rubies fly to the HUD from the window, above it, straight, with their count.
    EXPECT_EQ(FlightsSince(flying), (std::vector<Flight>{{"ruby", "+15", true, false}}));
    // The same window takes nothing more: the button again, the call; it has no other way out.
    reward->button->onClick().Emit();
    reward->Close();
    EXPECT_FALSE(window->PressBackButton());
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies + 15);

    // The daily bonus waits for a second after the take, then is offered.
    while (engine::Time::time() < takenAt + 0.9) {
        harness->Step();
        ASSERT_FALSE(dailyWindow->isActive());
    }
    EXPECT_TRUE(MainManager::settings->release_update_reward);
    ASSERT_TRUE(StepUntil([&] { return Showing(dailyWindow); }));
    EXPECT_GE(engine::Time::time(), takenAt + 1.0);
    EXPECT_FALSE(MainManager::settings->release_update_reward);
    Settle();
    const auto sent = server.RequestsTo("Updatereward/collect");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("version"), std::optional<std::string>("205"));
    EXPECT_EQ(server.PlayerHoldings(kUid).ruby, serverRubies + 15) << "paid once";
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies + 15) << "the answer agrees";

    // Asked again, the stand-in pays nothing; the next start offers nothing.
    WWWManager::Singleton().Collect_UpdateReward(nullptr);
    Settle();
    EXPECT_EQ(server.PlayerHoldings(kUid).ruby, serverRubies + 15);
    Restart(60);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(MainManager::settings->release_update_reward);
    harness->Step(120);
    EXPECT_FALSE(Window(&UIManager::updateRewardCollectBehaviour)->isActive());
}

TEST_F(RewardsOnTheFarm, TheRatingWindowIsOfferedASecondAfterTheUpdateRewardIsTaken) {
    OpenAsAPlayerPastTheTutorial();
    ASSERT_FALSE(HasFatalFailure());
    server.SwitchGameSetting("release_update_reward", "true");
    server.SwitchGameSetting("release_update_reward_amount", "15");
    server.SwitchGameSetting("show_rate_after_update", "true");
    // A minute later: the daily bonus was taken today and waits for tomorrow.
    Restart(60);
    ASSERT_FALSE(HasFatalFailure());
    BaseUIBehaviour* window = Window(&UIManager::updateRewardCollectBehaviour);
    BaseUIBehaviour* rating = Window(&UIManager::rateTheGameUI);
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Showing(window); }));
    EXPECT_FALSE(rating->isActive());

    Tap(*UpdateRewardCollectBehaviour::Current()->button, *window);
    const double takenAt = engine::Time::time();
    while (engine::Time::time() < takenAt + 0.9) {
        harness->Step();
        ASSERT_FALSE(rating->isActive());
    }
    ASSERT_TRUE(StepUntil([&] { return Showing(rating); }));
    EXPECT_GE(engine::Time::time(), takenAt + 1.0);
    EXPECT_FALSE(Window(&UIManager::dailyBonus5DayUI)->isActive());
}

TEST_F(RewardsOnTheFarm, APlayerStillInTheFirstRunTutorialIsNeverOfferedTheUpdateReward) {
    server.SwitchGameSetting("release_update_reward", "true");
    server.SwitchGameSetting("release_update_reward_amount", "15");
    UseAPlayerStillInTheFirstRun();
    OpenTheFarmOnTheStandIn();
    ASSERT_FALSE(HasFatalFailure());
    harness->Step(120);
    EXPECT_FALSE(MainManager::settings->release_update_reward);
    EXPECT_FALSE(Window(&UIManager::updateRewardCollectBehaviour)->isActive());
    EXPECT_TRUE(server.RequestsTo("Updatereward/collect").empty());
}

TEST_F(RewardsOnTheFarm, TheComebackRewardCreditsEveryItemOnceAndShowsAsManyAsItHasWidgets) {
    OpenAsAPlayerPastTheTutorial();
    ASSERT_FALSE(HasFatalFailure());
    // Five items for four widgets, and an entry without a name.
    server.SwitchGameSetting("comeback_reward", R"({"show": true, "bonus": [
        {"name": "coins", "count": 100}, {"count": 3}, {"name": "material_plank", "count": 2},
        {"name": "ruby", "count": 5}, {"name": "material_nail", "count": 1}, {"name": "material_egg", "count": 4}]})");
    Restart(kDaySeconds);
    ASSERT_FALSE(HasFatalFailure());
    BaseUIBehaviour* window = Window(&UIManager::comebackRewardCollectUI);
    ComebackRewardCollectUIBehaviour* reward = ComebackRewardCollectUIBehaviour::Current();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Showing(window); }));
    ASSERT_EQ(reward->rewardItems.size(), 5u);
    ASSERT_EQ(reward->m_RewardsElements.size(), static_cast<std::size_t>(ComebackRewardCollectUIBehaviour::kWidgets));
    const std::vector<std::string> shown = {"coins", "material_plank", "ruby", "material_nail"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ItemCountElementUIBehaviour* widget = reward->m_RewardsElements[i].Get();
        ASSERT_TRUE(widget->item().has_value()) << i;
        EXPECT_EQ(widget->item()->name_id, shown[i]);
        EXPECT_TRUE(widget->gameObject().activeInHierarchy());
    }

    const struct {
        const char* name;
        int count;
    } paid[] = {{"coins", 100}, {"material_plank", 2}, {"ruby", 5}, {"material_nail", 1}, {"material_egg", 4}};
    std::vector<int> before;
    std::vector<long long> serverBefore;
    for (const auto& p : paid) {
        before.push_back(ProfileManager::ItemCount(p.name));
        serverBefore.push_back(server.PlayerHoldings(kUid).Count(p.name));
    }
    const std::vector<MovingUIBehaviour*> flying = engine::SceneManager::FindObjectsOfType<MovingUIBehaviour>();
    Tap(*reward->button, *window);
    // Each shown item flies to the HUD, above, straight; only coins, rubies,
    // pet tokens and experience show their count on the way.
    EXPECT_EQ(FlightsSince(flying), (std::vector<Flight>{{"coins", "+100", true, false},
                                                         {"material_plank", "", true, false},
                                                         {"ruby", "+5", true, false},
                                                         {"material_nail", "", true, false}}));
    reward->button->onClick().Emit();
    reward->Close();
    EXPECT_EQ(FlightsSince(flying).size(), 4u) << "one take, one set of flights";
    Settle();
    EXPECT_EQ(server.RequestsTo("Comebackreward/collect").size(), 1u);
    for (std::size_t i = 0; i < std::size(paid); ++i) {
        SCOPED_TRACE(paid[i].name);
        EXPECT_EQ(ProfileManager::ItemCount(paid[i].name), before[i] + paid[i].count);
        EXPECT_EQ(server.PlayerHoldings(kUid).Count(paid[i].name), serverBefore[i] + paid[i].count);
    }
    EXPECT_FALSE(window->isActive());

    // The stand-in pays once; the next start's settings no longer offer it.
    WWWManager::Singleton().Collect_ComebackReward();
    Settle();
    EXPECT_EQ(server.PlayerHoldings(kUid).coins, serverBefore[0] + 100);
    Restart(60);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(MainManager::settings->comeback_reward.show);
    harness->Step(120);
    EXPECT_FALSE(Window(&UIManager::comebackRewardCollectUI)->isActive());
}

}  // namespace
