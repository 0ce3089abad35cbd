// A tap on an animal house opens its window of slot rows.
#include "engine/core/GameObject.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AnimalHouseUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

// Reads the root through its Ref once and looks for the house in that subtree. The window is
// reached through the UI manager, and its house-specific part must sit on the same object as the
// base window.
void MapTapRouter::AnimalHouseClick(MapTapContext& context) {
    engine::GameObject* root = context.root.Get();
    AnimalHouseBehaviour* house = root != nullptr ? root->GetComponentInChildren<AnimalHouseBehaviour>(true) : nullptr;
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->animalHouseUI.Get() : nullptr;
    AnimalHouseUIBehaviour* feature = window != nullptr ? window->gameObject().GetComponent<AnimalHouseUIBehaviour>() : nullptr;
    if (house == nullptr || feature == nullptr) {
        return;
    }
    // The house is handed over before the window is shown, so it opens with this house's rows.
    feature->Set(house);
    ui->Show(window->gameObject().name());
}
