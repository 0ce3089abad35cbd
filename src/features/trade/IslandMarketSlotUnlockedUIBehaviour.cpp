/*
 * Runs the small window that announces newly opened trade slots. The window's start-up calls build
 * its parts if there are none and wire the back and OK buttons to the same Hide. Set then fills in
 * the island's texts and the trader's portrait and plays a sound, but leaves showing the window to
 * its caller.
 */
#include "src/features/trade/IslandMarketSlotUnlockedUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/features/trade/IslandWindowLook.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

IslandMarketSlotUnlockedUIBehaviour* IslandMarketSlotUnlockedUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->islandMarketSlotUnlockedUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<IslandMarketSlotUnlockedUIBehaviour>() : nullptr;
}

void IslandMarketSlotUnlockedUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The OK button stands for the whole body: if it is set, the parts are taken as present and
    // are not built a second time.
    if (!okButton) {
        IslandWindowLook::BuildSlotUnlocked(*this, window);
    }
}

void IslandMarketSlotUnlockedUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second call must not subscribe the buttons again, or one tap would call Hide twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    // The same test as in PreInitialize, so the parts exist before the buttons are wired even if
    // that call did not build them.
    if (!okButton) {
        IslandWindowLook::BuildSlotUnlocked(*this, window);
    }
    const engine::Ref<IslandMarketSlotUnlockedUIBehaviour> self(this);
    for (engine::Button* button : {window.backButton.Get(), okButton.Get()}) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self] {
                if (IslandMarketSlotUnlockedUIBehaviour* owner = self.Get()) {
                    owner->Hide();
                }
            }));
        }
    }
}

void IslandMarketSlotUnlockedUIBehaviour::Set(const TreasureIslandBehaviour::Data& data) {
    // Start-up has to be done before filling, because it may be what creates the texts and the
    // image written below.
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        window->CheckIsInitialized();
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("ISLAND_UNLOCK_SLOT_COMPLETE_WINDOW_TITLE"));
    BuiltInLook::SetText(okButtonText.Get(),
                         LocalizationManager::GetText("ISLAND_UNLOCK_SLOT_COMPLETE_WINDOW_OK_BUTTON"));
    BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText(data.islandLocaleUnlockSlotDesc));
    if (engine::Image* portrait = characterImage.Get()) {
        portrait->SetSprite(MainManagerSprites::LoadSpriteCharacter(data.traderSname));
        portrait->SetPreserveAspect(true);
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("island_reputation_upgrade");
    }
}

void IslandMarketSlotUnlockedUIBehaviour::Hide() {
    // A window that is off or already on its way out is left alone, so a second tap during hiding
    // does nothing.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
