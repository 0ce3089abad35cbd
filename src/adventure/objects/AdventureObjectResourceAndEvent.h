#pragma once

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectTrigger.h"

namespace Adventures {

// An object paid with items that also waits for map events. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectResourceAndEvent : public AdventureObjectWithStates, public IAdventureObjectTrigger {
public:
    static constexpr Type kType = Type::TriggeredResource;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;
    void SetProgress(const std::vector<int>& value) override { progress = value; }
    std::vector<int> GetProgress() const override { return progress; }
    void CheckUpdateWaitEventState(bool withAnimation) override;
    engine::Routine ChangeStateCoroutine(std::string actionName, std::string stepId) override;
    std::vector<int> progress;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
