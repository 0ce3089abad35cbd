#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that EventSystem calls; the nearest enabled one
// at or above the hit object gets the call.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

}  // namespace engine
