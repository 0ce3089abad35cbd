/*
 * Shows saved payment records one at a time in an island window whose body is loaded from a
 * template on first use. AddWindowToQueue starts a ShowWhenReady routine for a record; it gets the
 * body, waits for the island and for a turn, then checks everything again before showing. The
 * window can vanish during any wait, so the routines hold a Ref and test it on resuming. Close
 * hands over to DelayedPaymentManager for the next record.
 */
#include "src/adventure/windows/AdventureUIDelayedPaymentComplete.h"

#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/bank/DelayedPaymentCompletePrefabUI.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

AdventureUIDelayedPaymentComplete* AdventureUIDelayedPaymentComplete::Build(engine::GameObject& uiRoot) {
    engine::GameObject* object = uiRoot.CreateChild("AdventureUIDelayedPaymentComplete");
    BuiltInLook::Stretch(*object);
    // The curtain under the body takes the taps meant for the island.
    BuiltInLook::Stretch(BuiltInLook::Image(*object, "Curtain", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.45f},
                                            true)->gameObject());
    engine::GameObject* panel = object->CreateChild("WindowPanel");
    auto* window = object->AddComponent<AdventureUIDelayedPaymentComplete>();
    // LoadBody builds the body under this panel, which comes after the curtain and so lies over
    // it.
    window->windowPanel = BuiltInLook::Stretch(*panel);
    object->SetActive(false);
    return window;
}

bool AdventureUIDelayedPaymentComplete::isActive() const { return gameObject().activeSelf(); }

// There is no list here: each record waits in a routine of its own, and IslandFreeForDelivery
// keeps a second one from showing over the first.
void AdventureUIDelayedPaymentComplete::AddWindowToQueue(std::shared_ptr<BankManager::SavedPaymentOrderData> record) {
    engine::Component* host = AdventureUIManager::Singleton();
    if (host == nullptr) {
        host = this;
    }
    host->StartRoutine(ShowWhenReady(engine::Ref<AdventureUIDelayedPaymentComplete>(this), std::move(record)));
}

engine::Routine AdventureUIDelayedPaymentComplete::LoadBody(engine::Ref<AdventureUIDelayedPaymentComplete> self) {
    // One load at a time and one body per window: a call during a load, or after a successful one,
    // ends at once.
    if (!self || self->body || self->isPrefabInitInProgress) {
        co_return;
    }
    self->isPrefabInitInProgress = true;
    auto load = AdventureBundleManager::LoadAssetAsync<engine::ObjectTemplate>(std::string("Prefabs/") + kTemplate,
                                                                               ".prefab", false);
    const std::shared_ptr<const engine::ObjectTemplate> prefab = co_await std::move(load);
    if (!self) {
        co_return;
    }
    // Lowered before the result is looked at, so a failed load can be tried again by a later
    // record.
    self->isPrefabInitInProgress = false;
    if (!prefab || self->body) {
        co_return;
    }
    engine::RectTransform* panel = self->windowPanel.Get();
    const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(
        *prefab, panel != nullptr ? &panel->gameObject() : &self->gameObject());
    if (built.malformed || built.root == nullptr) {
        engine::Log::Error("island purchase window: the body template \"", kTemplate, "\" is not one");
        co_return;
    }
    DelayedPaymentCompletePrefabUI* body = built.root->GetComponentInChildren<DelayedPaymentCompletePrefabUI>(true);
    // A template without the expected component is removed again. The body stays null, and
    // ShowWhenReady then gives up on its record.
    if (body == nullptr) {
        engine::Object::Destroy(built.root);
        co_return;
    }
    BaseWindowPrefabUIBehaviour::InitData data;
    data.windowPanel = self->windowPanel;
    // The body closes the window through this action, which leads to Close and from there to the
    // next record.
    data.HideWindowAction = DelayedPaymentManager::HideWindowAction(self, &AdventureUIDelayedPaymentComplete::Close);
    body->Initialize(data);
    // Assigned last, after Initialize, because a set body is what ShowWhenReady takes as loaded.
    self->body = body;
}

bool AdventureUIDelayedPaymentComplete::IslandFreeForDelivery() const {
    if (!AdventureMainManager::isInitialized || isActive()) {
        return false;
    }
    const AdventureUIManager* ui = AdventureUIManager::Singleton();
    // With no interface manager there are no other windows to ask about, and the island counts as
    // free.
    return ui == nullptr || ui->IsFreeToShow();
}

engine::Routine AdventureUIDelayedPaymentComplete::ShowWhenReady(
    engine::Ref<AdventureUIDelayedPaymentComplete> self, std::shared_ptr<BankManager::SavedPaymentOrderData> record) {
    if (!self || !record) {
        co_return;
    }
    // Made before the first wait; once it is no longer valid, the routine ends without showing the
    // record.
    const DelayedPaymentManager::MomentWait wait(record);
    DelayedPaymentManager::BodyLoad load;
    // The callbacks share the Ref, so after the window is destroyed they answer false and start no
    // load on it.
    load.alive = [self] { return static_cast<bool>(self); };
    load.loaded = [self] { return self && self->body; };
    load.inProgress = [self] { return self && self->isPrefabInitInProgress; };
    load.start = [self] {
        // On the island's interface: this window's own object is inactive
        // until it shows and runs no routine.
        engine::Component* host = AdventureUIManager::Singleton();
        if (host == nullptr) {
            host = self.Get();
        }
        if (host != nullptr) {
            host->StartRoutine(LoadBody(self));
        }
    };
    engine::Routine body = DelayedPaymentManager::AwaitBody(std::move(load), record);
    co_await std::move(body);
    if (!self || !self->body) {
        co_return;
    }
    // Looked at once a frame, with the window and the record's wait tested after each frame.
    while (!AdventureMainManager::isInitialized) {
        co_await engine::NextFrame();
        if (!self || !wait.valid()) {
            co_return;
        }
    }
    // The island's turn for a window: no other window open, the changes
    // unlocked, no scripted sequence, a bomb being placed put away.
    if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
        engine::Wait turn = ui->WaitTurnToShow();
        co_await std::move(turn);
    }
    // The record may have been shown or emptied during the waits, so it is tested only now, right
    // before use.
    if (!self || !wait.valid() || record->isShown || record->items.empty()) {
        co_return;
    }
    if (!self->IslandFreeForDelivery()) {
        // Another record took the window meanwhile: wait for the next turn.
        self->AddWindowToQueue(std::move(record));
        co_return;
    }
    self->windowData = record;
    self->gameObject().SetActive(true);
    if (DelayedPaymentCompletePrefabUI* shown = self->body.Get()) {
        shown->Set(record);
    }
}

// The window goes inactive before the next record is asked for: IslandFreeForDelivery refuses
// while it is active.
void AdventureUIDelayedPaymentComplete::Close() {
    windowData = nullptr;
    gameObject().SetActive(false);
    DelayedPaymentManager::StartShowNextDataCoroutine();
}

}  // namespace Adventures::UIComponents
