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
    const engine::Vector3 at = cachedTransform().localPosition();
    if (const AdventureSectorManager* fog = AdventureSectorManager::Singleton(); fog && !fog->IsClearToClick(at)) {
        return;
    }
    if (const AdventureBlockerManager* blockers = AdventureBlockerManager::Singleton();
        blockers && !blockers->IsClearToClick(at, true)) {
        return;
    }
    if (AdventureQuestManager::IsBlockByQuest(*this, true)) {
        return;
    }
    ChangeToNextState();
}

}  // namespace Adventures
