#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}  // namespace engine
class BaseMapObjectBehaviour;

// The adventure competition's building on the outer map ("perk store"): a
// tap opens the competition window once the player knows the competition,
// or tells what keeps it closed. The notice shield over it is its own
// template, made under the building while it shows; the template block
// "outmapAdventureCompetition" gives it ("shieldPrefab", "shieldPosition").
class OutmapAdventureCompetition : public engine::Component {
public:
    static constexpr const char* kTemplateBlock = "outmapAdventureCompetition";

    // The map object's answer to a tap (its window or its lock message).
    void HandleClick();
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();

    // true makes the shield when none shows; false destroys it.
    void SetShield(bool active);
    void CreateShield();
    void RemoveShield();
    // The shield's new local place; a shield that shows moves there.
    void UpdateShieldPosition(engine::Vector3 position);

    // The shield's template, as template data; null: the building has none.
    engine::JSONNode shieldPrefab;
    engine::Vector3 shieldPosition{};
    engine::Ref<engine::GameObject> shieldObject;

    // What the competition building and the trophy stand both tell a player
    // below the competition's level: the level text in the unlock-info
    // window (without an OK button) when the building has a record there,
    // else rising over the building.
    static void ShowLevelBlock(BaseMapObjectBehaviour& building, int level);
    // The competition window on the current event, when the window system
    // is up and has the window; false when it could not open.
    static bool OpenCompetitionWindow(bool showLeaderboard);
};
