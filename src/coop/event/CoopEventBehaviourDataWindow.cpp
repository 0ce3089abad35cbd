// What the event record asks of the open event window.
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/NotInClient.h"

void CoopEventBehaviour::Data::OnUpdateData() { NotInClient::Reached("CoopEventBehaviour::Data::OnUpdateData"); }
