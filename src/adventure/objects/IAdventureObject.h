#pragma once

#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"

namespace Adventures {

class AdventureObjectState;

// What the interface and the registry read of an object they point at or
// pop a bubble over: its state, its visual bounds and its position.
class IAdventureObject {
public:
    virtual ~IAdventureObject() = default;
    virtual std::shared_ptr<AdventureObjectState> GetCurrentState() const = 0;
    virtual engine::Bounds GetObjectBounds() const = 0;
    virtual engine::Vector3 GetPosition() const = 0;
};

}  // namespace Adventures
