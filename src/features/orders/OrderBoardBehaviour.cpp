#include "src/features/orders/OrderBoardBehaviour.h"

#include "src/core/NotInClient.h"

void OrderBoardBehaviour::InitStaticParams(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("OrderBoardBehaviour::InitStaticParams");
}

void OrderBoardBehaviour::LoadData(int /*level*/) {
    NotInClient::Reached("OrderBoardBehaviour::LoadData");
}

bool OrderBoardBehaviour::dataSet() {
    NotInClient::Reached("OrderBoardBehaviour::dataSet");
    return true;
}

void OrderBoardBehaviour::InitByStaticParams() {
    NotInClient::Reached("OrderBoardBehaviour::InitByStaticParams");
}

void OrderBoardBehaviour::OnLoadData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("OrderBoardBehaviour::OnLoadData");
}

void OrderBoardBehaviour::UpdateOrdersSprites() { NotInClient::Reached("OrderBoardBehaviour::UpdateOrdersSprites"); }

void OrderBoardBehaviour::CompleteOrder(std::function<void()> /*callback*/) {
    NotInClient::Reached("OrderBoardBehaviour::CompleteOrder");
}
