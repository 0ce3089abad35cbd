#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasParticleSystem.h"

// A particle burst where the player touches: each frame the primary pointer
// goes down, a copy of the emitter's object is made under this object at the
// pointer (taken as a point of the interface canvas), without rotation. The
// copies are the owner's to remove.
class ParticleOnTouch : public engine::Component {
public:
    engine::Ref<engine::CanvasParticleSystem> m_particleEmitter;

protected:
    void Update() override;
};
