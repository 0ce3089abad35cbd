#include "src/adventure/objects/AdventureObjectFree.h"

#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/story/AdventureQuestManager.h"

namespace Adventures {

void AdventureObjectFree::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateFree>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectFree::OnClick() {
    // A last state would hand out its rewards again on every tap.
    if (IsLastState()) {
        return;
    }
    if (!TapReaches()) {
        return;
    }
    ChangeToNextState();
}

}  // namespace Adventures
