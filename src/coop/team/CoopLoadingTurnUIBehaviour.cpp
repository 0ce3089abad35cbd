/*
 * Adds unscaled time to the angle, wraps it below 360 and negates it for a clockwise turn.
 */
#include "src/coop/team/CoopLoadingTurnUIBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

void CoopLoadingTurnUIBehaviour::Update() {
    m_Angle = std::fmod(m_Angle + kDegreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f);
    engine::Transform::Of(gameObject())->SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, -m_Angle});
}
