#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"

void CoopEventBehaviour::Data::OnUpdateData() {
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        // The window redraws its tabs and buttons; the board's list follows
        // the new record on any tab.
        window->OnUpdateEventData();
        CoopEventTaskListPanelUIBehaviour* board = window->taskListPanel.Get();
        if (board != nullptr && CoopEventBehaviour::data && CoopEventBehaviour::data->IsCoopEventWindowActive()) {
            board->UpdateTaskList(true, false);
        }
    }
    // The co-op window's own co-op tab shows the player's part in the event.
    RefreshOwnCoopPanel();
}

void CoopEventBehaviour::Data::RefreshOwnCoopPanel() {
    const auto& membership = CoopHouseBehaviour::data;
    CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    if (membership && membership->HasCoop() && window != nullptr && window->myCoopPanel) {
        window->myCoopPanel->UpdatePanelOnline(membership->coopId);
    }
}
