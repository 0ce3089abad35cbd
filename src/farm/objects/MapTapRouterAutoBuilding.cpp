// A tap on an automatic building collects its ready product.
#include "engine/core/GameObject.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/AutoBuildingBehaviour.h"

void MapTapRouter::AutoBuildingClick(MapTapContext& context) {
    engine::GameObject* root = context.root.Get();
    AutoBuildingBehaviour* building = root != nullptr ? root->GetComponentInChildren<AutoBuildingBehaviour>(true) : nullptr;
    if (building != nullptr && building->canCollect()) {
        building->Collect();
    }
}
