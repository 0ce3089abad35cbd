/*
 * Forwards a kind component's request for its look to the building's visual component, so that
 * callers can await one task whether or not that component exists.
 */
#include "src/outmap/OutmapKindContent.h"

#include "engine/core/TaskSource.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

engine::Task<> OutmapKindContent::Initialize(const engine::Ref<BaseMapObjectBehaviour>& base) {
    if (BaseMapObjectBehaviour* building = base.Get()) {
        return building->InitializeContent();
    }
    // The result is set before the task is handed out, so a caller that awaits it has nothing to
    // wait for.
    engine::TaskSource<> none;
    none.SetResult();
    return none.GetTask();
}
