#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/core/NotInClient.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersShortElementUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace {
double g_characterShowAnimationDuration = 0.3;
}

double& SanctuaryOrdersShortUIBehaviour::characterShowAnimationDuration() { return g_characterShowAnimationDuration; }

void SanctuaryOrdersShortUIBehaviour::Show() { NotInClient::Reached("SanctuaryOrdersShortUIBehaviour::Show"); }

void SanctuaryOrdersShortUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        window->Hide();
    }
}

void SanctuaryOrdersShortUIBehaviour::UpdateOrderElements() {}

engine::RectTransform* SanctuaryOrdersShortUIBehaviour::GetReadyOrder() const {
    for (const auto& row : m_OrdersUI) {
        if (row && row->orderId() >= 0 && SanctuaryOrdersManager::CanComplete(row->orderId())) {
            return engine::RectTransform::Of(row->gameObject());
        }
    }
    return nullptr;
}

void SanctuaryOrdersShortUIBehaviour::OnRemoveOrderTimer() {}

void SanctuaryOrdersShortUIBehaviour::ResetStaticParams() { g_characterShowAnimationDuration = 0.3; }
