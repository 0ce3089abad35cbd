// What a map load calls of the map's other services: the land zones'
// grass, hurdles and chests are generated with the land zones, and the
// outer-map features' state reset after a load comes with them; until then a
// load generates and resets nothing.
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectsManager.h"

namespace {

engine::Routine NothingGenerated(const char* label) {
    NotInClient::Reached(label);
    co_return;
}

}  // namespace

engine::Routine MapObjectsManager::GenerateGrassByFrame() { return NothingGenerated("MapObjectsManager::GenerateGrassByFrame"); }
engine::Routine MapObjectsManager::GenerateGrassByFrameVisible() {
    return NothingGenerated("MapObjectsManager::GenerateGrassByFrameVisible");
}
engine::Routine MapObjectsManager::GenerateGrassByFrameInvisible() {
    return NothingGenerated("MapObjectsManager::GenerateGrassByFrameInvisible");
}
engine::Routine MapObjectsManager::GenerateHurdlesByFrame() {
    return NothingGenerated("MapObjectsManager::GenerateHurdlesByFrame");
}
engine::Routine MapObjectsManager::GenerateHurdlesByFrameVisible() {
    return NothingGenerated("MapObjectsManager::GenerateHurdlesByFrameVisible");
}
engine::Routine MapObjectsManager::GenerateHurdlesByFrameInvisible() {
    return NothingGenerated("MapObjectsManager::GenerateHurdlesByFrameInvisible");
}
engine::Routine MapObjectsManager::GenerateChestsByFrame() { return NothingGenerated("MapObjectsManager::GenerateChestsByFrame"); }
engine::Routine MapObjectsManager::GenerateChestsByFrameVisible() {
    return NothingGenerated("MapObjectsManager::GenerateChestsByFrameVisible");
}
engine::Routine MapObjectsManager::GenerateChestsByFrameInvisible() {
    return NothingGenerated("MapObjectsManager::GenerateChestsByFrameInvisible");
}
void MapObjectsManager::ResetMapObjectStates(bool /*secondPhase*/) {
    NotInClient::Reached("MapObjectsManager::ResetMapObjectStates");
}
