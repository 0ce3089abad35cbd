#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "engine/core/Input.h"
#include "engine/scene/Collider2D.h"
#include "src/farm/map/CameraManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace simplekinds {

constexpr const char* kUid = "100001";

// The farm scene as the client builds it, opened against the stand-in's
// default world, whose server keeps the player's holdings by its own rules.
class SimpleKinds : public testsupport::OpenFarmFixture {
public:
    SimpleKinds() : OpenFarmFixture("simple-kinds") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        manager = MapObjectsManager::Singleton();
        ASSERT_NE(manager, nullptr);
    }


    template <typename T>
    T* Kind(MapObjectsManager::MapId id) const {
        return MapObjectsManager::GetMapObject<T>(id);
    }
    bool OnMap(MapObjectsManager::MapId id) const { return manager->GetMapObjectBehaviour(id) != nullptr; }
    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }

    // An item carried onto a placed object by the finger: down on the
    // object, the item selected while a swipe runs (the camera then reports
    // the object under the finger every frame and the HUD routes it), up.
    void UseOn(MapObjectsManager::MapId id, const std::string& selection) {
        CameraManager* camera = CameraManager::Singleton();
        MapObjectBehaviour* object = manager->GetMapObjectBehaviour(id);
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(object, nullptr);
        farmtouches::LookAt(*camera, *harness, *object);
        const engine::Vector2 at = farmtouches::ScreenOf(*camera, *object);
        constexpr int kFinger = 7;
        engine::Input::FeedTouchDown(kFinger, at);
        harness->Step();
        UIManager::Singleton()->hudUI->selectedNameId(selection);
        camera->slice(HudUIBehaviour::Slice::SpeedUp);
        engine::Input::FeedTouchMove(kFinger, engine::Vector2{at.x + 0.5f, at.y});
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, at);
        harness->Step();
    }

    // The item routed onto a placed object as the HUD routes a tap under the
    // finger, for one the finger cannot reach: a hurdle on locked land lies
    // under the land zone's grass.
    void RouteOn(MapObjectsManager::MapId id, const std::string& selection) {
        MapObjectBehaviour* object = manager->GetMapObjectBehaviour(id);
        ASSERT_NE(object, nullptr);
        engine::GameObject& root = object->baseMapObjectBehaviour->gameObject();
        const auto colliders = root.GetComponentsInChildren<engine::Collider2D>(true);
        ASSERT_FALSE(colliders.empty());
        HudUIBehaviour& hud = *UIManager::Singleton()->hudUI;
        hud.selectedNameId(selection);
        hud.clickSelected(&colliders.front()->gameObject());
        hud.selectedNameId(std::nullopt);
        harness->Step();
    }

    // A tap with nothing selected on a placed object.
    void TapOn(MapObjectBehaviour& object) {
        CameraManager* camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
        farmtouches::LookAt(*camera, *harness, object);
        const engine::Vector2 at = farmtouches::ScreenOf(*camera, object);
        constexpr int kFinger = 7;
        engine::Input::FeedTouchDown(kFinger, at);
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, at);
        harness->Step();
    }

    MapObjectsManager* manager = nullptr;
};

}  // namespace simplekinds
