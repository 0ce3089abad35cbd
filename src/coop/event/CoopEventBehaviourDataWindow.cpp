#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"

void CoopEventBehaviour::Data::OnUpdateData() {
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        window->OnUpdateEventData();
        if (CoopEventBehaviour::data && CoopEventBehaviour::data->IsCoopEventWindowActive()) {
            CoopEventBehaviour::data->UpdateTaskListPanelAndRaceTab();
        }
    }
    // The co-op window's own co-op tab shows the player's part in the event.
    CoopUnlockedUIBehaviour* coopWindow = CoopUnlockedUIBehaviour::Current();
    const auto& membership = CoopHouseBehaviour::data;
    if (coopWindow != nullptr && coopWindow->myCoopPanel && membership && membership->HasCoop()) {
        coopWindow->myCoopPanel->UpdatePanelOnline(membership->coopId);
    }
}
