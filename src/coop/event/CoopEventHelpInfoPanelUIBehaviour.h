#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op event window's help: the configured chapters, page by page. It
// comes with its own feature; until then the panel shows its title.
class CoopEventHelpInfoPanelUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();

    engine::Ref<engine::Text> captionText;
};
