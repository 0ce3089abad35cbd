#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Transform.h"

namespace testsupport {

// The world values walked up the hierarchy from the local ones on every
// call, one level at a time, as if nothing were kept: what the kept values
// must agree with. The chain ends at a root or at a destroyed object.
struct Walked {
    engine::Vector3 origin;
    engine::Vector3 pointX;  // the local point (1, 0, 0) in the world
    engine::Vector3 pointY;  // the local point (0, 1, 1) in the world
    float eulerZ = 0.0f;
    engine::Vector3 lossyScale{1.0f, 1.0f, 1.0f};
};

inline engine::Vector3 StepToParent(const engine::Transform& t, engine::Vector3 p) {
    const float rad = t.localEulerAngles().z * engine::Mathf::kDeg2Rad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const engine::Vector3 k = t.localScale();
    const engine::Vector3 o = t.localPosition();
    const float x = p.x * k.x;
    const float y = p.y * k.y;
    return engine::Vector3{o.x + c * x - s * y, o.y + s * x + c * y, o.z + p.z * k.z};
}

inline Walked Walk(const engine::GameObject& object) {
    std::vector<const engine::Transform*> chain;
    for (const engine::GameObject* o = &object; o != nullptr && !o->IsDestroyed(); o = o->parent()) {
        if (const engine::Transform* t = engine::Transform::Find(*o)) {
            chain.push_back(t);
        }
    }
    Walked w;
    engine::Vector3 points[3] = {{}, {1, 0, 0}, {0, 1, 1}};
    for (const engine::Transform* t : chain) {
        for (engine::Vector3& p : points) {
            p = StepToParent(*t, p);
        }
        w.eulerZ += t->localEulerAngles().z;
        const engine::Vector3 k = t->localScale();
        w.lossyScale = engine::Vector3{w.lossyScale.x * k.x, w.lossyScale.y * k.y, w.lossyScale.z * k.z};
    }
    w.origin = points[0];
    w.pointX = points[1];
    w.pointY = points[2];
    return w;
}

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// What every object's transform answers, against the walk.
inline void ExpectAgreesWithWalk(const engine::GameObject& object, const std::string& what) {
    const engine::Transform* t = engine::Transform::Find(object);
    ASSERT_NE(t, nullptr) << what;
    const Walked w = Walk(object);
    const std::string where = what + ", " + object.name();
    ExpectNear(t->position(), w.origin, where + " position");
    ExpectNear(t->TransformPoint({1, 0, 0}), w.pointX, where + " point x");
    ExpectNear(t->TransformPoint({0, 1, 1}), w.pointY, where + " point y");
    ExpectNear(t->localToWorld().Apply({0, 1, 1}), w.pointY, where + " matrix");
    EXPECT_NEAR(t->eulerAngles().z, w.eulerZ, 1e-3f) << where << " rotation";
    ExpectNear(t->lossyScale(), w.lossyScale, where + " lossy scale");
    // A zero scale axis has no way back.
    if (w.lossyScale.x != 0.0f && w.lossyScale.y != 0.0f && w.lossyScale.z != 0.0f) {
        ExpectNear(t->InverseTransformPoint(w.pointY), {0, 1, 1}, where + " back");
    }
}

}  // namespace testsupport
