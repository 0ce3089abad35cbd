#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that EventSystem calls; the nearest enabled one
// at or above the hit object gets the call.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace engine
