/*
 * Checks which world points box and polygon colliders cover, what bounds they report, and how
 * Physics2D collects and orders the hits of several colliders. Shapes are given in the object's
 * own space and points in world space, so the tests exercise the path through offset, scale, turn
 * and position, parents included. Changes to a transform, a shape or an enabled state must show in
 * the very next query, since no test here steps a frame. The polygon tests share one helper that
 * builds an L with a hole.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::PolygonCollider2D;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// One box and one point to try. Offset and size are local to the object and pass through its
// scale, turn and position; the point is in world space, and the turn is about z.
struct BoxCase {
    const char* name;
    Vector3 position;
    float turnDegrees;
    Vector3 scale;
    Vector2 offset;
    Vector2 size;
    Vector2 point;
    bool hit;
};

TEST(BoxCollider2D, HitsFollowOffsetTurnScaleAndMirroring) {
    // A quarter turn carries the offset (3, 0) to (0, 3), and a scale of -1 carries it to (-3, 0),
    // where a unit box covers x from -3.5 to -2.5. A scale of 4 widens a unit box to 2 on each
    // side, so 1.9 hits. Edges count as hits, but a box with no width is missed even at its
    // centre.
    const BoxCase cases[] = {
        {"centre", {0, 0, 0}, 0, {1, 1, 1}, {}, {2, 1}, {0, 0}, true},
        {"on the edge", {0, 0, 0}, 0, {1, 1, 1}, {}, {2, 1}, {1, 0.5f}, true},
        {"just outside", {0, 0, 0}, 0, {1, 1, 1}, {}, {2, 1}, {1.01f, 0}, false},
        {"moved object", {10, 5, 3}, 0, {1, 1, 1}, {}, {2, 1}, {10.9f, 5.4f}, true},
        {"offset moves the box", {0, 0, 0}, 0, {1, 1, 1}, {3, 0}, {2, 1}, {3.9f, 0}, true},
        {"offset leaves the origin", {0, 0, 0}, 0, {1, 1, 1}, {3, 0}, {2, 1}, {0, 0}, false},
        {"turned a quarter: wide becomes tall", {0, 0, 0}, 90, {1, 1, 1}, {}, {2, 1}, {0, 0.9f}, true},
        {"turned a quarter: no longer wide", {0, 0, 0}, 90, {1, 1, 1}, {}, {2, 1}, {0.9f, 0}, false},
        {"turned offset turns too", {0, 0, 0}, 90, {1, 1, 1}, {3, 0}, {1, 1}, {0, 3}, true},
        {"scale stretches", {0, 0, 0}, 0, {4, 1, 1}, {}, {1, 1}, {1.9f, 0}, true},
        {"mirrored offset goes the other way", {0, 0, 0}, 0, {-1, 1, 1}, {3, 0}, {1, 1}, {-3, 0}, true},
        {"mirrored offset leaves its old side", {0, 0, 0}, 0, {-1, 1, 1}, {3, 0}, {1, 1}, {3, 0}, false},
        {"negative size covers its length", {0, 0, 0}, 0, {1, 1, 1}, {}, {-2, -2}, {0.9f, -0.9f}, true},
        {"scaled to nothing is hit nowhere", {0, 0, 0}, 0, {0, 1, 1}, {}, {2, 2}, {0, 0}, false},
    };
    for (const BoxCase& c : cases) {
        testsupport::FrameHarness harness;
        GameObject* object = GameObject::Create("box");
        Transform* t = Transform::Of(*object);
        t->SetPosition(c.position);
        t->SetLocalEulerAngles({0, 0, c.turnDegrees});
        t->SetLocalScale(c.scale);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetOffset(c.offset);
        box->SetSize(c.size);
        EXPECT_EQ(box->OverlapPoint(c.point), c.hit) << c.name;
    }
}

TEST(BoxCollider2D, BoundsAreTheWorldBoxOfTheShape) {
    testsupport::FrameHarness harness;
    GameObject* parent = GameObject::Create("parent");
    Transform::Of(*parent)->SetPosition({100, 0, 0});
    Transform::Of(*parent)->SetLocalScale({2, 2, 1});
    GameObject* child = parent->CreateChild("child");
    Transform::Of(*child)->SetLocalPosition({1, 1, 5});
    Transform::Of(*child)->SetLocalEulerAngles({0, 0, 90});
    auto* box = child->AddComponent<BoxCollider2D>();
    box->SetSize({4, 2});
    box->SetOffset({1, 0});
    const engine::Bounds b = box->bounds();
    // Local centre (1, 0) turned a quarter is (0, 1); in the parent (1, 2); scaled x2 and moved.
    EXPECT_NEAR(b.center.x, 102.0f, 1e-4f);
    EXPECT_NEAR(b.center.y, 4.0f, 1e-4f);
    // The 4 x 2 box becomes 2 x 4 when turned, and the parent's scale doubles that to 4 x 8.
    EXPECT_NEAR(b.size.x, 4.0f, 1e-4f) << "the short side lies along x after the turn";
    EXPECT_NEAR(b.size.y, 8.0f, 1e-4f);
    child->SetActive(false);
    EXPECT_NEAR(box->bounds().size.y, 8.0f, 1e-4f) << "bounds do not depend on taking hits";
}

// An L of two unit squares wide and two tall with the top-right square cut
// out, and a second path: a square hole inside the bottom-left square.
PolygonCollider2D* MakeLWithHole(GameObject* object) {
    auto* polygon = object->AddComponent<PolygonCollider2D>();
    // The count comes first because SetPath() refuses an index past the end.
    polygon->SetPathCount(2);
    // EXPECT is needed here rather than ASSERT, which returns without a value and does not compile
    // in a function that returns a pointer.
    EXPECT_TRUE(polygon->SetPath(0, {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}));
    EXPECT_TRUE(polygon->SetPath(1, {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}}));
    return polygon;
}

TEST(PolygonCollider2D, PointsInsideAnOddNumberOfPathsOrOnAnEdgeHit) {
    struct Case {
        Vector2 point;
        bool hit;
    };
    // The middle of the hole is inside both paths, an even number, so it misses; (0.1, 0.5) is
    // inside the outer path alone and hits. Edges hit whichever path they belong to, the hole's
    // included.
    const Case cases[] = {
        {{0.5f, 1.5f}, true},   // upper arm
        {{1.5f, 0.5f}, true},   // right arm
        {{1.5f, 1.5f}, false},  // the cut-out corner
        {{0.5f, 0.5f}, false},  // inside the hole
        {{0.1f, 0.5f}, true},   // between the hole and the outer edge
        {{0.25f, 0.5f}, true},  // on the hole's edge
        {{2.0f, 0.5f}, true},   // on the outer edge
        {{1.0f, 1.5f}, true},   // on the inner corner's edge
        {{-0.1f, 0.5f}, false}, {{2.5f, 2.5f}, false},
    };
    testsupport::FrameHarness harness;
    GameObject* object = GameObject::Create("poly");
    PolygonCollider2D* polygon = MakeLWithHole(object);
    for (const Case& c : cases) {
        EXPECT_EQ(polygon->OverlapPoint(c.point), c.hit) << c.point.x << ", " << c.point.y;
    }
    // Offset and position shift every path together.
    polygon->SetOffset({10, 0});
    Transform::Of(*object)->SetPosition({0, 20, 0});
    for (const Case& c : cases) {
        EXPECT_EQ(polygon->OverlapPoint(c.point + Vector2{10, 20}), c.hit)
            << "moved " << c.point.x << ", " << c.point.y;
    }
    const engine::Bounds b = polygon->bounds();
    EXPECT_EQ(b.center, (Vector3{11, 21, 0}));
    EXPECT_EQ(b.size, (Vector3{2, 2, 0}));
}

TEST(PolygonCollider2D, PathsCanBeCountedReadAndCopied) {
    testsupport::FrameHarness harness;
    GameObject* object = GameObject::Create("poly");
    PolygonCollider2D* source = MakeLWithHole(object);
    // A refused path leaves the count at 2, and reading past the end gives an empty path instead
    // of failing.
    EXPECT_FALSE(source->SetPath(2, {{0, 0}})) << "past the end";
    EXPECT_TRUE(source->GetPath(5).empty());
    EXPECT_EQ(source->pathCount(), 2u);

    // A copy made path by path, as a zone copies a building's shape, hits the same.
    auto* copy = GameObject::Create("copy")->AddComponent<PolygonCollider2D>();
    copy->SetPathCount(source->pathCount());
    for (std::size_t i = 0; i < source->pathCount(); ++i) {
        copy->SetPath(i, source->GetPath(i));
    }
    // One point in the hole, one in the upper arm and one in the cut-out corner, so a copy that
    // lost either path would answer differently.
    for (Vector2 p : {Vector2{0.5f, 0.5f}, Vector2{0.5f, 1.5f}, Vector2{1.5f, 1.5f}}) {
        EXPECT_EQ(copy->OverlapPoint(p), source->OverlapPoint(p));
    }
    // SetPoints() replaces both paths with a single one.
    copy->SetPoints({{0, 0}, {1, 0}});
    EXPECT_EQ(copy->pathCount(), 1u);
    // The point lies on the line between the two, yet the edge rule does not apply to a path that
    // encloses no area.
    EXPECT_FALSE(copy->OverlapPoint({0.5f, 0})) << "two points cover nothing";
    copy->SetPathCount(0);
    EXPECT_EQ(copy->bounds().size, (Vector3{})) << "an empty collider is a point";
}

TEST(PolygonCollider2D, FromASpriteTakesItsOutlineOrItsRectAroundThePivot) {
    testsupport::FrameHarness harness;
    engine::Sprite sprite;
    sprite.rect = {0, 0, 200, 100};
    sprite.pivot = {0.5f, 0.0f};
    sprite.pixelsPerUnit = 100;
    auto* polygon = GameObject::Create("tree")->AddComponent<PolygonCollider2D>();
    // With no outline the rect itself becomes the path: 2 x 1 units with the pivot at the middle
    // of its foot, so x runs from -1 to 1 and y from 0 to 1.
    polygon->CreateFromSprite(&sprite);
    ASSERT_EQ(polygon->pathCount(), 1u);
    EXPECT_EQ(polygon->bounds().center, (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(polygon->bounds().size, (Vector3{2, 1, 0}));

    // A triangle outline: the top corners of the rect are not part of it.
    sprite.outline = {{{0, 0}, {100, 100}, {200, 0}}};
    // The collider keeps its own path, so it is built again after the sprite changes; the new path
    // replaces the old one.
    polygon->CreateFromSprite(&sprite);
    ASSERT_EQ(polygon->pathCount(), 1u);
    // Outline points are pixels from the rect's corner: (100, 100) less the pivot at (100, 0) is
    // (0, 100), or (0, 1) in units.
    EXPECT_EQ(polygon->GetPath(0)[1], (Vector2{0, 1}));
    EXPECT_TRUE(polygon->OverlapPoint({0, 0.5f}));
    EXPECT_FALSE(polygon->OverlapPoint({-0.9f, 0.9f}));

    // No sprite means no paths, so the earlier shape is cleared rather than kept.
    polygon->CreateFromSprite(nullptr);
    EXPECT_EQ(polygon->pathCount(), 0u);
}

TEST(Physics2D, OverlapPointAllListsEveryHitNearestFirst) {
    testsupport::FrameHarness harness;
    // Every box is 2 x 2 around the origin and differs in z alone, which is what the query sorts
    // by, lowest first.
    auto make = [](const char* name, float z) {
        GameObject* o = GameObject::Create(name);
        Transform::Of(*o)->SetPosition({0, 0, z});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({2, 2});
        return box;
    };
    // Created out of depth order, so the expected list cannot come from creation order by itself.
    // The two at z = -1 tie and are expected in the order they were made.
    Collider2D* far = make("far", 5);
    Collider2D* nearA = make("nearA", -1);
    Collider2D* mid = make("mid", 0);
    Collider2D* nearB = make("nearB", -1);
    // These four have the lowest z, so any of them wrongly counted as a hit would show up at the
    // head of the list.
    Collider2D* disabled = make("disabled", -3);
    Collider2D* inactive = make("inactive", -3);
    Collider2D* destroyed = make("destroyed", -3);
    Collider2D* elsewhere = make("elsewhere", -3);
    disabled->SetEnabled(false);
    inactive->gameObject().SetActive(false);
    // The collider must drop out of the query at once, with no frame run; its pointer is not used
    // again.
    engine::Object::Destroy(&destroyed->gameObject());
    Transform::Of(elsewhere->gameObject())->SetPosition({10, 0, -3});

    using V = std::vector<Collider2D*>;
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}), (V{nearA, nearB, mid, far}));
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}), (V{elsewhere}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 5}).empty());
    disabled->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).front(), disabled) << "enabled again, it takes hits";
}

}  // namespace
