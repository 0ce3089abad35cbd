#include "src/features/trade/NewspaperUIBehaviour.h"

#include "src/core/NotInClient.h"

void NewspaperUIBehaviour::InitParams(const engine::JSONNode& /*windowConfig*/) {
    NotInClient::Reached("NewspaperUIBehaviour::InitParams");
}

std::optional<UnlockUIBehaviour::Info> NewspaperUIBehaviour::UnlockRequirement() {
    NotInClient::Reached("NewspaperUIBehaviour::UnlockRequirement");
    return std::nullopt;
}

void NewspaperUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("NewspaperUIBehaviour::ResetStaticParams");
}
