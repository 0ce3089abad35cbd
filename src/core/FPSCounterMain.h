#pragma once

#include "engine/core/Component.h"
#include "src/core/FrameRateWindow.h"

// The frame-rate meter without a display. The farm's root object holds one;
// the no-internet window reads currentFps so it does not open over a game
// that is barely running. Unscaled frame time, windows as in FPSCounter.
class FPSCounterMain : public engine::Component {
public:
    static constexpr float FPS_UPDATE_TIME = 0.25f;

    // True once a frame has been measured.
    bool isStarted() const { return m_TotalFrameCount > 0; }
    // The rate of the last finished window; 0 before the first.
    float currentFps = 0.0f;

    int frameCount() const { return m_Window.frameCount(); }
    int totalFrameCount() const { return m_TotalFrameCount; }
    float deltaTime() const { return m_Window.deltaTime(); }
    int avgCount() const { return m_Window.avgCount(); }
    float avgFPS() const { return m_Window.avgFPS(); }

protected:
    void Update() override;

private:
    FrameRateWindow m_Window{FPS_UPDATE_TIME};
    int m_TotalFrameCount = 0;
};
