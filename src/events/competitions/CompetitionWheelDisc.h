#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "src/core/Item.h"
#include "src/events/competitions/CompetitionWheelElementUIBehaviour.h"
#include "src/events/competitions/CompetitionWheelRotation.h"

namespace engine {
class Component;
class RectTransform;
}  // namespace engine

// A prize wheel's disc as its hosts have it: the slots under the disc, which
// ask their host for the prize their index shows, and the disc's turns. The
// stand-alone wheel and the balloon seller's competition window are each
// one; they differ in the prize list and offset a slot's prize is looked up
// by, and in how their disc turns.
class CompetitionWheelDisc : public CompetitionWheelElementUIBehaviour::ICompetitionWheelUI {
public:
    // The idle turn, where the host allows it now.
    void RotatingWheel();
    void MilestoneRewardStepRotatingWheelStart();
    void MilestoneRewardStepRotatingWheel();
    void MilestoneRewardStepRotatingWheelStop(float angle);
    void MilestoneRewardRotatingWheelEnd();

    bool isWaitWheelAnimationFinish() const { return m_Rotation.isWaitWheelAnimationFinish(); }
    CompetitionWheelRotation& rotation() { return m_Rotation; }

    engine::Ref<engine::RectTransform> wheelRectTransform;
    std::vector<engine::Ref<CompetitionWheelElementUIBehaviour>> wheelElements;

protected:
    virtual bool IdleTurnAllowed() const { return true; }
    // Collects the slots under the disc, inactive ones included, in tree
    // order; the host is the component the slots and the turns belong to.
    void BindDisc(engine::Component& host);
    // Updates every slot, not immediate.
    void UpdateSlots();
    // The prize slot `index` shows: the list's element at the index modulo
    // the number of slots. Any index lands on a slot, negative ones wrap from
    // the end; a slot past the list, or a wheel without slots, shows none.
    const MainManager::Item* SlotItem(const std::vector<MainManager::Item>& list, long long index) const;

    CompetitionWheelRotation m_Rotation;
};
