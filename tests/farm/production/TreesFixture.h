#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace trees {

constexpr const char* kUid = "100001";

// The default world's trees, by their map ids once placed: the server keys
// are "m" + the number. An apple bears three harvests, its fruit on every
// second one; a cherry bears once.
struct WorldTree {
    const char* key;
    int harvestsTaken;
};
constexpr WorldTree kRipeFirst{"m1040", 0};   // apple, ripe before its first harvest
constexpr WorldTree kRipeSecond{"m1017", 1};  // apple, ripe before its second
constexpr WorldTree kRipeLast{"m1003", 2};    // apple, ripe before its last
constexpr WorldTree kCherry{"m1004", 0};      // cherry, ripe at load
constexpr WorldTree kWithered{"m1041", 3};    // apple, withered
constexpr WorldTree kGrowing{"m1042", 0};     // apple, ten minutes from ripe

// The farm the client builds against the stand-in's default world; the
// stand-in checks every tree request by its own rules.
class Trees : public testsupport::OpenFarmFixture {
public:
    Trees() : OpenFarmFixture("trees") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        manager = MapObjectsManager::Singleton();
        ASSERT_NE(manager, nullptr);
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
    }

    // The placed tree of a server key, or null.
    TreeBehaviour* Tree(const WorldTree& tree) const {
        for (TreeBehaviour* placed : manager->GetMapObjects<TreeBehaviour>("tree")) {
            const MapObjectBehaviour* mapObject = placed->mapObjectBehaviour.Get();
            const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
            if (base != nullptr && WWWManager::Singleton().GetServerId(base->map_id) == tree.key) {
                return placed;
            }
        }
        return nullptr;
    }
    static engine::GameObject* Root(TreeBehaviour* tree) { return tree != nullptr ? tree->gameObject().parent() : nullptr; }

    // A new touch of the finger: what it does afterwards belongs to it.
    void Touch() {
        harness->Step();
        camera->lastTouchTime = TimeManager::time();
    }
    // A frame of a collect swipe over the tree, as the radial menu's harvest
    // drag starts it.
    void SwipeOver(TreeBehaviour* tree) {
        camera->slice(HudUIBehaviour::Slice::Collect);
        hud->selectedNameId(std::string("harvest"));
        MapTapRouter::ClickSelected(*hud, Root(tree));
    }
    // The finger lifts: the swipe's harvests go to the server.
    void EndSwipe() {
        camera->slice(HudUIBehaviour::Slice::None);
        hud->selectedNameId(std::nullopt);
    }
    // Both clocks, the client's and the stand-in's, move on together.
    void AdvanceClocks(long long seconds) { PassSeconds(seconds); }
    testserver::TestServer& Server() { return server; }
    long long Held(const std::string& name) const { return server.PlayerHoldings(kUid).Count(name); }

    MapObjectsManager* manager = nullptr;
    HudUIBehaviour* hud = nullptr;
    CameraManager* camera = nullptr;
};

}  // namespace trees
