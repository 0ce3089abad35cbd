#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "src/events/competitions/CompetitionWheelElementUIBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"

namespace engine {
class Animation;
class CanvasParticleSystem;
}  // namespace engine

// One slot of the fortune wheel: the prize wheel's slot, with the highlight
// while its stack is the prize waiting to be collected. In the template a
// slot "SlotN" holds the children "itemImageRT" (the stack's picture),
// "itemCountUI" and "prevItemCountUI" (each an "Icon" image over a "Count"
// text, with an optional "Background" image), "animatedBonusParticles" and
// "bonusAnimation"; its fade easings come from the block kTemplateBlock, its
// fade times from the wheel's configuration.
class FortuneWheelElementUIBehaviour : public CompetitionWheelElementUIBehaviour,
                                       private CompetitionWheelElementUIBehaviour::ICompetitionWheelUI {
public:
    using Stack = OutmapFortuneWheelBehaviour::Stack;
    static constexpr const char* kTemplateBlock = "fortuneWheelSlot";

    // What the slot asks of the window it sits on.
    class IWheelUI {
    public:
        virtual ~IWheelUI() = default;
        virtual Stack GetItem(int index) = 0;
        virtual bool IsWaitToCollect(const Stack& item) = 0;
    };

    FortuneWheelElementUIBehaviour();

    void Initialize(IWheelUI* wheel, int index);
    void UpdateElement(bool immediate);
    void UpdateParticleScale(float k);

    engine::Ref<engine::CanvasParticleSystem> animatedBonusParticles;
    std::vector<engine::Ref<engine::CanvasParticleSystem>> animatedBonusParticlesList;
    engine::Ref<engine::Animation> bonusAnimation;
    float defaultParticleScale = 130.0f;
    float particleMultiplier = 1.0f;
    // The window; the slot itself answers the prize wheel's slot from it.
    IWheelUI* parentWheel = nullptr;

    // The highlight is on (the slot holds the prize waiting to be collected).
    bool isHighlighted() const { return m_Highlighted; }

protected:
    void Awake() override;
    FadeTimes ChangeTimes() const override;

private:
    // The window's stack at `index`, held until the next answer, so a new
    // stack never takes the address of the one shown before it.
    const MainManager::Item* GetItem(int index) override;
    void BindHighlight();
    void SetHighlight(bool on);

    Stack m_Answer;
    bool m_HighlightBound = false;
    bool m_Highlighted = false;
};
