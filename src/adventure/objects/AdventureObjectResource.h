#pragma once

#include "src/adventure/objects/AdventureObjectPaidChange.h"

namespace Adventures {

// An object cleared while the player owns the items it needs: they are
// shown, never taken. A payment brings the camera to it, plays the
// construction sound and changes it at once; reaching the last state counts
// as clearing it, though it stays on the map in its last look, untappable.
class AdventureObjectResource : public AdventureObjectPaidChange {
public:
    static constexpr Type kType = Type::ResourceClean;

protected:
    Type GetObjectType() const override { return kType; }
    const Flags& PaidFlags() const override;
};

}  // namespace Adventures
