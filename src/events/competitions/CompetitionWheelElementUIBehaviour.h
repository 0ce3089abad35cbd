#pragma once

#include <optional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "src/core/Item.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine
class ItemCountElementUIBehaviour;

// One slot on a prize wheel's disc. It does not know the prizes: it asks its
// host which item its index shows now and cross-fades from the old item to
// the new one when the answer is another record. The first item shows at once.
class CompetitionWheelElementUIBehaviour : public engine::Component {
public:
    // The wheel's host: which prize a slot index shows now.
    class ICompetitionWheelUI {
    public:
        virtual ~ICompetitionWheelUI() = default;
        // The record the slot shows, or null for none. Slots compare records
        // by address, so a host answers with items it keeps.
        virtual const MainManager::Item* GetItem(int index) = 0;
    };

    static constexpr float kChangeSeconds = 0.5f;

    // The host keeps the slots; `host` is the component that implements it,
    // so a slot can tell when its host is gone.
    void Initialize(ICompetitionWheelUI* wheel, engine::Component* host, int index);
    void UpdateElement(bool immediate);
    // Keeps the graphic's colour and sets its alpha.
    static void SetAlpha(engine::Graphic* graphic, float alpha);

    bool isChanging() const { return changeCoroutine.IsValid(); }
    const std::optional<MainManager::Item>& shownItem() const { return lastItem; }
    const MainManager::Item* shownRecord() const { return lastRecord; }

    // From the template.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> itemImageRT;
    engine::Ref<ItemCountElementUIBehaviour> itemCountUI;
    engine::Ref<ItemCountElementUIBehaviour> prevItemCountUI;
    engine::AnimationCurve alphaEasyingOn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve alphaEasyingOff = engine::AnimationCurve::Linear(0, 1, 1, 0);

    ICompetitionWheelUI* parentWheel = nullptr;
    int virtualNumber = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ChangeItemCoroutine();
    void StopChange();
    // Finds the parts the template names where no reference was set.
    void BindParts();
    static void SetWidgetAlpha(ItemCountElementUIBehaviour* widget, float alpha);

    engine::Ref<engine::Component> m_Host;
    bool m_Bound = false;
    std::optional<MainManager::Item> lastItem;
    const MainManager::Item* lastRecord = nullptr;
    // The cross-fade, run by the window registry, so a change finishes
    // while the slot's window is hidden.
    engine::RoutineHandle changeCoroutine;
};
