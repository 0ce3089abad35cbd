#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A press that may become a drag, sent at pointer down to the object that
// would take the drag, before any drag threshold is passed. Implemented by
// components that EventSystem calls.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
