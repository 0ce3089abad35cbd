// GameObject::subtreeChanges: what changes a subtree raises the count of the
// object and its ancestors, and nothing outside it does, so an owner keeping
// the result of a search under it searches again exactly when it must.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <utility>
#include <vector>
#include "tests/engine/core/Changer.h"
#include "tests/support/FrameHarness.h"

namespace {

class Plain : public engine::Component {};

struct Tree {
    engine::GameObject* root;
    engine::GameObject* object;  // the one watched
    engine::GameObject* child;
    engine::GameObject* grandchild;
    engine::GameObject* sibling;  // beside the watched one, under the root
    engine::GameObject* elsewhere;
    Plain* planted;  // on the grandchild from the start
};

Tree Build(testsupport::FrameHarness& frames) {
    Tree t{};
    t.root = frames.scene().CreateObject("root");
    t.object = t.root->CreateChild("object");
    t.child = t.object->CreateChild("child");
    t.grandchild = t.child->CreateChild("grandchild");
    t.child->CreateChild("second child");
    t.planted = t.grandchild->AddComponent<Plain>();
    t.sibling = t.root->CreateChild("sibling");
    t.elsewhere = frames.scene().CreateObject("elsewhere");
    t.elsewhere->CreateChild("under elsewhere");
    return t;
}

TEST(SubtreeChanges, ChangesBelowRaiseTheObjectAndItsAncestorsChangesOutsideDoNot) {
    struct Row {
        std::string what;
        std::function<void(Tree&)> change;
        bool raisesObject;
    };
    const Row rows[] = {
        {"a component on the object", [](Tree& t) { t.object->AddComponent<Plain>(); }, true},
        {"a component two levels down", [](Tree& t) { t.grandchild->AddComponent<Plain>(); }, true},
        {"a child made below", [](Tree& t) { t.grandchild->CreateChild("new"); }, true},
        {"a component destroyed below",
         [](Tree& t) { engine::Object::Destroy(t.planted); }, true},
        {"a child destroyed below", [](Tree& t) { engine::Object::Destroy(t.grandchild); }, true},
        {"an object moved in from elsewhere", [](Tree& t) { t.elsewhere->SetParent(t.child); }, true},
        {"a child moved out", [](Tree& t) { t.grandchild->SetParent(t.elsewhere); }, true},
        {"children reordered below", [](Tree& t) { t.grandchild->SetSiblingIndex(1); }, true},
        {"a component on the parent", [](Tree& t) { t.root->AddComponent<Plain>(); }, false},
        {"a component beside it", [](Tree& t) { t.sibling->AddComponent<Plain>(); }, false},
        {"objects made elsewhere", [](Tree& t) { t.elsewhere->CreateChild("more")->AddComponent<Plain>(); }, false},
        {"an object moved elsewhere", [](Tree& t) { t.sibling->SetParent(t.elsewhere); }, false},
        {"the object itself moved", [](Tree& t) { t.object->SetParent(t.elsewhere); }, false},
        {"switched off and on", [](Tree& t) { t.child->SetActive(false); t.child->SetActive(true); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::FrameHarness frames;
        Tree t = Build(frames);
        const std::uint64_t before = t.object->subtreeChanges();
        const std::uint64_t rootBefore = t.root->subtreeChanges();
        row.change(t);
        EXPECT_EQ(t.object->subtreeChanges() != before, row.raisesObject);
        if (row.raisesObject && t.object->parent() == t.root) {
            EXPECT_NE(t.root->subtreeChanges(), rootBefore) << "the ancestors rise with it";
        }
        frames.Step();
    }
}

}  // namespace

namespace {

// Looks for a Plain under its object each update; finding none, it leaves
// the update stage until the subtree changes.
class MeshWait : public engine::Component {
public:
    std::vector<std::int64_t> looks;
    bool found = false;

protected:
    void Update() override {
        looks.push_back(engine::Time::frameCount());
        found = gameObject().GetComponentInChildren<Plain>(true) != nullptr;
        if (!found) {
            gameObject().WakeOnSubtreeChange(*this);
        }
        SetUpdateWanted(false);
    }
};

}  // namespace

// A component resting until its subtree changes looks again in the very
// frame a poll of every frame would have: the same frame for a change made
// earlier in that frame's update stage, the next frame for one made after
// its place; changes elsewhere never wake it, and a destroyed waiter is
// forgotten.
TEST(SubtreeChanges, AWaiterWokenByAChangeLooksInTheFrameAPollWould) {
    testsupport::FrameHarness frames;
    engine::GameObject* early = frames.scene().CreateObject("early");
    auto* changer = early->AddComponent<Changer>();
    Tree t = Build(frames);
    engine::Object::Destroy(t.planted);
    auto* wait = t.object->AddComponent<MeshWait>();
    frames.Step(2);
    ASSERT_FALSE(wait->found);
    const std::size_t rested = wait->looks.size();
    frames.Step(3);
    t.elsewhere->CreateChild("far")->AddComponent<Plain>();
    t.sibling->AddComponent<Plain>();
    frames.Step(2);
    EXPECT_EQ(wait->looks.size(), rested) << "at rest while nothing under it changes";

    // Made earlier in the update stage: looked at in the same frame.
    changer->change = [&] { t.child->CreateChild("empty"); };
    frames.Step();
    ASSERT_EQ(wait->looks.size(), rested + 1);
    EXPECT_EQ(wait->looks.back(), engine::Time::frameCount());
    EXPECT_FALSE(wait->found);

    // Made between frames: looked at in the next frame's update stage.
    t.grandchild->AddComponent<Plain>();
    frames.Step();
    ASSERT_EQ(wait->looks.size(), rested + 2);
    EXPECT_EQ(wait->looks.back(), engine::Time::frameCount());
    EXPECT_TRUE(wait->found);
    frames.Step(2);
    EXPECT_EQ(wait->looks.size(), rested + 2) << "found: it no longer looks";

    // A waiter destroyed while it rests is forgotten by the object.
    auto* second = t.child->AddComponent<MeshWait>();
    engine::Object::Destroy(t.grandchild);
    frames.Step(2);
    ASSERT_FALSE(second->found);
    engine::Object::Destroy(second);
    frames.Step();
    t.child->CreateChild("after");
    frames.Step();
}

namespace {

// Rests on a descendant object until the watched ancestor's subtree changes.
class AncestorWait : public engine::Component {
public:
    engine::GameObject* watched = nullptr;
    std::vector<std::int64_t> looks;

protected:
    void Update() override {
        looks.push_back(engine::Time::frameCount());
        if (watched != nullptr) {
            watched->WakeOnSubtreeChange(*this);
        }
        SetUpdateWanted(false);
    }
};

}  // namespace

// A component below the watched object waits on the whole subtree, branches
// beside its own included; one outside the subtree is refused; and a waiter
// whose watched object is freed after it moved away is left waiting for
// nothing, not pointing at the freed object.
TEST(SubtreeChanges, AWaiterBelowTheWatchedObjectIsWokenByChangesAnywhereInItsSubtree) {
    testsupport::FrameHarness frames;
    Tree t = Build(frames);
    auto* below = t.grandchild->AddComponent<AncestorWait>();
    below->watched = t.root;
    auto* outside = t.elsewhere->AddComponent<AncestorWait>();
    outside->watched = t.root;
    frames.Step(2);
    const std::size_t rested = below->looks.size();
    const std::size_t outsideRested = outside->looks.size();

    t.sibling->CreateChild("beside");  // another branch of the watched root
    frames.Step();
    ASSERT_EQ(below->looks.size(), rested + 1);
    EXPECT_EQ(below->looks.back(), engine::Time::frameCount());
    EXPECT_EQ(outside->looks.size(), outsideRested) << "outside the subtree: refused, never woken";
    frames.Step(2);
    EXPECT_EQ(below->looks.size(), rested + 1);

    // Moved out, then the object it waits on goes with its whole subtree.
    t.grandchild->SetParent(t.elsewhere);  // wakes it: the root's subtree changed
    frames.Step();
    below->watched = nullptr;
    ASSERT_EQ(below->looks.size(), rested + 2);
    engine::GameObject* other = frames.scene().CreateObject("other");
    auto* mover = other->CreateChild("mover")->AddComponent<AncestorWait>();
    mover->watched = other;
    frames.Step();
    mover->gameObject().SetParent(t.elsewhere);  // wakes it once more
    mover->watched = nullptr;
    frames.Step();
    other->WakeOnSubtreeChange(*mover);  // refused: no longer below
    engine::Object::Destroy(other);
    frames.Step();
    engine::Object::Destroy(mover);
    frames.Step();
}
