#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "src/core/NotInClient.h"
#include "src/ui/BaseUIBehaviour.h"

namespace {
SanctuaryOrdersUIBehaviour::Settings g_settings;
}

SanctuaryOrdersUIBehaviour::Settings& SanctuaryOrdersUIBehaviour::settings() { return g_settings; }

void SanctuaryOrdersUIBehaviour::Show() { NotInClient::Reached("SanctuaryOrdersUIBehaviour::Show"); }

void SanctuaryOrdersUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        window->Hide();
    }
}

void SanctuaryOrdersUIBehaviour::OnChangeOrder(bool /*checkOrderInProgress*/) {}
void SanctuaryOrdersUIBehaviour::OnRemoveOrderTimer(int /*order_id*/) {}
void SanctuaryOrdersUIBehaviour::SetSelectedElement(int order_id) { currentOrderId = order_id; }
void SanctuaryOrdersUIBehaviour::SetSelectedOrder(int order_id) { currentOrderId = order_id; }
void SanctuaryOrdersUIBehaviour::UpdateSelectedOrder() {}
void SanctuaryOrdersUIBehaviour::UpdateDeliverButton() {}
void SanctuaryOrdersUIBehaviour::PrepareBonusAnimation(int /*order_id*/) {}
void SanctuaryOrdersUIBehaviour::HideBonusPanel() {}
void SanctuaryOrdersUIBehaviour::SetCardSprite(const std::string& /*cardIconName*/) {}
engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep1(int /*order_id*/) {
    co_await engine::WaitForSeconds(g_settings.bonusAnimationDurationStep1);
}
engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep2() { co_await engine::WaitForSeconds(g_settings.bonusAnimationDurationStep2); }
engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep3() { co_await engine::WaitForSeconds(g_settings.bonusAnimationDurationStep3); }
engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep4() { co_await engine::WaitForSeconds(g_settings.bonusAnimationDurationStep4); }
engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep5() { co_await engine::WaitForSeconds(g_settings.bonusAnimationDurationStep5); }
engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep6() { co_await engine::WaitForSeconds(g_settings.bonusAnimationDurationStep6); }
void SanctuaryOrdersUIBehaviour::SetParticleScale(float /*scale*/) {}
bool SanctuaryOrdersUIBehaviour::isShowing() const {
    const BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>();
    return window != nullptr && window->isShowing();
}
void SanctuaryOrdersUIBehaviour::ResetStaticParams() { g_settings = Settings{}; }
