#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"

namespace engine {
class GameObject;
}  // namespace engine

class PickAdventureUIBehaviour;

namespace Adventures {

namespace UIComponents {
class AdventureUICompleteBonus;
}  // namespace UIComponents

// The island rows of the farm's pick window, as the tutorials point at them.
class AdventurePickUI {
public:
    // The island's row, the list scrolled to show it; none without the row.
    engine::GameObject* GetElementByIdAndScroll(std::string_view id);
    // The first island's row when it is shown; none otherwise.
    engine::GameObject* GetFirstElement();
    // The pick map's values from the adventure meta's "settings".
    static void InitStaticParams(const engine::JSONNode& settings);

    // The window that holds the rows.
    PickAdventureUIBehaviour* owner = nullptr;

    // The island the player picked last; empty when none.
    std::string pickedAdventureId;
    // Travels to the picked island ("home" when none) when the travel check
    // allows it, with a forced save on the island.
    void ForceStart();
    // An island is picked and the travel check accepts it.
    bool CanTryStartPickedAdventure() const;

    // The complete-bonus window the pick map opens before it sails on from a
    // played island (the farm's; made with the pick window).
    struct CompleteBonusPart {
        engine::Ref<UIComponents::AdventureUICompleteBonus> window;
        // Its window is on screen with its panel.
        bool isShown() const;
    };
    CompleteBonusPart adventureUICompleteBonus;
};

}  // namespace Adventures
