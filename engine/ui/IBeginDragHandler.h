#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that EventSystem calls; the nearest enabled one
// at or above the hit object gets the call.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
