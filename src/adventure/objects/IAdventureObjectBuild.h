#pragma once

#include <vector>

#include "src/adventure/ui/AdventureUIBuildIndicator.h"
#include "engine/math/Vector.h"
#include "src/adventure/objects/AdventureObjectItem.h"

namespace Adventures {

// A building repaired through its build indicator: where the indicator
// stands, the indicator itself, what the repair asks for, and the tap the
// indicator passes on.
class IAdventureObjectBuild {
public:
    virtual ~IAdventureObjectBuild() = default;
    virtual engine::Vector3 GetShieldPosition() const = 0;
    virtual UIComponents::AdventureUIBuildIndicator* GetBuildIndicator() const = 0;
    virtual void SetBuildIndicator(UIComponents::AdventureUIBuildIndicator* indicator) = 0;
    virtual std::vector<AdventureObjectItem> GetBuildItems() const = 0;
    virtual void OnClick() = 0;
    virtual bool IsLastState() const = 0;
};

}  // namespace Adventures
