/*
 * Supplies two helpers for windows that list needed items: a display name that falls back to the
 * id, and a closing button placed from the panel's size.
 */
#include "src/adventure/windows/AdventureUINeedRows.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::AdventureUINeedRows {

std::string ItemName(const std::string& sname) {
    std::string name = AdventureLocalizationManager::GetLocalization(sname, true);
    if (name.empty()) {
        name = sname;
    }
    return name;
}

void AddCornerCross(engine::GameObject& panel, engine::Vector2 panelSize, engine::Color colour,
                    std::vector<engine::Subscription>& clicks, std::function<void()> close) {
    engine::Ref<engine::Text> cross;
    const engine::Vector2 closeSize{64.f, 64.f};
    // Offsets run from the panel's centre to the button's centre, so half of both sizes counts: a
    // 720 by 390 panel gives 360 - 32 - 14 = 314 and 195 - 32 - 14 = 149.
    const engine::Vector2 corner{panelSize.x / 2.f - closeSize.x / 2.f - 14.f, panelSize.y / 2.f - closeSize.y / 2.f - 14.f};
    engine::Button* button = BuiltInLook::LabelledButton(panel, "Close", corner, closeSize, colour, &cross, 40, {8.f, 4.f});
    BuiltInLook::SetText(cross.Get(), "X");
    clicks.push_back(button->onClick().Subscribe(std::move(close)));
}

}  // namespace Adventures::AdventureUINeedRows
