#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent object's
// Transform. The 2D engine turns things about z only: the x and y Euler
// angles are kept and read back but take no part in the arithmetic.
//
// An object carries at most one Transform; Of() gives it, adding one on first
// use, so every object can be placed. The parent chain is the GameObject
// hierarchy: reparenting an object keeps its local values (its world values
// follow the new parent).
//
// World values (the local-to-world map, position, rotation, lossy scale) are
// worked out once and kept until this transform or one of its ancestors
// changes: a change marks this transform and everything below it stale, and
// the next query recomputes from the nearest fresh ancestor down. Drawing
// and culling read them for every object every frame, while most objects
// never move. A destroyed transform keeps nothing: its chain is cut where
// the destroyed objects are, so it is worked out on every query.
class Transform : public Component {
public:
    Transform();

    // The object's Transform, added when it has none; null for a destroyed object.
    static Transform* Of(GameObject& object);
    // The object's Transform or null, never adding one.
    static Transform* Find(const GameObject& object);

    // The parent object's Transform (added there on demand); null at a root.
    Transform* parent() const;

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 position);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 position() const;
    // Converts back through the parent chain to a local position.
    void SetPosition(Vector3 world);
    // x and y as set locally, z the sum of the z angles up the chain.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 worldDegrees);
    // The product of the scales up the chain (exact without rotated,
    // non-uniformly scaled parents).
    Vector3 lossyScale() const;

    // Local point of this transform -> world point, and back. A zero scale
    // axis maps every point of it to 0 on the way back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // The local-to-world map: x and y through a 2x2 matrix and an offset
    // (turn and scale of every level folded together), z through its own
    // scale and offset. TransformPoint is Apply of localToWorld(), so a
    // drawer mapping many points of one object gets the very same numbers.
    struct WorldMatrix {
        float m00 = 1.0f;
        float m01 = 0.0f;
        float m10 = 0.0f;
        float m11 = 1.0f;
        float zScale = 1.0f;
        Vector3 origin{};
        Vector3 Apply(Vector3 p) const {
            return Vector3{origin.x + m00 * p.x + m01 * p.y, origin.y + m10 * p.x + m11 * p.y,
                           origin.z + zScale * p.z};
        }
    };
    const WorldMatrix& localToWorld() const;

protected:
    // For a replacing transform (RectTransform) that takes over the values.
    void CopyLocalValuesFrom(const Transform& other);
    // Something this transform's local map hangs on changed (a subclass's
    // layout values): its world values and those of everything below it
    // are stale.
    void MarkChanged();

    void OnParentChanged() override;

    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};

private:
    // What is derived from the chain, valid while !stale.
    struct WorldCache {
        WorldMatrix world;
        Vector3 lossyScale{1.0f, 1.0f, 1.0f};
        float eulerZ = 0.0f;
        // The local step, for the way back from the parent's space.
        Vector3 localPosition{};
        float cos = 1.0f;
        float sin = 0.0f;
    };

    // Marks every transform below the object stale.
    static void MarkBelowStale(const GameObject& object);
    // OnTransformChanged for every live component of the object.
    void TellComponents();
    const WorldCache& World() const;
    void Recompute() const;
    Vector3 FromParentSpace(Vector3 inParent) const;

    mutable WorldCache cache_;
    mutable bool stale_ = true;
};

}  // namespace engine
