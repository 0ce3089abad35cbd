// GameObject::subtreeChanges: what changes a subtree raises the count of the
// object and its ancestors, and nothing outside it does, so an owner keeping
// the result of a search under it searches again exactly when it must.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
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
