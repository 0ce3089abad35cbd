#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/ui/AdventureUIArrow.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"

namespace adventuretest {

inline engine::JSONNode Json(const std::string& text) {
    std::string error;
    engine::JSONNode node = engine::JSONNode::Parse(text, &error);
    EXPECT_TRUE(error.empty()) << error << " in " << text;
    return node;
}

// The right sub-tile of the ground's cell (x, y), as a map's JSON position:
// the cell is centred at (x - y, (x + y) / 2), the sub-tile 0.5 to the right.
inline std::string Right(int x, int y) {
    return "[" + std::to_string(x - y + 0.5) + "," + std::to_string((x + y) / 2.0) + "]";
}

// A picture w x h units of one colour, standing on its point (32 pixels a
// unit); one unit square unless given.
inline std::shared_ptr<const engine::Sprite> Solid(const std::string& name, float w, float h, testsupport::Rgb rgb) {
    const int pw = static_cast<int>(w * 32.f);
    const int ph = static_cast<int>(h * 32.f);
    auto texture = std::make_shared<engine::Texture>(name, pw, ph);
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < pw * ph; ++i) {
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(rgb.r), static_cast<std::uint8_t>(rgb.g),
                                     static_cast<std::uint8_t>(rgb.b), 255});
    }
    texture->pixels = std::move(pixels);
    auto sprite = std::make_shared<engine::Sprite>(name, texture, engine::Rect{0, 0, static_cast<float>(pw),
                                                                               static_cast<float>(ph)},
                                                   engine::Vector2{0.5f, 0.f});
    sprite->pixelsPerUnit = 32.f;
    return sprite;
}

inline std::shared_ptr<const engine::Sprite> Solid(const std::string& name, testsupport::Rgb rgb) {
    return Solid(name, 1.f, 1.f, rgb);
}

// One picture's record in the objects atlas index, under its name; the index
// is made when there is none yet.
inline void AddPictureRecord(const std::string& name, Adventures::AdventureBundleManager::AssetData record) {
    auto& records = Adventures::AdventureBundleManager::objectsDataDict;
    if (!records) {
        records.emplace();
    }
    record.id = record.name = name;
    (*records)[name] = std::move(record);
}

// The island's objects atlas as the bundle loading indexes it, afresh: each
// picture with its record, and records of their own (outlines and extra
// points where given).
inline void IndexPictures(
    const std::vector<std::shared_ptr<const engine::Sprite>>& sprites,
    const std::vector<std::pair<std::string, Adventures::AdventureBundleManager::AssetData>>& records = {}) {
    using Manager = Adventures::AdventureBundleManager;
    Manager::objectsDataDict.emplace();
    Manager::objectsSpritesDict.emplace();
    for (const auto& sprite : sprites) {
        Manager::AssetData data;
        data.atlas_name = "adventure_objects";
        AddPictureRecord(sprite->name, data);
        (*Manager::objectsSpritesDict)[sprite->name] = sprite;
    }
    for (const auto& [name, record] : records) {
        Manager::AssetData data = record;
        data.atlas_name = "adventure_objects";
        AddPictureRecord(name, data);
    }
}

// The adventure scene's map parts as the scene sets them up: the ground (a
// 7 x 7 patch of grass around the origin, the sea beyond) and the object
// registry.
class AdventureMapScene : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        engine::GameObject* ground = harness.scene().CreateObject("AdventureTileManager");
        tiles = ground->AddComponent<Adventures::AdventureTileManager>();
        auto* grid = ground->AddComponent<engine::Grid>();
        grid->SetCellLayout(engine::Grid::CellLayout::Isometric);
        grid->SetCellSize({2.0f, 1.0f, 1.0f});
        tiles->groundTilemap = ground->CreateChild("Ground")->AddComponent<engine::Tilemap>();
        tiles->groundTilemapGrid = grid;
        std::string coords;
        for (int x = -3; x <= 3; ++x) {
            for (int y = -3; y <= 3; ++y) {
                coords += (coords.empty() ? "" : ",") + std::string("[") + std::to_string(x) + "," +
                          std::to_string(y) + ",0]";
            }
        }
        tiles->UnpackGround(Json(R"({"ground": [{"type": "grass", "coords": [)" + coords + "]}]}"));
        // The input exists before the registry, as in the scene: the registry hears its taps.
        input = harness.scene().CreateObject("AdventureInput")->AddComponent<Adventures::AdventureInputManager>();
        manager = harness.scene().CreateObject("AdventureMapObjectsManager")
                      ->AddComponent<Adventures::AdventureMapObjectsManager>();
    }

    void TearDown() override { ClientReset::ResetAll(); }

    // Unpacks the map's templates as the start-up does and runs the map
    // build to its end, a frame at a time; the frames it took.
    int Build(const engine::JSONNode& map, const engine::JSONNode& saveMap = engine::JSONNode::Object()) {
        Adventures::AdventureMapObjectsManager::UnpackTemplates(map["templates"], true);
        if (map.HasKey("templates_special")) {
            Adventures::AdventureMapObjectsManager::UnpackTemplates(map["templates_special"], false);
        }
        engine::Task<> build = Adventures::AdventureMapObjectsManager::GenerateObjects(map, saveMap);
        int frames = 0;
        while (!build.IsDone() && frames < 1000) {
            harness.Step();
            ++frames;
        }
        EXPECT_TRUE(build.IsDone());
        return frames;
    }

    Adventures::AdventureObject* Object(const std::string& id) const { return manager->GetObjectByID(id); }

    // The main camera over the origin on black, five units high: the
    // off-screen frame draws 72 pixels a unit, the origin in its middle.
    engine::GameObject* AddMainCamera() {
        engine::GameObject* cameraObject = harness.scene().CreateObject("Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.f);
        camera->SetBackgroundColor({0, 0, 0, 1});
        engine::Transform::Of(*cameraObject)->SetLocalPosition({0, 0, -10});
        return cameraObject;
    }

    // The island's interface with its arrow on `ui`, as the scene sets it up.
    static Adventures::AdventureUIManager* AddIslandUI(engine::GameObject& ui) {
        ui.AddComponent<engine::Canvas>();
        auto* uiManager = ui.AddComponent<Adventures::AdventureUIManager>();
        uiManager->arrowUI = Adventures::UIComponents::AdventureUIArrow::Build(ui);
        return uiManager;
    }

    // A fence picture's record: the two points of its line, which make an
    // object named or pictured as a fence draw one.
    static void AddFencePicture(const std::string& name, engine::Vector2 p0 = {-1.f, 0.5f},
                                engine::Vector2 p1 = {1.f, -0.5f}) {
        Adventures::AdventureBundleManager::AssetData record;
        record.extraPoints = {p0, p1};
        AddPictureRecord(name, record);
    }

    testsupport::FrameHarness harness;
    Adventures::AdventureTileManager* tiles = nullptr;
    Adventures::AdventureInputManager* input = nullptr;
    Adventures::AdventureMapObjectsManager* manager = nullptr;
};

}  // namespace adventuretest
