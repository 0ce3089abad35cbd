#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"

#include <utility>

#include "src/core/NotInClient.h"

void CoopEventTaskElementUIBehaviour::SetEventTask(std::shared_ptr<CoopEventBehaviour::EventTask> task) {
    m_EventTask = std::move(task);
    NotInClient::Reached("CoopEventTaskElementUIBehaviour::SetEventTask");
}
