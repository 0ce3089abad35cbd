#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"

#include "src/core/NotInClient.h"

void CoopEventTaskListPanelUIBehaviour::AcceptTakeCurrentTask() {
    NotInClient::Reached("CoopEventTaskListPanelUIBehaviour::AcceptTakeCurrentTask");
}
