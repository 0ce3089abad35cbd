#pragma once

#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

class BaseUIBehaviour;
class CoopUnlockedUIBehaviour;

// What the co-op window builds its look from when the scene brings no art:
// the title, the row of tab buttons with their badges, the loading picture,
// and the seven panels (the co-op's header, members and buttons; the cups
// per league; the later tabs' captions).
class CoopUnlockedWindowLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{1560.0f, 940.0f};
    static constexpr engine::Vector2 kTabSize{236.0f, 84.0f};
    static constexpr engine::Vector2 kMemberListView{1440.0f, 336.0f};
    static constexpr engine::Vector2 kMemberRowSize{1440.0f, 112.0f};
    static constexpr engine::Vector2 kTrophyListView{1200.0f, 480.0f};
    static constexpr engine::Vector2 kTrophyRowSize{1200.0f, 120.0f};
    static constexpr engine::Color kTab{0.80f, 0.64f, 0.40f, 1.0f};
    static constexpr engine::Color kTabSelected{0.99f, 0.76f, 0.30f, 1.0f};
    static constexpr engine::Color kBlue{0.24f, 0.52f, 0.84f, 1.0f};
    static constexpr engine::Color kRed{0.86f, 0.30f, 0.24f, 1.0f};
    static constexpr engine::Color kOwnRow{0.55f, 0.40f, 0.22f, 1.0f};

    static void Build(BaseUIBehaviour& window, CoopUnlockedUIBehaviour& coop);
};
