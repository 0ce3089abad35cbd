#include "src/farm/objects/RadialUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/core/NotInClient.h"

void RadialUIBehaviour::ClearClick() { NotInClient::Reached("RadialUIBehaviour::ClearClick"); }

bool RadialUIBehaviour::isDraging() {
    NotInClient::Reached("RadialUIBehaviour::isDraging");
    return false;
}

// --- the menu's core, the least the info panel needs ------------------------

void RadialUIBehaviour::click(engine::GameObject* target) {
    if (target == m_Press.Get()) {
        return;
    }
    m_Press = target;
    m_RealPress = target;
    if (target == nullptr) {
        pressNameId.clear();
        mapObjectSpeedupByAdSelected = nullptr;
        if (engine::RectTransform* panel = speedupPanel.Get()) {
            panel->gameObject().SetActive(false);
        }
    }
}

void RadialUIBehaviour::UpdatePosition(bool /*isForce*/) {}

void RadialUIBehaviour::Awake() { BuildSpeedupPanel(); }

void RadialUIBehaviour::Update() { UpdateSpeedupPanel(); }

void RadialUIBehaviour::OnDestroy() { AdManager::Singleton().ForgetListener(*this); }
