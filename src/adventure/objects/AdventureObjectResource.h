#pragma once

#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectStates.h"

namespace Adventures {

// An object cleared while the player owns the items it needs (they are not taken). Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectResource : public AdventureObject {
public:
    static constexpr Type kType = Type::ResourceClean;
    std::shared_ptr<AdventureObjectState> GetCurrentState() const override { return states.Get(currentStateID); }
    std::shared_ptr<AdventureObjectState> GetState(const std::string& stateId) const override {
        return states.Get(stateId);
    }
    bool IsLastState() const override { return AdventureObjectStates::EndsChain(GetCurrentState().get()); }
    std::vector<std::string> GetStatesIDs() const override { return states.Ids(); }

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;

    AdventureObjectStates states;
};

}  // namespace Adventures
