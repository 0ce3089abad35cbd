#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op window's create and edit tab. The forms come with their own
// feature; until then the tab shows its caption and creates or saves nothing.
class CoopUnlockedEditCoopPanelUIBehaviour : public engine::Component {
public:
    void Initialize();
    // Opens the panel for creating (null) or editing the given co-op.
    void Set(const std::shared_ptr<CoopHouseBehaviour::CoopData>& coopData);

    engine::Ref<engine::Text> captionText;
};
