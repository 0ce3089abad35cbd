/*
 * Checks how a Transform turns local position, rotation and scale into world values and back again
 * through its parents. The tests build objects under a new harness, set local values through
 * Transform::Of and read the world side, so the expected numbers can be worked out by hand. A
 * parent's scale applies first, then its rotation, then its position; the inverse undoes them.
 * Vector checks mostly go through one helper with a small tolerance.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Compares with a tolerance because sines and cosines of angles such as 90 degrees are not exact
// in float; the text names the case that failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct ChainCase {
    const char* name;
    Vector3 parentPosition;
    float parentRotation;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 childWorld;
};

TEST(Transform, WorldPositionsThroughRotatedAndScaledParents) {
    // In the row that rotates, scales and moves, (1, 2) doubled is (2, 4), turned by 180 degrees
    // is (-2, -4), and added to (5, 5) gives (3, 1).
    const ChainCase cases[] = {
        {"identity parent", {0, 0, 0}, 0, {1, 1, 1}, {2, 3, 1}, {2, 3, 1}},
        {"moved parent", {10, -5, 2}, 0, {1, 1, 1}, {2, 3, 1}, {12, -2, 3}},
        {"rotated 90", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"scaled", {1, 1, 0}, 0, {2, 3, 1}, {1, 1, 0}, {3, 4, 0}},
        {"rotated, scaled and moved", {5, 5, 0}, 180, {2, 2, 1}, {1, 2, 0}, {3, 1, 0}},
        {"mirrored", {0, 0, 0}, 0, {-1, 1, 1}, {4, 1, 0}, {-4, 1, 0}},
    };
    for (const ChainCase& c : cases) {
        testsupport::FrameHarness harness;
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = parent->CreateChild("child");
        Transform* pt = Transform::Of(*parent);
        pt->SetLocalPosition(c.parentPosition);
        pt->SetLocalEulerAngles({0, 0, c.parentRotation});
        pt->SetLocalScale(c.parentScale);
        Transform* ct = Transform::Of(*child);
        ct->SetLocalPosition(c.childLocal);

        ExpectNear(ct->position(), c.childWorld, c.name);
        // A transform's own world position is the origin of its own space, whatever its parent
        // does.
        ExpectNear(ct->InverseTransformPoint(ct->position()), {}, c.name);
        ExpectNear(pt->InverseTransformPoint(c.childWorld), c.childLocal, c.name);

        // Setting the world position writes the matching local one back.
        ct->SetLocalPosition({});
        ct->SetPosition(c.childWorld);
        // The local position was cleared just before, so this holds only if SetPosition worked the
        // value out from the parent.
        ExpectNear(ct->localPosition(), c.childLocal, c.name);
    }
}

TEST(Transform, RotationAndScaleCombineUpTheChain) {
    testsupport::FrameHarness harness;
    GameObject* a = GameObject::Create("a");
    GameObject* b = a->CreateChild("b");
    GameObject* c = b->CreateChild("c");
    Transform::Of(*a)->SetLocalEulerAngles({0, 0, 30});
    Transform::Of(*a)->SetLocalScale({2, 2, 1});
    Transform::Of(*b)->SetLocalEulerAngles({0, 0, 60});
    Transform::Of(*b)->SetLocalPosition({1, 0, 0});
    Transform* tc = Transform::Of(*c);
    tc->SetLocalPosition({1, 0, 0});
    tc->SetLocalScale({3, 1, 1});

    // Angles add up the chain, 30 + 60 + 0, while scales multiply per axis: x is 2 * 1 * 3 = 6.
    EXPECT_NEAR(tc->eulerAngles().z, 90.0f, 1e-4f);
    ExpectNear(tc->lossyScale(), {6, 2, 1}, "lossy scale");
    // b sits at a's (1,0) turned 30 deg, doubled; c one unit further along b's 90 deg axis, doubled.
    const float cos30 = std::cos(30.0f * engine::Mathf::kDeg2Rad);
    ExpectNear(tc->position(), {2 * cos30, 1 + 2, 0}, "grandchild");

    tc->SetEulerAngles({0, 0, 0});
    // The parents already turn by 90, so a world angle of 0 needs a local one of 0 - 90. It is
    // read back as -90, not as 270.
    EXPECT_NEAR(tc->localEulerAngles().z, -90.0f, 1e-4f);
}

TEST(Transform, ZeroScaleMapsBackToZeroWithoutNaN) {
    testsupport::FrameHarness harness;
    GameObject* parent = GameObject::Create("parent");
    Transform::Of(*parent)->SetLocalScale({0, 1, 1});
    // Undoing a scale of 0 by division would give infinity on x; that axis must yield 0 instead,
    // while y stays 5 / 1 = 5.
    const Vector3 local = Transform::Of(*parent)->InverseTransformPoint({5, 5, 0});
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.y, 5.0f);
}

TEST(Transform, ReparentingKeepsLocalValues) {
    testsupport::FrameHarness harness;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Transform::Of(*a)->SetLocalPosition({10, 0, 0});
    Transform* tb = Transform::Of(*b);
    tb->SetLocalPosition({1, 1, 0});
    ASSERT_TRUE(b->SetParent(a));
    // The local (1, 1) is kept and now counts from the new parent, so the world position moves to
    // (10 + 1, 1).
    ExpectNear(tb->position(), {11, 1, 0}, "after reparent");
    EXPECT_EQ(tb->parent(), Transform::Of(*a));
    EXPECT_EQ(Transform::Of(*b), tb);  // one Transform per object
}

}  // namespace
