// A session of the default world as a person sees it, on the farm opened
// against the stand-in: the farm with its HUD, the radial menus of fields,
// a tree, animals, a pet, decorations and automatic buildings, the tool panel
// while an object is moved, the silo and the barn, every tab of the shop, the
// inventory and a production window, and a harvest. The world has a picture,
// a text and a sound for everything they ask for: the client's report of
// what it did not find stays empty, the session is heard (the farm's loop,
// the windows, the harvest), and every map object shows its picture. The views
// are kept as pictures (FARM_SCREENSHOT's folder when set).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/ResourcesRoot.h"

namespace {

class DefaultWorldContent : public testsupport::OffscreenFarmFixture {
protected:
    DefaultWorldContent() : OffscreenFarmFixture("default-world-content") {}

    // The session plays the client as it ships, its own resources beside the
    // world's bundles (the start chime is among them).
    testsupport::ResourcesRoot resources;

    bool Shown(BaseUIBehaviour& window) {
        return StepUntil([&] { return window.isActive() && !window.isInTransition(); }, 600);
    }

    void Look(const char* name) {
        harness->Step(5);
        const std::vector<std::uint8_t> frame = view->Capture();
        view->Keep(frame, std::string(name) + ".png");
    }

    MapObjectBehaviour* Object(const std::string& serverKey) {
        return MapObjectsManager::Singleton()->GetMapObjectBehaviour(WWWManager::Singleton().GetClientMapId(serverKey));
    }

