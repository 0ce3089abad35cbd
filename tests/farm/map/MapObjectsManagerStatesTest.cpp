/*
 * Checks the calls on MapObjectsManager and MapObjectBehaviour that change the state of objects
 * already on the map: the feature reset, the stage lag offset, the skeleton culling decision and
 * the tap collider. The fixture clears client state, starts a frame harness and makes a manager,
 * whose player_objects is the parent of the objects the tests build. A test arranges objects by
 * hand, makes the call and reads the result back from their components. Frames pass when a test
 * steps the harness, so the order of placing, stepping and calling is part of what is checked.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"

namespace {

using MapId = MapObjectsManager::MapId;

// An outer-map feature that counts its resets.
class CountingFeature : public BaseMapObjectBehaviour {
public:
    void ResetMapObjectState() override { ++resets; }
    int resets = 0;
};

class MapObjectsManagerStatesTest : public ::testing::Test {
protected:
    // Client state is cleared before the harness and the manager are made, so neither starts on
    // what an earlier test left. TearDown goes the other way: the harness goes first, then the
    // state is cleared. The manager is a plain pointer and is not deleted here.
    void SetUp() override {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        manager = MakeMapObjectsManager();
    }
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
    }

    // Builds the two-level shape of a feature: the counting base sits on the root, the
    // MapObjectBehaviour on a child, and the link between them is set by hand. The link and the
    // name are in place before registration. The name is made from the number, such as "outmap_1"
    // where the id table says "outmap_mine", so the reset has to reach these features without the
    // table's names.
    CountingFeature* Feature(MapId id) {
        engine::GameObject* root = manager->player_objects->CreateChild("outmap");
        auto* base = root->AddComponent<CountingFeature>();
        base->name_id("outmap_" + std::to_string(id));
        auto* grid = root->CreateChild("object")->AddComponent<MapObjectBehaviour>();
        grid->baseMapObjectBehaviour = base;
        manager->RegisterMapObjectBehaviour(grid, id);
        return base;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    MapObjectsManager* manager = nullptr;
};

TEST_F(MapObjectsManagerStatesTest, ASecondPhaseLeavesTheMarketStandAlone) {
    std::map<MapId, CountingFeature*> features;
    for (const MapId id : {MapObjectsManager::MAP_ID_MARKET_STAND, MapObjectsManager::MAP_ID_ORDERS_BOARD,
                           MapObjectsManager::MAP_ID_TRUCK, MapObjectsManager::MAP_ID_MINE,
                           MapObjectsManager::MAP_ID_FISHING_SPOT_BIG_3, MapObjectsManager::MAP_ID_NEWSPAPER}) {
        features[id] = Feature(id);
    }
    // Passing true is the second phase, which skips the market stand; passing false resets the
    // stand too. The counts add up over both calls: the stand goes 0 then 1, the mine 1 then 2.
    MapObjectsManager::ResetMapObjectStates(true);
    EXPECT_EQ(features[MapObjectsManager::MAP_ID_MARKET_STAND]->resets, 0);
    EXPECT_EQ(features[MapObjectsManager::MAP_ID_ORDERS_BOARD]->resets, 1);
    EXPECT_EQ(features[MapObjectsManager::MAP_ID_FISHING_SPOT_BIG_3]->resets, 1);
    EXPECT_EQ(features[MapObjectsManager::MAP_ID_NEWSPAPER]->resets, 0) << "not among the reset features";
    MapObjectsManager::ResetMapObjectStates(false);
    EXPECT_EQ(features[MapObjectsManager::MAP_ID_MARKET_STAND]->resets, 1);
    EXPECT_EQ(features[MapObjectsManager::MAP_ID_MINE]->resets, 2);
}

TEST_F(MapObjectsManagerStatesTest, StageLagFixKeepsTheObjectOffScreenForFiveFrames) {
    PlacedMapObject silo = PlacedMapObject::Make("storage_silo", manager->player_objects.Get());
    engine::Transform::Of(*silo.root)->SetPosition(engine::Vector3{3.f, 4.f, 0.f});
    // The silo is never registered: the call works on the object it is handed. It moves the root
    // 100000 along x, so 3 becomes 100003, a value a float still holds exactly.
    MapObjectsManager::FixStageLagOffset(*silo.mapObject);
    EXPECT_FLOAT_EQ(engine::Transform::Of(*silo.root)->position().x, 100003.f);
    harness->Step(4);
    EXPECT_FLOAT_EQ(engine::Transform::Of(*silo.root)->position().x, 100003.f);
    // Four steps leave the silo away and six in all have brought it back, so the two checks close
    // in on the return from both sides. The x must be the 3 it had before the call.
    harness->Step(2);
    EXPECT_FLOAT_EQ(engine::Transform::Of(*silo.root)->position().x, 3.f);
}

TEST_F(MapObjectsManagerStatesTest, CullingIsDecidedOnceFromTheSpritesVisibility) {
    engine::GameObject* eye = harness->scene().CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    engine::Transform::Of(*eye)->SetPosition({0, 0, -10});
    // Makes a cow with a 100 by 100 sprite at the given place and a culling component on a child
    // of the root. The base is returned because the culling call takes it, the culling component
    // because it holds the answer.
    const auto object = [&](engine::Vector3 at) {
        PlacedMapObject placed = PlacedMapObject::Make("animal_cow", manager->player_objects.Get());
        engine::GameObject* sprite = placed.root->CreateChild("Sprite");
        placed.base->spriteRenderer = sprite->AddComponent<engine::SpriteRenderer>();
        placed.base->spriteRenderer->SetSprite(
            std::make_shared<engine::Sprite>("cow", nullptr, engine::Rect{0, 0, 100, 100}));
        engine::Transform::Of(*placed.root)->SetPosition(at);
        auto* culling = placed.root->CreateChild("culling")->AddComponent<SkeletonCullingBehaviour>();
        return std::make_pair(placed.base, culling);
    };
    auto [seen, seenCulling] = object(engine::Vector3{0.f, 0.f, 0.f});
    auto [away, awayCulling] = object(engine::Vector3{500.f, 0.f, 0.f});
    // The camera and both cows are in place before this frame runs, and the decision is asked for
    // after it.
    harness->Step();
    MapObjectsManager::FixSkeletonCullingMapObject(seen);
    MapObjectsManager::FixSkeletonCullingMapObject(away);
    EXPECT_EQ(seenCulling->cullState(), SkeletonCullingBehaviour::CullState::Visible);
    EXPECT_EQ(awayCulling->cullState(), SkeletonCullingBehaviour::CullState::Invisible);
    // Decided once: moving into view changes nothing.
    engine::Transform::Of(away->gameObject())->SetPosition(engine::Vector3{0.f, 0.f, 0.f});
    harness->Step();
    // The cow now stands where the visible one does, and a frame has passed, yet the second call
    // keeps the first answer.
    MapObjectsManager::FixSkeletonCullingMapObject(away);
    EXPECT_EQ(awayCulling->cullState(), SkeletonCullingBehaviour::CullState::Invisible);
    // A null base is accepted; the test passes if the call simply returns.
    MapObjectsManager::FixSkeletonCullingMapObject(nullptr);
}

// A skeletal building hides its still sprite behind the skeleton; the
// skeleton's or the baked template's pieces in view make it visible.
TEST_F(MapObjectsManagerStatesTest, CullingCountsTheSkeletalAndBakedPiecesBesideAHiddenSprite) {
    engine::GameObject* eye = harness->scene().CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    engine::Transform::Of(*eye)->SetPosition({0, 0, -10});
    // Adds a child with a sprite of its own, so the same helper serves the still sprite, the
    // skeleton's piece and the baked piece.
    const auto picture = [](engine::GameObject* under, const char* name) {
        auto* renderer = under->CreateChild(name)->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(std::make_shared<engine::Sprite>(name, nullptr, engine::Rect{0, 0, 100, 100}));
        return renderer;
    };
    // One building to set up: which kinds of pieces it has beside the hidden sprite, how far along
    // x it stands, and the state expected for it.
    struct Case {
        const char* name;
        bool skeletal;
        bool baked;
        float x;
        SkeletonCullingBehaviour::CullState expected;
    };
    using CullState = SkeletonCullingBehaviour::CullState;
    const Case cases[] = {
        {"skeleton in view", true, false, 0.f, CullState::Visible},
        {"baked in view", false, true, 0.f, CullState::Visible},
        {"both in view", true, true, 0.f, CullState::Visible},
        {"skeleton away", true, false, 500.f, CullState::Invisible},
        {"baked away", false, true, 500.f, CullState::Invisible},
        {"only the hidden sprite in view", false, false, 0.f, CullState::Invisible},
    };
    // Points into the cases array, which outlives this list.
    std::vector<std::pair<const Case*, SkeletonCullingBehaviour*>> made;
    for (const Case& c : cases) {
        PlacedMapObject placed = PlacedMapObject::Make("outmap_mine", manager->player_objects.Get());
        placed.base->spriteRenderer = picture(placed.root, "Sprite");
        // With the still sprite disabled, a visible result has to come from the skeleton or baked
        // pieces. The last case proves it: its sprite stands at x 0, but with no other piece the
        // building counts as invisible.
        placed.base->spriteRenderer->SetEnabled(false);
        if (c.skeletal) {
            engine::GameObject* skeleton = placed.root->CreateChild("Skeleton");
            placed.base->skeletonAnimation = skeleton->AddComponent<engine::SkeletonAnimation>();
            picture(skeleton, "SkeletonPiece");
        }
        if (c.baked) {
            engine::GameObject* baked = placed.root->CreateChild("Baked");
            picture(baked, "BakedPiece");
            placed.base->bakedSpineAnimation = baked;
        }
        // Moving the root carries the pieces made under it, so one x places the whole building.
        engine::Transform::Of(*placed.root)->SetPosition(engine::Vector3{c.x, 0.f, 0.f});
        made.emplace_back(&c, placed.root->CreateChild("culling")->AddComponent<SkeletonCullingBehaviour>());
    }
    // All the buildings are placed first and share this one frame.
    harness->Step();
    for (auto& [c, culling] : made) {
        // The culling object was made directly under the root, where the base sits, so one step up
        // finds it.
        auto* base = culling->gameObject().parent()->GetComponent<BaseMapObjectBehaviour>();
        MapObjectsManager::FixSkeletonCullingMapObject(base);
        EXPECT_EQ(culling->cullState(), c->expected) << c->name;
    }
}

}  // namespace

namespace {

TEST_F(MapObjectsManagerStatesTest, TheTapColliderFollowsThePictureAndOnlyTheDefaultShadowIsScaled) {
    PlacedMapObject cow = PlacedMapObject::Make("animal_cow", manager->player_objects.Get());
    cow.base->spriteRenderer = cow.root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
    cow.base->spriteRenderer->SetSprite(std::make_shared<engine::Sprite>("cow", nullptr, engine::Rect{0, 0, 64, 32}));
    cow.mapObject->shadow = cow.root->CreateChild("Shadow")->AddComponent<engine::SpriteRenderer>();
    // The shadow is five times as wide as the picture, 320 against 64, so a collider that took it
    // in would show a wider box.
    cow.mapObject->shadow->SetSprite(std::make_shared<engine::Sprite>("shade", nullptr, engine::Rect{0, 0, 320, 32}));
    int calledBack = 0;
    cow.mapObject->ResetCollider(false, [&] { ++calledBack; });
    auto* collider = cow.own->GetComponent<engine::PolygonCollider2D>();
    // Stops the test here if the first reset left no collider, since the lines below read through
    // the pointer.
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->pathCount(), 1u);
    // The width and the shadow's scale after the call with false are the baseline: the call with
    // true must change neither.
    const float pictureWidth = collider->bounds().size.x;
    const engine::Vector3 shadowScale = cow.mapObject->shadow->transform().localScale();
    cow.mapObject->ResetCollider(true, [&] { ++calledBack; });
    EXPECT_EQ(collider->pathCount(), 1u) << "taps follow the picture alone";
    EXPECT_FLOAT_EQ(collider->bounds().size.x, pictureWidth);
    EXPECT_EQ(cow.mapObject->shadow->transform().localScale(), shadowScale) << "a shadow of its own keeps its size";
    // Each reset calls back once. No frame is stepped in this test, so the callback has run by the
    // time ResetCollider returns.
    EXPECT_EQ(calledBack, 2);
}

}  // namespace
