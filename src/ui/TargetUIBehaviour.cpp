#include "src/ui/TargetUIBehaviour.h"

#include "src/core/NotInClient.h"

void TargetUIBehaviour::SetRoutineHost(engine::Component* /*host*/) {
    NotInClient::Reached("TargetUIBehaviour::SetRoutineHost");
}
