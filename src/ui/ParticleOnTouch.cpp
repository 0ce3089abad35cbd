/*
 * Polls the first touch each frame and places one particle copy where it starts.
 */
#include "src/ui/ParticleOnTouch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Transform.h"

void ParticleOnTouch::Update() {
    if (!m_particleEmitter || engine::Input::touchCount() == 0) {
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Only the first frame of a touch passes; otherwise a held finger would add a copy every
    // frame.
    if (touch.phase != engine::TouchPhase::Began) {
        return;
    }
    engine::CanvasParticleSystem* copy = engine::CanvasParticleSystem::Instantiate(*m_particleEmitter, gameObject());
    if (copy == nullptr) {
        return;
    }
    engine::Transform* place = engine::Transform::Of(copy->gameObject());
    place->SetPosition(engine::Vector3{touch.position.x, touch.position.y, 0.0f});
    place->SetEulerAngles(engine::Vector3{});
}
