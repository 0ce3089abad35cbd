#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

class BaseUIBehaviour;
class CoopEventUserRankingUIBehaviour;

// What the member ranking builds its look from when the scene brings no
// art: a card with its title and close button, the column heads, the list
// of member rows, the player's own row under it and the removed tasks.
class CoopEventUserRankingLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{1240.0f, 980.0f};
    static constexpr engine::Vector2 kListView{1120.0f, 560.0f};
    static constexpr engine::Vector2 kRowSize{1120.0f, 112.0f};
    static constexpr engine::Color kOwnRow{0.99f, 0.90f, 0.58f, 1.0f};
    static constexpr engine::Color kClose{0.86f, 0.30f, 0.24f, 1.0f};

    static void Build(BaseUIBehaviour& window, CoopEventUserRankingUIBehaviour& ranking);
};
