/*
 * Both static calls do nothing but pass their own qualified name to NotInClient::Reached.
 */
#include "src/settings/WebViewBehaviour.h"

#include "src/core/NotInClient.h"

// The config is never read, so an empty node changes nothing.
void WebViewBehaviour::InitParams(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("WebViewBehaviour::InitParams");
}

void WebViewBehaviour::ResetStaticParams() {
    NotInClient::Reached("WebViewBehaviour::ResetStaticParams");
}
