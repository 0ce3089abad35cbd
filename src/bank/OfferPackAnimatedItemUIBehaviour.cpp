#include "src/bank/OfferPackAnimatedItemUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasParticleSystem.h"

void OfferPackAnimatedItemUIBehaviour::ParticleIteration(float k) {
    if (engine::CanvasParticleSystem* particles = rewardParticles.Get()) {
        const float scale = baseBonusAnimationParticleScale * k;
        engine::Transform::Of(particles->gameObject())->SetLocalScale({scale, scale, scale});
    }
}
