#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/ScatteredDecorations.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/net/ProfileManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"

namespace benchsupport {

// A farm of 5,000 decorations scattered over one open zone, at level 20, in
// a fresh engine and client quiet in the log, whose resources are the given
// object templates ("Prefabs/<name>.prefab") after `registerTypes` named
// their components: the ground of a benchmark that stands a feature's
// objects on an idle farm (or leaves them away, for the same farm without).
struct TemplateFarm {
    using Templates = std::vector<std::pair<std::string, std::string>>;

    TemplateFarm(const char* folderName, void (*registerTypes)(), const Templates& templates)
        : folder(folderName) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        registerTypes();
        harness = std::make_unique<testsupport::FrameHarness>();
        for (const auto& [name, text] : templates) {
            const auto prefab = folder.Path() / "Prefabs" / (name + ".prefab");
            std::filesystem::create_directories(prefab.parent_path());
            std::ofstream(prefab) << text;
        }
        engine::Resources::SetRoot(folder.Path());
        main = harness->scene().CreateObject("MainManager")->AddComponent<MainManager>();
        harness->Step();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        ProfileManager::SetLevel(20);
        GrassBehaviour::GrassCoords zone;
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        manager = MakeMapObjectsManager();
        ScatterDecorations(*manager, *main, 5000, FlatPicture("box", 64, 64, 200));
    }
    ~TemplateFarm() {
        harness.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::ObjectTemplateBuilder::ResetStaticParams();
        engine::Log::SetSink({});
    }
    TemplateFarm(const TemplateFarm&) = delete;
    TemplateFarm& operator=(const TemplateFarm&) = delete;

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
};

}  // namespace benchsupport
