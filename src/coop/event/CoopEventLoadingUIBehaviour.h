#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op event window's panel while the event's data is on its way. Its
// wait for the data comes with its own feature; until then it says it loads.
class CoopEventLoadingUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();

    engine::Ref<engine::Text> captionText;
};
