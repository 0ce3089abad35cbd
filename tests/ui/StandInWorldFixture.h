#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "engine/net/HttpClient.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/Bundle.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssets.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace uitest {

// The farm interface as the client builds it, on the test clock, with the
// stand-in server serving its default world: the world's bundle list and
// dictionary are the client's, and every bundle is downloaded from the
// stand-in when first needed, as in a running client. The world's texts are
// the client's texts.
class StandInWorldFixture : public ::testing::Test {
protected:
    static constexpr const char* kAssetPath = "/file_assets/test/platforms/Android/1";

    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Error) {
                const std::lock_guard<std::mutex> lock(logMutex);
                errors.emplace_back(line);
            }
        });
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        ClientReset::ResetAll();
        LocalizationManager::m_LangSname = "en";
        ASSERT_TRUE(server.Start());
        WWWRequestManager::SetUrlDomain(server.BaseUrl() + "/");
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->check_bundle_content = true;
        MainManager::Bundle::bundlePackUrl = server.BaseUrl() + kAssetPath;
        assets.InitAssetBundleList(WorldJson("endpoints/version.txt"), WorldJson("endpoints/dictionary.txt"));
        ASSERT_TRUE(LocalizationManager::ApplyServerAnswer(WorldJson("commands/Settings/locale.json")));
        engine::GameObject::Create("TextUtil")->AddComponent<TextUtil>();
        registryObject = harness->scene().CreateObject("UI");
        ui = registryObject->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        harness->Step();
    }

    void TearDown() override {
        ReleaseHeldBundles();
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    static std::filesystem::path World() { return testsupport::SourceDir() / "tools/testserver/worlds/default"; }

    static std::string WorldFile(const std::string& relative) {
        std::ifstream in(World() / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static engine::JSONNode WorldJson(const std::string& relative) {
        return engine::JSONNode::Parse(WorldFile(relative));
    }

    // The bundle's file is answered only once the test lets it go, so that a
    // test decides in which frame a download ends.
    void HoldBundle(const std::string& fileName) {
        const std::string bytes = WorldFile(std::string(kAssetPath).substr(1).insert(0, "files/") + "/" + fileName);
        auto gate = std::make_shared<std::promise<void>>();
        gates.push_back(gate);
        const std::shared_future<void> opened = gate->get_future().share();
        server.Handle("/" + fileName, [bytes, opened](const testserver::RecordedRequest&, int& status,
                                                      std::string& body, std::string& type) {
            opened.wait();
            status = 200;
            type = "application/octet-stream";
            body = bytes;
        });
    }
    void ReleaseHeldBundles() {
        for (auto& gate : gates) {
            if (gate) {
                gate->set_value();
                gate.reset();
            }
        }
    }

    // Downloads of that bundle file the stand-in has answered or is answering.
    std::size_t Downloads(const std::string& fileName) const {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            count += request.path.ends_with("/" + fileName) ? 1 : 0;
        }
        return count;
    }

    // Steps frames until the condition holds; bounded, so a fault fails the
    // test instead of hanging it. Each frame waits for the transfers that are
    // out to be answered, so a slow answer on a loaded machine spends no frame
    // time (a download's stall watch counts frames, and would give up on a
    // bundle that is merely late); while the test holds a download back, the
    // frames run on with the transfer out.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        if (std::any_of(gates.begin(), gates.end(), [](const auto& gate) { return gate != nullptr; })) {
            return testsupport::StandInClient::StepUntil(*harness, done, maxFrames);
        }
        return testsupport::StandInClient::StepUntilAnswered(*harness, done, maxFrames);
    }
    void StepSeconds(double seconds) {
        const int frames = static_cast<int>(seconds / harness->frameSeconds() + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::HttpClient::Wait(1);
            harness->Step();
        }
    }

    // The start and main bundles, as the cold start loads them.
    bool LoadStartAndMainBundles() {
        assets.StartLoadAssetBundle(false);
        return StepUntil([] { return MainManager::IsAllBundlesLoaded(); });
    }

    std::vector<std::string> Errors() {
        const std::lock_guard<std::mutex> lock(logMutex);
        return errors;
    }

    testsupport::TempFolder folder{"stand-in-windows"};
    testserver::TestServer server{World()};
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManagerAssets assets;
    engine::GameObject* registryObject = nullptr;
    UIManager* ui = nullptr;
    std::vector<std::shared_ptr<std::promise<void>>> gates;
    std::mutex logMutex;
    std::vector<std::string> errors;
};

}  // namespace uitest
