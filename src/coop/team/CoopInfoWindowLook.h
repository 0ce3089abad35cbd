#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

class BaseUIBehaviour;
class CoopInfoCard;
class CoopInfoNeighborPrefabUIBehavior;
class CoopInfoUIBehaviour;

// What the two co-op info windows build their card from when the scene
// brings no art: the logo in its frame, the name, description and minimum
// level, the language, admission type and member count with their labels,
// three cup cells and the member list; the neighbour's body adds a close
// button.
class CoopInfoWindowLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{1400.0f, 900.0f};
    static constexpr engine::Vector2 kMemberListView{1280.0f, 448.0f};
    static constexpr engine::Vector2 kMemberRowSize{1280.0f, 112.0f};

    // The co-op info window's card, under the window's body.
    static void Build(BaseUIBehaviour& window, CoopInfoUIBehaviour& info);
    // The neighbour window's card, under the body made from its template.
    static void BuildBody(CoopInfoNeighborPrefabUIBehavior& body);
};
