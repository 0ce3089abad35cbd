#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op window's resource requests tab. Its list of the members' requests
// comes with its own feature; until then the tab shows its caption.
class CoopUnlockedRequestsPanelUIBehaviour : public engine::Component {
public:
    void Initialize();
    // The donated counts of the shown requests again; `scroll` to the list's start.
    void UpdateDonatedCount(bool scroll);
    // The per-frame refresh of the rows' timers.
    void UpdateRequests();

    engine::Ref<engine::Text> captionText;
};
