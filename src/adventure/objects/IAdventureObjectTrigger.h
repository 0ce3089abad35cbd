#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace Adventures {

// An object that waits for map events: what it still needs per trigger, and
// the scripted change of its state.
class IAdventureObjectTrigger {
public:
    virtual ~IAdventureObjectTrigger() = default;
    virtual void SetProgress(const std::vector<int>& progress) = 0;
    virtual std::vector<int> GetProgress() const = 0;
    virtual void CheckUpdateWaitEventState(bool withAnimation) = 0;
    // A scripted step's change in play; stepId is the step's id (the object's
    // id or its template's), as its replay at load aims its event.
    virtual engine::Routine ChangeStateCoroutine(std::string actionName, std::string stepId) = 0;
};

}  // namespace Adventures
