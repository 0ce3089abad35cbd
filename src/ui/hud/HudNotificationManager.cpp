/*
 * Hands out a fixed set of toast slots and keeps the list of those on screen. AddNotification
 * picks a free slot, lowers or hides the older toasts, then fills the slot and lists it last. A
 * slot reports its own hiding through the handler set in Initialize, which takes it off the list
 * and so frees it.
 */
#include "src/ui/hud/HudNotificationManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"

void HudNotificationManager::Initialize() {
    notificationElements.clear();
    visibleNotifications.clear();
    const engine::Ref<HudNotificationManager> self(this);
    for (HudNotificationUIBehaviour* slot : gameObject().GetComponentsInChildren<HudNotificationUIBehaviour>(true)) {
        notificationElements.emplace_back(slot);
        slot->InitParams([self](HudNotificationUIBehaviour& hidden) {
            if (HudNotificationManager* manager = self.Get()) {
                manager->OnHideNotification(hidden);
            }
        });
    }
}

void HudNotificationManager::AddNotification(std::shared_ptr<const engine::Sprite> sprite, const std::string& s,
                                             std::shared_ptr<const engine::Texture> imageTexture) {
    std::erase_if(visibleNotifications, [](const auto& slot) { return !slot; });
    HudNotificationUIBehaviour* free = nullptr;
    for (const auto& slot : notificationElements) {
        if (slot && std::find(visibleNotifications.begin(), visibleNotifications.end(), slot) ==
                        visibleNotifications.end()) {
            free = slot.Get();
            break;
        }
    }
    if (free == nullptr) {
        return;
    }
    // Newest first: the two newest older toasts stay while the slots allow
    // a third on screen; every other one goes.
    const int slots = static_cast<int>(notificationElements.size());
    // Walks a copy, because Hide calls back into OnHideNotification, which erases from
    // visibleNotifications during the loop.
    const std::vector<engine::Ref<HudNotificationUIBehaviour>> showing = visibleNotifications;
    int kept = 0;
    for (auto it = showing.rbegin(); it != showing.rend(); ++it) {
        HudNotificationUIBehaviour* toast = it->Get();
        if (toast == nullptr) {
            continue;
        }
        // With four slots or more two older toasts stay, with three slots only one (kept 1 is
        // above 3 - 3), and with fewer none.
        if (kept < 2 && kept <= slots - 3) {
            toast->MoveStepDown(moveDownAnimationStepY, moveDownAnimationLength);
            ++kept;
        } else {
            toast->Hide();
        }
    }
    // The slot was chosen before the loop, so one hidden just now is not reused for this toast.
    free->Set(std::move(sprite), s, std::move(imageTexture));
    visibleNotifications.emplace_back(free);
}

void HudNotificationManager::OnHideNotification(HudNotificationUIBehaviour& notification) {
    std::erase_if(visibleNotifications, [&](const auto& slot) { return slot.Get() == &notification; });
}
