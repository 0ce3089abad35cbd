#include "src/features/social/PlayerUIBehaviour.h"

#include "src/core/NotInClient.h"

void PlayerUIBehaviour::Initialize() { NotInClient::Reached("PlayerUIBehaviour::Initialize"); }

void PlayerUIBehaviour::Set(const engine::JSONNode& /*friendProfile*/) { NotInClient::Reached("PlayerUIBehaviour::Set"); }
