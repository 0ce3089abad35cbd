#include "src/features/social/HelpUIBehaviour.h"

#include "src/core/NotInClient.h"

void HelpUIBehaviour::Info::InitConfig(const engine::JSONNode& /*help*/) {
    NotInClient::Reached("HelpUIBehaviour::Info::InitConfig");
}
