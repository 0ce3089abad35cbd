#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op event window's ranking reward panel: the co-op's place and what
// it brings, collected once. It comes with the league and rewards feature;
// until then the panel shows its title.
class CoopEventLadderRewardPanelUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();

    // A collect request is under way.
    bool isWaitCollectRewardResponse = false;
    engine::Ref<engine::Text> captionText;
};
