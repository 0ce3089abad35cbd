/*
 * Counts every frame and publishes a rate whenever a window closes, keeping the previous one
 * otherwise.
 */
#include "src/core/FPSCounterMain.h"

#include "engine/core/Time.h"

void FPSCounterMain::Update() {
    ++m_TotalFrameCount;
    if (const auto rate = m_Window.AddFrame(static_cast<float>(engine::Time::unscaledDeltaTime()))) {
        currentFps = *rate;
    }
}
