#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/ICanvasParticleCollider.h"
#include "engine/ui/RectTransform.h"

// Describes an obstacle to the canvas particle systems that list it. Its box
// is measured at start from its own place under the root of its hierarchy;
// particles pass through it.
class CanvasParticleCollider : public engine::Component, public engine::ICanvasParticleCollider {
public:
    enum class ColliderType { Box = 0, Oval = 1 };

    float Bounciness = 0.0f;
    float Friction = 0.0f;
    // x, y the top-left corner (y the bounds' top), then width and height.
    engine::Rect ColliderBoxRect{};
    engine::Vector2 ColliderOvalRadius{};
    engine::Ref<engine::RectTransform> ColliderTransform;

    bool DetectColliding(const engine::CanvasParticle& particle) override;

protected:
    void Start() override;
};
