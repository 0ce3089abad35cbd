#include "app/lib/ClientApp.h"

#include <iomanip>
#include <ostream>

#include "app/lib/ColdStartMonitor.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/AudioManager.h"
#include "src/services/Bundle.h"
#include "src/services/TextUtil.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/UIManager.h"

ClientApp::ClientApp(ClientOptions options) : options_(std::move(options)) {}

int ClientApp::Run(std::ostream& out) {
    if (!options_.dataFolder.empty()) {
        engine::Paths::SetDataFolder(options_.dataFolder);
    }
    engine::StoredSettings::Open(engine::Paths::DataFolder() / "settings.json");
    MainManager::SetBuiltInServerList(options_.serverUrls);
    WWWRequestManager::SetBuiltInHashPrefix(options_.hashPrefix);
    MainManager::hostSelectionTimeoutSeconds = options_.probeTimeoutSeconds;
    MainManager::engineLogLevel = options_.logLevel;

    ColdStartMonitor* monitor = nullptr;
    engine::SceneManager::RegisterScene(kFarmSceneName, [&](engine::Scene& scene) {
        engine::GameObject* ui = scene.CreateObject("UI");
        ui->AddComponent<UIManager>();
        ui->AddComponent<TextUtil>();
        PreloaderUIBehaviour* preloader = scene.CreateObject("Preloader")->AddComponent<PreloaderUIBehaviour>();
        scene.CreateObject("TimeManager")->AddComponent<TimeManager>();
        scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
        engine::GameObject* rootObject = scene.CreateObject("MainManager");
        MainManager* root = rootObject->AddComponent<MainManager>();
        root->startUI = preloader;
        monitor = scene.CreateObject("ColdStartMonitor")->AddComponent<ColdStartMonitor>(engine::Ref<MainManager>(root), &out,
                                                                                   options_.stopAfterChain);
    });
    if (engine::SceneManager::LoadScene(kFarmSceneName) != engine::SceneResult::Ok || !monitor) {
        engine::Log::Error("the farm scene could not be loaded");
        return 2;
    }

    report_.frames = engine::Application::RunFor(options_.maxFrames);
    report_.farmSceneRan = monitor->framesRun() > 0;
    report_.server = WWWRequestManager::URL_DOMAIN;
    MainManager* root = MainManager::Singleton();
    report_.reachedServer = root && !root->selectedDomainName.empty();
    if (report_.reachedServer) {
        report_.server = root->selectedDomainName;
    }
    const ColdStartMonitor::End end = monitor->end();
    report_.end = ColdStartMonitor::EndName(end);
    report_.farmInitialized =
        end == ColdStartMonitor::End::FarmInitialized || end == ColdStartMonitor::End::FirstRun;
    report_.chainFinished = report_.farmInitialized || end == ColdStartMonitor::End::ChainFinished ||
                            end == ColdStartMonitor::End::UpdateRequired ||
                            MainManager::coldStartOutcome == MainManager::ColdStartOutcome::FarmInitializing;
    report_.coldStartSeconds = monitor->seconds();
    report_.progress = monitor->lastFraction();
    for (const auto& [name, record] : MainManagerAssets::Bundle::dictionaryBundles) {
        (void)name;
        report_.bundlesLoaded += record && record->IsLoaded() ? 1 : 0;
    }

    out << "farm scene ran " << report_.frames << " frames\n";
    if (report_.reachedServer) {
        out << "reached the game server at " << report_.server << "\n";
    } else {
        out << "no game server answered\n";
    }
    if (end == ColdStartMonitor::End::None) {
        out << "the cold start did not end within " << options_.maxFrames << " frames";
        if (MainManager::coldStartOutcome == MainManager::ColdStartOutcome::FarmInitializing) {
            out << " (loading chain finished; the farm build waits for features not built yet)";
        }
        out << "\n";
    } else {
        out << "cold start: " << report_.end << " after " << std::fixed << std::setprecision(3)
            << report_.coldStartSeconds << " s\n";
    }
    out << "asset bundles loaded: " << report_.bundlesLoaded << "\n";
    report_.notInClient = NotInClient::Labels();
    out << "reached but not in the client (" << report_.notInClient.size() << "):\n";
    for (const std::string& label : report_.notInClient) {
        out << "  " << label << "\n";
    }
    engine::StoredSettings::Save();
    return report_.reachedServer && report_.chainFinished ? 0 : 1;
}
