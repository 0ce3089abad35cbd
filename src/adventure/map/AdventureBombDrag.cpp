/*
 * While a bomb drag is on, keeps the bomb under the pointer frame by frame. The manager's flags
 * gate the movement: it runs from dragStarted until PlaceBomb accepts the drop and sets dragEnded.
 */
#include "src/adventure/map/AdventureBombDrag.h"

#include "engine/scene/Camera.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureInputManager.h"

namespace Adventures {

void AdventureBombDrag::Update() {
    AdventureBombManager* bomb = AdventureBombManager::Singleton();
    if (bomb == nullptr || !bomb->dragStarted || bomb->dragEnded) {
        return;
    }
    AdventureInputManager* input = AdventureInputManager::Singleton();
    engine::Camera* camera = input != nullptr ? input->MainCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // ScreenToWorldPoint's z is dropped below, so the bomb stays on the map's plane.
    const engine::Vector3 world = camera->ScreenToWorldPoint(input->GetPointerPosition());
    // The rebuild runs only when the bomb reaches another sub-tile.
    bomb->SetPosition(engine::Vector3{world.x, world.y, 0.f});
}

}  // namespace Adventures
