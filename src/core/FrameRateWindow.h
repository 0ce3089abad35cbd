#pragma once

#include <optional>

// Frames counted over windows of just over `windowSeconds` of unscaled time,
// with the running mean of the windows' rates. Both frame-rate overlays read
// the game's speed this way.
class FrameRateWindow {
public:
    explicit FrameRateWindow(float windowSeconds) : windowSeconds_(windowSeconds) {}

    // Counts one frame; when the window closes, gives its frames per second.
    std::optional<float> AddFrame(float unscaledDeltaTime) {
        ++frameCount_;
        deltaTime_ += unscaledDeltaTime;
        if (deltaTime_ <= windowSeconds_) {
            return std::nullopt;
        }
        const float rate = static_cast<float>(frameCount_) / deltaTime_;
        ++avgCount_;
        avgFPS_ = avgCount_ == 1 ? rate : avgFPS_ + (rate - avgFPS_) / static_cast<float>(avgCount_);
        frameCount_ = 0;
        deltaTime_ = 0.0f;
        return rate;
    }

    int frameCount() const { return frameCount_; }
    float deltaTime() const { return deltaTime_; }
    int avgCount() const { return avgCount_; }
    float avgFPS() const { return avgFPS_; }

private:
    float windowSeconds_;
    int frameCount_ = 0;
    float deltaTime_ = 0.0f;
    int avgCount_ = 0;
    float avgFPS_ = 0.0f;
};
