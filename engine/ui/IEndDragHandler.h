#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that EventSystem calls; the nearest enabled one
// at or above the hit object gets the call.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
