#pragma once

namespace Adventures {

class AdventureObject;

// How a bomb pays an energy-paid object; every energy kind shares it.
class AdventureObjectBombPaid {
public:
    // With cost = the current state's energy (raised by the bomb-cost perk):
    // nothing while the pool is negative; a pool that covers it loses the
    // cost; else the state's energy drops by the pool (the object stays)
    // and the pool loses the whole cost, going negative.
    static void ProcessBombEnergy(AdventureObject& object, int& pool);
    // The object moves on as if it had been paid, through its own change
    // flow: its state's rewards and events, then its next state, or off the
    // map when the state removes it; a last state stays.
    static void BombDestroy(AdventureObject& object);
};

}  // namespace Adventures
