#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer left the object and all of its children. Implemented by
// components that EventSystem calls.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

}  // namespace engine
