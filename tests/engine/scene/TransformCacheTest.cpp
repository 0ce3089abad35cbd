/*
 * Reads world values of transforms first, then changes the hierarchy or the objects' components,
 * and reads again to see that nothing kept from the first read survives a change it depends on.
 * The table-driven test builds a fresh family for each case and compares every live object with
 * ExpectAgreesWithWalk before and after the change. The tests after it build small hierarchies by
 * hand for destruction and for transforms added or removed later. The read before the change
 * matters: without it there would be no kept value to go stale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Transform.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TransformWalk.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using testsupport::ExpectAgreesWithWalk;
using testsupport::ExpectNear;

// root -> mid -> leaf -> tip, a sibling of mid, and a second root.
struct Family {
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
    GameObject* tip;
    GameObject* sibling;
    GameObject* other;
    // Gives the six objects whatever their present parents, destroyed ones included, so a caller
    // must check IsDestroyed after a change that may destroy.
    std::vector<GameObject*> All() const { return {root, mid, leaf, tip, sibling, other}; }
};

// The object must not be null. Of supplies a Transform where Find reports none, so a mere read
// through here can add one.
Transform& T(GameObject* o) { return *Transform::Of(*o); }

// Turns and uneven scales are mixed along the chain, so a value that misses one ancestor, or
// applies them in the wrong order, comes out different.
Family MakeFamily() {
    Family f{};
    f.root = GameObject::Create("root");
    f.mid = f.root->CreateChild("mid");
    f.leaf = f.mid->CreateChild("leaf");
    f.tip = f.leaf->CreateChild("tip");
    f.sibling = f.root->CreateChild("sibling");
    f.other = GameObject::Create("other");
    T(f.root).SetLocalPosition({10, 5, 1});
    T(f.root).SetLocalEulerAngles({0, 0, 30});
    T(f.mid).SetLocalPosition({2, -1, 0.5f});
    T(f.mid).SetLocalScale({2, 0.5f, 1});
    T(f.leaf).SetLocalPosition({1, 1, 0});
    T(f.leaf).SetLocalEulerAngles({0, 0, -45});
    T(f.tip).SetLocalPosition({0.5f, 3, 2});
    T(f.sibling).SetLocalPosition({-3, 0, 0});
    T(f.other).SetLocalPosition({-20, 7, 0});
    T(f.other).SetLocalScale({3, 3, 1});
    return f;
}

// The change gets the family by reference and may reparent or destroy its members; the name labels
// a failed comparison.
struct StaleCase {
    const char* name;
    std::function<void(Family&)> change;
};

TEST(TransformCache, WorldValuesFollowEveryChangeUpTheChain) {
    const StaleCase cases[] = {
        {"nothing changed", [](Family&) {}},
        {"grandparent moved", [](Family& f) { T(f.root).SetLocalPosition({-4, 8, 0}); }},
        {"grandparent turned", [](Family& f) { T(f.root).SetLocalEulerAngles({0, 0, 120}); }},
        {"grandparent moved in the world", [](Family& f) { T(f.root).SetPosition({1, 2, 3}); }},
        {"parent turned", [](Family& f) { T(f.mid).SetLocalEulerAngles({0, 0, 90}); }},
        {"parent turned in the world", [](Family& f) { T(f.mid).SetEulerAngles({0, 0, 10}); }},
        {"parent scaled", [](Family& f) { T(f.mid).SetLocalScale({-1, 4, 2}); }},
        {"parent scaled to zero", [](Family& f) { T(f.mid).SetLocalScale({0, 1, 1}); }},
        {"parent moved in the world", [](Family& f) { T(f.leaf).SetPosition({0, 0, 0}); }},
        {"leaf reparented to another root", [](Family& f) { f.leaf->SetParent(f.other); }},
        {"parent made a root", [](Family& f) { f.mid->SetParent(nullptr); }},
        {"parent moved under its sibling", [](Family& f) { f.mid->SetParent(f.sibling); }},
        {"reparented, then the new parent moved",
         [](Family& f) {
             // The link comes first here, so the later move must reach tip through its new parent.
             // The next case reverses the order: leaf must take up a turn made before it arrived.
             f.tip->SetParent(f.sibling);
             T(f.sibling).SetLocalPosition({0, 9, 0});
         }},
        {"new parent moved, then reparented",
         [](Family& f) {
             T(f.other).SetLocalEulerAngles({0, 0, 77});
             f.leaf->SetParent(f.other);
         }},
        {"sibling order changed", [](Family& f) { f.mid->SetSiblingIndex(1); }},
        {"a whole root moved under another",
         [](Family& f) {
             f.root->SetParent(f.other);
             T(f.other).SetLocalPosition({100, 0, 0});
         }},
        {"parent destroyed after its child left",
         [](Family& f) {
             // Destroying a parent takes its children along, so tip has to leave first to stay
             // alive and be compared.
             f.tip->SetParent(f.other);
             GameObject::Destroy(f.leaf);
             T(f.mid).SetLocalPosition({50, 50, 0});
         }},
        {"two changes between reads",
         [](Family& f) {
             // No read comes between the two, so tip must pick up a change at the top and another
             // halfway down in a single read.
             T(f.root).SetLocalScale({2, 2, 2});
             T(f.leaf).SetLocalPosition({-1, -1, -1});
         }},
    };
    for (const StaleCase& c : cases) {
        testsupport::FrameHarness harness;
        Family f = MakeFamily();
        // Every value read once, so all of them are kept when the change comes.
        for (GameObject* o : f.All()) {
            ExpectAgreesWithWalk(*o, std::string(c.name) + " (before)");
        }
        c.change(f);
        for (GameObject* o : f.All()) {
            if (!o->IsDestroyed()) {
                ExpectAgreesWithWalk(*o, c.name);
            }
        }
    }
}

TEST(TransformCache, ADestroyedParentCutsTheChainAtOnce) {
    testsupport::FrameHarness harness;
    Family f = MakeFamily();
    // The reference stays usable after the Destroy below because no frame is stepped before the
    // last read.
    const Transform& tip = T(f.tip);
    const Vector3 before = tip.position();
    GameObject::Destroy(f.mid);
    // Until the frame's end the objects are there but gone for every query:
    // the tip's chain now ends at itself.
    ASSERT_TRUE(f.tip->IsDestroyed());
    ExpectNear(tip.position(), tip.localPosition(), "tip of a destroyed parent");
    // Shows that the destruction really changed the answer, as the check above would also pass had
    // both positions been equal from the start.
    EXPECT_NE(tip.position().x, before.x);
}

TEST(TransformCache, ATransformAddedLaterToAnObjectIsReadThroughByItsChildren) {
    testsupport::FrameHarness harness;
    GameObject* a = GameObject::Create("a");
    GameObject* b = a->CreateChild("b");
    GameObject* c = b->CreateChild("c");
    // c is placed (and kept) before a or b carry one of their own.
    T(c).SetLocalPosition({1, 2, 0});
    EXPECT_EQ(T(c).position(), (Vector3{1, 2, 0}));
    // Both calls give an ancestor its first Transform after c was read. From (1, 2), b's scale
    // makes (2, 4) and a's offset makes (7, 4); a kept (1, 2) would fail.
    T(a).SetLocalPosition({5, 0, 0});
    T(b).SetLocalScale({2, 2, 1});
    ExpectAgreesWithWalk(*c, "added later");
}

// An object's transform is kept once looked up; what is kept follows the
// object's list: a destroyed transform is gone for the lookup at once, a
// freed one is never read, and the next one added is found.
TEST(TransformCache, TheKeptTransformFollowsTheObjectsComponents) {
    testsupport::FrameHarness harness;
    GameObject* object = GameObject::Create("object");
    Transform* first = Transform::Of(*object);
    ASSERT_EQ(Transform::Find(*object), first);
    GameObject::Destroy(first);
    EXPECT_EQ(Transform::Find(*object), nullptr) << "destroyed, not yet freed";
    harness.Step();
    EXPECT_EQ(Transform::Find(*object), nullptr) << "freed";
    // The new transform is compared with what Find returns and not with the first pointer, since a
    // new allocation may reuse a freed address.
    Transform* second = Transform::Of(*object);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Transform::Find(*object), second);
    second->SetLocalPosition({3, 4, 0});
    EXPECT_EQ(second->position(), (Vector3{3, 4, 0}));
    // Destroys the object while its transform is still the kept one and steps a frame so that the
    // freeing runs inside the test.
    GameObject::Destroy(object);
    harness.Step();
}

}  // namespace
