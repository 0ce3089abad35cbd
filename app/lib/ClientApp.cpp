#include "app/lib/ClientApp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <unistd.h>

#include "app/lib/ColdStartMonitor.h"
#include "app/lib/ColdStartView.h"
#include "app/lib/HeapSettings.h"
#include "app/lib/StandInRewardedAd.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlUrlOpener.h"
#include "engine/render/WindowInput.h"
#include "engine/render/WindowTarget.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/sdk/ScriptedStore.h"
#include "engine/sdk/Store.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Camera.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/bank/AdManager.h"
#include "src/core/ClientComponentTypes.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/FPSCounterMain.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/MaintenanceUIBehaviour.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalServer.h"
#include "src/services/AudioManager.h"
#include "src/services/Bundle.h"
#include "src/services/MissingContent.h"
#include "src/services/TextUtil.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/UIManager.h"

MainManager* ClientApp::BuildFarmScene(engine::Scene& scene) {
    engine::GameObject* ui = scene.CreateObject("UI");
    // The farm interface: the canvas, its shared parts and every window of
    // the table, the connectivity and maintenance windows among them.
    ui->AddComponent<UIManager>()->BuildFarmInterface();
    // The text fitter keeps its object across scene loads, so it lives on
    // an object of its own (the window registry belongs to this scene) and
    // a reloaded farm scene finds the first one instead of adding another.
    if (engine::SceneManager::FindObjectOfType<TextUtil>(true) == nullptr) {
        scene.CreateObject("TextUtil")->AddComponent<TextUtil>();
    }
    PreloaderUIBehaviour* preloader = scene.CreateObject("Preloader")->AddComponent<PreloaderUIBehaviour>();
    scene.CreateObject("TimeManager")->AddComponent<TimeManager>();
    // The sound service keeps its object across scene loads too (what plays
    // carries over a restart); a reloaded farm scene uses the first one.
    if (engine::SceneManager::FindObjectOfType<AudioManager>(true) == nullptr) {
        scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    }
    // The local answer server's scene component; its copy is class-level.
    scene.CreateObject("LocalServer")->AddComponent<LocalServer>();
    // The rewarded ads serve the island too: kept across scene loads; a
    // reloaded farm scene's copy goes at its start and the first lives on.
    scene.CreateObject("AdManager")->AddComponent<AdManager>();
    // Kept across scene loads; the first one lives on, later farm scenes' copies go.
    scene.CreateObject("ExpeditionSceneSwitcher")->AddComponent<ExpeditionSceneSwitcher>();
    // The farm camera beside the engine camera it drives; the cold start
    // zooms it and puts it at the start position.
    engine::GameObject* cameraObject = scene.CreateObject("FarmCamera");
    // The camera the world is drawn through.
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<CameraManager>();
    // The tile grid and its floor: the ground's pictures are laid over the
    // grid when it is generated, and the floor's collider, empty until then,
    // is the camera's area on the farm.
    engine::GameObject* terrain = scene.CreateObject("TerrainManager");
    TerrainManager* grid = terrain->AddComponent<TerrainManager>();
    engine::GameObject* floor = terrain->CreateChild("Floor");
    floor->SetTag("Floor");
    grid->floor = floor->AddComponent<engine::BoxCollider2D>();
    grid->floor->SetSize({0.f, 0.f});
    // The registry of map objects with the parents the farm's objects are
    // made under: the player's own, the generated ones, and short-lived
    // effects.
    engine::GameObject* mapObjects = scene.CreateObject("MapObjectsManager");
    MapObjectsManager* registry = mapObjects->AddComponent<MapObjectsManager>();
    registry->player_objects = scene.CreateObject("PlayerObjects");
    registry->static_objects = scene.CreateObject("StaticObjects");
    registry->temp_objects = scene.CreateObject("TempObjects");
    // The holiday gifts' manager; its state is class-wide, the scene's copy
    // is what the farm finds it by.
    scene.CreateObject("HolidayGiftManager")->AddComponent<HolidayGiftManager>();
    // The delivery of bought products: its queue is class-wide, the scene's
    // copy runs the waits and takes up a record the island left unshown.
    scene.CreateObject("DelayedPaymentManager")->AddComponent<DelayedPaymentManager>();
    // The timed offer packs: their state is class-wide, the scene's copy is
    // what the icon and the bank find them by.
    scene.CreateObject("OfferWithTimerManager")->AddComponent<OfferWithTimerManager>();
    // The captains club's manager: its state is class-wide too.
    scene.CreateObject("CaptainsClubManager")->AddComponent<CaptainsClubManager>();
    // The sanctuary island, far below the farm: everything of the island is
    // made under the sanctuary's root (taps and the lessons' locks tell the
    // island's objects by that root). The island's picture and objects are
    // made on a visit and go at the return. The island's part is an object of
    // its own under the root: the travel switches it off on the farm, while
    // the sanctuary and its orders stay on for the boat, the answers and the
    // reloads.
    engine::GameObject* sanctuaryRoot = scene.CreateObject("Sanctuary");
    SanctuaryManager* sanctuary = sanctuaryRoot->AddComponent<SanctuaryManager>();
    engine::GameObject* islandRoot = sanctuaryRoot->CreateChild("SanctuaryMapObjects");
    SanctuaryMapObjectManager* island = islandRoot->AddComponent<SanctuaryMapObjectManager>();
    island->mainTransform = islandRoot->CreateChild("SanctuaryIsland");
    island->static_objects = islandRoot->CreateChild("SanctuaryStaticObjects");
    island->player_objects = islandRoot->CreateChild("SanctuaryPlayerObjects");
    sanctuary->mapObjectManager = island;
    // The tutorial engine: its routines run on it and stop with the scene.
    scene.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    engine::GameObject* rootObject = scene.CreateObject("MainManager");
    MainManager* root = rootObject->AddComponent<MainManager>();
    root->startUI = preloader;
    // The start sound is built into the client: it sounds at the cold start,
    // long before the audio bundle is in. Without the clip the start is
    // silent, and the run's report names the sound.
    if (auto startClip = engine::Resources::Load<engine::AudioClip>("Audio/" + std::string(AudioManager::GAME_START))) {
        auto* startSound = rootObject->CreateChild("GameStartSound")->AddComponent<engine::AudioSource>();
        startSound->clip = startClip;
        root->gameStartSound = startSound;
    } else {
        MissingContent::ReportSound(AudioManager::GAME_START);
    }
    root->fpsCounter = rootObject->AddComponent<FPSCounterMain>();
    return root;
}

