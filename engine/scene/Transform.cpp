#include "engine/scene/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"

namespace engine {
namespace {

// Bit for bit, so a setter given the value it holds keeps the caches, and
// any other value (a zero's sign included) refreshes them.
bool Same(Vector3 a, Vector3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

}  // namespace

// A transform already stale has everything below it stale too (one is
// worked out only after its parent), so the walk stops there.
void Transform::MarkBelowStale(const GameObject& object) {
    object.ForEachChild([](GameObject& child) {
        if (Transform* t = Find(child)) {
            t->MarkChanged();
        } else {
            // No transform there yet: any below it still hang on this one.
            MarkBelowStale(child);
        }
    });
}

Transform::Transform() {
    // A transform replacing another on the object (or coming after one was
    // taken away): what is below was worked out through the old one.
    MarkBelowStale(gameObject());
    TellComponents();
}

Transform* Transform::Of(GameObject& object) {
    if (Transform* found = Find(object)) {
        return found;
    }
    return object.AddComponent<Transform>();
}

Transform* Transform::Find(const GameObject& object) {
    // The one kept is the first live transform of the list while it lives:
    // components are only ever appended, and a destroyed one never returns.
    if (Component* known = object.knownTransform(); known != nullptr && !known->IsDestroyed()) {
        return static_cast<Transform*>(known);
    }
    Transform* found = object.GetComponent<Transform>();
    object.SetKnownTransform(found);
    return found;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p != nullptr ? Of(*p) : nullptr;
}

void Transform::MarkChanged() {
    if (stale_) {
        return;
    }
    stale_ = true;
    TellComponents();
    MarkBelowStale(gameObject());
}

void Transform::TellComponents() {
    // One walk for all (what the object draws may now meet another view,
    // its hit shapes lie elsewhere), without a type test per component.
    gameObject().ForEachComponent<Component>([](Component& c) { c.OnTransformChanged(); });
}

void Transform::OnParentChanged() {
    MarkChanged();
}

void Transform::SetLocalPosition(Vector3 position) {
    if (!Same(position, localPosition_)) {
        localPosition_ = position;
        MarkChanged();
    }
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    if (!Same(degrees, localEuler_)) {
        localEuler_ = degrees;
        MarkChanged();
    }
}

void Transform::SetLocalScale(Vector3 scale) {
    if (!Same(scale, localScale_)) {
        localScale_ = scale;
        MarkChanged();
    }
}

void Transform::CopyLocalValuesFrom(const Transform& other) {
    localPosition_ = other.localPosition();
    localEuler_ = other.localEuler_;
    localScale_ = other.localScale_;
    MarkChanged();
}

const Transform::WorldCache& Transform::World() const {
    // A destroyed transform's chain is cut at the destroyed objects, and
    // nothing tells it when; it keeps no answer.
    if (stale_ || IsDestroyed()) {
        Recompute();
    }
    return cache_;
}

void Transform::Recompute() const {
    WorldCache& c = cache_;
    const Vector3 lp = localPosition();
    const float rad = localEuler_.z * Mathf::kDeg2Rad;
    c.cos = std::cos(rad);
    c.sin = std::sin(rad);
    c.localPosition = lp;
    // The local map: scale, then turn, then move.
    const float l00 = c.cos * localScale_.x;
    const float l01 = -c.sin * localScale_.y;
    const float l10 = c.sin * localScale_.x;
    const float l11 = c.cos * localScale_.y;
    const Transform* up = parent();
    if (up == nullptr) {
        c.world = WorldMatrix{l00, l01, l10, l11, localScale_.z, lp};
        c.lossyScale = localScale_;
        c.eulerZ = localEuler_.z;
    } else {
        const WorldCache& p = up->World();
        const WorldMatrix& m = p.world;
        c.world = WorldMatrix{m.m00 * l00 + m.m01 * l10, m.m00 * l01 + m.m01 * l11, m.m10 * l00 + m.m11 * l10,
                              m.m10 * l01 + m.m11 * l11, m.zScale * localScale_.z, m.Apply(lp)};
        c.lossyScale = Vector3{localScale_.x * p.lossyScale.x, localScale_.y * p.lossyScale.y,
                               localScale_.z * p.lossyScale.z};
        c.eulerZ = localEuler_.z + p.eulerZ;
    }
    stale_ = false;
}

const Transform::WorldMatrix& Transform::localToWorld() const {
    return World().world;
}

Vector3 Transform::FromParentSpace(Vector3 q) const {
    const WorldCache& w = World();
    const Vector3 d = q - w.localPosition;
    const float x = w.cos * d.x + w.sin * d.y;
    const float y = -w.sin * d.x + w.cos * d.y;
    auto unscale = [](float v, float k) { return k == 0.0f ? 0.0f : v / k; };
    return Vector3{unscale(x, localScale_.x), unscale(y, localScale_.y), unscale(d.z, localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return World().world.Apply(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    const Vector3 inParent = up != nullptr ? up->InverseTransformPoint(world) : world;
    return FromParentSpace(inParent);
}

Vector3 Transform::position() const {
    return World().world.origin;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* up = parent();
    SetLocalPosition(up != nullptr ? up->InverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
    return Vector3{localEuler_.x, localEuler_.y, World().eulerZ};
}

void Transform::SetEulerAngles(Vector3 worldDegrees) {
    const Transform* up = parent();
    const float parentZ = up != nullptr ? up->eulerAngles().z : 0.0f;
    SetLocalEulerAngles(Vector3{worldDegrees.x, worldDegrees.y, worldDegrees.z - parentZ});
}

Vector3 Transform::lossyScale() const {
    return World().lossyScale;
}

}  // namespace engine
