#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
class HudUIBehaviour;
class ItemCountElementUIBehaviour;

// The body of a holiday gift window, one template of the bundle
// "holiday_gift" per look: its texts, the gift's item cells and the take
// button. A body made from a template finds its parts by name: the texts
// "Text0", "Text1"..., the cells "Bonus0", "Bonus1"... (each an "Icon"
// image over a "Count" text), the button "TakeButton" and the scaled part
// "ContentPanel".
//
// Taking the gift runs on the scene switcher, which outlives the farm: the
// routine reaches this body and the HUD only through references that read
// null once they are gone.
class HolidayGiftWindowPrefabUIBehaviour : public BaseWindowPrefabUIBehaviour {
public:
    static constexpr const char* kTextPrefix = "Text";
    static constexpr const char* kBonusPrefix = "Bonus";
    static constexpr const char* kTakeButtonName = "TakeButton";
    static constexpr const char* kContentPanelName = "ContentPanel";
    // Texts and cells looked for by number, from 0 up to this.
    static constexpr int kMaxParts = 12;

    void Initialize(const InitData& data) override;
    void SetData(const ShowData& showData) override;

    // The take button: starts the take, or closes the window once it is
    // done (at once for a gift already taken).
    void TakeGiftClick();
    // The take routine: tells the server, credits the gift, flies its items
    // to the HUD, waits `animationTime` and closes the window.
    static engine::Routine AnimateGetGift(engine::Ref<HolidayGiftWindowPrefabUIBehaviour> body,
                                          engine::Ref<HudUIBehaviour> hud);

    bool isTaking() const;

    engine::Ref<engine::RectTransform> contentPanel;
    engine::Ref<engine::Button> buyButton;
    std::vector<engine::Ref<engine::Text>> simpleTextList;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> bonusElements;
    std::optional<HolidayGiftManager::GiftData> giftData;
    // Server seconds at which the take started.
    double startAnimateTime = 0.0;
    float animationTime = 1.0f;

private:
    engine::RoutineHandle m_TakeRoutine;
    engine::Subscription m_TakeClick;
};
