#include "src/ui/CountUIBehaviour.h"

#include "src/core/NotInClient.h"

void CountUIBehaviour::SetRoutineHost(engine::Component* /*host*/) {
    NotInClient::Reached("CountUIBehaviour::SetRoutineHost");
}
