#pragma once

#include <optional>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "src/core/Item.h"
#include "src/services/Tween.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine
class ItemCountElementUIBehaviour;

// One slot on a prize wheel's disc. It does not know the prizes: it asks its
// host which item its index shows now and cross-fades from the old item to
// the new one when the answer is another record. The first answer shows at
// once, an empty one included, and so does a change to none. The
// competitions' wheels use it as it is; the fortune wheel's slot adds its
// highlight and names its parts and fade times.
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

    // The cross-fade: the outgoing item fades out over timeOff, the incoming
    // one in over timeOn after delayOn.
    struct FadeTimes {
        float timeOn = kChangeSeconds;
        float timeOff = kChangeSeconds;
        float delayOn = 0.0f;
    };
    // The template's names of the two item widgets (each an "Icon" picture
    // over a "Count" text, with an optional "Background") and of the part
    // whose rectangle the picture has; none: the item widget's picture.
    struct PartNames {
        const char* item = "Item";
        const char* prevItem = "PrevItem";
        const char* itemImage = nullptr;
    };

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
    Tween::Easing alphaEasyingOn = engine::AnimationCurve::Linear(0, 0, 1, 1);
    Tween::Easing alphaEasyingOff = engine::AnimationCurve::Linear(0, 1, 1, 0);

    ICompetitionWheelUI* parentWheel = nullptr;
    int virtualNumber = 0;
    // The item shown now.
    std::optional<MainManager::Item> lastItem;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Finds the parts the template names where no reference was set.
    void BindParts();
    virtual FadeTimes ChangeTimes() const { return {}; }

    // Set by a slot that names its parts otherwise, before its Awake.
    PartNames m_PartNames;

private:
    static engine::Routine ChangeItemCoroutine(engine::Ref<CompetitionWheelElementUIBehaviour> slot);
    void StopChange();
    static void SetWidgetAlpha(ItemCountElementUIBehaviour* widget, float alpha);

    engine::Ref<engine::Component> m_Host;
    bool m_Bound = false;
    bool m_Applied = false;
    const MainManager::Item* lastRecord = nullptr;
    // The cross-fade, run by the window registry, so a change finishes
    // while the slot's window is hidden; the fades it started beside its
    // own, stopped with it.
    engine::RoutineHandle changeCoroutine;
    std::vector<engine::RoutineHandle> m_Fades;
};
