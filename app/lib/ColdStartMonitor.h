#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/MainManager.h"

// Watches the farm root's cold start from the farm scene: draws the weighted
// loading bar in the terminal when it moves and notes when the cold start has
// reached an end (farm built, chain finished without a farm build, an update
// required, no host). A headless run ends there. A played run (a window)
// goes on: the farm, or the window that tells why it could not open, stays
// until the player leaves. A cold start whose bar has not moved for
// `stallSeconds` of real time ends as stalled, naming what it waited for, and
// ends the run in either mode: a start that cannot finish says so instead of
// running out its frames or leaving a window with nothing to tell.
//
// What it saw goes into a record the run owns, so the run can still read it
// once the farm scene (and this component with it) is gone; a restart's
// fresh farm scene brings a fresh monitor that starts the record anew.
class ColdStartMonitor : public engine::Component {
public:
    enum class End { None, FarmInitialized, FirstRun, FarmBuildStarted, ChainFinished, UpdateRequired, HostUnreachable, FarmStopped, Stalled, ErrorWindow };

    struct Record {
        End end = End::None;
        double seconds = 0.0;
        float lastFraction = -1.f;
        // The bar the last frame the window registry was still starting its
        // windows (-1 when no frame saw that), and where the bar's window
        // stage begins and ends.
        float windowsStartingFraction = -1.f;
        float windowStageBegin = 0.f;
        float windowStageEnd = 0.f;
        // The bar the first frame a map load was running (-1 when no frame
        // saw one), the bar the first frame after the farm's map was placed
        // (-1 before), and where the bar's map stage begins and ends.
        float mapPlacingFraction = -1.f;
        float mapPlacedFraction = -1.f;
        float mapStageBegin = 0.f;
        float mapStageEnd = 0.f;
        std::int64_t frames = 0;
        // Frames run when the cold start reached its end.
        std::int64_t framesAtEnd = 0;
        // The run went on after the end (a played run), rather than ending there.
        bool keptRunning = false;
        std::string waitedFor;
        // The game host that answered (empty: none yet), and at the end the
        // windows the registry knew and the objects on the farm's map (-1:
        // not seen), for a run whose farm scene is gone when it ends.
        std::string server;
        int windowsRegistered = -1;
        int mapObjectsPlaced = -1;
    };

    // `record` is shared with the run; a null one gives the monitor its own.
    ColdStartMonitor(engine::Ref<MainManager> root, std::shared_ptr<Record> record, std::ostream* out,
                     bool stopAfterChain = false, double stallSeconds = 60.0, bool play = false);

    End end() const { return record_.end; }
    double seconds() const { return record_.seconds; }
    float lastFraction() const { return record_.lastFraction; }
    float windowsStartingFraction() const { return record_.windowsStartingFraction; }
    float windowStageBegin() const { return record_.windowStageBegin; }
    float windowStageEnd() const { return record_.windowStageEnd; }
    std::int64_t framesRun() const { return record_.frames; }
    float mapPlacingFraction() const { return record_.mapPlacingFraction; }
    float mapPlacedFraction() const { return record_.mapPlacedFraction; }
    float mapStageBegin() const { return record_.mapStageBegin; }
    float mapStageEnd() const { return record_.mapStageEnd; }
    const Record& record() const { return record_; }

    static const char* EndName(End end);
    // True for the ends a run may report as a finished cold start.
    static bool Finished(End end);
    // What the cold start waits for now: the oldest request or bundle in
    // flight or queued for resending, else the last one seen; empty when
    // nothing was ever in flight.
    const std::string& waitedFor() const { return record_.waitedFor; }
    // The name of one request record: "bundle <name>", "command <url_path>",
    // "request <flag>" or the path it was sent to.
    static std::string NameOf(const std::string& fullUrl, const std::vector<std::string>& urlValues,
                              const std::string& bundleName);

protected:
    void Update() override;

private:
    void Draw(float fraction, bool force);
    void Finish(End end);
    // The oldest thing in flight now, or empty.
    static std::string InFlight();
    // What the start waits for this frame, named for a person: the request
    // in flight, the refused one the error window will ask again, the
    // player's restart, or the last one seen, marked as answered.
    void NoteWaitedFor();
    // The error window asks the player to restart: the start cannot go on
    // by itself.
    static bool ErrorWindowAsksForRestart();
    // With nothing in flight: what the start is really waiting for (the
    // error window, the asset bundles, the features' first answers or the
    // farm build's step), or empty.
    std::string Awaited() const;

    engine::Ref<MainManager> root_;
    std::shared_ptr<Record> shared_;
    Record& record_;
    std::ostream* out_;
    bool stopAfterChain_;
    bool play_;
    std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
    int lastDrawnCells_ = -1;
    double stallSeconds_;
    std::chrono::steady_clock::time_point lastMove_ = std::chrono::steady_clock::now();
    float lastSeenFraction_ = -1.f;
    std::string lastInFlight_;
};
