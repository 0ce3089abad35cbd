#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that a turn of the mouse wheel over them moves
// (lists, scroll views); the nearest enabled one at or above the hit object
// gets the call, with the turn in PointerEventData::scrollDelta.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace engine
