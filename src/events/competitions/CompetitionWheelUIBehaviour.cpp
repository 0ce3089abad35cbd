#include "src/events/competitions/CompetitionWheelUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/events/competitions/EventWindowParts.h"

void CompetitionWheelUIBehaviour::Initialize() {
    if (!wheelRectTransform) {
        engine::GameObject* disc = EventWindowParts::FindObject(gameObject(), "Wheel");
        wheelRectTransform = engine::RectTransform::Find(disc != nullptr ? *disc : gameObject());
    }
    wheelElements.clear();
    if (engine::RectTransform* disc = wheelRectTransform.Get()) {
        for (CompetitionWheelElementUIBehaviour* slot :
             disc->gameObject().GetComponentsInChildren<CompetitionWheelElementUIBehaviour>(true)) {
            slot->Initialize(this, this, static_cast<int>(wheelElements.size()));
            wheelElements.emplace_back(slot);
        }
    }
    m_Rotation.Bind(this, wheelRectTransform);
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

const MainManager::Item* CompetitionWheelUIBehaviour::GetItem(int index) {
    const int n = static_cast<int>(wheelElements.size());
    if (n <= 0 || itemList.empty()) {
        return nullptr;
    }
    const int k = ((index % n) + n) % n;
    return k < static_cast<int>(itemList.size()) ? &itemList[static_cast<std::size_t>(k)] : nullptr;
}

void CompetitionWheelUIBehaviour::RotateTick() {
    for (const engine::Ref<CompetitionWheelElementUIBehaviour>& slot : wheelElements) {
        if (CompetitionWheelElementUIBehaviour* element = slot.Get()) {
            element->UpdateElement(false);
        }
    }
}

void CompetitionWheelUIBehaviour::RotatingWheel() { m_Rotation.RotatingWheel(); }
void CompetitionWheelUIBehaviour::MilestoneRewardStepRotatingWheelStart() { m_Rotation.StepRotatingWheelStart(); }
void CompetitionWheelUIBehaviour::MilestoneRewardStepRotatingWheel() { m_Rotation.StepRotatingWheel(); }
void CompetitionWheelUIBehaviour::MilestoneRewardStepRotatingWheelStop(float angle) {
    m_Rotation.StepRotatingWheelStop(angle);
}
void CompetitionWheelUIBehaviour::MilestoneRewardRotatingWheelEnd() { m_Rotation.RotatingWheelEnd(); }
