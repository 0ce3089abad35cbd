/*
 * Gives fixed answers that let a caller go straight on: the referrer counts as known and as
 * needing no save.
 */
#include "src/settings/InstallReferrerManager.h"

#include "src/core/NotInClient.h"

void InstallReferrerManager::GetInstallReferrer() {
    NotInClient::Reached("InstallReferrerManager::GetInstallReferrer");
}

bool InstallReferrerManager::isReferrerKnown() {
    NotInClient::Reached("InstallReferrerManager::isReferrerKnown");
    // True even before GetInstallReferrer has run, so a known referrer may still be the
    // default-made node that referrer() returns.
    return true;
}

engine::JSONNode InstallReferrerManager::referrer() {
    NotInClient::Reached("InstallReferrerManager::referrer");
    return engine::JSONNode();
}

bool InstallReferrerManager::refererNeedSave() {
    NotInClient::Reached("InstallReferrerManager::refererNeedSave");
    return false;
}

void InstallReferrerManager::SaveInstallReferer() {
    NotInClient::Reached("InstallReferrerManager::SaveInstallReferer");
}

void InstallReferrerManager::ResetParams() {
    NotInClient::Reached("InstallReferrerManager::ResetParams");
}
