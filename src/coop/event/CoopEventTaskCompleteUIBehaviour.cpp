#include "src/coop/event/CoopEventTaskCompleteUIBehaviour.h"

#include "src/core/NotInClient.h"

void CoopEventTaskCompleteUIBehaviour::Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& /*task*/) {
    NotInClient::Reached("CoopEventTaskCompleteUIBehaviour::Set");
}
