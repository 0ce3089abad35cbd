#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer moved onto the object or one of its children. Implemented by
// components that EventSystem calls.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

}  // namespace engine
