#include "src/features/social/SocialUIBehaviour.h"

#include "src/core/NotInClient.h"

void SocialUIBehaviour::SetMaxWaitNeighborsListDataInterval(float /*seconds*/) {
    NotInClient::Reached("SocialUIBehaviour::SetMaxWaitNeighborsListDataInterval");
}

void SocialUIBehaviour::LoadSocialData(const engine::JSONNode& /*community*/) {
    NotInClient::Reached("SocialUIBehaviour::LoadSocialData");
}

bool SocialUIBehaviour::IsDataInited() {
    NotInClient::Reached("SocialUIBehaviour::IsDataInited");
    return true;
}

void SocialUIBehaviour::InitByStaticParams() {
    NotInClient::Reached("SocialUIBehaviour::InitByStaticParams");
}

void SocialUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("SocialUIBehaviour::ResetStaticParams");
}

const std::vector<std::shared_ptr<MainManager::UserData>>& SocialUIBehaviour::m_NeighboursUserDatas() {
    NotInClient::Reached("SocialUIBehaviour::m_NeighboursUserDatas");
    static const std::vector<std::shared_ptr<MainManager::UserData>> none;
    return none;
}
void SocialUIBehaviour::UpdateMark() { NotInClient::Reached("SocialUIBehaviour::UpdateMark"); }
