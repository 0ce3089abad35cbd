// The radial menu's speed-up by rewarded video in the farm the client builds,
// with a scripted ad service: loaded, failed, never answering, closed early,
// two taps within a second; and the request the stand-in received.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedRewardedAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/AdManager.h"
#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/farm/production/IMapObjectSpeedupByAd.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using engine::ScriptedRewardedAd;
using Script = ScriptedRewardedAd::Script;

constexpr std::uint64_t kMapId = 9001;
constexpr const char* kServerId = "s9001";
constexpr const char* kRoute = "Map/speedup_by_video/s9001";

// A map object a video can finish, as a grown tree will be: it reports the
// speed-up to the server and notes the video.
class VideoTarget : public engine::Component, public IMapObjectSpeedupByAd {
public:
    void SpeedupByVideo() override {
        ++speedups;
        WWWManager::Singleton().Speedup_MapObjectByVideo(kMapId);
        MapObjectSpeedupByAdData::UpdateShowTime();
    }
    std::string GetMapObjectNameId() override { return "tree_apple"; }
    int speedups = 0;
};

class RadialVideo : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        // The analytics' lines are information.
        engine::Log::SetLevel(engine::LogLevel::Info);
        HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        menu = hud->radialUIBehaviour.Get();
        ASSERT_NE(menu, nullptr) << "the HUD carries the menu";
        engine::RewardedAd::Install(ad);
        WWWManager::Singleton().map_id_server_id[kMapId] = kServerId;
        // No tree of the stand-in's stands behind the test's own target: it
        // answers the speed-up as it answers a growing tree's, so no refusal
        // re-synchronises the farm under the menu.
        server.SetAnswer("Map/speedup_by_video", R"({"status":true})");

        // The menu open on an object with the video offer chosen, as the
        // opening of a tree will leave it (the trees' rows come with them).
        press = engine::GameObject::Create("hurdle_stone");
        press->SetTag("Hurdle");
        target = press->AddComponent<VideoTarget>();
        Open();
        harness->Step();
        server.ClearRequests();
    }
    void TearDown() override {
        ad->JoinWorkers();
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    void Open() {
        menu->m_Press = press;
        menu->m_RealPress = press;
        menu->isStopUpdate = true;
        menu->mapObjectSpeedupByAdSelected = target.Get();
        menu->gameObject().SetActive(true);
        menu->speedupPanel->gameObject().SetActive(true);
        menu->speedupAdButton->gameObject().SetActive(true);
    }
    void Tap() { menu->speedupAdButton->Press(); }
    bool LoadingShown() const { return menu->videoLoadingPanelGO->activeSelf(); }
    // Frames for that many seconds of the test clock; the worker threads'
    // answers and the stand-in's are real, so each frame lets them in.
    void Run(double seconds) {
        const std::int64_t frames = static_cast<std::int64_t>(seconds / harness->frameSeconds());
        for (std::int64_t i = 0; i < frames; ++i) {
            ad->JoinWorkers();
            harness->Step();
        }
    }
    // Frames until the condition holds, at most that many seconds.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (double run = 0; run < seconds && !condition(); run += harness->frameSeconds()) {
            ad->JoinWorkers();
            harness->Step();
        }
        return condition();
    }
    // Frames until the stand-in has the request, bounded.
    bool WaitForRequest() {
        for (int i = 0; i < 2000; ++i) {
            if (!server.RequestsTo(kRoute).empty()) {
                return true;
            }
            harness->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void ExpectTheSpeedUpRequest() {
        ASSERT_TRUE(WaitForRequest());
        const auto requests = server.RequestsTo(kRoute);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].command, kRoute);
        EXPECT_EQ(requests[0].Param("id"), kServerId);
    }
    bool Logged(std::string_view part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> log;
    testsupport::TempFolder folder;
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::shared_ptr<ScriptedRewardedAd> ad = std::make_shared<ScriptedRewardedAd>();
    RadialUIBehaviour* menu = nullptr;
    engine::GameObject* press = nullptr;
    engine::Ref<VideoTarget> target;
};

TEST_F(RadialVideo, LoadedAdFromAnotherThreadIsShownAfterASecondAndItsRewardSpeedsUp) {
    Script script{Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded, 0.5, "USD"};
    script.fromWorkerThread = true;
    ad->Push(script);
    // The world's settings reached the client: its wait between videos.
    EXPECT_FLOAT_EQ(MapObjectSpeedupByAdInfo::showInterval, 240);
    ASSERT_TRUE(menu->speedupAdButton->interactable());

    Tap();
    const double tapped = TimeManager::time();
    EXPECT_TRUE(LoadingShown());
    // The first video starts the ad service; the load follows its start.
    EXPECT_TRUE(RunUntil([this] { return ad->loads() == 1; }, 0.25));
    ASSERT_TRUE(RunUntil([this] { return ad->shows() == 1; }, 2));
    EXPECT_GE(TimeManager::time() - tapped, 1.0) << "not before a second since the tap";
    EXPECT_TRUE(LoadingShown());
    Run(0.125);
    EXPECT_FALSE(LoadingShown()) << "the ad's opening hides the loading panel";
    EXPECT_EQ(menu->click(), nullptr) << "the ad's close closes the menu";
    EXPECT_TRUE(menu->videoBlockingPanelGO->activeSelf()) << "blocked until the speed-up";
    EXPECT_EQ(target->speedups, 0);
    Run(0.25);
    EXPECT_EQ(target->speedups, 1);
    EXPECT_FALSE(menu->videoBlockingPanelGO->activeSelf());
    ExpectTheSpeedUpRequest();
    EXPECT_TRUE(Logged("ad reward at speedup_tree_apple"));
    EXPECT_TRUE(Logged("ad paid 0.5 USD at speedup_tree_apple"));
    EXPECT_GT(MapObjectSpeedupByAdData::GetLeftTime(), 230) << "the next video waits the world's interval";

    // The attempt's time-out was cancelled: nothing more comes of it.
    Run(16);
    EXPECT_EQ(target->speedups, 1);
    EXPECT_EQ(server.RequestsTo(kRoute).size(), 1u);
}

