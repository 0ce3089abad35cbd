#pragma once

#include "engine/core/Component.h"
#include "src/adventure/travel/AdventureMainManager.h"

namespace Adventures::UIComponents {

// The island's completion reward window (adventure windows). Comes with the
// completion windows; until then it opens nothing.
class AdventureUICompleteReward : public engine::Component {
public:
    // Queues the window for the island, once.
    void Set(AdventureMainManager::AdventureInfoPtr adventureInfo);
};

}  // namespace Adventures::UIComponents
