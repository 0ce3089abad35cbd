// The farm scene exactly as the client builds it, driven frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/lib/ClientApp.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/core/ClientReset.h"
#include "src/core/FPSCounterMain.h"
#include "src/core/MainManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/MissingContent.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/ResourcesRoot.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

// Components of type T on every loaded scene and on the scene of the objects
// kept across loads (the one `kept` lives in).
template <typename T>
int CountEverywhere(const engine::GameObject& kept) {
    int count = 0;
    std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& object) {
        if (!object.IsDestroyed() && object.GetComponent<T>() != nullptr) {
            ++count;
        }
        for (const engine::GameObject* child : object.children()) {
            visit(*child);
        }
    };
    std::vector<const engine::Scene*> scenes = {&kept.scene()};
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        if (engine::SceneManager::GetSceneAt(i) != &kept.scene()) {
            scenes.push_back(engine::SceneManager::GetSceneAt(i));
        }
    }
    for (const engine::Scene* scene : scenes) {
        for (const engine::GameObject* root : scene->GetRootGameObjects()) {
            visit(*root);
        }
    }
    return count;
}

class ClientFarmScene : public ::testing::Test {
protected:
    void SetUp() override {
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
    }

    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    testsupport::TempFolder folder{"client-farm-scene"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
};

TEST_F(ClientFarmScene, ARestartKeepsOneTextFitterAndOneSoundServiceAndGivesTheNewSceneItsOwnWindows) {
    harness->Step(3);
    TextUtil* fitter = TextUtil::Singleton();
    ASSERT_NE(fitter, nullptr);
    AudioManager* sound = AudioManager::Singleton();
    ASSERT_NE(sound, nullptr);
    UIManager* firstWindows = UIManager::Singleton();
    ASSERT_NE(firstWindows, nullptr);

    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        MainManager::RestartGame();
        harness->Step(3);
        EXPECT_EQ(CountEverywhere<TextUtil>(fitter->gameObject()), 1);
        EXPECT_EQ(TextUtil::Singleton(), fitter);
        EXPECT_EQ(CountEverywhere<AudioManager>(fitter->gameObject()), 1);
        EXPECT_EQ(AudioManager::Singleton(), sound);
        EXPECT_TRUE(sound->isInitialized());
        // The window registry is the farm scene's: the old one went with it.
        EXPECT_EQ(CountEverywhere<UIManager>(fitter->gameObject()), 1);
        EXPECT_EQ(CountEverywhere<MainManager>(fitter->gameObject()), 1);
        // So is the registry of map objects, with the parents objects are made under.
        EXPECT_EQ(CountEverywhere<MapObjectsManager>(fitter->gameObject()), 1);
        MapObjectsManager* mapObjects = MapObjectsManager::Singleton();
        ASSERT_NE(mapObjects, nullptr);
        EXPECT_TRUE(mapObjects->player_objects);
        EXPECT_TRUE(mapObjects->static_objects);
        EXPECT_TRUE(mapObjects->temp_objects);
        UIManager* windows = UIManager::Singleton();
        ASSERT_NE(windows, nullptr);
        ASSERT_TRUE(windows->noInternetUI);
        ASSERT_TRUE(windows->maintenanceUI);
        EXPECT_FALSE(windows->noInternetUI->isActive());
        EXPECT_FALSE(windows->maintenanceUI->isActive());
    }
}

TEST_F(ClientFarmScene, NoInternetWindowIsHeldBackWhileTheFarmRunsBelowItsMinimumFrameRate) {
    harness->Step(1);
    MainManager* root = MainManager::Singleton();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->fpsCounter);
    NoInternetUIBehaviour* window = UIManager::Singleton()->noInternetUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(MainManager::IsOnMainScene());
    ASSERT_GT(NoInternetUIBehaviour::minFpsToShowWindow, 2.0f);

    // Frames of half a second: the root's meter measures two frames a second.
    harness->SetFrameSeconds(0.5);
    harness->Step(4);
    ASSERT_TRUE(root->fpsCounter->isStarted());
    EXPECT_LT(root->fpsCounter->currentFps, NoInternetUIBehaviour::minFpsToShowWindow);
    window->Show();
    EXPECT_FALSE(window->isActive());

    // The game runs smoothly again: the same call shows the window.
    harness->SetFrameSeconds(testsupport::FrameHarness::kDefaultFrameSeconds);
    harness->Step(20);
    EXPECT_GE(root->fpsCounter->currentFps, NoInternetUIBehaviour::minFpsToShowWindow);
    window->Show();
    EXPECT_TRUE(window->isActive());
}

TEST_F(ClientFarmScene, TheDevicesPointerAndBackKeyReachTheFarmWindows) {
    // Long enough for the farm's frame-rate meter to see the game run smoothly.
    harness->Step(20);
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->eventSystem) << "the farm interface carries the scene's event system";

    // A finger on the no-internet window's try-again button, fed as the
    // window's event pump feeds it.
    NoInternetUIBehaviour* window = ui->noInternetUI.Get();
    ASSERT_NE(window, nullptr);
    CheckInternetManager::hasInternet = false;
    window->Show();
    harness->Step(20);
    BaseUIBehaviour& body = *window->baseUI;
    ASSERT_TRUE(window->isActive());
    ASSERT_TRUE(body.isInteractable());
    const auto corners = engine::RectTransform::Of(window->tryAgainButton->gameObject())->GetWorldCorners();
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    engine::Input::FeedTouchDown(0, centre);
    harness->Step();
    engine::Input::FeedTouchUp(0, centre);
    harness->Step();
    EXPECT_TRUE(body.isHiding()) << "try-again takes the body away";
    EXPECT_TRUE(window->isActive());
    window->Hide();

    // The back key closes a window that has a back button.
    BaseUIBehaviour* settings = ui->settingsUI.Get();
    ASSERT_NE(settings, nullptr);
    settings->Show();
    harness->Step(20);
    ASSERT_TRUE(settings->isInteractable());
    engine::Input::FeedKeyDown(engine::KeyCode::Escape);
    harness->Step();
    EXPECT_FALSE(settings->isHiding()) << "the window answers the key's release";
    engine::Input::FeedKeyUp(engine::KeyCode::Escape);
    harness->Step();
    EXPECT_TRUE(settings->isHiding());
    harness->Step(20);
    EXPECT_FALSE(settings->isActive());
}

}  // namespace


// The client carries its start sound among its own resources: the farm scene
// it builds plays that clip once at the cold start. A client without it
// starts silent and lists the sound among what it did not find.
class ClientFarmSceneWithResources : public ClientFarmScene, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Earlier tests of the same process leave their plays in the record.
        engine::AudioDevice::ClearRecord();
        MissingContent::ResetStaticParams();
        ClientFarmScene::SetUp();
    }

    testsupport::TempFolder empty{"client-farm-scene-resources"};
    testsupport::ResourcesRoot resources{GetParam() ? testsupport::ResourcesRoot::Shipped() : empty.Path()};
};

TEST_P(ClientFarmSceneWithResources, TheColdStartPlaysTheShippedStartSoundOnceOrReportsItMissing) {
    harness->Step(3);
    int starts = 0;
    for (const auto& played : engine::AudioDevice::played()) {
        starts += played.clip == AudioManager::GAME_START ? 1 : 0;
    }
    const bool shipped = GetParam();
    EXPECT_EQ(starts, shipped ? 1 : 0);
    EXPECT_EQ(MissingContent::Count(MissingContent::Kind::Sound, AudioManager::GAME_START), shipped ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(StartSound, ClientFarmSceneWithResources, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Shipped" : "Missing"); });
