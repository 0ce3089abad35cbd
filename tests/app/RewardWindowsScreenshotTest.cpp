// The reward windows as the drawn client shows them: the come-back reward
// with its own icons; the update window that a start against a newer
// release ends at, over the loading screen (its bar hidden), its button
// taking the tap; and
// the update reward that the start of an updated client ends with.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/ClientApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/features/quests/ComebackRewardCollectUIBehaviour.h"
#include "src/features/quests/UpdateRewardCollectBehaviour.h"
#include "src/features/quests/UpdateRewardInfoBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kUid;

bool AtRest(testsupport::FrameHarness& harness, const BaseUIBehaviour& window) {
    return testsupport::StandInClient::StepUntil(
        harness, [&] { return window.isActive() && !window.isInTransition(); }, 3000);
}

// Pixels of the colour inside a control's rectangle on the screen.
int CountIn(const std::vector<std::uint8_t>& frame, const engine::Component& control, Rgb colour, int tolerance) {
    const auto corners = engine::RectTransform::Of(control.gameObject())->GetWorldCorners();
    int count = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
            const int row = testsupport::OffscreenView::kHeight - 1 - y;
            if (testsupport::OffscreenView::InFrame(x, row) &&
                testsupport::OffscreenView::At(frame, x, row).Near(colour, tolerance)) {
                ++count;
            }
        }
    }
    return count;
}

class RewardWindowsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    RewardWindowsScreenshot() : OffscreenFarmFixture("reward-windows-screenshot") {}
};

TEST_F(RewardWindowsScreenshot, TheComebackWindowShowsItsRewardsWithTheirOwnIcons) {
    ComebackRewardCollectUIBehaviour::Set({MainManager::Item("coins", 100), MainManager::Item("material_plank", 2),
                                           MainManager::Item("ruby", 5)});
    ComebackRewardCollectUIBehaviour* comeback = ComebackRewardCollectUIBehaviour::Current();
    ASSERT_NE(comeback, nullptr);
    BaseUIBehaviour* comebackWindow = comeback->baseUI.Get();
    ASSERT_NE(comebackWindow, nullptr);
    ASSERT_TRUE(AtRest(*harness, *comebackWindow));
    harness->Step(5);
    std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "comeback-reward.png");
    std::map<std::string, int> shown;
    for (const auto& element : comeback->m_RewardsElements) {
        const ItemCountElementUIBehaviour* widget = element.Get();
        if (widget == nullptr || !widget->gameObject().activeInHierarchy() || !widget->item()) {
            continue;
        }
        ++shown[widget->item()->name_id];
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(widget->itemImage->sprite())) << widget->item()->name_id;
    }
    EXPECT_EQ(shown, (std::map<std::string, int>{{"coins", 1}, {"material_plank", 1}, {"ruby", 1}}));
    EXPECT_EQ(comeback->headerText->text(), "Welcome back to the farm!");
    EXPECT_GT(view->Count(frame, [](Rgb p) { return p.Near({102, 189, 61}, 10); }), 12000) << "the take button";
    EXPECT_GT(view->Count(frame, [](Rgb p) { return p.Near({250, 210, 60}, 6); }), 300) << "the coins";
}

// The drawn client (the loading screen over the farm) started against the
// stand-in with its settings switched first.
class RewardWindowsOnADrawnStart : public testsupport::OpenFarmFixture {
protected:
    RewardWindowsOnADrawnStart() : OpenFarmFixture("reward-windows-drawn-start") {}

    void TearDown() override {
        view.reset();
        OpenFarmFixture::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }

    // A cold start of the drawn client; false when it never got to its end.
    // A start after the first is the client started again a minute later.
    bool Start() {
        const bool again = harness != nullptr;
        if (again) {
            server.SetTime(server.Now() + 60);
        }
        view.reset();
        harness.reset();
        testsupport::OffscreenView::PrepareEngine();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        // The frame's size from the first frame on: the start is what is looked at.
        engine::Screen::SetSize(testsupport::OffscreenView::kWidth, testsupport::OffscreenView::kHeight);
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        if (again) {
            harness->SetUnixTime(static_cast<double>(server.Now()));
        } else if (!server.Start()) {
            return false;
        }
        if (!testsupport::OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept,
                                   &ClientApp::BuildDrawnFarmScene)) {
            return false;
        }
        view = std::make_unique<testsupport::OffscreenView>(*harness, folder.Path());
        return true;
    }
    void Settle() {
        ASSERT_TRUE(StepUntil([] {
            return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0 &&
                   engine::HttpClient::ActiveCount() == 0;
        }));
        harness->Step(5);
    }

    std::unique_ptr<testsupport::OffscreenView> view;
};

