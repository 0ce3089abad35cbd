#pragma once

#include "engine/core/Component.h"

namespace Adventures::UIComponents {

// The island's completion timer window (adventure windows). Comes with the
// completion windows; until then it opens nothing.
class AdventureUICompleteTimer : public engine::Component {
public:
    // Shows the window, once.
    void Set();
};

}  // namespace Adventures::UIComponents
