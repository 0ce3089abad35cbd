/*
 * Four independent tests drive the engine's screen, input and object-tree calls and compare the
 * outcomes with literal values. Each builds a FrameHarness before it touches anything else; only
 * the input test steps frames, as the others read their results right after the calls. Screen,
 * Input, ComponentTypes and the Waker's log are reached through static members, so state passes to
 * them without an object in between. The copy test therefore resets the registrations and clears
 * the log pointer when it is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "tests/engine/core/Watcher.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::GameObject;

class Named : public engine::Component {
public:
    int value = 0;
};

class Other : public engine::Component {};

// Notes, when it wakes, how many of its kind its subtree already holds.
class Waker : public engine::Component {
public:
    // Shared by every Waker, since those made inside CopyTree are out of the test's reach until
    // the call returns. Null means waking goes unrecorded. It points at a test's local list, so it
    // must be cleared before that list goes.
    static inline std::vector<std::string>* log = nullptr;

protected:
    // The search covers the object itself and inactive ones, so a childless object reports 1. A
    // parent woken before its child was in place would report 1 too, instead of 2.
    void Awake() override {
        if (log != nullptr) {
            log->push_back(gameObject().name() + " sees " +
                           std::to_string(gameObject().GetComponentsInChildren<Waker>(true).size()));
        }
    }
};

TEST(Screen, SizeAndSafeAreaFollowWhatTheRendererAndTestsSet) {
    testsupport::FrameHarness harness;
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 1280, 720}));
    EXPECT_FALSE(engine::Screen::SetSize(0, 100));
    EXPECT_TRUE(engine::Screen::SetSize(2400, 1080));
    // Without a safe area of its own the whole screen is safe.
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 0, 2400, 1080}));
    // 100 + 2300 just fits the width of 2400, while the height 1200 is cut to 1080. Being cut
    // still counts as success.
    EXPECT_TRUE(engine::Screen::SetSafeArea(engine::Rect{100, 0, 2300, 1200}));
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{100, 0, 2300, 1080})) << "kept inside the screen";
    // This one starts right of the 2400 wide screen, so no part of it could be kept.
    EXPECT_FALSE(engine::Screen::SetSafeArea(engine::Rect{3000, 0, 10, 10}));
    // The area set earlier is fitted to the new size: 1200 - 100 leaves a width of 1100. An x of
    // 100 also shows that the refused rectangle was not stored.
    engine::Screen::SetSize(1200, 540);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{100, 0, 1100, 540}));
}

TEST(Input, CancelAndPointerReleasedThisFrame) {
    testsupport::FrameHarness harness;
    std::vector<std::string> seen;
    GameObject* object = GameObject::Create("Reader");
    std::vector<std::string> calls;
    auto* watcher = object->AddComponent<Watcher>(&calls, "r");
    watcher->onUpdate = [&seen]() {
        engine::Vector2 at{};
        std::string frame = engine::Input::GetCancelUp() ? "cancel" : "-";
        // The position is read only when a pointer did come up, and as a whole number so that the
        // text compares exactly.
        frame += engine::Input::GetPointerUp(&at) ? " up@" + std::to_string(static_cast<int>(at.x)) : " -";
        seen.push_back(frame);
    };
    harness.Step();
    harness.Step();
    engine::Input::FeedKeyDown(engine::KeyCode::Backspace);
    engine::Input::FeedTouchDown(0, engine::Vector2{10, 20});
    harness.Step();
    // The frame before this saw only the presses, hence its "- -". The release is fed at x 30, not
    // at the 10 of the press, to tell which of the two positions is reported.
    engine::Input::FeedKeyUp(engine::KeyCode::Backspace);
    engine::Input::FeedTouchUp(0, engine::Vector2{30, 20});
    harness.Step();
    harness.Step();
    // The key and the finger count once each, in the frame they came up.
    EXPECT_EQ(seen, (std::vector<std::string>{"- -", "- -", "- -", "cancel up@30", "- -"}));
}

TEST(Trees, ComponentsInChildrenGoInHierarchyOrderAndInactiveOnlyWhenAsked) {
    testsupport::FrameHarness harness;
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Named>()->value = 1;
    GameObject* a = root->CreateChild("a");
    a->AddComponent<Named>()->value = 2;
    GameObject* a1 = a->CreateChild("a1");
    a1->AddComponent<Named>()->value = 3;
    a1->AddComponent<Named>()->value = 4;
    GameObject* b = root->CreateChild("b");
    b->AddComponent<Named>()->value = 5;
    // This hides a1 as well, though a1 itself stays switched on, so 2, 3 and 4 all drop out of the
    // default search.
    a->SetActive(false);
    const auto values = [](const std::vector<Named*>& found) {
        std::vector<int> v;
        for (const Named* n : found) {
            v.push_back(n->value);
        }
        return v;
    };
    // Depth first: a's whole branch comes before b, and the two on a1 keep the order they were
    // added.
    EXPECT_EQ(values(root->GetComponentsInChildren<Named>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(values(root->GetComponentsInChildren<Named>()), (std::vector<int>{1, 5}));
    EXPECT_TRUE(a->GetComponentsInChildren<Named>().empty());
}

TEST(Trees, CopyRepeatsTheTreeWithItsRegisteredComponentsAndWakesParentsFirst) {
    testsupport::FrameHarness harness;
    engine::ComponentTypes::ResetStaticParams();
    // The function gets base references; the casts hold because it is registered for Named alone.
    engine::ComponentTypes::Register<Named>(
        "Named", [](const engine::Component& from, engine::Component& to) {
            static_cast<Named&>(to).value = static_cast<const Named&>(from).value;
        });
    GameObject* original = GameObject::Create("window");
    original->AddComponent<Named>()->value = 7;
    original->AddComponent<Other>();
    GameObject* hidden = original->CreateChild("hidden");
    hidden->SetActive(false);
    hidden->SetTag("Body");
    hidden->AddComponent<Named>()->value = 8;
    original->CreateChild("shown")->CreateChild("leaf");

    GameObject* parent = GameObject::Create("parent");
    GameObject* copy = engine::ComponentTypes::CopyTree(*original, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->name(), "window");
    ASSERT_NE(copy->GetComponent<Named>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Named>()->value, 7);
    EXPECT_EQ(copy->GetComponent<Other>(), nullptr) << "an unregistered type is left out";
    GameObject* hiddenCopy = copy->FindChild("hidden");
    ASSERT_NE(hiddenCopy, nullptr);
    EXPECT_FALSE(hiddenCopy->activeSelf());
    EXPECT_EQ(hiddenCopy->tag(), "Body");
    EXPECT_EQ(hiddenCopy->GetComponent<Named>()->value, 8);
    ASSERT_NE(copy->FindChild("shown"), nullptr);
    EXPECT_NE(copy->FindChild("shown")->FindChild("leaf"), nullptr);
    EXPECT_TRUE(copy->FindChild("shown")->FindChild("leaf")->activeInHierarchy());

    // The copy wakes parents first, with the whole tree in place.
    std::vector<std::string> log;
    Waker::log = &log;
    // Registered without a copy function: a Waker has no values of its own to carry over.
    engine::ComponentTypes::Register<Waker>("Waker");
    GameObject* watched = GameObject::Create("w");
    watched->AddComponent<Waker>();
    watched->CreateChild("c")->AddComponent<Waker>();
    // Drops whatever the originals wrote while they were built, leaving only the copy's wakes to
    // compare.
    log.clear();
    engine::ComponentTypes::CopyTree(*watched, nullptr);
    engine::ComponentTypes::ResetStaticParams();
    Waker::log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"w sees 2", "c sees 1"}));
}

}  // namespace
