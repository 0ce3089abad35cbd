#pragma once

#include "engine/scene/Collider2D.h"

namespace engine {

class Sprite;

// A disc of `radius` around the offset, in local units. Added to an object
// whose sprite renderer shows a picture, it fits itself to that picture:
// centred on the picture's middle, as wide as its longer side.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    // A negative radius counts by its length, as a mirrored disc covers the
    // same ground; not a number is 0.
    void SetRadius(float radius);

    // Centre and radius from the sprite's rectangle as its renderer places
    // it (pivot at the object's origin); nothing changes without a sprite.
    void FitToSprite(const Sprite* sprite);

protected:
    void Awake() override;
    bool ContainsLocal(Vector2 point) const override;
    std::vector<Vector2> Outline() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
