#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"

namespace engine {

Transform::Transform() = default;

Transform* Transform::Of(GameObject& object) {
    if (Transform* found = Find(object)) {
        return found;
    }
    return object.AddComponent<Transform>();
}

Transform* Transform::Find(const GameObject& object) {
    return object.GetComponent<Transform>();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p != nullptr ? Of(*p) : nullptr;
}

void Transform::CopyLocalValuesFrom(const Transform& other) {
    localPosition_ = other.localPosition();
    localEuler_ = other.localEuler_;
    localScale_ = other.localScale_;
}

Transform::ParentStep Transform::parentStep() const {
    const float rad = localEuler_.z * Mathf::kDeg2Rad;
    return ParentStep{std::cos(rad), std::sin(rad), localScale_, localPosition()};
}

Vector3 Transform::ToParentSpace(Vector3 p) const {
    return parentStep().Apply(p);
}

Vector3 Transform::FromParentSpace(Vector3 q) const {
    const Vector3 d = q - localPosition();
    const float rad = localEuler_.z * Mathf::kDeg2Rad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float x = c * d.x + s * d.y;
    const float y = -s * d.x + c * d.y;
    auto unscale = [](float v, float k) { return k == 0.0f ? 0.0f : v / k; };
    return Vector3{unscale(x, localScale_.x), unscale(y, localScale_.y), unscale(d.z, localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = ToParentSpace(local);
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        p = t->ToParentSpace(p);
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    const Vector3 inParent = up != nullptr ? up->InverseTransformPoint(world) : world;
    return FromParentSpace(inParent);
}

Vector3 Transform::position() const {
    const Transform* up = parent();
    return up != nullptr ? up->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
    const Transform* up = parent();
    SetLocalPosition(up != nullptr ? up->InverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
    float z = localEuler_.z;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        z += t->localEuler_.z;
    }
    return Vector3{localEuler_.x, localEuler_.y, z};
}

void Transform::SetEulerAngles(Vector3 worldDegrees) {
    const Transform* up = parent();
    const float parentZ = up != nullptr ? up->eulerAngles().z : 0.0f;
    localEuler_ = Vector3{worldDegrees.x, worldDegrees.y, worldDegrees.z - parentZ};
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        s = Vector3{s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    }
    return s;
}

}  // namespace engine
