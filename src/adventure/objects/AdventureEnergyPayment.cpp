#include "src/adventure/objects/AdventureEnergyPayment.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace Adventures {

namespace energypayment {

// A perk multiplier arrives as a float (0.8 is 0.800000012), and its error
// survives into a double product: 10 × 0.8 would round up to 9. A product
// that is whole up to the float's precision is taken as that whole number.
double Whole(double product) {
    const double nearest = std::round(product);
    const double slack = std::fabs(product) * 4.0 * std::numeric_limits<float>::epsilon();
    return std::fabs(product - nearest) <= slack ? nearest : product;
}

}  // namespace energypayment

int AdventureEnergyPayment::Cost(int need, float multiplier) {
    if (multiplier == 1.f) {
        return need;
    }
    const double raised = std::ceil(energypayment::Whole(static_cast<double>(multiplier) * need));
    // A multiplier gone wrong (not a number, negative, or beyond any count) keeps the plain cost.
    if (!std::isfinite(raised) || raised > INT_MAX || raised < 0.0) {
        return need;
    }
    return static_cast<int>(raised);
}

AdventureEnergyPayment AdventureEnergyPayment::Pay(int need, float multiplier, int held) {
    AdventureEnergyPayment payment;
    payment.cost = Cost(need, multiplier);
    const int have = std::max(0, held);
    if (have >= payment.cost) {
        payment.spent = payment.cost;
        payment.paidInFull = true;
        return payment;
    }
    payment.spent = have;
    int left = need - have;
    if (multiplier != 1.f && std::isfinite(multiplier) && multiplier > 0.f) {
        // The multiplier changed the cost: the unpaid part, in base energy.
        left = static_cast<int>(std::floor(energypayment::Whole(static_cast<double>(payment.cost - have) / multiplier)));
    }
    // Rounding the unpaid cost back may overshoot (5 at 0.5 costs 3; 3 unpaid
    // is 6): a payment never makes the state ask for more.
    payment.remaining = std::clamp(left, 0, std::max(0, need));
    return payment;
}

}  // namespace Adventures
