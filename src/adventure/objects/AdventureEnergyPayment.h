#pragma once

namespace Adventures {

// How energy pays a state that asks for `need` energy under a cost
// multiplier: the character's spending and a bomb's pool both go through it.
struct AdventureEnergyPayment {
    // What the payment costs in full: need × multiplier rounded up (the plain
    // need at exactly 1, or when the multiplier is not a usable number).
    int cost = 0;
    // What leaves the payer: the cost when it is covered, else all it holds.
    int spent = 0;
    // The energy the state still asks for afterwards, 0 when paid in full.
    int remaining = 0;
    bool paidInFull = false;

    static int Cost(int need, float multiplier);
    // A short payment leaves the unpaid cost turned back into base energy,
    // so the next payment under the same multiplier costs what was left
    // unpaid; it never leaves more than the state asked for before.
    static AdventureEnergyPayment Pay(int need, float multiplier, int held);
};

}  // namespace Adventures
