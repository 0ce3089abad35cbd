// The outer-map visual component on buildings made from small templates in
// the farm opened against the stand-in, whose world holds a skeletal
// decoration (with a skeleton for stage 2 and none for stage 3) and a baked
// one: the skeletal child is made once however the content runs overlap,
// never beside a baked template, removed whole and made again at its place
// with its controller, and the common content serves a building without a
// child template, built again after a removal when asked.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/outmap/BaseOutmapMapObjectBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr const char* kBuilding = R"({"name": "building", "tag": "Outmap",
  "components": ["BaseOutmapMapObjectBehaviour"],
  "children": [{"name": "MapObject", "components": ["MapObjectBehaviour"]},
               {"name": "Sprite", "components": ["SpriteRenderer"]}]})";
// A building whose skeleton sits on it from the start, as the common
// component's objects have theirs.
constexpr const char* kBuildingWithOwnSkeleton = R"({"name": "building", "tag": "Outmap",
  "components": ["BaseOutmapMapObjectBehaviour"],
  "children": [{"name": "MapObject", "components": ["MapObjectBehaviour"]},
               {"name": "Sprite", "components": ["SpriteRenderer"]},
               {"name": "Skeleton", "components": ["SkeletonAnimation", "Animator"]}]})";
constexpr const char* kSkeletal = "decoration_fountain";
constexpr const char* kBaked = "decoration_carousel";

class BaseOutmapContent : public testsupport::OpenFarmFixture {
protected:
    BaseOutmapContent() : OpenFarmFixture("base-outmap-content") {}
    void SetUp() override { OpenTheFarm(); }
    void TearDown() override {
        for (engine::GameObject* made : madeObjects) {
            engine::Object::Destroy(made);
        }
        OpenFarmFixture::TearDown();
    }

    // Made in this frame; its start hook runs the content in the next.
    BaseOutmapMapObjectBehaviour& Make(const std::string& name_id, bool withChildTemplate,
                                       const char* buildingTemplate = kBuilding) {
        engine::GameObject* root = engine::ObjectTemplateBuilder::Build(std::string(buildingTemplate), nullptr).root;
        madeObjects.push_back(root);
        auto* base = root->GetComponent<BaseOutmapMapObjectBehaviour>();
        base->name_id(name_id);
        if (withChildTemplate) {
            base->spinePrefab = engine::JSONNode::Parse(
                R"({"name": "Spine", "components": ["SkeletonAnimation", "Animator"]})");
            base->spineObjectPosition = engine::Vector3{0.5f, 1.5f, 0.0f};
            base->spineAnimatorController = MapObjectAnimatorController::Shared();
        }
        return *base;
    }
    static int ChildrenNamed(const BaseOutmapMapObjectBehaviour& base, const std::string& name) {
        int n = 0;
        for (const engine::GameObject* child : base.gameObject().children()) {
            n += child->name() == name && child->activeSelf() ? 1 : 0;
        }
        return n;
    }

    std::vector<engine::GameObject*> madeObjects;
};

TEST_F(BaseOutmapContent, ABakedTemplateIsNeverJoinedByASkeletalChild) {
    BaseOutmapMapObjectBehaviour& base = Make(kBaked, true);
    for (int run = 0; run < 3; ++run) {
        base.InitializeContent();
        harness->Step(4);
        base.InitializeContent();
        base.InitializeContent();
        harness->Step(4);
    }
    EXPECT_TRUE(base.bakedSpineAnimation);
    EXPECT_FALSE(base.spineObject);
    EXPECT_EQ(ChildrenNamed(base, "Spine"), 0);
    EXPECT_EQ(ChildrenNamed(base, base.bakedSpineAnimation->name()), 1) << "a second template replaces the first";
}

TEST_F(BaseOutmapContent, OverlappingRunsLeaveOneChildThatIsRemovedWholeAndMadeAgain) {
    BaseOutmapMapObjectBehaviour& base = Make(kSkeletal, true);
    // The start hook's run and two more in the same frame, all waiting for
    // the same loads.
    harness->Step();
    base.InitializeContent();
    base.InitializeContent();
    harness->Step(6);
    ASSERT_TRUE(base.spineObject);
    EXPECT_EQ(ChildrenNamed(base, "Spine"), 1);
    ASSERT_TRUE(base.skeletonAnimation);
    EXPECT_EQ(&base.skeletonAnimation->gameObject(), base.spineObject.Get());
    EXPECT_TRUE(base.skeletonAnimation->skeletonDataAsset()) << "the skeleton data applied";
    EXPECT_FALSE(base.bakedSpineAnimation);

    base.RemoveAnimationContent();
    EXPECT_FALSE(base.spineObject);
    EXPECT_FALSE(base.skeletonAnimation);
    EXPECT_FALSE(base.animator);
    EXPECT_FALSE(base.lastSkeletonDataAssetNameId.has_value());
    harness->Step();
    EXPECT_EQ(ChildrenNamed(base, "Spine"), 0);

    base.InitializeContent();
    harness->Step(6);
    ASSERT_TRUE(base.spineObject);
    EXPECT_EQ(ChildrenNamed(base, "Spine"), 1);
    EXPECT_EQ(engine::Transform::Of(*base.spineObject)->localPosition(), base.spineObjectPosition);
    ASSERT_TRUE(base.animator);
    EXPECT_EQ(base.animator.Get(), base.animatorFromSkeletonAsset.Get());
    EXPECT_EQ(base.animator->runtimeAnimatorController(), MapObjectAnimatorController::Shared());
    EXPECT_EQ(base.lastSkeletonDataAssetNameId, std::optional<std::string>(kSkeletal));
}

