#include "src/adventure/ui/AdventureMovingUIAnimatedItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/services/MainManagerSprites.h"
#include "src/adventure/ui/AdventureUIManager.h"

namespace Adventures {

AdventureMovingUIAnimatedItem* AdventureMovingUIAnimatedItem::Create(engine::GameObject& container) {
    engine::GameObject* made = container.CreateChild("AdventureMovingUIAnimatedItem");
    return made != nullptr ? made->AddComponent<AdventureMovingUIAnimatedItem>() : nullptr;
}

void AdventureMovingUIAnimatedItem::Set(MovingUIBehaviour::Data data) {
    // The island's HUD counts the landing, not the farm's: the flight itself
    // never touches the farm HUD.
    const bool count = data.needAddToInventory;
    data.needAddToInventory = false;
    engine::Ref<AdventureMovingUIAnimatedItem> self(this);
    engine::Ref<UIComponents::AdventureHUD> hud;
    if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
        hud = ui->hudUI;
    }
    data.callback = [own = std::move(data.callback), hud, self, name_id = data.name_id, amount = data.resourceCount,
                     level = data.createAtLevel, count] {
        if (own) {
            own();
        }
        if (UIComponents::AdventureHUD* shown = hud.Get(); shown != nullptr && count) {
            shown->OnValuesChangedFromFlyingIcons(name_id, true, amount, level);
        }
        if (self) {
            engine::GameObject::Destroy(&self->gameObject());
        }
    };
    m_Data = data;
    m_Picture = AdventureBundleManager::GetIcon(m_Data.name_id, "");
    MovingUIBehaviour* icon = MovingUIBehaviour::Create(gameObject());
    if (icon == nullptr) {
        // Nothing to show: the landing happens at once.
        data.callback();
        return;
    }
    m_Flight = icon;
    icon->Set(std::move(data));
}

void AdventureMovingUIAnimatedItem::LateUpdate() {
    MovingUIBehaviour* flight = m_Flight.Get();
    engine::Image* picture = flight != nullptr ? flight->image.Get() : nullptr;
    if (picture == nullptr || !m_Picture) {
        return;
    }
    if (!picture->sprite() || picture->sprite() == MainManagerSprites::nullSprite()) {
        picture->SetSprite(m_Picture);
    }
}

}  // namespace Adventures
