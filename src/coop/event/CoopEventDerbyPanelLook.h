#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

namespace engine {
class GameObject;
}
class CoopEventDerbyCoopElementUIBehaviour;
class CoopEventDerbyPanelUIBehaviour;

// What the race tab is drawn from when the window body brings no art: the
// track with its lanes of water and boats, the icon column with logos,
// places, cups and points bubbles, the player's own lane above the others
// with the milestone buoys, and the parent of the rising point texts.
class CoopEventDerbyPanelLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{1520.0f, 760.0f};
    static constexpr float kRow = 190.0f;
    static constexpr float kLaneLength = 9000.0f;
    static constexpr int kVisibleLanes = 3;

    // The race panel under `parent`, filling kPanelSize at its centre.
    static CoopEventDerbyPanelUIBehaviour* Build(engine::GameObject& parent);
    // A race row with its own kite in a built race panel: the kite on the
    // track's strip, the row over the lists, its bubble kept inside the
    // track's view; the row is connected to the kite and waits for its
    // standings entry and its place.
    static CoopEventDerbyCoopElementUIBehaviour* BuildKiteRow(CoopEventDerbyPanelUIBehaviour& panel);
};
