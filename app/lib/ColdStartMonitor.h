#pragma once

#include <chrono>
#include <iosfwd>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/MainManager.h"

// Watches the farm root's cold start from the farm scene: draws the weighted
// loading bar in the terminal when it moves and ends the run once the cold
// start has reached an end (farm built, chain finished without a farm build,
// an update required, no host).
class ColdStartMonitor : public engine::Component {
public:
    ColdStartMonitor(engine::Ref<MainManager> root, std::ostream* out, bool stopAfterChain = false);

    enum class End { None, FarmInitialized, FirstRun, FarmBuildStarted, ChainFinished, UpdateRequired, HostUnreachable, FarmStopped };
    End end() const { return end_; }
    double seconds() const { return seconds_; }
    float lastFraction() const { return lastFraction_; }
    std::int64_t framesRun() const { return frames_; }

    static const char* EndName(End end);

protected:
    void Update() override;

private:
    void Draw(float fraction, bool force);

    engine::Ref<MainManager> root_;
    std::ostream* out_;
    bool stopAfterChain_;
    std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
    End end_ = End::None;
    double seconds_ = 0.0;
    float lastFraction_ = -1.f;
    int lastDrawnCells_ = -1;
    std::int64_t frames_ = 0;
};
