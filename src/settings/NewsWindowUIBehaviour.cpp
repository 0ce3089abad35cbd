/*
 * Passes each call to NotInClient::Reached; only ResetStaticParams also changes state.
 */
#include "src/settings/NewsWindowUIBehaviour.h"

#include "src/core/NotInClient.h"

void NewsWindowUIBehaviour::InitConfig(const engine::JSONNode& /*news*/) {
    NotInClient::Reached("NewsWindowUIBehaviour::InitConfig");
}

void NewsWindowUIBehaviour::Show() { NotInClient::Reached("NewsWindowUIBehaviour::Show"); }

void NewsWindowUIBehaviour::UpdateIndicator() { NotInClient::Reached("NewsWindowUIBehaviour::UpdateIndicator"); }

void NewsWindowUIBehaviour::ResetStaticParams() {
    // Turns Data::IsActive back to false, and covers any field added to State later.
    state = State{};
    NotInClient::Reached("NewsWindowUIBehaviour::ResetStaticParams");
}
