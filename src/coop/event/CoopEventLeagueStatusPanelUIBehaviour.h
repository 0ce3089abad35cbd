#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op event window's league status tab (co-op event): the co-op's
// league and the places that move it. It comes with the league feature;
// until then the tab shows its caption.
class CoopEventLeagueStatusPanelUIBehaviour : public engine::Component {
public:
    static void InitParams(const engine::JSONNode& config);
    static void ResetStaticParams();

    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();

    engine::Ref<engine::Text> captionText;
};
