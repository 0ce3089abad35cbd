/*
 * Builds the pieces that adventure windows share: item names, curtain, panel and corner cross.
 * AddCurtainAndPanel puts the curtain's image on the root itself and the panel under it as a
 * child; the cross is then added to that panel. The functions keep no state, so the caller holds
 * on to what they return.
 */
#include "src/adventure/windows/AdventureWindowLook.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::AdventureWindowLook {

std::string ItemName(const std::string& sname) {
    std::string name = AdventureLocalizationManager::GetLocalization(sname, true);
    if (name.empty()) {
        name = sname;
    }
    return name;
}

engine::GameObject* AddPanel(engine::GameObject& root, engine::Vector2 size, engine::Color colour) {
    engine::GameObject* panel = root.CreateChild("Panel");
    BuiltInLook::Place(*panel, {0.f, 0.f}, size);
    panel->AddComponent<engine::Image>()->SetColor(colour);
    return panel;
}

engine::GameObject* AddCurtainAndPanel(engine::GameObject& root, engine::Vector2 panelSize) {
    root.AddComponent<engine::Image>()->SetColor(kCurtain);
    return AddPanel(root, panelSize);
}

engine::Button* AddCornerCross(engine::GameObject& panel, engine::Vector2 panelSize, const std::string& name) {
    engine::Ref<engine::Text> cross;
    const engine::Vector2 closeSize{64.f, 64.f};
    // Measured from the panel's centre to the cross's centre: for a 760 by 560 panel, x is 380 -
    // 32 - 14 = 334 and y is 280 - 32 - 14 = 234.
    const engine::Vector2 corner{panelSize.x / 2.f - closeSize.x / 2.f - 14.f, panelSize.y / 2.f - closeSize.y / 2.f - 14.f};
    engine::Button* button = BuiltInLook::LabelledButton(panel, name, corner, closeSize, kClose, &cross, 40, {8.f, 4.f});
    BuiltInLook::SetText(cross.Get(), "X");
    return button;
}

engine::Button* AddCornerCross(engine::GameObject& panel, engine::Vector2 panelSize,
                               std::vector<engine::Subscription>& clicks, std::function<void()> close) {
    // The other overload builds the button under its default name; only the subscription is added
    // here.
    engine::Button* button = AddCornerCross(panel, panelSize);
    clicks.push_back(button->onClick().Subscribe(std::move(close)));
    return button;
}

}  // namespace Adventures::AdventureWindowLook
