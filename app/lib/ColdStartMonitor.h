#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/MainManager.h"

// Watches the farm root's cold start from the farm scene: draws the weighted
// loading bar in the terminal when it moves and ends the run once the cold
// start has reached an end (farm built, chain finished without a farm build,
// an update required, no host). A cold start whose bar has not moved for
// `stallSeconds` of real time ends as stalled, naming what it waited for: a
// start that cannot finish says so instead of running out its frames.
class ColdStartMonitor : public engine::Component {
public:
    ColdStartMonitor(engine::Ref<MainManager> root, std::ostream* out, bool stopAfterChain = false,
                     double stallSeconds = 60.0);

    enum class End { None, FarmInitialized, FirstRun, FarmBuildStarted, ChainFinished, UpdateRequired, HostUnreachable, FarmStopped, Stalled, ErrorWindow };
    End end() const { return end_; }
    double seconds() const { return seconds_; }
    float lastFraction() const { return lastFraction_; }
    // The bar the last frame the window registry was still starting its
    // windows (-1 when no frame saw that), and where the bar's window stage
    // begins and ends.
    float windowsStartingFraction() const { return windowsStartingFraction_; }
    float windowStageBegin() const { return windowStageBegin_; }
    float windowStageEnd() const { return windowStageEnd_; }
    std::int64_t framesRun() const { return frames_; }
    // The bar the first frame a map load was running (-1 when no frame saw
    // one), the bar the first frame after the farm's map was placed (-1
    // before), and where the bar's map stage begins and ends.
    float mapPlacingFraction() const { return mapPlacingFraction_; }
    float mapPlacedFraction() const { return mapPlacedFraction_; }
    float mapStageBegin() const { return mapStageBegin_; }
    float mapStageEnd() const { return mapStageEnd_; }

    static const char* EndName(End end);
    // True for the ends a run may report as a finished cold start.
    static bool Finished(End end);
    // What the cold start waits for now: the oldest request or bundle in
    // flight or queued for resending, else the last one seen; empty when
    // nothing was ever in flight.
    const std::string& waitedFor() const { return waitedFor_; }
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

    engine::Ref<MainManager> root_;
    std::ostream* out_;
    bool stopAfterChain_;
    std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
    End end_ = End::None;
    double seconds_ = 0.0;
    float lastFraction_ = -1.f;
    float windowsStartingFraction_ = -1.f;
    float windowStageBegin_ = 0.f;
    float windowStageEnd_ = 0.f;
    float mapPlacingFraction_ = -1.f;
    float mapPlacedFraction_ = -1.f;
    float mapStageBegin_ = 0.f;
    float mapStageEnd_ = 0.f;
    int lastDrawnCells_ = -1;
    std::int64_t frames_ = 0;
    double stallSeconds_;
    std::chrono::steady_clock::time_point lastMove_ = std::chrono::steady_clock::now();
    float lastSeenFraction_ = -1.f;
    std::string waitedFor_;
    std::string lastInFlight_;
};
