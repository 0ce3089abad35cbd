/*
 * Shows the player's count of one island's key on a tab and turns a tap into a selection or a
 * locked notice. Initialize ties the tab to its window and to the island at its position,
 * UpdateTab redraws count and look from the profile and the window's selection, and OnClick hands
 * the tab back to the window. The island record is borrowed from the shared island list and may be
 * null until that list is filled, so the methods here check it before use.
 */
#include "src/features/trade/IslandKeyListTabUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// May run more than once: the window calls it again on show while islandData is still null. The
// click is subscribed the first time only, so a repeat does not make one tap count twice.
void IslandKeyListTabUIBehaviour::Initialize(IslandKeyListUIBehaviour& window, int position) {
    m_Window = &window;
    index = position;
    const auto& islands = TreasureIslandBehaviour::islandList();
    // A position outside the list leaves the tab without a record: with four islands, 3 takes the
    // last one, while 4 and -1 give null.
    islandData = position >= 0 && position < static_cast<int>(islands.size())
                     ? islands[static_cast<std::size_t>(position)].get()
                     : nullptr;
    if (engine::Image* key = keyImage.Get(); key != nullptr && islandData != nullptr) {
        key->SetSprite(MainManagerSprites::LoadSpriteIcon(islandData->treasureKeySname));
        key->SetPreserveAspect(true);
    }
    if (engine::Button* control = button.Get(); control != nullptr && !m_Click.IsConnected()) {
        const engine::Ref<IslandKeyListTabUIBehaviour> self(this);
        m_Click = control->onClick().Subscribe([self] {
            if (IslandKeyListTabUIBehaviour* tab = self.Get()) {
                tab->OnClick();
            }
        });
    }
}

void IslandKeyListTabUIBehaviour::UpdateTab() {
    const std::string key = islandData != nullptr ? islandData->treasureKeySname : std::string();
    BuiltInLook::SetText(keyCountText.Get(), LocalizationManager::GetText("ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_TAB_COUNT",
                                                                          ProfileManager::ItemCount(key)));
    TargetUIBehaviour* look = targetUI.Get();
    if (look == nullptr) {
        return;
    }
    const IslandKeyListUIBehaviour* window = m_Window.Get();
    // The lock is tested before the selection, so a refresh gives a locked island's tab the
    // Disabled look even when the window has it selected.
    if (islandData == nullptr || !islandData->isUnlocked) {
        look->SetState(TargetUIBehaviour::State::Disabled);
    } else if (window != nullptr && window->selectedTab() == this) {
        look->SetState(TargetUIBehaviour::State::Selected);
    } else {
        look->SetState(TargetUIBehaviour::State::Normal);
    }
}

void IslandKeyListTabUIBehaviour::OnClick() {
    IslandKeyListUIBehaviour* window = m_Window.Get();
    if (window == nullptr || islandData == nullptr) {
        return;
    }
    if (islandData->isUnlocked) {
        window->selectedTab(this);
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        hud->InstateFlyingWithOffset(
            LocalizationManager::GetText("ISLAND_TREASURE_KEY_EXCHANGE_WINDOW_FLYUP_ISLAND_IS_LOCKED",
                                         islandData->islandLocalizedTitle()),
            &gameObject(), 42, 2.0f);
    }
}
