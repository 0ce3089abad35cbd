/*
 * Uses the paid-change behaviour exactly as the defaults of Flags describe it.
 */
#include "src/adventure/objects/AdventureObjectResourceChange.h"

namespace Adventures {

const AdventureObjectPaidChange::Flags& AdventureObjectResourceChange::PaidFlags() const {
    // A changed default in Flags therefore changes this kind too.
    static const Flags flags{};
    return flags;
}

}  // namespace Adventures
