#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/lib/ClientOptions.h"

class MainManager;
namespace engine {
class Scene;
}

// The client executable's main job: opens the device's stored settings,
// builds the farm scene (MainManager, TimeManager, UIManager, the preloader,
// TextUtil, AudioManager) and runs frames until the cold start has reached an
// end or the frame budget runs out. The weighted loading bar is drawn in the
// terminal.
class ClientApp {
public:
    struct Report {
        std::int64_t frames = 0;
        bool farmSceneRan = false;
        bool reachedServer = false;
        std::string server;  // the base URL that answered
        std::string end;     // how the cold start ended
        // The player closed the window: the run ended there, through the
        // engine's quit, wherever the cold start was.
        bool windowClosed = false;
        std::string waitedFor;  // what an unfinished cold start waited for
        bool farmInitialized = false;
        bool chainFinished = false;
        double coldStartSeconds = 0.0;
        float progress = 0.f;  // the bar's fraction at the end
        int bundlesLoaded = 0;  // asset bundles in memory at the end
        int windowsRegistered = 0;  // windows the farm scene's registry knows by name
        // The bar while the windows started (last frame seen), and the
        // window stage's bounds.
        float windowsStartingProgress = -1.f;
        float windowStageBegin = 0.f;
        float windowStageEnd = 0.f;
        // The bar while the farm's map was placed (first frame seen, -1 when
        // none saw it), the first frame after, and the map stage's bounds.
        float mapPlacingProgress = -1.f;
        float mapPlacedProgress = -1.f;
        float mapStageBegin = 0.f;
        float mapStageEnd = 0.f;
        int mapObjectsPlaced = 0;  // objects on the farm's map at the end
        // What the run reached that the client does not have yet, in order.
        std::vector<std::string> notInClient;
    };

    explicit ClientApp(ClientOptions options);

    // Runs to the end; the summary goes to `out`. 0 when a game host answered
    // and the cold start finished, and when the player closed the window (an
    // ordinary way to leave, not a failure); kExitUnfinished when it stalled
    // or ran out of frames; kExitDataFolder when the data folder cannot be used.
    int Run(std::ostream& out);
    const Report& report() const { return report_; }

    static constexpr const char* kFarmSceneName = "MainScene";
    static constexpr const char* kWindowClosedEnd = "the window was closed";
    static constexpr int kExitNoServer = 1;
    static constexpr int kExitUnfinished = 3;
    static constexpr int kExitDataFolder = 4;

    // The farm scene's objects as the client has them (root with its
    // frame-rate meter, clock, window registry with the connectivity and
    // maintenance windows, preloader, sound, the kept text fitter and scene
    // switcher); gives the root. The run adds its monitor and view.
    static MainManager* BuildFarmScene(engine::Scene& scene);

    // Empty when `folder` can be made and written; else why not.
    static std::string DataFolderProblem(const std::filesystem::path& folder);

private:
    ClientOptions options_;
    Report report_;
};
