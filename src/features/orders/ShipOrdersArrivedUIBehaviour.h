#pragma once

// The window of the arrived ship's orders (orders). Reached before the
// subsystem is built; it shows nothing until then.
class ShipOrdersArrivedUIBehaviour {
public:
    // Shows the orders again, a slot a co-op member filled among them.
    static void UpdateOrders();
};
