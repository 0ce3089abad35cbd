#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that EventSystem calls; the nearest enabled one
// at or above the hit object gets the call.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace engine
