#pragma once

#include "app/lib/ClientApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/farm/map/MapObjectsManager.h"
#include "tests/support/PassiveMainManager.h"

namespace benchsupport {

// The farm scene with every object the client builds in it (the window
// registry with the whole interface, the text fitter, sound, clock, farm
// camera, tile grid and map registry), so what the measured code looks up
// is found as it is in the client, at the client's cost. The client's root
// makes way for one that holds state only: a benchmark drives the farm
// itself, without the cold start the client's root runs on its first frame.
struct ClientFarmScene {
    explicit ClientFarmScene(engine::Scene& scene) {
        MainManager* client = ClientApp::BuildFarmScene(scene);
        engine::GameObject& rootObject = client->gameObject();
        engine::Object::Destroy(client);
        root = rootObject.AddComponent<testsupport::PassiveMainManager>();
        registry = MapObjectsManager::Singleton();
    }

    testsupport::PassiveMainManager* root = nullptr;
    MapObjectsManager* registry = nullptr;
};

}  // namespace benchsupport