// The failed, refused and silent ads, each with the settings that decide
// when the attempt ends and whether the speed-up is granted anyway.
TEST_F(RadialVideo, AdThatNeverComesEndsTheAttemptAsTheSettingsSay) {
    struct Row {
        const char* name;
        Script script;
        bool waitOnFailForce;
        bool rewardForFailed;
        double endsAfter;  // seconds after the tap at which the loading panel goes
        bool granted;
    };
    const std::vector<Row> rows = {
        {"failed load waits out the time-out", {Script::LoadOutcome::Failed}, true, true, 15, true},
        {"failed load ends after the least wait", {Script::LoadOutcome::Failed}, false, true, 1, true},
        {"refused show ends after the least wait", {Script::LoadOutcome::Loaded, Script::ShowOutcome::FailedToShow},
         false, true, 1, true},
        {"no answer times out", {Script::LoadOutcome::NoAnswer}, true, true, 15, true},
        {"no answer, no reward for failed ads", {Script::LoadOutcome::NoAnswer}, true, false, 15, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ad->Push(row.script);
        AdManager::info.adWaitOnFailForce = row.waitOnFailForce;
        AdManager::info.rewardForFailedAdActive = row.rewardForFailed;
        MapObjectSpeedupByAdData::ResetStaticParams();
        target->speedups = 0;
        Open();
        server.ClearRequests();
        Run(1.5);  // well past the last tap

        Tap();
        ASSERT_TRUE(LoadingShown());
        Run(row.endsAfter - 0.25);
        EXPECT_TRUE(LoadingShown());
        EXPECT_EQ(target->speedups, 0);
        Run(0.5);
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(target->speedups, row.granted ? 1 : 0);
        if (row.granted) {
            ExpectTheSpeedUpRequest();
        } else {
            Run(1);
            EXPECT_TRUE(server.RequestsTo(kRoute).empty()) << "nothing granted, nothing sent";
        }
        Run(16);
        EXPECT_EQ(target->speedups, row.granted ? 1 : 0) << "one attempt, one end";
    }
}

TEST_F(RadialVideo, AdClosedBeforeItsRewardClosesTheMenuAndGrantsNothing) {
    ad->Push({Script::LoadOutcome::Loaded, Script::ShowOutcome::ClosedEarly});
    Tap();
    Run(1.5);
    EXPECT_EQ(ad->shows(), 1u);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(menu->click(), nullptr);
    Run(16);
    EXPECT_EQ(target->speedups, 0);
    EXPECT_TRUE(server.RequestsTo(kRoute).empty());
    EXPECT_FALSE(Logged("ad reward"));
}

TEST_F(RadialVideo, TwoTapsWithinASecondStartOneAttempt) {
    ad->Push({Script::LoadOutcome::NoAnswer});
    Tap();
    Run(0.5);
    Tap();
    EXPECT_EQ(ad->loads(), 1u);
    // A tap a second after the first starts anew and cancels the first wait.
    Run(0.625);
    Tap();
    EXPECT_EQ(ad->loads(), 2u);
    Run(15.0 - 0.25);
    EXPECT_EQ(target->speedups, 0) << "the first attempt's time-out was cancelled";
    Run(0.5);
    EXPECT_EQ(target->speedups, 1);
}

TEST_F(RadialVideo, DuringABlockTheButtonShowsTheNoVideosNoticeAndLoadsNothing) {
    // A block began 100 s ago: an hour long by default.
    AdManager::info.blockAdActive = true;
    AdManager::blockAdStartTime = TimeManager::currentTime() - 100;
    Tap();
    EXPECT_EQ(ad->loads(), 0u) << "no ad is asked for";
    EXPECT_FALSE(LoadingShown());
    MessageDialogByDataUIBehaviour* notice = UIManager::Singleton()->messageDialogByDataUIBlocker.Get();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(RunUntil([&] { return notice->currentData.has_value(); }, 1));
    EXPECT_TRUE(notice->currentData->hasTimer);
    EXPECT_NEAR(notice->currentData->timerEndTime, AdManager::blockAdStartTime + 3600, 1e-6);
    EXPECT_EQ(notice->currentData->localeTimeString, "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_TEXT");
    Run(16);
    EXPECT_EQ(target->speedups, 0) << "nothing was promised";
}

TEST_F(RadialVideo, CoolDownHoldsTheButtonAndAGoneTargetGetsNothing) {
    MapObjectSpeedupByAdData::UpdateShowTime();
    Run(0.125);
    EXPECT_FALSE(menu->speedupAdButton->interactable());
    EXPECT_TRUE(menu->speedupAdText->gameObject().activeSelf());
    EXPECT_FALSE(menu->speedupAdText->text().empty());
    MapObjectSpeedupByAdData::ResetStaticParams();
    Run(0.125);
    EXPECT_TRUE(menu->speedupAdButton->interactable());
    EXPECT_FALSE(menu->speedupAdText->gameObject().activeSelf());

    // The target goes while its ad plays: the reward reaches nobody.
    ad->Push({Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded});
    Tap();
    engine::Object::Destroy(press);
    Run(2);
    EXPECT_EQ(ad->loads(), 1u);
    EXPECT_EQ(ad->shows(), 1u);
    EXPECT_TRUE(server.RequestsTo(kRoute).empty());
    EXPECT_TRUE(Logged("ad reward at speedup"));
}

}  // namespace
