#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/scene/SkeletonAnimation.h"
#include "tests/support/FrameHarness.h"

namespace {

// A baked animation comes as a template: mesh renderers under an animator of
// its own; skeletal figures and clip players come the same way.
TEST(BakedTemplate, BuildsMeshRenderersUnderTheirOwnAnimator) {
    testsupport::FrameHarness harness;
    engine::SceneComponentTypes::Register();
    const auto built = engine::ObjectTemplateBuilder::Build(
        R"({"name": "Baked", "components": ["Animator"],
            "children": [{"name": "Mesh", "components": ["MeshRenderer"]},
                         {"name": "Spine", "components": ["SkeletonAnimation", "Animation"]}]})",
        nullptr);
    ASSERT_NE(built.root, nullptr);
    EXPECT_TRUE(built.unknown.empty());
    auto* animator = built.root->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(built.root->GetComponentInChildren<engine::Animator>(false), animator);
    ASSERT_NE(built.root->FindChild("Mesh"), nullptr);
    EXPECT_NE(built.root->FindChild("Mesh")->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(built.root->GetComponentInChildren<engine::SkeletonAnimation>(true), nullptr);
    EXPECT_NE(built.root->GetComponentInChildren<engine::Animation>(true), nullptr);
    // Parameters written before a controller is given are kept.
    animator->SetInteger(engine::Animator::StringToHash("stageI"), 2);
    harness.Step();
    EXPECT_EQ(animator->GetInteger(engine::Animator::StringToHash("stageI")), 2);
}

}  // namespace
