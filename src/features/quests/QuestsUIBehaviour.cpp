#include "src/features/quests/QuestsUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/NotInClient.h"
#include "src/ui/UIManager.h"

QuestsUIBehaviour* QuestsUIBehaviour::Current() {
    const UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->questsUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<QuestsUIBehaviour>() : nullptr;
}

void QuestsUIBehaviour::PreInitialize(BaseUIBehaviour& /*window*/) {
    NotInClient::Reached("QuestsUIBehaviour::PreInitialize");
}

void QuestsUIBehaviour::Initialize(BaseUIBehaviour& /*window*/) {
    NotInClient::Reached("QuestsUIBehaviour::Initialize");
}

void QuestsUIBehaviour::UpdateProcedure(bool /*remember*/) {
    NotInClient::Reached("QuestsUIBehaviour::UpdateProcedure");
}

void QuestsUIBehaviour::number(int value) { m_Number = value; }

void QuestsUIBehaviour::SetElementCount(int /*count*/) {
    NotInClient::Reached("QuestsUIBehaviour::SetElementCount");
}
