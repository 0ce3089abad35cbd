#include "src/features/orders/OrderBoardUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

void OrderBoardUIBehaviour::Show() {
    NotInClient::Reached("OrderBoardUIBehaviour::Show");
}

OrderBoardUIBehaviour* OrderBoardUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->orderBoardUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<OrderBoardUIBehaviour>() : nullptr;
}

bool OrderBoardUIBehaviour::IsShownAndNotHiding() const {
    const BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>();
    return window != nullptr && window->isActive() && !window->isHiding();
}

void OrderBoardUIBehaviour::UpdateAll() {}

void OrderBoardUIBehaviour::UpdateOrders() {}

void OrderBoardUIBehaviour::UpdateStartButton() {}
