#pragma once

#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStates.h"
#include "src/adventure/objects/IAdventureObject.h"

namespace Adventures {

// The kinds that keep their own state list: the state lookups read it,
// and an object is done once its current state ends the chain. Scenery,
// which never moves on, says so itself.
class AdventureObjectWithStates : public AdventureObject {
public:
    std::shared_ptr<AdventureObjectState> GetCurrentState() const override { return states.Get(currentStateID); }
    std::shared_ptr<AdventureObjectState> GetState(const std::string& stateId) const override {
        return states.Get(stateId);
    }
    // Neither removing nor naming a next state; a state id that names no
    // state counts as done too.
    bool IsLastState() const override { return AdventureObjectStates::EndsChain(GetCurrentState().get()); }
    std::vector<std::string> GetStatesIDs() const override { return states.Ids(); }

protected:
    AdventureObjectStates states;
};

// The kinds the interface points at or pops a bubble over, read through
// IAdventureObject as the object itself.
class AdventureObjectPointedAt : public AdventureObjectWithStates, public IAdventureObject {
public:
    std::shared_ptr<AdventureObjectState> GetCurrentState() const override {
        return AdventureObjectWithStates::GetCurrentState();
    }
    engine::Bounds GetObjectBounds() const override { return AdventureObject::GetObjectBounds(); }
    engine::Vector3 GetPosition() const override { return AdventureObject::GetPosition(); }
};

}  // namespace Adventures
