#pragma once

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectTrigger.h"

namespace Adventures {

// An object that changes state when the map events it waits for happen. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectTriggeredEvent : public AdventureObjectWithStates, public IAdventureObjectTrigger {
public:
    static constexpr Type kType = Type::TriggeredEvent;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;
    void SetProgress(const std::vector<int>& value) override { progress = value; }
    std::vector<int> GetProgress() const override { return progress; }
    void CheckUpdateWaitEventState(bool withAnimation) override;
    engine::Routine ChangeStateCoroutine(std::string actionName) override;
    std::vector<int> progress;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
