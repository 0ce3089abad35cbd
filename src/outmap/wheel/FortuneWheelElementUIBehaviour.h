#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/services/Tween.h"

namespace engine {
class Animation;
class CanvasParticleSystem;
class Graphic;
class RectTransform;
}  // namespace engine
class ItemCountElementUIBehaviour;

// One slot of the fortune wheel: the stack the wheel holds there, a
// cross-fade from the stack before, and the highlight while its stack is
// the prize waiting to be collected. In the template a slot "SlotN" holds
// the children "itemImageRT" (the stack's picture), "itemCountUI" and
// "prevItemCountUI" (each an "Icon" image over a "Count" text, with an
// optional "Background" image), "animatedBonusParticles" and
// "bonusAnimation"; its fade easings come from the block kTemplateBlock.
class FortuneWheelElementUIBehaviour : public engine::Component {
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

    void Initialize(IWheelUI* wheel, int index);
    void UpdateElement(bool immediate);
    void UpdateParticleScale(float k);
    // Keeps the colour, sets its alpha.
    static void SetAlpha(engine::Graphic* graphic, float alpha);

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> itemImageRT;
    engine::Ref<ItemCountElementUIBehaviour> itemCountUI;
    engine::Ref<ItemCountElementUIBehaviour> prevItemCountUI;
    Tween::Easing alphaEasyingOn = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Tween::Easing alphaEasyingOff = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::Ref<engine::CanvasParticleSystem> animatedBonusParticles;
    std::vector<engine::Ref<engine::CanvasParticleSystem>> animatedBonusParticlesList;
    engine::Ref<engine::Animation> bonusAnimation;
    float defaultParticleScale = 130.0f;
    float particleMultiplier = 1.0f;
    IWheelUI* parentWheel = nullptr;
    int virtualNumber = 0;
    Stack lastItem;
    engine::RoutineHandle changeCoroutine;

    // The highlight is on (the slot holds the prize waiting to be collected).
    bool isHighlighted() const { return m_Highlighted; }
    bool isChanging() const { return changeCoroutine.IsValid(); }

protected:
    void Awake() override { BindParts(); }
    void OnDestroy() override { StopChange(); }

private:
    // Finds the parts the template names where no reference was set.
    void BindParts();
    void StopChange();
    void SetHighlight(bool on);
    // The cross-fade from the previous stack to the current one; it runs on
    // the window system's object, so it ends even while the slot is hidden.
    static engine::Routine ChangeItemCoroutine(engine::Ref<FortuneWheelElementUIBehaviour> slot);

    // The fades the cross-fade started beside its own, stopped with it.
    std::vector<engine::RoutineHandle> m_Fades;
    bool m_Bound = false;
    // The first update shows what it finds, an empty slot included.
    bool m_Applied = false;
    bool m_Highlighted = false;
};
