#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

class BaseUIBehaviour;
class CoopEventUIBehaviour;

// What the co-op event window builds its look from when the scene brings no
// art: a background per league with its pennant, the event panel (time left,
// the co-op's points, the member ranking button), the help button, the row
// of five tab buttons with the race's and the milestones' badges, and the
// nine panels under them.
class CoopEventWindowLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{1600.0f, 1040.0f};
    static constexpr engine::Vector2 kTabSize{260.0f, 84.0f};
    static constexpr engine::Color kTab{0.26f, 0.50f, 0.70f, 1.0f};
    static constexpr engine::Color kTabSelected{0.16f, 0.68f, 0.90f, 1.0f};
    static constexpr engine::Color kTabDisabled{0.55f, 0.58f, 0.62f, 1.0f};
    static constexpr engine::Color kTimeBox{0.18f, 0.30f, 0.44f, 1.0f};

    static void Build(BaseUIBehaviour& window, CoopEventUIBehaviour& event);
};
