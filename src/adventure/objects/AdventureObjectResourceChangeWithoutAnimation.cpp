/*
 * Selects the paid change that takes its needs but plays no external animation and leaves the
 * camera alone.
 */
#include "src/adventure/objects/AdventureObjectResourceChangeWithoutAnimation.h"

namespace Adventures {

const AdventureObjectPaidChange::Flags& AdventureObjectResourceChangeWithoutAnimation::PaidFlags() const {
    // Each field is written out, even those that are false, so a changed default in Flags does not
    // alter this kind.
    static const Flags flags{.takesNeeds = true,
                             .clearsOnLastState = false,
                             .externalAnimation = false,
                             .fastTapChange = false,
                             .paidTransition = true,
                             .moveCameraWhenHidden = false,
                             .ignoreWhileRemoving = false,
                             .textsFromState = true,
                             .lastStateFirst = true};
    return flags;
}

}  // namespace Adventures
