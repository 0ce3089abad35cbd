/*
 * Answers which island row to point at and starts the journey to the picked island. The owner
 * pointer selects the mode: with an owner the calls go to the farm's pick window, without one they
 * go to the AdventureMainManager of the running island. CanTryStartPickedAdventure and ForceStart
 * share pickedAdventureId and both ask the travel check.
 */
#include "src/adventure/ui/AdventurePickUI.h"

#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"
#include "src/core/NotInClient.h"

namespace Adventures {

bool AdventurePickUI::CompleteBonusPart::isShown() const {
    const UIComponents::AdventureUICompleteBonus* shown = window.Get();
    return shown != nullptr && shown->isShown();
}

engine::GameObject* AdventurePickUI::GetElementByIdAndScroll(std::string_view id) {
    if (owner == nullptr) {
        return nullptr;
    }
    PickAdventureUIBehaviour::Row* row = owner->ScrollTo(id);
    return row != nullptr ? row->root.Get() : nullptr;
}

// Looks at the front row alone: when it is hidden the result is null, and later rows are not
// tried.
engine::GameObject* AdventurePickUI::GetFirstElement() {
    if (owner == nullptr || owner->rows.empty()) {
        return nullptr;
    }
    engine::GameObject* first = owner->rows.front()->root.Get();
    return first != nullptr && first->activeSelf() ? first : nullptr;
}

bool AdventurePickUI::CanTryStartPickedAdventure() const {
    // An empty pick is refused here, whereas ForceStart reads it as the home island.
    if (pickedAdventureId.empty()) {
        return false;
    }
    if (owner == nullptr) {
        const AdventureMainManager* manager = AdventureMainManager::Singleton();
        return manager != nullptr && manager->CheckTravel(pickedAdventureId);
    }
    return PickAdventureUIBehaviour::CheckTravel(pickedAdventureId);
}

void AdventurePickUI::ForceStart() {
    const std::string id = pickedAdventureId.empty() ? std::string(AdventureMainManager::HOME_ID) : pickedAdventureId;
    if (owner == nullptr) {
        // The island's pick map: the island is saved as it stands before it is left.
        AdventureMainManager* manager = AdventureMainManager::Singleton();
        // The check comes before the save, so a refused journey neither saves nor travels. The
        // save then has to come before TryTravel, while the island's state is still in place.
        if (manager == nullptr || !manager->CheckTravel(id)) {
            return;
        }
        if (AdventureSaveManager* save = AdventureSaveManager::Singleton()) {
            save->TrySave(true);
        }
        manager->TryTravel(id);
        return;
    }
    if (PickAdventureUIBehaviour::CheckTravel(id)) {
        PickAdventureUIBehaviour::Travel(id);
    }
}

void AdventurePickUI::InitStaticParams(const engine::JSONNode& /*settings*/) {
    // The adventure scene's pick map comes with the adventure windows.
    NotInClient::Reached("Adventures::AdventurePickUI::InitStaticParams");
}

}  // namespace Adventures
