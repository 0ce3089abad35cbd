#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

// The adventure scene's HUD (adventure UI and HUD). Its counters come with the
// adventure UI; today it records the counter changes it is asked to show.
class AdventureHUD : public engine::Component {
public:
    struct ValuesChange {
        std::string name_id;
        bool inc = false;
        int deltaCount = 0;
        int levelParam = 0;
    };

    void OnValuesChangedFromFlyingIcons(const std::string& name_id, bool inc, int deltaCount, int levelParam) {
        valuesChanges.push_back({name_id, inc, deltaCount, levelParam});
    }

    // The buttons' "got an item" animations come with the adventure HUD.
    void StartInventoryButtonAnimation() {
        NotInClient::Reached("Adventures::UIComponents::AdventureHUD::StartInventoryButtonAnimation");
    }
    void StartCollectionsButtonAnimation() {
        NotInClient::Reached("Adventures::UIComponents::AdventureHUD::StartCollectionsButtonAnimation");
    }

    std::vector<ValuesChange> valuesChanges;
};

}  // namespace Adventures::UIComponents
