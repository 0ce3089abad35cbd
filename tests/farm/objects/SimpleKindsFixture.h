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

    MapObjectsManager* manager = nullptr;
};

}  // namespace simplekinds
