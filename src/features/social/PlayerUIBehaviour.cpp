#include "src/features/social/PlayerUIBehaviour.h"

#include "src/core/NotInClient.h"

void PlayerUIBehaviour::Initialize() { NotInClient::Reached("PlayerUIBehaviour::Initialize"); }
