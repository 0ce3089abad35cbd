#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"

#include "src/core/NotInClient.h"

void CoopEventTaskIconUIBehaviour::Initialize() { NotInClient::Reached("CoopEventTaskIconUIBehaviour::Initialize"); }

void CoopEventTaskIconUIBehaviour::CheckShowPanel() {
    NotInClient::Reached("CoopEventTaskIconUIBehaviour::CheckShowPanel");
}
