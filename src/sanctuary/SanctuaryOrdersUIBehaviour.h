#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The sanctuary keeper's orders window (sanctuary); answers neutrally until
// that subsystem is built. Its component sits on the window's object.
class SanctuaryOrdersUIBehaviour : public engine::Component {
public:
    // Refreshes the storages and opens the keeper's orders window.
    static void Show();
    // Closes the window (through its window component).
    void Hide();

    // Delivers the selected order.
    engine::Ref<engine::Button> deliverButton;
};
