#pragma once

#include "engine/core/Component.h"

// The order board window (orders). The board and the truck call the members
// below; until the window's body is built they answer neutrally.
class OrderBoardUIBehaviour : public engine::Component {
public:
    // Refreshes the storages and opens the window.
    static void Show();
    // The component on the board window, or null.
    static OrderBoardUIBehaviour* Current();

    bool IsShownAndNotHiding() const;
    // Rebuilds the rows and the selection.
    void UpdateAll();
    // Refreshes the rows' states.
    void UpdateOrders();
    // Re-evaluates the deliver button's look.
    void UpdateStartButton();
    // Whether the deliver button takes taps (not while the truck is away).
    void SetStartButtonInteractable(bool interactable) { m_StartButtonInteractable = interactable; }
    bool startButtonInteractable() const { return m_StartButtonInteractable; }

private:
    bool m_StartButtonInteractable = true;
};
