#pragma once

#include "src/adventure/objects/AdventureObjectPaidChange.h"

namespace Adventures {

// An object changed with the items it needs, at once and in place: no
// animation object, no rebuild effect and no camera move.
class AdventureObjectResourceChangeWithoutAnimation : public AdventureObjectPaidChange {
public:
    static constexpr Type kType = Type::ResourceChangeStateWithoutAnimation;

protected:
    Type GetObjectType() const override { return kType; }
    const Flags& PaidFlags() const override;
};

}  // namespace Adventures
