#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class CanvasParticleSystem;
class RectTransform;
}  // namespace engine
class ItemCountElementUIBehaviour;

// One stack of a pack bursting out and flying to its place: the stack's
// element, its rectangle (what moves) and its particles. The owner moves the
// rectangle; the element only shows the stack and scales its particles.
class OfferPackAnimatedItemUIBehaviour : public engine::Component {
public:
    engine::Ref<ItemCountElementUIBehaviour> rewardElement;
    engine::Ref<engine::CanvasParticleSystem> rewardParticles;
    std::vector<engine::Ref<engine::CanvasParticleSystem>> rewardParticlesList;
    engine::Ref<engine::RectTransform> rewardRectTransform;
    // Where the flight ends, as an offset from the centre it aims at.
    engine::Vector3 phase2Position{};
    float baseBonusAnimationParticleScale = 1.0f;

    // The scale of every particle effect: the base scale times k (k runs
    // 0..1 as they grow).
    void ParticleIteration(float k);
};

