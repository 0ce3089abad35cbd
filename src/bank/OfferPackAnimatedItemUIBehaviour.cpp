/*
 * Sets one common scale on the flying item's particle effects, the single one and those in the
 * list, each time the owner passes a new growth value.
 */
#include "src/bank/OfferPackAnimatedItemUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasParticleSystem.h"

void OfferPackAnimatedItemUIBehaviour::ParticleIteration(float k) {
    // A base of 130 with k at 0.5 gives 65.
    const float scale = baseBonusAnimationParticleScale * k;
    auto apply = [scale](engine::CanvasParticleSystem* particles) {
        if (particles != nullptr) {
            engine::Transform::Of(particles->gameObject())->SetLocalScale({scale, scale, scale});
        }
    };
    apply(rewardParticles.Get());
    for (const engine::Ref<engine::CanvasParticleSystem>& particles : rewardParticlesList) {
        apply(particles.Get());
    }
}
