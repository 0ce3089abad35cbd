#include "src/core/FPSCounterMain.h"

#include "engine/core/Time.h"

void FPSCounterMain::Update() {
    ++m_FrameCount;
    ++m_TotalFrameCount;
    m_DeltaTime += static_cast<float>(engine::Time::unscaledDeltaTime());
    if (m_DeltaTime <= FPS_UPDATE_TIME) {
        return;
    }
    const float rate = static_cast<float>(m_FrameCount) / m_DeltaTime;
    ++m_AvgCount;
    if (m_AvgCount == 1) {
        m_AvgFPS = rate;
    } else {
        m_AvgFPS += (rate - m_AvgFPS) / static_cast<float>(m_AvgCount);
    }
    currentFps = rate;
    m_FrameCount = 0;
    m_DeltaTime = 0.0f;
}
