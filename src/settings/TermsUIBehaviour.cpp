#include "src/settings/TermsUIBehaviour.h"

#include "src/core/NotInClient.h"

void TermsUIBehaviour::Show() {
    NotInClient::Reached("TermsUIBehaviour::Show");
}

bool TermsUIBehaviour::isActive() {
    NotInClient::Reached("TermsUIBehaviour::isActive");
    return false;
}
