#pragma once

#include "engine/core/Component.h"
#include "src/core/Item.h"

// An item's icon with an amount inside a window (window system); the element
// itself comes with the item widgets and answers neutrally until then.
class ItemCountElementUIBehaviour : public engine::Component {
public:
    virtual void SetItem(const MainManager::Item& item);
};
