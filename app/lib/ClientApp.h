#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/ClientOptions.h"
#include "app/lib/FrameTimes.h"

class MainManager;
namespace engine {
class Scene;
}

// The client executable's main job: opens the device's stored settings,
// builds the farm scene (MainManager, TimeManager, UIManager, the preloader,
// TextUtil, AudioManager) and runs frames. Headless, the run ends once the
// cold start has reached an end or the frame budget runs out. With a window
// the player plays: the run goes on after the cold start until the window is
// closed or the player leaves through the close-game dialog (or an explicit
// frame budget runs out). The weighted loading bar is drawn in the terminal;
// what the run reached or asked for and did not have goes to a file in the
// data folder (kMissingContentFile), and the terminal gets one line of it.
class ClientApp {
public:
    struct Report {
        std::int64_t frames = 0;
        bool farmSceneRan = false;
        bool reachedServer = false;
        std::string server;  // the base URL that answered
        std::string end;     // how the cold start ended
        // The player closed the window: the run ended there, through the
        // engine's quit, wherever the cold start was (`end` names the close
        // when the cold start had not ended yet).
        bool windowClosed = false;
        // How the run ended.
        enum class Leave {
            ColdStartEnd,   // the cold start's end ended it (headless, a stall, --stop-after-chain)
            FrameBudget,    // the frame budget ran out
            WindowClosed,   // the player closed the window
            LeftTheGame,    // the game quit itself: the close-game dialog
        };
        Leave left = Leave::ColdStartEnd;
        // The run went on after the cold start's end (a window), and the
        // frames it ran after it.
        bool played = false;
        std::int64_t playedFrames = 0;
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
        // The pictures, text keys and sounds it asked for and did not find, in order.
        std::vector<std::string> missingPictures;
        std::vector<std::string> missingTexts;
        std::vector<std::string> missingSounds;
        // Where the four lists were written; empty when they could not be.
        std::filesystem::path missingContentFile;
        // The run's frame times, when they were asked for (frames 0 otherwise).
        FrameTimes::Summary frameTimes;
    };

    explicit ClientApp(ClientOptions options);

    // Runs to the end; the summary goes to `out`. 0 when a game host answered
    // and the cold start finished (however the play after it ended), and when
    // the player left before the cold start ended (closing the window is an
    // ordinary way to leave, not a failure); kExitNoServer when no host
    // answered; kExitUnfinished when it stalled, stopped or ran out of
    // frames; kExitDataFolder when the data folder cannot be used.
    int Run(std::ostream& out);
    const Report& report() const { return report_; }

    static constexpr const char* kFarmSceneName = "MainScene";
    static constexpr const char* kWindowClosedEnd = "the window was closed";
    static constexpr const char* kLeftTheGameEnd = "left through the close-game dialog";
    // In the data folder: "not in the client", "pictures", "texts" and "sounds", each
    // a count and one name a line; written anew at the end of every run.
    static constexpr const char* kMissingContentFile = "missing-content.txt";
    static constexpr int kExitNoServer = 1;
    static constexpr int kExitUnfinished = 3;
    static constexpr int kExitDataFolder = 4;

    // The farm scene's objects as the client has them (root with its
    // frame-rate meter, clock, window registry with the connectivity and
    // maintenance windows, preloader, sound, the kept text fitter and scene
    // switcher); gives the root. The run adds its monitor and view.
    static MainManager* BuildFarmScene(engine::Scene& scene);
    // The same for a run that draws: with the view of the start (the
    // loading screen over the farm).
    static MainManager* BuildDrawnFarmScene(engine::Scene& scene);

    // Empty when `folder` can be made and written; else why not.
    static std::string DataFolderProblem(const std::filesystem::path& folder);

    // Frames the run may take: the options' budget, else kHeadlessFrameBudget
    // without a window and no cap with one.
    static std::optional<std::int64_t> FrameBudget(const ClientOptions& options, bool window);

    // The report's three lists as kMissingContentFile has them.
    static std::string MissingContentText(const Report& report);

private:
    ClientOptions options_;
    Report report_;
};
