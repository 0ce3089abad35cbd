#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The times of the frames a run takes, kept when the run is asked for them
// (--frame-times): each frame's own time as the real-time runner measures it
// (its stages, drawing and presenting; not the wait for the next frame's
// turn), summed up as the median, the 95th and 99th percentiles and the
// longest. The whole run is kept for the summary at its end; with a period
// set, the frames of each stretch of that many real seconds are summed up
// as the stretch ends.
class FrameTimes {
public:
    struct Summary {
        std::int64_t frames = 0;
        // Milliseconds; 0 with no frames.
        double p50 = 0.0;
        double p95 = 0.0;
        double p99 = 0.0;
        double max = 0.0;
    };

    // `periodSeconds` 0 or less: no stretches, only the run's summary.
    explicit FrameTimes(double periodSeconds = 0.0);

    // One frame that took `seconds` and ended at real time `now` (seconds
    // from any fixed start). True when it ended a stretch (`periodSeconds`
    // of real time, waits between frames counted, since the first frame of
    // the stretch began), whose summary `Stretch` then gives.
    bool Add(double seconds, double now);
    const Summary& Stretch() const { return stretch_; }
    // Every frame added so far.
    Summary Run() const;

    // Nearest rank: the smallest time that at least that share of the
    // frames took no longer than.
    static Summary Of(std::vector<float> milliseconds);
    // "600 frames, p50 4.210 ms, p95 6.800 ms, p99 9.120 ms, max 12.040 ms".
    static std::string Describe(const Summary& summary);

private:
    double period_ = 0.0;
    std::vector<float> run_;
    std::vector<float> current_;
    // When the stretch under way began; below 0 before its first frame.
    double stretchBegan_ = -1.0;
    Summary stretch_;
};
