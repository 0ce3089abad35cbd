/*
 * Fills one row of the key exchange list and decides whether its button can be pressed. Initialize
 * ties the row to its window and its click, then data puts an offer into it and ends by calling
 * UpdateExchangeButton, which works from the stored offer. A click is handed to the window's
 * Exchange together with the row, so the exchange itself is not done here.
 */
#include "src/features/trade/IslandKeyListElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

void IslandKeyListElementUIBehaviour::Initialize(IslandKeyListUIBehaviour& window, int position) {
    m_Window = &window;
    elementIndex = position;
    // The connection check lets Initialize run again on a row in use: window and position are
    // refreshed, but the click is not subscribed twice, which would call Exchange twice per tap.
    if (engine::Button* button = exchangeButton.Get(); button != nullptr && !m_Click.IsConnected()) {
        // The handler holds a reference, not the bare pointer, so a click arriving after the row
        // or its window is gone does nothing.
        const engine::Ref<IslandKeyListElementUIBehaviour> self(this);
        m_Click = button->onClick().Subscribe([self] {
            IslandKeyListElementUIBehaviour* row = self.Get();
            if (IslandKeyListUIBehaviour* owner = row != nullptr ? row->m_Window.Get() : nullptr) {
                owner->Exchange(*row);
            }
        });
    }
    BuiltInLook::SetText(exchangeButtonText.Get(),
                         LocalizationManager::GetText("ISLAND_MARKET_WINDOW_NODE_EXCHANGE_BUTTON"));
}

void IslandKeyListElementUIBehaviour::data(TreasureIslandBehaviour::TreasureExchangeItem* value) {
    m_Data = value;
    isOnExchange = false;
    // A null offer hides the row and leaves its old texts and pictures untouched. A later offer
    // shows it again and overwrites them.
    gameObject().SetActive(value != nullptr);
    if (value == nullptr) {
        return;
    }
    BuiltInLook::SetText(itemText.Get(), LocalizationManager::GetText(value->treasureKeyLocaleName));
    BuiltInLook::SetText(itemCountText.Get(), LocalizationManager::GetText(
                                                  "ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_NODE_KEY_COUNT",
                                                  value->treasureKeyCount));
    if (engine::Image* key = itemImage.Get()) {
        key->SetSprite(MainManagerSprites::LoadSpriteIcon(value->treasureKeySname));
        key->SetPreserveAspect(true);
    }
    if (engine::Image* material = needItemImage.Get()) {
        material->SetSprite(MainManagerSprites::LoadSpriteIcon(value->needMaterial.name_id));
        material->SetPreserveAspect(true);
    }
    if (ItemProgressElementUIBehaviour* stack = itemButton.Get()) {
        stack->SetItem(value->needMaterial);
    }
    UpdateExchangeButton();
}

void IslandKeyListElementUIBehaviour::UpdateExchangeButton() {
    engine::Button* button = exchangeButton.Get();
    if (button == nullptr || m_Data == nullptr) {
        return;
    }
    const MainManager::Item& material = m_Data->needMaterial;
    const bool held = !material.name_id.empty() && ProfileManager::HasItem(material);
    // A material not held yet but on sale at the player's level can be bought
    // on the way; an offer that gives no keys is never taken.
    const bool interactable =
        !material.name_id.empty() && m_Data->treasureKeyCount > 0 &&
        (held || ProfileManager::level() >= StoreManager::GetLevel(material.name_id));
    // For example, with a material not held and on sale from level 12, a level 10 player gets a
    // disabled button, while at level 12 it can be pressed.
    button->SetInteractable(interactable);
    TargetUIBehaviour* look = exchangeButtonTargetUI.Get();
    engine::Animation* pulse = exchangeButtonAnimation.Get();
    if (interactable && held) {
        // The pulse marks an offer whose material is already held. One that is running is left
        // alone, so repeated updates don't restart it.
        if (pulse != nullptr && !pulse->IsPlaying(kExchangeAnimation)) {
            pulse->Play(kExchangeAnimation);
        }
        if (look != nullptr) {
            look->SetState(TargetUIBehaviour::State::Normal);
        }
        return;
    }
    if (pulse != nullptr) {
        pulse->Stop();
    }
    // Puts the scale back to 1, so a pulse stopped midway can't leave the button at an odd size.
    engine::Transform::Of(button->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (look != nullptr) {
        look->SetState(interactable ? TargetUIBehaviour::State::Normal : TargetUIBehaviour::State::Disabled);
    }
}
