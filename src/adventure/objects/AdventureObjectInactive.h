#pragma once

#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStates.h"

namespace Adventures {

// Scenery with states but no reaction: it keeps its template's first state
// for its whole life (a saved state is not taken), is always in its last
// state, and ignores taps.
class AdventureObjectInactive : public AdventureObject {
public:
    static constexpr Type kType = Type::Inactive;

    std::shared_ptr<AdventureObjectState> GetCurrentState() const override { return states.Get(currentStateID); }
    std::shared_ptr<AdventureObjectState> GetState(const std::string& stateId) const override {
        return states.Get(stateId);
    }
    bool IsLastState() const override { return true; }
    std::vector<std::string> GetStatesIDs() const override { return states.Ids(); }
    void OnClick() override {}
    void OnPlayerApproached() override {}
    void CompleteTrigger(const AdventureObjectEvent& /*e*/) override {}
    void SetState(const std::string& /*stateId*/) override {}

protected:
    // Plain states, kept out of the template indices: scenery yields nothing.
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
    Type GetObjectType() const override { return kType; }

    AdventureObjectStates states;
};

}  // namespace Adventures
