/*
 * Keeps the slots found under a wheel's disc and hands the disc's turns to the rotation object.
 * BindDisc comes first: it numbers the slots and gives the rotation its owner and disc. After that
 * UpdateSlots makes the slots ask their host for a prize again, and a host can answer through
 * SlotItem, which maps an index to a list element.
 */
#include "src/events/competitions/CompetitionWheelDisc.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void CompetitionWheelDisc::BindDisc(engine::Component& host) {
    wheelElements.clear();
    if (engine::RectTransform* disc = wheelRectTransform.Get()) {
        for (CompetitionWheelElementUIBehaviour* slot :
             disc->gameObject().GetComponentsInChildren<CompetitionWheelElementUIBehaviour>(true)) {
            // The size before the slot is appended is its index, so slots are numbered from 0
            // without gaps.
            slot->Initialize(this, &host, static_cast<int>(wheelElements.size()));
            wheelElements.emplace_back(slot);
        }
    }
    m_Rotation.Bind(&host, wheelRectTransform);
}

void CompetitionWheelDisc::UpdateSlots() {
    for (const engine::Ref<CompetitionWheelElementUIBehaviour>& slot : wheelElements) {
        if (CompetitionWheelElementUIBehaviour* element = slot.Get()) {
            element->UpdateElement(false);
        }
    }
}

const MainManager::Item* CompetitionWheelDisc::SlotItem(const std::vector<MainManager::Item>& list,
                                                        long long index) const {
    const long long n = static_cast<long long>(wheelElements.size());
    if (n <= 0) {
        return nullptr;
    }
    long long k = index % n;
    // The remainder keeps the sign of the index: with 8 slots, index -3 gives -3, which becomes 5.
    // With a list of 5 prizes, slot 5 then shows none.
    if (k < 0) {
        k += n;
    }
    return k < static_cast<long long>(list.size()) ? &list[static_cast<std::size_t>(k)] : nullptr;
}

void CompetitionWheelDisc::RotatingWheel() {
    if (IdleTurnAllowed()) {
        m_Rotation.RotatingWheel();
    }
}
void CompetitionWheelDisc::MilestoneRewardStepRotatingWheelStart() { m_Rotation.StepRotatingWheelStart(); }
void CompetitionWheelDisc::MilestoneRewardStepRotatingWheel() { m_Rotation.StepRotatingWheel(); }
void CompetitionWheelDisc::MilestoneRewardStepRotatingWheelStop(float angle) { m_Rotation.StepRotatingWheelStop(angle); }
void CompetitionWheelDisc::MilestoneRewardRotatingWheelEnd() { m_Rotation.RotatingWheelEnd(); }