MainManager* ClientApp::BuildDrawnFarmScene(engine::Scene& scene) {
    MainManager* root = BuildFarmScene(scene);
    scene.CreateObject("ColdStartView")->AddComponent<ColdStartView>(engine::Ref<PreloaderUIBehaviour>(root->startUI));
    return root;
}

ClientApp::ClientApp(ClientOptions options) : options_(std::move(options)) {}

namespace {

// The audio device for the length of a run.
struct SoundForRun {
    explicit SoundForRun(bool window) { engine::AudioDevice::OpenForRun(window); }
    ~SoundForRun() { engine::AudioDevice::Close(); }
    SoundForRun(const SoundForRun&) = delete;
    SoundForRun& operator=(const SoundForRun&) = delete;
};

// Written beside and renamed over the old file, so a reader never sees half
// of it.
bool WriteFileWhole(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream << text;
        if (!stream.flush()) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

void ListSection(std::ostream& out, const char* title, const std::vector<std::string>& names) {
    out << "\n" << title << " (" << names.size() << "):\n";
    for (const std::string& name : names) {
        out << "  " << name << "\n";
    }
}

}  // namespace

std::optional<std::int64_t> ClientApp::FrameBudget(const ClientOptions& options, bool window) {
    if (options.maxFrames) {
        return options.maxFrames;
    }
    if (window) {
        return std::nullopt;
    }
    return ClientOptions::kHeadlessFrameBudget;
}

std::string ClientApp::MissingContentText(const Report& report) {
    std::ostringstream text;
    text << "# What the last run of the client reached or asked for and did not have.\n"
            "# Written anew at the end of every run.\n";
    ListSection(text, "not in the client", report.notInClient);
    ListSection(text, "pictures", report.missingPictures);
    ListSection(text, "texts", report.missingTexts);
    ListSection(text, "sounds", report.missingSounds);
    return text.str();
}

std::string ClientApp::DataFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return "cannot be created: " + ec.message();
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        return "is not a folder";
    }
    // Written and removed once: a folder we may not write to is found here,
    // not as a warning each time something is saved.
    const std::filesystem::path probe = folder / ".write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return std::string("cannot be written: ") + std::strerror(errno);
    }
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return {};
}

