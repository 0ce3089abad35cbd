/*
 * Fills a Settings from JSON over its defaults and, in a separate pass, replaces values that are
 * too small in three fields. FromJson does not run that pass itself.
 */
#include "src/core/Settings.h"

MainManager::Settings MainManager::Settings::FromJson(const engine::JSONNode& settingsNode) {
    Settings settings;
    engine::ReadRecord(settingsNode, settings);
    return settings;
}

void MainManager::Settings::ApplyIntakeCorrections() {
    if (show_bank_offer_icon_level <= 1) {
        show_bank_offer_icon_level = 6;
    }
    // A missing key leaves the default 0, so it also ends as 80.
    if (shop_window_scroll_drag_treshold < 0.001f) {
        shop_window_scroll_drag_treshold = 80.f;
    }
    if (min_interval_after_animal_change_culling < 0.001f) {
        min_interval_after_animal_change_culling = 0.1f;
    }
}
