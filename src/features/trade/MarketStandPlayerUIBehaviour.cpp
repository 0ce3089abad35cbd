#include "src/features/trade/MarketStandPlayerUIBehaviour.h"

#include "src/core/NotInClient.h"

std::optional<MainManager::Item> MarketStandPlayerUIBehaviour::OrderItem(int /*order_id*/) {
    NotInClient::Reached("MarketStandPlayerUIBehaviour::OrderItem");
    return std::nullopt;
}

void MarketStandPlayerUIBehaviour::Hide() {
    NotInClient::Reached("MarketStandPlayerUIBehaviour::Hide");
}

void MarketStandPlayerUIBehaviour::data(std::shared_ptr<const NewspaperUIBehaviour::Data> /*entry*/) {
    NotInClient::Reached("MarketStandPlayerUIBehaviour::data");
}

void MarketStandPlayerUIBehaviour::fromNewspaper(bool /*value*/) {
    NotInClient::Reached("MarketStandPlayerUIBehaviour::fromNewspaper");
}

void MarketStandPlayerUIBehaviour::OnGetSocketMessage(const MarketStandBehaviour::SocketMessage& /*message*/) {
    NotInClient::Reached("MarketStandPlayerUIBehaviour::OnGetSocketMessage");
}