    void Radial(const char* name, const std::string& serverKey) {
        HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
        RadialUIBehaviour* menu = hud->radialUIBehaviour.Get();
        MapObjectBehaviour* object = Object(serverKey);
        ASSERT_NE(object, nullptr) << serverKey;
        view->LookAt(engine::Transform::Of(object->gameObject())->position(), 1.5f);
        menu->click(nullptr);
        menu->click(&object->baseMapObjectBehaviour->gameObject());
        Look(name);
        menu->click(nullptr);
    }
};

TEST_F(DefaultWorldContent, EveryViewOfTheFarmShowsPicturesAndTexts) {
    Look("farm");
    UIManager* ui = UIManager::Singleton();
    Radial("radial-field-grown", "i_plot_1");
    Radial("radial-field-growing", "m1204");
    Radial("radial-tree", "m1003");
    Radial("radial-animal", "i_animal_cow");
    Radial("radial-chicken", "i_animal_chicken");
    Radial("radial-dog", "m1006");
    Radial("radial-scarecrow", "m1020");
    Radial("radial-lemonade", "m1010");
    Radial("radial-well", "m1060");

    // The tool panel while the bench is moved.
    MapObjectsManager* registry = MapObjectsManager::Singleton();
    MapObjectBehaviour* bench = Object("m1011");
    ASSERT_NE(bench, nullptr);
    view->LookAt(engine::Transform::Of(bench->gameObject())->position(), 1.5f);
    registry->SelectMoving(nullptr, bench);
    Look("tools-bench");
    registry->ToolsCancel(true);
    harness->Step(3);

    // The silo and the barn.
    for (const char* key : {"i_silo", "i_barn"}) {
        MapObjectBehaviour* storage = Object(key);
        ASSERT_NE(storage, nullptr);
        StorageUIBehaviour::Show(storage->gameObject().GetComponent<StorageBehaviour>());
        ASSERT_TRUE(Shown(*ui->storageUI));
        Look(key);
        ui->Hide(0);
        harness->Step(30);
    }

    // Every tab of the shop.
    ShopUIBehaviour* shop = ShopUIBehaviour::Registered();
    ASSERT_NE(shop, nullptr);
    BaseUIBehaviour* shopWindow = shop->gameObject().GetComponent<BaseUIBehaviour>();
    ui->Show(shopWindow->gameObject().name());
    ASSERT_TRUE(Shown(*shopWindow));
    using Tab = ShopUIBehaviour::SelectedTab;
    for (const auto& [tab, name] : {std::pair{Tab::Plants, "shop-crops"}, std::pair{Tab::Trees, "shop-trees"},
                                    std::pair{Tab::Animals, "shop-animals"}, std::pair{Tab::Production, "shop-production"},
                                    std::pair{Tab::Decorations, "shop-decorations"},
                                    std::pair{Tab::AnimalsHouses, "shop-pets"},
                                    std::pair{Tab::ResourcePacks, "shop-resources"}}) {
        shop->selectedTab(tab);
        harness->Step(30);
        Look(name);
    }
    ui->Hide(0);
    harness->Step(30);

    InventoryUIBehaviour* inventory = InventoryUIBehaviour::Registered();
    ASSERT_NE(inventory, nullptr);
    InventoryUIBehaviour::Show();
    ASSERT_TRUE(Shown(*inventory->gameObject().GetComponent<BaseUIBehaviour>()));
    harness->Step(60);
    Look("inventory");
    ui->Hide(0);
    harness->Step(30);

    auto* workshop =
        MapObjectsManager::GetMapObject<ProductionBehaviour>(WWWManager::Singleton().GetClientMapId("building_workshop_1"));
    ASSERT_NE(workshop, nullptr);
    MapTapRouter::ClickDefault(*ui->hudUI, &workshop->gameObject());
    ProductionUIBehaviour* production = ProductionUIBehaviour::Registered();
    ASSERT_NE(production, nullptr);
    ASSERT_TRUE(Shown(*production->baseUI));
    harness->Step(30);
    Look("production-workshop");
    ui->Hide(0);
    harness->Step(30);

    // A harvest: the ripe rice field's rustle, then its goods fly to the storage.
    FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(WWWManager::Singleton().GetClientMapId("m1206"));
    ASSERT_NE(field, nullptr);
    field->Collect(std::nullopt);
    harness->Step(120);

    const auto joined = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& name : names) {
            out += "\n  " + name;
        }
        return out;
    };
    EXPECT_TRUE(MissingContent::Pictures().empty()) << "pictures missing:" << joined(MissingContent::Pictures());
    EXPECT_TRUE(MissingContent::Texts().empty()) << "texts missing:" << joined(MissingContent::Texts());
    EXPECT_TRUE(MissingContent::Sounds().empty()) << "sounds missing:" << joined(MissingContent::Sounds());
    // The world's sound table reached the sound service: the fanfares duck the loop.
    const auto& transitions = AudioManager::transitions();
    EXPECT_TRUE(std::find(transitions.begin(), transitions.end(), "leveled_up") != transitions.end());
    EXPECT_FLOAT_EQ(AudioManager::ambienceVolume(), 0.6f);
    std::vector<std::string> heard;
    for (const engine::AudioDevice::Played& played : engine::AudioDevice::played()) {
        if (std::find(heard.begin(), heard.end(), played.clip) == heard.end()) heard.push_back(played.clip);
    }
    for (const char* sound : {"game_start", "ambience", "ui_show", "collected_agro"}) {
        EXPECT_TRUE(std::find(heard.begin(), heard.end(), sound) != heard.end()) << sound << " not heard; heard:" << joined(heard);
    }
    // Every object on the map shows its picture; fences are drawn by their
    // pieces and a building with a skeletal figure by the figure.
    std::vector<std::string> unpictured;
    for (MapObjectBehaviour* object : MapObjectsManager::Singleton()->GetMapObjects("")) {
        BaseMapObjectBehaviour* base = object->baseMapObjectBehaviour.Get();
        if (object->gameObject().GetComponent<FenceBehaviour>() != nullptr ||
            (base != nullptr && base->skeletonAnimation && base->skeletonAnimation->skeletonDataAsset() != nullptr)) {
            continue;
        }
        engine::SpriteRenderer* picture = object->gameObject().GetComponent<engine::SpriteRenderer>();
        if (picture == nullptr && base != nullptr) {
            picture = base->spriteRenderer.Get();
        }
        if (picture != nullptr && picture->sprite() == nullptr && object->gameObject().activeInHierarchy()) {
            unpictured.push_back(base != nullptr ? base->name_id() : object->gameObject().name());
        }
    }
    EXPECT_TRUE(unpictured.empty()) << "map objects without a picture:" << joined(unpictured);
}

}  // namespace
