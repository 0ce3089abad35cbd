/*
 * Shows a storage's old and new capacity and holds one action until the window is left. Set fills
 * the texts and stores the action last. The OK button, the window's hide and its close without a
 * hide all end in Settle, which empties the slot before it calls, so the action runs once however
 * many of these fire.
 */
#include "src/farm/storage/StorageUpgradeCompleteUIBehaviour.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/farm/storage/StorageWindowLook.h"
#include "src/features/quests/PerkManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIWindowTable.h"

void StorageUpgradeCompleteUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // An okButton that is already set stands for the whole look, so nothing is built twice.
    if (!okButton) {
        BuildLook(window);
    }
}

void StorageUpgradeCompleteUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = StorageWindowLook::Panel(parent, "Panel", {0.0f, 0.0f}, {900.0f, 620.0f});
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, 240.0f}, {800.0f, 80.0f}, 56, StorageWindowLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 150.0f}, {800.0f, 80.0f}, 34, StorageWindowLook::kInk);
    oldCapacityText =
        BuiltInLook::AddText(panel, "OldCapacity", {-200.0f, 10.0f}, {260.0f, 90.0f}, 64, StorageWindowLook::kInk);
    // The arrow's text never changes, so no reference to it is kept.
    BuiltInLook::AddText(panel, "Arrow", {0.0f, 10.0f}, {120.0f, 90.0f}, 64, StorageWindowLook::kGreen)->SetText(">");
    newCapacityText =
        BuiltInLook::AddText(panel, "NewCapacity", {200.0f, 10.0f}, {260.0f, 90.0f}, 64, StorageWindowLook::kGreen);
    engine::Button* ok = StorageWindowLook::Button(panel, "OkButton", {0.0f, -200.0f}, {320.0f, 100.0f},
                                                   StorageWindowLook::kGreen);
    okButton = ok;
    m_OkButtonText = BuiltInLook::AddText(ok->gameObject(), "Caption", {0.0f, 0.0f}, {300.0f, 90.0f}, 40, {1, 1, 1, 1});
    window.UpdateVisuals();
}

void StorageUpgradeCompleteUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A repeated call only refreshes baseUI; the handlers below are subscribed once.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!okButton) {
        BuildLook(window);
    }
    // The handlers reach the component through this Ref and do nothing when it gives null, so none
    // of them relies on a bare pointer.
    const engine::Ref<StorageUpgradeCompleteUIBehaviour> self(this);
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe([self] {
            if (StorageUpgradeCompleteUIBehaviour* w = self.Get()) {
                // The action runs before the hide. If Hide then raises HideAction, the Settle it
                // triggers finds the slot empty.
                w->Settle();
                if (BaseUIBehaviour* base = w->baseUI.Get()) {
                    base->Hide();
                }
            }
        }));
    }
    // The back button only hides the window; the hide settles it.
    const auto settle = [self] {
        if (StorageUpgradeCompleteUIBehaviour* w = self.Get()) {
            w->Settle();
        }
    };
    m_Subscriptions.push_back(window.HideAction.Subscribe(settle));
    m_Subscriptions.push_back(window.ClosedWithoutHide.Subscribe(settle));
}

void StorageUpgradeCompleteUIBehaviour::Settle() {
    // The slot is emptied before the call, so an action that closes this window or calls Set does
    // not run again, and a new action stored meanwhile is not wiped.
    if (auto action = std::exchange(OnOk, nullptr)) {
        action();
    }
}

void StorageUpgradeCompleteUIBehaviour::Set(const std::string& storageNameId_, int oldCapacity_, int newCapacity_,
                                            std::function<void()> OnOk_) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    // An earlier upgrade still waiting for its window to close is applied first.
    Settle();
    storageNameId = storageNameId_;
    oldCapacity = oldCapacity_;
    newCapacity = newCapacity_;
    StorageWindowLook::SetText(headerText.Get(), LocalizationManager::GetText("INVENTORY_UPGRADE_COMPLETE_WINDOW_TITLE"));
    if (engine::Text* description = descriptionText.Get()) {
        // Another name leaves the description as it was.
        if (storageNameId == "storage_barn") {
            StorageWindowLook::SetText(description, LocalizationManager::GetText("INVENTORY_UPGRADE_COMPLETE_WINDOW_DESC_BARN"));
        } else if (storageNameId == "storage_silo") {
            StorageWindowLook::SetText(description, LocalizationManager::GetText("INVENTORY_UPGRADE_COMPLETE_WINDOW_DESC_SILO"));
        }
    }
    const float multiplier = PerkManager::GetStorageMultiplier(storageNameId);
    // Both capacities get the current multiplier and are rounded down: with 1.25, a capacity of 75
    // gives 93.75 and shows 93. The fields keep the unscaled numbers.
    const auto shown = [multiplier](int capacity) {
        return std::to_string(static_cast<int>(std::floor(multiplier * static_cast<float>(capacity))));
    };
    StorageWindowLook::SetText(oldCapacityText.Get(), shown(oldCapacity));
    StorageWindowLook::SetText(newCapacityText.Get(), shown(newCapacity));
    if (engine::Text* ok = m_OkButtonText.Get()) {
        StorageWindowLook::SetText(ok, LocalizationManager::GetText("INVENTORY_UPGRADE_COMPLETE_WINDOW_OK_BUTTON"));
    }
    // This has to come after the Settle above, which would otherwise run the new action at once.
    OnOk = std::move(OnOk_);
}
