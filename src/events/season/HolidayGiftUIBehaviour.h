#pragma once

#include "src/events/season/HolidayGiftManager.h"
#include "src/ui/BaseWindowUIBehaviour.h"

class HolidayGiftWindowPrefabUIBehaviour;

// The holiday gift window: a frame whose body is the gift's own template
// of the bundle "holiday_gift", named by the gift's window look; a gift of
// another look brings its own body.
class HolidayGiftUIBehaviour : public BaseWindowUIBehaviour {
public:
    // What the body shows: the gift and the look it is shown with.
    struct WindowData : ShowData {
        HolidayGiftManager::GiftData data;
        HolidayGiftManager::WindowConfig windowConfig;
    };

    // The component on the registry's window, or null.
    static HolidayGiftUIBehaviour* Current();

    void Initialize(BaseUIBehaviour& window) override;
    // Ends the start-up check, loads the look's body with the gift and
    // asks the registry to show the window.
    void Set(const HolidayGiftManager::GiftData& giftData, const HolidayGiftManager::WindowConfig& windowConfig);

    HolidayGiftWindowPrefabUIBehaviour* mainPrefabWindow() const;
};
