// Component lookups answer exactly as dynamic_cast does, for every pair of a
// component's exact type and the type asked for, however often the same pair
// is asked and in whatever order pairs come: base classes, interfaces that
// sit away from the start of the object, a type reached through virtual
// inheritance, a final type, and types a component is not of.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/FrameHarness.h"

namespace {

// An interface carrying data, so a cross-cast that lands at the wrong place
// reads the wrong number.
struct Marked {
    virtual ~Marked() = default;
    virtual int Mark() const { return mark; }
    int mark = 0;
};
struct Counted {
    virtual ~Counted() = default;
    long long padding[3] = {1, 2, 3};
    int count = 0;
};

class Base : public engine::Component {
public:
    int baseValue = 10;
};
class Derived : public Base, public Marked {
public:
    Derived() { mark = 1; }
};
class TwoInterfaces : public Base, public Counted, public Marked {
public:
    TwoInterfaces() {
        mark = 2;
        count = 7;
    }
};
class Shared : public virtual Marked {
public:
    Shared() { mark = 3; }
};
class Diamond : public engine::Component, public Shared {
public:
    Diamond() { mark = 4; }
};
class Sealed final : public Derived {
public:
    Sealed() { mark = 5; }
};
class Unrelated : public engine::Component {};

// What each lookup answers for the object's only component, beside what
// dynamic_cast answers; the second pass is served from what the first learnt.
template <typename Q>
void ExpectSameAsCast(engine::GameObject& object, engine::Component& component) {
    Q* expected = dynamic_cast<Q*>(&component);
    EXPECT_EQ(object.GetComponent<Q>(), expected) << typeid(Q).name();
    EXPECT_EQ(object.GetComponentInChildren<Q>(), expected) << typeid(Q).name();
    EXPECT_EQ(object.GetComponentInParent<Q>(), expected) << typeid(Q).name();
    EXPECT_EQ(object.GetComponents<Q>().size(), expected != nullptr ? 1u : 0u) << typeid(Q).name();
    int visited = 0;
    object.ForEachComponent<Q>([&](Q& found) {
        EXPECT_EQ(&found, expected);
        ++visited;
    });
    EXPECT_EQ(visited, expected != nullptr ? 1 : 0) << typeid(Q).name();
    const engine::Component& constant = component;
    EXPECT_EQ(engine::ComponentCast::To<Q>(&constant), expected) << typeid(Q).name();
}

template <typename... Q>
void ExpectAllSameAsCast(engine::GameObject& object, engine::Component& component) {
    (ExpectSameAsCast<Q>(object, component), ...);
}

struct Made {
    engine::GameObject* object;
    engine::Component* component;
    int mark;  // what Marked says, -1 for none
};

TEST(ComponentLookupType, EveryLookupAnswersAsTheCastDoes) {
    testsupport::FrameHarness frames;
    std::vector<Made> made;
    auto add = [&]<typename C>(int mark) {
        engine::GameObject* object = frames.scene().CreateObject(typeid(C).name());
        made.push_back(Made{object, object->AddComponent<C>(), mark});
    };
    // Two of each, so a second component of a type finds what the first taught.
    for (int round = 0; round < 2; ++round) {
        add.operator()<Base>(-1);
        add.operator()<Derived>(1);
        add.operator()<TwoInterfaces>(2);
        add.operator()<Diamond>(4);
        add.operator()<Sealed>(5);
        add.operator()<Unrelated>(-1);
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Forwards in one pass, backwards in the other: the order pairs are
        // first asked in does not matter.
        for (std::size_t k = 0; k < made.size(); ++k) {
            const Made& m = made[pass == 0 ? k : made.size() - 1 - k];
            ExpectAllSameAsCast<engine::Component, engine::Object, Base, Derived, TwoInterfaces, Marked, Counted,
                                Shared, Diamond, Sealed, Unrelated>(*m.object, *m.component);
            const Marked* named = m.object->GetComponent<Marked>();
            EXPECT_EQ(named != nullptr ? named->Mark() : -1, m.mark);
            if (const Counted* counted = m.object->GetComponent<Counted>()) {
                EXPECT_EQ(counted->count, 7);
                EXPECT_EQ(counted->padding[2], 3);
            }
            if (const Base* base = m.object->GetComponent<Base>()) {
                EXPECT_EQ(base->baseValue, 10);
            }
        }
    }
}

TEST(ComponentLookupType, SearchesOfTheSceneAndOfATreeKeepTheirOrderAndChoice) {
    testsupport::FrameHarness frames;
    engine::GameObject* root = frames.scene().CreateObject("root");
    root->AddComponent<Unrelated>();
    engine::GameObject* first = root->CreateChild("first");
    auto* derived = first->AddComponent<Derived>();
    engine::GameObject* off = root->CreateChild("off");
    auto* hidden = off->AddComponent<Sealed>();
    off->SetActive(false);
    engine::GameObject* last = root->CreateChild("last");
    auto* two = last->AddComponent<TwoInterfaces>();
    auto* diamond = last->AddComponent<Diamond>();

    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(root->GetComponentInChildren<Marked>(), static_cast<Marked*>(derived));
        EXPECT_EQ(root->GetComponentInChildren<Sealed>(), nullptr);
        EXPECT_EQ(root->GetComponentInChildren<Sealed>(true), hidden);
        EXPECT_EQ(root->GetComponentsInChildren<Marked>(),
                  (std::vector<Marked*>{derived, two, diamond}));
        EXPECT_EQ(root->GetComponentsInChildren<Marked>(true),
                  (std::vector<Marked*>{derived, hidden, two, diamond}));
        EXPECT_EQ(last->GetComponents<Marked>(), (std::vector<Marked*>{two, diamond}));
        EXPECT_EQ(engine::SceneManager::FindObjectOfType<Counted>(), static_cast<Counted*>(two));
        EXPECT_EQ(engine::SceneManager::FindObjectOfType<Sealed>(), nullptr);
        EXPECT_EQ(engine::SceneManager::FindObjectOfType<Sealed>(true), hidden);
        EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Base>(), (std::vector<Base*>{derived, two}));
    }
    // A type looked for in vain is found once a component of it comes.
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Shared>(), static_cast<Shared*>(diamond));
    engine::Object::Destroy(diamond);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Shared>(), nullptr);
    EXPECT_EQ(last->GetComponent<Marked>(), static_cast<Marked*>(two));
    auto* again = root->CreateChild("again")->AddComponent<Diamond>();
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Shared>(), static_cast<Shared*>(again));
}

}  // namespace
