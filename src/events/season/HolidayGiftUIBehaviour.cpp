/*
 * Opens the gift window for a chosen gift: Set packs gift and look into a record, passes it to the
 * base window and has the registry show it. The look's prefabName is stored before the base call,
 * since it names the body to load.
 */
#include "src/events/season/HolidayGiftUIBehaviour.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "src/events/season/HolidayGiftWindowPrefabUIBehaviour.h"
#include "src/ui/UIManager.h"

HolidayGiftUIBehaviour* HolidayGiftUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->holidayGiftUI.Get() : nullptr;
    // Null also when the registry's window lacks this component.
    return window != nullptr ? window->gameObject().GetComponent<HolidayGiftUIBehaviour>() : nullptr;
}

void HolidayGiftUIBehaviour::Initialize(BaseUIBehaviour& window) {
    bundleName = HolidayGiftManager::kBundle;
    BaseWindowUIBehaviour::Initialize(window);
}

void HolidayGiftUIBehaviour::Set(const HolidayGiftManager::GiftData& giftData,
                                 const HolidayGiftManager::WindowConfig& windowConfig) {
    // Ends the check at once, also for a window opened through ShowWindow.
    HolidayGiftManager::isWindowChecked(true);
    auto record = std::make_shared<WindowData>();
    record->data = giftData;
    record->windowConfig = windowConfig;
    prefabName = windowConfig.prefabName;
    BaseWindowUIBehaviour::Set(record);
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
}

HolidayGiftWindowPrefabUIBehaviour* HolidayGiftUIBehaviour::mainPrefabWindow() const {
    // Null while there is no body, or when the body is of another class.
    return dynamic_cast<HolidayGiftWindowPrefabUIBehaviour*>(basePrefabWindow.Get());
}