TEST_F(RewardWindowsOnADrawnStart, ANewerReleaseEndsAtTheUpdateWindowWhoseButtonTakesTheTap) {
    server.SwitchGameSetting("release_version", std::to_string(MainManager::VERSION_CODE + 1));
    server.SwitchGameSetting("release_update_reward_amount", "15");
    // A returning player's reward queued earlier in the start never shows over it.
    server.SwitchGameSetting("comeback_reward", R"({"show": true, "bonus": [{"name": "coins", "count": 100}]})");
    ASSERT_TRUE(Start());
    ASSERT_EQ(MainManager::farmInitOutcome, MainManager::FarmInitOutcome::NewerRelease);
    UpdateRewardInfoBehaviour* info = UpdateRewardInfoBehaviour::Current();
    ASSERT_NE(info, nullptr);
    BaseUIBehaviour* window = info->baseUI.Get();
    ASSERT_TRUE(AtRest(*harness, *window));
    harness->Step(30);

    std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "update-window.png");
    EXPECT_EQ(info->headerText->text(), "A new version is out");
    EXPECT_NE(info->descriptionText->text().find("15 rubies"), std::string::npos) << info->descriptionText->text();
    EXPECT_EQ(info->buttonText->text(), "Update");
    // The window stands over the loading screen, whose bar alone is gone
    // (the HUD stays under it); nothing else is up.
    engine::GameObject* preloader = engine::SceneManager::Find("Preloader view");
    ASSERT_NE(preloader, nullptr) << "still up";
    engine::GameObject* bar = preloader->FindChild("Loading bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_NE(preloader->FindChild("Logo"), nullptr);
    const engine::CanvasGroup* hudVeil =
        UIManager::Singleton()->hudUI->gameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(hudVeil, nullptr);
    EXPECT_EQ(hudVeil->alpha(), 0.0f) << "the HUD is hidden under the loading screen";
    EXPECT_EQ(preloader->FindChild("Loading text")->GetComponent<engine::Text>()->text(), "")
        << "the stopped loading's caption goes with the bar";
    EXPECT_GT(view->Count(frame, [](Rgb p) { return p.Near({102, 87, 30}, 10); }), 1500)
        << "the logo, under the window's curtain";
    EXPECT_TRUE(window->isActive());
    for (BaseUIBehaviour* other : {UIManager::Singleton()->comebackRewardCollectUI.Get(),
                                   UIManager::Singleton()->dailyBonus5DayUI.Get()}) {
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(other->isActive()) << other->gameObject().name();
    }
    EXPECT_FALSE(UIManager::Singleton()->currentShowingBaseUIName().has_value());
    // Its one button, the window's close button, drawn whole on the frame.
    ASSERT_TRUE(info->button);
    EXPECT_EQ(window->backButton.Get(), info->button.Get());
    EXPECT_GT(CountIn(frame, *info->button, {255, 255, 255}, 30), 200) << "the caption";
    EXPECT_GT(CountIn(frame, *info->button, {96, 178, 56}, 40), 15000) << "the green button";

    // The finger on the button reaches it, not the loading screen; the
    // device's back does the same; the window stays.
    const std::string store = server.BaseUrl() + "/store.html";
    EXPECT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*info->button)), &info->button->gameObject());
    EXPECT_EQ(engine::UrlOpener::requested(), (std::vector<std::string>{store}));
    EXPECT_TRUE(window->PressBackButton());
    EXPECT_EQ(engine::UrlOpener::requested(), (std::vector<std::string>{store, store}));
    harness->Step(60);
    EXPECT_TRUE(window->isActive());
    EXPECT_FALSE(MainManager::isInitialized());
}

TEST_F(RewardWindowsOnADrawnStart, AnUpdatedClientsStartEndsWithTheUpdateRewardOverTheFarm) {
    // A first run accepted, then the first-run tutorial done as the client saves it.
    ASSERT_TRUE(Start());
    Settle();
    ASSERT_TRUE(MainManager::myUserInfo);
    MainManager::myUserInfo->main_tutorial = true;
    WWWManager::Singleton().SendUser();
    ASSERT_TRUE(StepUntil(
        [&] { return server.PlayerSettings(kUid).find("\"main_tutorial\":true") != std::string::npos; }));
    Settle();
    server.SwitchGameSetting("release_update_reward", "true");
    server.SwitchGameSetting("release_update_reward_amount", "15");
    ASSERT_TRUE(Start());
    BaseUIBehaviour* window = UIManager::Singleton()->updateRewardCollectBehaviour.Get();
    UpdateRewardCollectBehaviour* reward = UpdateRewardCollectBehaviour::Current();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        return UIManager::Singleton()->currentShowingBaseUIName() == std::optional(window->gameObject().name());
    }));
    ASSERT_TRUE(AtRest(*harness, *window));
    harness->Step(30);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "update-reward.png");
    EXPECT_EQ(reward->headerText->text(), "Thanks for updating!");
    EXPECT_EQ(reward->buttonText->text(), "Take");
    ASSERT_TRUE(reward->rewardItem->item().has_value());
    EXPECT_EQ(reward->rewardItem->item()->name_id, "ruby");
    EXPECT_EQ(reward->rewardItem->countText->text(), "x15");
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(reward->rewardItem->itemImage->sprite()));
    EXPECT_EQ(engine::SceneManager::Find("Preloader view"), nullptr) << "the farm is open";
}

}  // namespace
