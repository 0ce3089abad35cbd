#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when tapped (or Press()ed) while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<>& onClick() { return onClick_; }
    // What a tap does; false (and no event) when not interactable.
    bool Press();
    void OnPointerClick(const PointerEventData& data) override;

private:
    Event<> onClick_;
};

}  // namespace engine
