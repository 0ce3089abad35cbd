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
// follow the new parent). World values are computed through the chain on
// every query, so they are never stale.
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
    virtual void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees) { localEuler_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }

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

    // One step of a point from this transform's space into its parent's,
    // the turn's cosine and sine worked out once. TransformPoint is these
    // steps up the chain, so a drawer that maps many points of one object
    // through the steps gets the very same numbers for far less work.
    struct ParentStep {
        float c = 1.0f;
        float s = 0.0f;
        Vector3 scale{1.0f, 1.0f, 1.0f};
        Vector3 origin{};
        Vector3 Apply(Vector3 p) const {
            const float x = p.x * scale.x;
            const float y = p.y * scale.y;
            return Vector3{origin.x + c * x - s * y, origin.y + s * x + c * y, origin.z + p.z * scale.z};
        }
    };
    ParentStep parentStep() const;

protected:
    // For a replacing transform (RectTransform) that takes over the values.
    void CopyLocalValuesFrom(const Transform& other);

    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};

private:
    Vector3 ToParentSpace(Vector3 local) const;
    Vector3 FromParentSpace(Vector3 inParent) const;
};

}  // namespace engine
