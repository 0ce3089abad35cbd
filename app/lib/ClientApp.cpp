#include "app/lib/ClientApp.h"

#include <ostream>

#include "app/lib/FarmSceneProbe.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"

ClientApp::ClientApp(ClientOptions options) : options_(std::move(options)) {}

int ClientApp::Run(std::ostream& out) {
    if (!options_.dataFolder.empty()) {
        engine::Paths::SetDataFolder(options_.dataFolder);
    }
    engine::StoredSettings::Open(engine::Paths::DataFolder() / "settings.json");

    FarmSceneProbe* probe = nullptr;
    engine::SceneManager::RegisterScene(kFarmSceneName, [&](engine::Scene& scene) {
        probe = scene.CreateObject("MainManager")->AddComponent<FarmSceneProbe>(options_.serverUrls,
                                                                                options_.probeTimeoutSeconds);
    });
    if (engine::SceneManager::LoadScene(kFarmSceneName) != engine::SceneResult::Ok || !probe) {
        engine::Log::Error("the farm scene could not be loaded");
        return 2;
    }

    report_.frames = engine::Application::RunFor(options_.maxFrames);
    report_.farmSceneRan = probe->framesRun() > 0;
    report_.reachedServer = probe->reached();
    report_.server = probe->chosen();
    report_.status = probe->status();

    out << "farm scene ran " << report_.frames << " frames\n";
    if (report_.reachedServer) {
        out << "reached the game server at " << report_.server << " (HTTP " << report_.status << ")\n";
    } else {
        out << "no game server answered\n";
    }
    engine::StoredSettings::Save();
    return report_.farmSceneRan && report_.reachedServer ? 0 : 1;
}
