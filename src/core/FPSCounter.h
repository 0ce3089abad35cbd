#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/FrameRateWindow.h"

namespace engine {
class Text;
}

// On-screen frame-rate overlay: the mean over every finished window and the
// rate of the last one, as coloured rich text. Measures unscaled frame time,
// so game speed does not change the reading.
class FPSCounter : public engine::Component {
public:
    // Length of one measuring window in seconds; a window closes once its
    // time is strictly above this.
    static constexpr float FPS_UPDATE_TIME = 0.25f;

    // "<color=NAME>VALUE</color>": VALUE rounded to a whole number with at
    // least three digits (59.6 -> 060); red below 15, yellow below 30, else green.
    static std::string GetColorisedFloat(float value);

    int frameCount() const { return m_Window.frameCount(); }
    float deltaTime() const { return m_Window.deltaTime(); }
    int avgCount() const { return m_Window.avgCount(); }
    float avgFPS() const { return m_Window.avgFPS(); }
    engine::Text* text() const { return m_Text.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    FrameRateWindow m_Window{FPS_UPDATE_TIME};
    engine::Ref<engine::Text> m_Text;
};
