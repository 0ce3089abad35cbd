#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"

#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/story/AdventureProductionRecipe.h"

namespace Adventures {

// A production building. Its reactions come with the object kinds; until then a tap
// or an event leaves it as it is.
class AdventureObjectProduction : public AdventureObjectWithStates {
public:
    // The rebuild (or build) indicator shown over the object, or none.
    engine::Ref<engine::GameObject> rebuildUI;
    static constexpr Type kType = Type::Production;

    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;

    // Restores one saved product with its finish time (whole seconds of the server clock).
    void LoadProduct(const AdventureProductionRecipe::Ptr& recipe, std::int32_t ts);
    // Orders the queue: unfinished by finish time, then finished by finish time.
    void Sort();

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
};

}  // namespace Adventures
