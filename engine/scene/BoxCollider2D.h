#pragma once

#include "engine/scene/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset. A negative side counts by its
// length, as a mirrored box covers the same ground.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) {
        size_ = size;
        MarkShapeChanged();
    }

protected:
    bool ContainsLocal(Vector2 point) const override;
    std::vector<Vector2> Outline() const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
