#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Collider2D.h"

namespace engine {

class Sprite;

// One or more closed paths in local units around the offset. A point is
// inside when it lies inside an odd number of paths (a path within another
// cuts a hole) or on any path's edge. Paths of fewer than three points cover
// nothing but still count for the bounds.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() { ++made_; }

    // Polygon colliders made so far in the run. With GameObject::Reparents
    // it tells a watcher that looked for one under an object whether what it
    // found could have changed, without walking the object's subtree each
    // frame. Never reset: a count that went back could repeat a value a
    // watcher holds.
    static std::uint64_t Made() { return made_; }

    std::size_t pathCount() const { return paths_.size(); }
    // Grows with empty paths or drops the last ones.
    void SetPathCount(std::size_t count) {
        paths_.resize(count);
        MarkShapeChanged();
    }
    // Empty for an index past the end.
    const std::vector<Vector2>& GetPath(std::size_t index) const;
    // False, changing nothing, for an index past the end.
    bool SetPath(std::size_t index, std::vector<Vector2> points);
    // One path made of these points, dropping the others.
    void SetPoints(std::vector<Vector2> points);

    // The sprite's shape in local units as its renderer places it at its own
    // size: its outline paths when it has them, else its rectangle around
    // the pivot. Without a sprite the collider is left empty. The offset is
    // kept.
    void CreateFromSprite(const Sprite* sprite);

protected:
    bool ContainsLocal(Vector2 point) const override;
    std::vector<Vector2> Outline() const override;

private:
    static inline std::uint64_t made_ = 0;
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
