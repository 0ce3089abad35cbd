#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/NotInClient.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

BalloonSellerTaskEventUIBehaviour* BalloonSellerTaskEventUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->balloonSellerTaskEventUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<BalloonSellerTaskEventUIBehaviour>() : nullptr;
}

void BalloonSellerTaskEventUIBehaviour::CloseWindow() {
    NotInClient::Reached("BalloonSellerTaskEventUIBehaviour::CloseWindow");
}
