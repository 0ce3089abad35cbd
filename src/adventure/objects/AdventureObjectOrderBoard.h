#pragma once

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectOrders.h"

namespace Adventures {

// An order board. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectOrderBoard : public AdventureObjectWithStates, public IAdventureObjectOrders {
public:
    static constexpr Type kType = Type::OrderBoard;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;
    void SetProgress(const std::vector<int>& value) override { progress = value; }
    std::vector<int> GetProgress() const override { return progress; }
    std::vector<int> progress;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
