#include "src/services/MainManagerSceneHelpers.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::GameObject;

// root
//   button_big            (partial)
//   panel
//     button              (exact, depth 2)
//     icon
//       deep_only         (depth 3)
//   button                (exact, depth 1)
class FindChildTest : public ::testing::Test {
protected:
    testsupport::FrameHarness harness;
    GameObject* root = GameObject::Create("root");
    GameObject* partial = root->CreateChild("button_big");
    GameObject* panel = root->CreateChild("panel");
    GameObject* panelButton = panel->CreateChild("button");
    GameObject* icon = panel->CreateChild("icon");
    GameObject* deepOnly = icon->CreateChild("deep_only");
    GameObject* exact = root->CreateChild("button");
};

TEST_F(FindChildTest, LevelByLevelWithExactNamesFirst) {
    struct Case {
        const char* prefix;
        int depth;
        GameObject* expected;
    };
    const Case cases[] = {
        {"button", 1, exact},        // a later exact name beats an earlier partial one
        {"button", 0, exact},        // a shallower match beats a deeper exact one
        {"butt", 1, partial},        // two partial matches: the first
        {"ic", 1, nullptr},          // depth 1 never returns a grandchild
        {"ic", 2, icon},
        {"deep", 2, nullptr},
        {"deep", 3, deepOnly},
        {"deep", 0, deepOnly},       // no limit
        {"deep", -4, deepOnly},
        {"missing", 0, nullptr},
        {"", 1, partial},            // every name begins with the empty prefix
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainManager::FindChild(c.prefix, root, c.depth), c.expected) << c.prefix << " depth " << c.depth;
    }
}

TEST_F(FindChildTest, TransformFormAndGoneObjects) {
    engine::Transform* found = MainManager::FindChild("icon", engine::Transform::Of(*root), 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->gameObject(), icon);
    EXPECT_EQ(MainManager::FindChild("icon", static_cast<const GameObject*>(nullptr), 0), nullptr);
    engine::Object::Destroy(panel);
    EXPECT_EQ(MainManager::FindChild("icon", root, 0), nullptr);
    EXPECT_EQ(MainManager::FindChild("button", root, 1), exact);
}

TEST(MainManagerSceneHelpers, VectorSetZReplacesDepthOnly) {
    EXPECT_EQ(MainManager::VectorSetZ({1.5f, -2.f, 3.f}, 9.f), (engine::Vector3{1.5f, -2.f, 9.f}));
}

}  // namespace
