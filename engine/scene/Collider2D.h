#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/ColliderGrid.h"

namespace engine {

class GameObject;
class Transform;

// A flat hit shape in its object's local plane, moved by `offset` and then
// carried through the Transform chain (position, turn, scale, mirroring), so
// a tap test is real geometry. Only an enabled collider on an object active
// in the hierarchy is hit; its bounds are its geometry whatever its state,
// since areas are measured from colliders that never take taps.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    // Every live collider in the order made (holes for gone ones read as
    // null), so a hit test walks the colliders and not every component.
    static ComponentList& allColliders();

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) {
        offset_ = offset;
        MarkShapeChanged();
    }

    // The shape's world box. A shape without area (an empty polygon) is a
    // point at the offset.
    Bounds bounds() const;
    // The world point lies inside or on the edge of the shape, and the
    // collider takes hits now. An object scaled to nothing along an axis is
    // hit nowhere.
    bool OverlapPoint(Vector2 worldPoint) const;
    // The world box the hit test rejects far points by: bounds() kept until
    // the shape or a transform it hangs on changes.
    const Bounds& cachedBounds() const;

    Transform& transform() const;

    // One of 32 layers (0 at first) a hit query can choose by a mask with
    // bit n for layer n (Physics2D). Only hit queries read layers, so they
    // live on the colliders. Values outside 0..31 are refused.
    int layer() const { return layer_; }
    bool SetLayer(int layer) {
        if (layer < 0 || layer > 31) {
            return false;
        }
        layer_ = layer;
        return true;
    }

protected:
    // A subclass whose shape changed (size, radius, paths) calls this.
    void MarkShapeChanged() { BoxMayHaveChanged(); }
    // Its world box is worked out again when next asked.
    void OnTransformChanged() override { BoxMayHaveChanged(); }
    // Inside test in local units, offset already removed.
    virtual bool ContainsLocal(Vector2 point) const = 0;
    // Points whose hull is the shape, in local units before the offset.
    virtual std::vector<Vector2> Outline() const = 0;

private:
    friend class ColliderGrid;

    void BoxMayHaveChanged();

    std::size_t colliderSlot_ = ComponentList::kNoSlot;
    ColliderGrid::Place gridPlace_;
    Vector2 offset_{};
    int layer_ = 0;
    mutable Bounds bounds_{};
    mutable bool boundsStale_ = true;
};

}  // namespace engine
