// Kinds on the farm the client opens, with a second listener on their map
// object's events: the kind and the listener both hear each change, and a kind
// that stops listening (a field that goes, a tree whose fruit starts again)
// takes only its own handler away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "engine/scene/Transform.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/FruitBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "tests/farm/production/FieldsFixture.h"
#include "tests/farm/production/TreesFixture.h"

namespace {

class MapObjectEvents : public fields::Fields {
public:
    MapObjectEvents() : Fields("map-object-events") {}
};

TEST_F(MapObjectEvents, TheFieldAndASecondListenerBothHearAndTheFieldLeavesOnlyItsOwnHandler) {
    FieldBehaviour* field = Field("m1206");
    ASSERT_NE(field, nullptr);
    PlantBehaviour* crop = field->plant.Get();
    ASSERT_NE(crop, nullptr);
    ASSERT_NE(crop->spriteRenderer(), nullptr);
    MapObjectBehaviour* mapObject = field->mapObjectBehaviour.Get();
    ASSERT_NE(mapObject, nullptr);
    const engine::Ref<engine::SpriteRenderer> cropSprite(crop->spriteRenderer());

    int layers = 0;
    std::vector<bool> moves;
    std::vector<bool> turns;
    int removals = 0;
    const engine::Subscription onLayer = mapObject->OnUpdateSortingLayer.Subscribe([&] { ++layers; });
    const engine::Subscription onMove = mapObject->OnMovingAction.Subscribe([&](bool v) { moves.push_back(v); });
    const engine::Subscription onTurn = mapObject->OnRotationAction.Subscribe([&](bool v) { turns.push_back(v); });
    const engine::Subscription onRemove = mapObject->OnRemove.Subscribe([&] { ++removals; });

    // Picked up: the field puts its crop over the map with the rest of the
    // object, and the listener hears the move and the layer change.
    mapObject->Moving(true);
    EXPECT_EQ(moves, (std::vector<bool>{true}));
    EXPECT_GE(layers, 1);
    EXPECT_EQ(cropSprite->sortingLayerName(), "Sky");

    const bool turned = !mapObject->isRotated();
    mapObject->isRotated(turned);
    EXPECT_EQ(turns, (std::vector<bool>{turned}));
    mapObject->isRotated(!turned);

    // Set down: the object goes back to the plots, the crop to the default
    // layer, which only the field's handler gives it.
    const int layersBeforeDrop = layers;
    mapObject->Moving(false);
    harness->Step(30);
    EXPECT_EQ(moves, (std::vector<bool>{true, false}));
    EXPECT_GT(layers, layersBeforeDrop);
    EXPECT_EQ(mapObject->sortingLayerName(), "Plots");
    EXPECT_EQ(cropSprite->sortingLayerName(), "Default");

    // The field component goes; its handler with it, the listener's stays.
    ASSERT_EQ(mapObject->OnUpdateSortingLayer.HandlerCount(), 2u);
    engine::Object::Destroy(field);
    harness->Step();
    ASSERT_FALSE(MapObjectsManager::GetMapObject<FieldBehaviour>(MapIdOf("m1206")));
    EXPECT_EQ(mapObject->OnUpdateSortingLayer.HandlerCount(), 1u);

    const int layersBeforeSelect = layers;
    mapObject->selected(true);
    mapObject->selected(false);
    EXPECT_EQ(layers, layersBeforeSelect + 2) << "the listener still hears the layer changes";
    ASSERT_TRUE(cropSprite);
    EXPECT_EQ(cropSprite->sortingLayerName(), "Plots") << "no field handler puts the crop back on the default layer";

    mapObject->Remove();
    EXPECT_EQ(removals, 1);
}

class TreeDepthEvents : public trees::Trees {};

TEST_F(TreeDepthEvents, AFruitStartedAgainFollowsTheDepthOnceAndTheListenerKeepsHearing) {
    TreeBehaviour* tree = Tree(trees::kGrowing);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->fruit);
    MapObjectBehaviour* mapObject = tree->mapObjectBehaviour.Get();
    ASSERT_NE(mapObject, nullptr);
    std::vector<float> heard;
    const engine::Subscription listener = mapObject->OnLocalZChanged.Subscribe([&](float z) { heard.push_back(z); });

    // A record whose ripe time the fruit does not share: the fruit goes and a
    // new one starts, the tree letting go of the depth and taking it again.
    const FruitBehaviour* before = tree->fruit.Get();
    TreeBehaviour::Data record = tree->data();
    record.ts += 100;
    tree->SetData(record, false);
    FruitBehaviour* growing = tree->fruit.Get();
    ASSERT_NE(growing, nullptr);
    ASSERT_NE(growing, before);
    EXPECT_EQ(mapObject->OnLocalZChanged.HandlerCount(), 2u) << "the listener and the tree's one handler";

    engine::Transform* fruitAt = engine::Transform::Of(growing->gameObject());
    fruitAt->SetLocalPosition({fruitAt->localPosition().x, fruitAt->localPosition().y, 5.f});
    const float z = mapObject->localZ() + 0.25f;
    mapObject->localZ(z);
    EXPECT_EQ(heard, (std::vector<float>{z}));
    const engine::SpriteRenderer* picture = mapObject->baseMapObjectBehaviour->spriteRenderer.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(fruitAt->localPosition().z,
                    engine::Transform::Of(picture->gameObject())->localPosition().z + FruitBehaviour::OFFSET_Z)
        << "the new fruit follows the tree's depth";
}

}  // namespace
