#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/Item.h"
#include "src/events/competitions/CompetitionWheelElementUIBehaviour.h"
#include "src/events/competitions/CompetitionWheelRotation.h"

namespace engine {
class RectTransform;
}  // namespace engine

// A prize wheel on its own: the slots under its disc and the disc's turns.
// Slot i shows the prize list's element i modulo the number of slots.
class CompetitionWheelUIBehaviour : public engine::Component, public CompetitionWheelElementUIBehaviour::ICompetitionWheelUI {
public:
    // Collects the slots under the disc, inactive ones included, in tree order.
    void Initialize();
    void UpdateRewardList(std::vector<MainManager::Item> rewardList);
    const MainManager::Item* GetItem(int index) override;
    // Updates every slot, not immediate.
    void RotateTick();

    void RotatingWheel();
    void MilestoneRewardStepRotatingWheelStart();
    void MilestoneRewardStepRotatingWheel();
    void MilestoneRewardStepRotatingWheelStop(float angle);
    void MilestoneRewardRotatingWheelEnd();

    bool isWaitWheelAnimationFinish() const { return m_Rotation.isWaitWheelAnimationFinish(); }
    CompetitionWheelRotation& rotation() { return m_Rotation; }

    engine::Ref<engine::RectTransform> wheelRectTransform;
    std::vector<engine::Ref<CompetitionWheelElementUIBehaviour>> wheelElements;
    std::vector<MainManager::Item> itemList;

private:
    CompetitionWheelRotation m_Rotation;
};
