#pragma once

// Payments confirmed later by the store (bank); answers neutrally until built.
class DelayedPaymentManager {
public:
    // Drops the payments waiting for confirmation.
    static void ClearDataList();
};
