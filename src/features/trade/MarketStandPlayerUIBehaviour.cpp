#include "src/features/trade/MarketStandPlayerUIBehaviour.h"

#include "src/core/NotInClient.h"

std::optional<MainManager::Item> MarketStandPlayerUIBehaviour::OrderItem(int /*order_id*/) {
    NotInClient::Reached("MarketStandPlayerUIBehaviour::OrderItem");
    return std::nullopt;
}

void MarketStandPlayerUIBehaviour::Hide() {
    NotInClient::Reached("MarketStandPlayerUIBehaviour::Hide");
}
