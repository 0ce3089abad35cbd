/*
 * Sets up a stand-alone prize wheel: it finds the disc unless one is assigned, binds the rotation
 * to it and updates the slots on every frame of the idle turn.
 */
#include "src/events/competitions/CompetitionWheelUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/events/competitions/EventWindowParts.h"

void CompetitionWheelUIBehaviour::Initialize() {
    if (!wheelRectTransform) {
        engine::GameObject* disc = EventWindowParts::FindObject(gameObject(), "Wheel");
        // When no object named "Wheel" is found, the component's own object serves as the disc.
        wheelRectTransform = engine::RectTransform::Find(disc != nullptr ? *disc : gameObject());
    }
    BindDisc(*this);
    const engine::Ref<CompetitionWheelUIBehaviour> self(this);
    m_Rotation.SetIdleTick([self] {
        if (CompetitionWheelUIBehaviour* wheel = self.Get()) {
            wheel->RotateTick();
        }
    });
}

void CompetitionWheelUIBehaviour::UpdateRewardList(std::vector<MainManager::Item> rewardList) {
    itemList = std::move(rewardList);
}

const MainManager::Item* CompetitionWheelUIBehaviour::GetItem(int index) { return SlotItem(itemList, index); }
