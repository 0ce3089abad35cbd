#pragma once

#include "engine/core/Component.h"

// The co-op window's loading mark: while it shows it turns a full circle
// every two seconds on the real clock, so a load that takes its time still
// reads as one under way while the game clock stands. A hidden mark is not
// updated and keeps its last angle.
class CoopLoadingTurnUIBehaviour : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 180.0f;

    // The mark's turn from its rest angle, in degrees clockwise (0 to 360).
    float angle() const { return m_Angle; }

protected:
    void Update() override;

private:
    float m_Angle = 0.0f;
};
