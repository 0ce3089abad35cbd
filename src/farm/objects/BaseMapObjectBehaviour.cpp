#include "src/farm/objects/BaseMapObjectBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"

void BaseMapObjectBehaviour::name_id(std::string value) {
    m_NameType = MainManager::GetNameType(value);
    m_NameId = std::move(value);
    gameObject().SetName(m_NameId);
}

void BaseMapObjectBehaviour::SetInteractable(std::uint64_t /*map_id*/, bool /*isInteractable*/) {
    NotInClient::Reached("BaseMapObjectBehaviour::SetInteractable");
}

void BaseMapObjectBehaviour::FillFromBuy(const engine::JSONNode& /*answer*/, std::uint64_t /*map_id*/,
                                         const std::string& /*tag*/) {
    NotInClient::Reached("BaseMapObjectBehaviour::FillFromBuy");
}

void BaseMapObjectBehaviour::InitStaticParams() {
    NotInClient::Reached("BaseMapObjectBehaviour::InitStaticParams");
}

void BaseMapObjectBehaviour::OnTouchEnter() { m_IsTouched = true; }

void BaseMapObjectBehaviour::OnTouchExit() { m_IsTouched = false; }