int ClientApp::Run(std::ostream& out) {
    HeapSettings::KeepHeap();
    if (!options_.dataFolder.empty()) {
        engine::Paths::SetDataFolder(options_.dataFolder);
    }
    {
        const std::filesystem::path folder =
            options_.dataFolder.empty() ? engine::Paths::DataFolder() : options_.dataFolder;
        if (const std::string problem = DataFolderProblem(folder); !problem.empty()) {
            out << "data folder unusable: " << folder.string() << " " << problem << "\n";
            return kExitDataFolder;
        }
    }
    // Every type the client's templates name, once for the run, before the
    // first scene is built.
    ClientComponentTypes::Register();
    engine::StoredSettings::Open(engine::Paths::DataFolder() / "settings.json");
    MainManager::SetBuiltInServerList(options_.serverUrls);
    WWWRequestManager::SetBuiltInHashPrefix(options_.hashPrefix);
    MainManager::hostSelectionTimeoutSeconds = options_.probeTimeoutSeconds;
    MainManager::engineLogLevel = options_.logLevel;
    // The device's store for the whole run; without one the bank prices
    // nothing and sells nothing.
    if (!options_.storeUrl.empty()) {
        engine::Store::Install(std::make_shared<engine::LoopbackStore>(options_.storeUrl));
    }
    if (options_.standInAd) {
        engine::RewardedAd::Install(std::make_shared<StandInRewardedAd>());
    }

    // The front end: a window when asked for, else an off-screen frame when
    // a screenshot is wanted, else nothing is drawn at all.
    std::unique_ptr<engine::FrameDrawer> renderer;
    std::unique_ptr<engine::WindowInput> windowInput;
    if (!options_.headless) {
        engine::WindowTarget::Options window;
        window.width = options_.width;
        window.height = options_.height;
        if (auto target = engine::WindowTarget::Create(window)) {
            engine::WindowTarget& shown = *target;
            renderer = std::make_unique<engine::FrameDrawer>(std::move(target));
            windowInput = std::make_unique<engine::WindowInput>(shown);
            // A desktop: the windows' links open in its browser when the run allows it.
            if (options_.openLinks) {
                engine::UrlOpener::Install(std::make_shared<engine::SdlUrlOpener>());
            }
            out << "window " << options_.width << "x" << options_.height << " (" << shown.rendererName()
                << " renderer)\n";
        } else {
            out << "no window could be opened; running headless\n";
        }
    }
    if (!renderer && !options_.screenshot.empty()) {
        if (auto target = engine::OffscreenTarget::Create(options_.width, options_.height)) {
            renderer = std::make_unique<engine::FrameDrawer>(std::move(target));
        }
    }
    if (renderer) {
        // A screenshot is drawn once, when it is written: a window's frames
        // are not read back on the way, and without a window the frames
        // before it are only laid out, not drawn.
        renderer->SetDrawsEveryFrame(renderer->target().isWindow());
        renderer->Install();
    }

    // With a window the player plays on after the cold start; without one
    // (asked for, or none could be opened) the run ends at its end.
    const bool play = windowInput != nullptr;
    // Sound with the window (or a driver named for a headless run); silent
    // otherwise. Closed on every way out of the run, sounds playing or not.
    const SoundForRun sound(play);
    out << "sound: " << engine::AudioDevice::Describe() << "\n";
    const std::optional<std::int64_t> budget = FrameBudget(options_, play);
    // Outlives the farm scene's monitor: leaving through the close-game
    // dialog may unload the scene before the run ends. A restart's farm
    // scene brings a monitor of its own, which starts the record anew.
    const auto record = std::make_shared<ColdStartMonitor::Record>();
    const ColdStartMonitor::Record& coldStart = *record;
    bool monitorMade = false;
    engine::SceneManager::RegisterScene(kFarmSceneName, [&](engine::Scene& scene) {
        MainManager* root = renderer ? BuildDrawnFarmScene(scene) : BuildFarmScene(scene);
        scene.CreateObject("ColdStartMonitor")
            ->AddComponent<ColdStartMonitor>(engine::Ref<MainManager>(root), record, &out, options_.stopAfterChain,
                                             options_.stallSeconds, play);
        monitorMade = true;
    });
    if (engine::SceneManager::LoadScene(kFarmSceneName) != engine::SceneResult::Ok || !monitorMade) {
        engine::Log::Error("the farm scene could not be loaded");
        return 2;
    }

    // Asked for, every frame is timed and summed up on the way and at the end.
    std::unique_ptr<FrameTimes> frameTimes;
    if (options_.frameTimes) {
        frameTimes = std::make_unique<FrameTimes>(options_.frameTimesPeriodSeconds);
        char stretch[64];
        std::snprintf(stretch, sizeof stretch, "frame times, last %g s: ", options_.frameTimesPeriodSeconds);
        const auto runBegan = std::chrono::steady_clock::now();
        engine::Application::SetFrameTimeObserver([&frameTimes, &out, prefix = std::string(stretch),
                                                   runBegan](double seconds) {
            const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - runBegan).count();
            if (frameTimes->Add(seconds, now)) {
                out << prefix << FrameTimes::Describe(frameTimes->Stretch()) << "\n" << std::flush;
            }
        });
    }
    report_.frames = engine::Application::RunFor(budget);
    if (frameTimes) {
        engine::Application::SetFrameTimeObserver({});
        report_.frameTimes = frameTimes->Run();
        out << "frame times: " << FrameTimes::Describe(report_.frameTimes) << "\n";
    }
    // The builder above refers to this run's locals; a farm scene loaded after
    // the run gets the plain scene instead.
    engine::SceneManager::RegisterScene(kFarmSceneName, [](engine::Scene& scene) { BuildFarmScene(scene); });
    report_.farmSceneRan = coldStart.frames > 0;
    report_.server = WWWRequestManager::URL_DOMAIN;
    MainManager* root = MainManager::Singleton();
    // From the monitor's record: leaving through the close-game dialog may
    // have taken the farm scene, and its root, away.
    report_.reachedServer = !coldStart.server.empty() || (root && !root->selectedDomainName.empty());
    if (report_.reachedServer) {
        report_.server = root && !root->selectedDomainName.empty() ? root->selectedDomainName : coldStart.server;
    }
    const ColdStartMonitor::End end = coldStart.end;
    report_.end = ColdStartMonitor::EndName(end);
    report_.waitedFor = coldStart.waitedFor;
    report_.windowClosed = windowInput && windowInput->closeRequested();
    report_.played = coldStart.keptRunning;
    report_.playedFrames = coldStart.keptRunning ? coldStart.frames - coldStart.framesAtEnd : 0;
    using Leave = Report::Leave;
    if (report_.windowClosed) {
        report_.left = Leave::WindowClosed;
    } else if (!engine::Application::isQuitting()) {
        report_.left = Leave::FrameBudget;
    } else if (coldStart.keptRunning || end == ColdStartMonitor::End::None) {
        // Nothing but the game's own quit ends a run the monitor kept going.
        report_.left = Leave::LeftTheGame;
    } else {
        report_.left = Leave::ColdStartEnd;
    }
    // A close seen on the frame the cold start ended leaves that end standing.
    const bool leftDuringColdStart =
        end == ColdStartMonitor::End::None && (report_.left == Leave::WindowClosed || report_.left == Leave::LeftTheGame);
    if (leftDuringColdStart) {
        report_.end = report_.left == Leave::WindowClosed ? kWindowClosedEnd : kLeftTheGameEnd;
    }
    report_.farmInitialized =
        end == ColdStartMonitor::End::FarmInitialized || end == ColdStartMonitor::End::FirstRun;
    report_.chainFinished = report_.farmInitialized || end == ColdStartMonitor::End::ChainFinished ||
                            end == ColdStartMonitor::End::UpdateRequired ||
                            MainManager::coldStartOutcome == MainManager::ColdStartOutcome::FarmInitializing;
    report_.coldStartSeconds = coldStart.seconds;
    report_.progress = coldStart.lastFraction;
    if (const UIManager* ui = UIManager::Singleton()) {
        report_.windowsRegistered = static_cast<int>(ui->registeredWindowCount());
    } else {
        report_.windowsRegistered = std::max(0, coldStart.windowsRegistered);
    }
    report_.windowsStartingProgress = coldStart.windowsStartingFraction;
    report_.windowStageBegin = coldStart.windowStageBegin;
    report_.windowStageEnd = coldStart.windowStageEnd;
    report_.mapPlacingProgress = coldStart.mapPlacingFraction;
    report_.mapPlacedProgress = coldStart.mapPlacedFraction;
    report_.mapStageBegin = coldStart.mapStageBegin;
    report_.mapStageEnd = coldStart.mapStageEnd;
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
    const bool finished = ColdStartMonitor::Finished(end);
    const std::string waited = report_.waitedFor.empty() ? std::string("nothing in flight") : report_.waitedFor;
    if (leftDuringColdStart) {
        out << report_.end << " after " << report_.frames << " frames; the cold start stopped there\n";
    } else if (end == ColdStartMonitor::End::None) {
        out << "cold start failed: did not end within " << budget.value_or(report_.frames) << " frames";
        if (MainManager::coldStartOutcome == MainManager::ColdStartOutcome::FarmInitializing) {
            out << " (loading chain finished; the farm build waits for features not built yet)";
        }
        out << "; waited for " << waited << "\n";
    } else if (end == ColdStartMonitor::End::Stalled) {
        out << "cold start failed: no progress for " << options_.stallSeconds << " s; waited for " << waited
            << "\n";
    } else if (end == ColdStartMonitor::End::ErrorWindow) {
        out << "cold start failed: " << report_.end << "; waited for " << waited << "\n";
    } else {
        out << "cold start: " << report_.end << " after " << std::fixed << std::setprecision(3)
            << report_.coldStartSeconds << " s\n";
    }
    if (report_.played) {
        out << "played " << report_.playedFrames << " frames after the cold start; ";
        switch (report_.left) {
            case Leave::WindowClosed: out << kWindowClosedEnd; break;
            case Leave::LeftTheGame: out << kLeftTheGameEnd; break;
            case Leave::FrameBudget: out << "the frame budget of " << budget.value_or(report_.frames) << " ran out"; break;
            case Leave::ColdStartEnd: out << "the run ended"; break;
        }
        out << "\n";
    }
    out << "asset bundles loaded: " << report_.bundlesLoaded << "\n";
    out << "windows registered: " << report_.windowsRegistered << "\n";
    if (const MapObjectsManager* map = MapObjectsManager::Singleton()) {
        report_.mapObjectsPlaced = static_cast<int>(map->GetMapObjects("").size());
    } else {
        report_.mapObjectsPlaced = std::max(0, coldStart.mapObjectsPlaced);
    }
    out << "map objects placed: " << report_.mapObjectsPlaced << "\n";
    report_.notInClient = NotInClient::Labels();
    report_.missingPictures = MissingContent::Pictures();
    report_.missingTexts = MissingContent::Texts();
    report_.missingSounds = MissingContent::Sounds();
    {
        const std::filesystem::path file = engine::Paths::DataFolder() / kMissingContentFile;
        out << "not in the client: " << report_.notInClient.size() << ", missing pictures: "
            << report_.missingPictures.size() << ", missing texts: " << report_.missingTexts.size()
            << ", missing sounds: " << report_.missingSounds.size();
        if (WriteFileWhole(file, MissingContentText(report_))) {
            report_.missingContentFile = file;
            out << " (listed in " << file.string() << ")\n";
        } else {
            out << " (could not be written to " << file.string() << ")\n";
        }
    }
    if (renderer && !options_.screenshot.empty()) {
        const engine::Vector2Int size = renderer->screenSize();
        if (engine::Screenshot::WritePng(options_.screenshot, size.x, size.y, renderer->CaptureFrame())) {
            out << "screenshot of the last frame written to " << options_.screenshot.string() << "\n";
        } else {
            out << "no screenshot written\n";
        }
    }
    engine::StoredSettings::Save();
    // The socket leaves with a closing frame, not a dropped connection.
    SocketConnectionManager::ResetStaticParams();
    if (leftDuringColdStart) {
        return 0;
    }
    if (!report_.reachedServer) {
        return kExitNoServer;
    }
    if (!finished) {
        return end == ColdStartMonitor::End::HostUnreachable ? kExitNoServer : kExitUnfinished;
    }
    return 0;
}
