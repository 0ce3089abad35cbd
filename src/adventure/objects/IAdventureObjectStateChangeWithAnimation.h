#pragma once

#include <string>

namespace Adventures {

// A state whose change plays an animation object of its own at the object
// (a repair's dust cloud), for how long, and when the new look shows.
class IAdventureObjectStateChangeWithAnimation {
public:
    virtual ~IAdventureObjectStateChangeWithAnimation() = default;
    virtual bool HasExternalChangeStateAnimation() const = 0;
    virtual std::string GetExternalChangeStateAnimationPrefabName() const = 0;
    virtual float GetExternalChangeStateAnimationTime() const = 0;
    virtual float GetExternalChangeStateAnimationDelayStateChange() const = 0;
};

}  // namespace Adventures
