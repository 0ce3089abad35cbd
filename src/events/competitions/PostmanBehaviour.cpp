#include "src/events/competitions/PostmanBehaviour.h"

#include "src/core/NotInClient.h"

void PostmanBehaviour::InitConfig(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("PostmanBehaviour::InitConfig");
}

std::optional<int> PostmanBehaviour::level() {
    NotInClient::Reached("PostmanBehaviour::level");
    return std::nullopt;
}

void PostmanBehaviour::InitData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("PostmanBehaviour::InitData");
}

void PostmanBehaviour::InitByStaticParams() {
    NotInClient::Reached("PostmanBehaviour::InitByStaticParams");
}

bool PostmanBehaviour::IsActiveCompetition() {
    NotInClient::Reached("PostmanBehaviour::IsActiveCompetition");
    return false;
}
