/*
 * Fills and runs the window that presents a collection's decoration. The body is built and the
 * buttons are wired once, in PreInitialize and Initialize; Set then fills in the texts and the
 * icon for one collection, and OK sends the icon to the HUD and closes. The item itself is not
 * granted here: the collection window's OnRewardAnswer adds it to the profile before it has this
 * window filled.
 */
#include "src/features/trade/IslandTreasureCollectionRewardUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/features/trade/IslandWindowLook.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

IslandTreasureCollectionRewardUIBehaviour* IslandTreasureCollectionRewardUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->islandTreasureCollectionRewardUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<IslandTreasureCollectionRewardUIBehaviour>() : nullptr;
}

void IslandTreasureCollectionRewardUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // okButton stands for the whole body: once it is set, neither this method nor Initialize
    // builds another.
    if (!okButton) {
        IslandWindowLook::BuildCollectionReward(*this, window);
    }
}

void IslandTreasureCollectionRewardUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second pass would subscribe the buttons again, and one press would then act twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!okButton) {
        IslandWindowLook::BuildCollectionReward(*this, window);
    }
    // The subscriptions hold a reference, so a press after the component is gone does nothing.
    const engine::Ref<IslandTreasureCollectionRewardUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (IslandTreasureCollectionRewardUIBehaviour* owner = self.Get()) {
                owner->Hide();
            }
        }));
    }
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe([self] {
            if (IslandTreasureCollectionRewardUIBehaviour* owner = self.Get()) {
                owner->OnOk();
            }
        }));
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_REWARD_WINDOW_TITLE"));
    BuiltInLook::SetText(okButtonText.Get(),
                         LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_REWARD_WINDOW_OK_BUTTON"));
}

void IslandTreasureCollectionRewardUIBehaviour::Set(const TreasureIslandBehaviour::Collection& collection) {
    // The texts and the image below belong to the built body, so the window is asked to initialise
    // itself first.
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        window->CheckIsInitialized();
    }
    rewardSname = collection.rewardDecorationSname;
    // The collection's own description is translated first and then put into the window's
    // sentence.
    BuiltInLook::SetText(descriptionText.Get(),
                         LocalizationManager::GetText("ISLAND_TREASURE_COLLECTION_REWARD_WINDOW_DESC",
                                                      LocalizationManager::GetText(collection.collectionLocaleDesc)));
    if (engine::Image* image = rewardImage.Get()) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon(rewardSname));
        image->SetPreserveAspect(true);
    }
}

void IslandTreasureCollectionRewardUIBehaviour::OnOk() {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    // With no decoration name there is no icon to send, and OK just closes the window. A missing
    // image only means that no rectangle is passed along.
    if (hud != nullptr && !rewardSname.empty()) {
        engine::Image* image = rewardImage.Get();
        hud->InstateMovingWithSize(rewardSname, image != nullptr ? &image->rectTransform() : nullptr, true, false);
    }
    Hide();
}

void IslandTreasureCollectionRewardUIBehaviour::Hide() {
    // A window that is already closing or closed is left alone, so pressing twice does not start
    // the hiding again.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
