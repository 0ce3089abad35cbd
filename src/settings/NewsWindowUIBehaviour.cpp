#include "src/settings/NewsWindowUIBehaviour.h"

#include "src/core/NotInClient.h"

void NewsWindowUIBehaviour::InitConfig(const engine::JSONNode& /*news*/) {
    NotInClient::Reached("NewsWindowUIBehaviour::InitConfig");
}

void NewsWindowUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("NewsWindowUIBehaviour::ResetStaticParams");
}
