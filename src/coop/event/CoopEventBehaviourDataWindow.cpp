#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"

void CoopEventBehaviour::Data::OnUpdateData() {
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        window->OnUpdateEventData();
    }
}
