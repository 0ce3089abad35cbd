#pragma once

#include "src/adventure/objects/AdventureObjectPaidChange.h"

namespace Adventures {

// An object built or repaired with the items it needs: they leave the
// backpack once the build animation (or the rebuild effect) has shown the
// new look. A payment brings the camera to it; one that removes it is paid once.
class AdventureObjectResourceChange : public AdventureObjectPaidChange {
public:
    static constexpr Type kType = Type::ResourceChangeState;

protected:
    Type GetObjectType() const override { return kType; }
    const Flags& PaidFlags() const override;
};

}  // namespace Adventures
