#include "src/features/orders/DirigibleBehaviour.h"

#include "src/core/NotInClient.h"

void DirigibleBehaviour::LoadData(int /*lvl*/) { NotInClient::Reached("DirigibleBehaviour::LoadData"); }

bool DirigibleBehaviour::m_IsUnlocked() {
    NotInClient::Reached("DirigibleBehaviour::m_IsUnlocked");
    return false;
}

bool DirigibleBehaviour::isDataInited() {
    NotInClient::Reached("DirigibleBehaviour::isDataInited");
    return true;
}

void DirigibleBehaviour::InitByStaticParams() {
    NotInClient::Reached("DirigibleBehaviour::InitByStaticParams");
}

void DirigibleBehaviour::DropBonusSprite() {
    NotInClient::Reached("DirigibleBehaviour::DropBonusSprite");
}

std::optional<UnlockUIBehaviour::Info> DirigibleBehaviour::UnlockRequirement() {
    NotInClient::Reached("DirigibleBehaviour::UnlockRequirement");
    return std::nullopt;
}

void DirigibleBehaviour::OnLoadData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("DirigibleBehaviour::OnLoadData");
}

void DirigibleBehaviour::UpdateOrdersSprites() { NotInClient::Reached("DirigibleBehaviour::UpdateOrdersSprites"); }

void DirigibleBehaviour::ResetMapState() { NotInClient::Reached("DirigibleBehaviour::ResetMapState"); }

void DirigibleBehaviour::SetIsGold(bool /*isGold*/) { NotInClient::Reached("DirigibleBehaviour::SetIsGold"); }

void DirigibleBehaviour::isUnlocked(bool /*value*/) { NotInClient::Reached("DirigibleBehaviour::isUnlocked"); }

bool DirigibleBehaviour::canComplete() {
    NotInClient::Reached("DirigibleBehaviour::canComplete");
    return false;
}

void DirigibleBehaviour::CompleteOrder(std::function<void()> /*callback*/) {
    NotInClient::Reached("DirigibleBehaviour::CompleteOrder");
}
