#pragma once

#include "engine/core/Component.h"

namespace Adventures::UIComponents {

// A clickable graphic of the adventure interface. The adventure input calls
// these itself (it follows the finger over the map and the interface at
// once): down on the press, up on a release over the same element, cancel
// when the press turned into something else.
class UIComponent : public engine::Component {
public:
    virtual void OnClickDown() {}
    virtual void OnClickCancel() {}
    virtual void OnClickUp() {}
};

}  // namespace Adventures::UIComponents
