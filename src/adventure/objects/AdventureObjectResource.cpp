/*
 * Gives the shared paid-change code the switches for an object whose needs are only shown, with
 * reaching its last state counted as a clearing.
 */
#include "src/adventure/objects/AdventureObjectResource.h"

namespace Adventures {

const AdventureObjectPaidChange::Flags& AdventureObjectResource::PaidFlags() const {
    // Every object of this kind shares this one constant set, so nothing that differs per object
    // may go in.
    static const Flags flags{.takesNeeds = false,
                             .clearsOnLastState = true,
                             .externalAnimation = true,
                             .fastTapChange = false,
                             .paidTransition = false,
                             .moveCameraWhenHidden = true,
                             .ignoreWhileRemoving = false,
                             .textsFromState = false,
                             .lastStateFirst = false};
    return flags;
}

}  // namespace Adventures
