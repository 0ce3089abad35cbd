#pragma once

namespace Adventures {

// The adventure repairs (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureRepairManager {
public:
    static void Initialize();
    // Re-checks the collected repair objects of the adventures.
    static void CheckCollected();
};

}  // namespace Adventures