TEST_F(BaseOutmapContent, WithoutAChildTemplateTheCommonContentServesEvenWithSkeletonData) {
    BaseOutmapMapObjectBehaviour& base = Make(kSkeletal, false, kBuildingWithOwnSkeleton);
    harness->Step();
    base.InitializeContent();
    harness->Step(6);
    EXPECT_FALSE(base.spineObject);
    EXPECT_EQ(ChildrenNamed(base, "Spine"), 0);
    ASSERT_TRUE(base.skeletonAnimation);
    EXPECT_EQ(base.skeletonAnimation->gameObject().name(), "Skeleton") << "the building's own skeleton";
    EXPECT_TRUE(base.skeletonAnimation->skeletonDataAsset());
    EXPECT_EQ(base.lastSkeletonDataAssetNameId, std::optional<std::string>(kSkeletal));
}

TEST_F(BaseOutmapContent, TheCommonContentRemovedComesBackOnlyWhenAskedAgain) {
    BaseOutmapMapObjectBehaviour& base = Make(kSkeletal, false, kBuildingWithOwnSkeleton);
    harness->Step(6);
    ASSERT_TRUE(base.skeletonAnimation);
    ASSERT_TRUE(base.skeletonAnimation->skeletonDataAsset());

    base.RemoveAnimationContent();
    EXPECT_FALSE(base.skeletonAnimation->skeletonDataAsset());
    // Hidden and shown again by itself it stays bare: only a caller's
    // InitializeContent brings the content back.
    base.gameObject().SetActive(false);
    harness->Step(3);
    base.gameObject().SetActive(true);
    harness->Step(6);
    ASSERT_TRUE(base.skeletonAnimation);
    EXPECT_FALSE(base.skeletonAnimation->skeletonDataAsset());
    EXPECT_FALSE(base.lastSkeletonDataAssetNameId.has_value());

    base.InitializeContent();
    base.InitializeContent();
    harness->Step(6);
    ASSERT_TRUE(base.skeletonAnimation);
    EXPECT_EQ(base.skeletonAnimation->gameObject().name(), "Skeleton");
    EXPECT_TRUE(base.skeletonAnimation->skeletonDataAsset()) << "the content is built again";
    EXPECT_EQ(base.lastSkeletonDataAssetNameId, std::optional<std::string>(kSkeletal));
    EXPECT_FALSE(base.spineObject);

    // Removed once more, it is built once more.
    base.RemoveAnimationContent();
    base.InitializeContent();
    harness->Step(6);
    EXPECT_TRUE(base.skeletonAnimation->skeletonDataAsset());
}

TEST_F(BaseOutmapContent, AStageSkeletonIsAppliedOnceAndAMissingOneIsLeftToTheNextKindOfContent) {
    BaseOutmapMapObjectBehaviour& base = Make(kSkeletal, true);
    harness->Step(6);
    base.RemoveAnimationContent();
    harness->Step();
    ASSERT_FALSE(base.spineObject);
    struct Case {
        const char* suffix;
        bool applied;
    };
    // The stage's skeleton makes the child on demand; the same stage again
    // has nothing to change; a stage without a skeleton is not this kind's.
    for (const Case& c : {Case{"_2", true}, Case{"_2", false}, Case{"_3", false}}) {
        EXPECT_EQ(base.UpdateSpineAnimationByStage(c.suffix), c.applied) << c.suffix;
        harness->Step(3);
        ASSERT_TRUE(base.spineObject) << c.suffix;
        EXPECT_EQ(ChildrenNamed(base, "Spine"), 1) << c.suffix;
        EXPECT_EQ(base.lastAnimationStage, std::optional<std::string>("_2")) << c.suffix;
        EXPECT_EQ(base.lastSkeletonDataAssetNameId, std::optional<std::string>(std::string(kSkeletal) + "_2"));
    }

    // A baked template in place gives way to a stage skeleton.
    BaseOutmapMapObjectBehaviour& baked = Make(kBaked, true);
    harness->Step(6);
    ASSERT_TRUE(baked.bakedSpineAnimation);
    baked.name_id(kSkeletal);
    EXPECT_TRUE(baked.UpdateSpineAnimationByStage("_2"));
    EXPECT_FALSE(baked.bakedSpineAnimation);
    EXPECT_TRUE(baked.spineObject);
}

}  // namespace
