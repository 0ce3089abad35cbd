#include "src/adventure/windows/AdventureUIDelayedPaymentComplete.h"

#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/DelayedPaymentCompletePrefabUI.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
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
    window->windowPanel = BuiltInLook::Stretch(*panel);
    object->SetActive(false);
    return window;
}

bool AdventureUIDelayedPaymentComplete::isActive() const { return gameObject().activeSelf(); }

void AdventureUIDelayedPaymentComplete::AddWindowToQueue(std::shared_ptr<BankManager::SavedPaymentOrderData> record) {
    engine::Component* host = AdventureUIManager::Singleton();
    if (host == nullptr) {
        host = this;
    }
    host->StartRoutine(ShowWhenReady(engine::Ref<AdventureUIDelayedPaymentComplete>(this), std::move(record)));
}

engine::Routine AdventureUIDelayedPaymentComplete::ShowWhenReady(
    engine::Ref<AdventureUIDelayedPaymentComplete> self, std::shared_ptr<BankManager::SavedPaymentOrderData> record) {
    if (!self || !record) {
        co_return;
    }
    // The body: a few tries a second apart, then the purchase is delivered
    // without its window.
    for (int tries = 0; !self->body; ++tries) {
        if (tries >= DelayedPaymentCompleteUIBehaviour::kBodyLoadTries) {
            DelayedPaymentManager::DeliverWithoutWindow(record);
            co_return;
        }
        if (tries > 0) {
            co_await engine::WaitForSeconds(1.0);
            if (!self) {
                co_return;
            }
        }
        if (self->isPrefabInitInProgress) {
            co_await engine::NextFrame();
            continue;
        }
        self->isPrefabInitInProgress = true;
        auto load = AdventureBundleManager::LoadAssetAsync<engine::ObjectTemplate>(
            std::string("Prefabs/") + kTemplate, ".prefab", false);
        const std::shared_ptr<const engine::ObjectTemplate> prefab = co_await std::move(load);
        if (!self) {
            co_return;
        }
        self->isPrefabInitInProgress = false;
        if (!prefab || self->body) {
            continue;
        }
        engine::RectTransform* panel = self->windowPanel.Get();
        const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(
            *prefab, panel != nullptr ? &panel->gameObject() : &self->gameObject());
        if (built.malformed || built.root == nullptr) {
            engine::Log::Error("island purchase window: the body template \"", kTemplate, "\" is not one");
            continue;
        }
        DelayedPaymentCompletePrefabUI* body = built.root->GetComponentInChildren<DelayedPaymentCompletePrefabUI>(true);
        if (body == nullptr) {
            engine::Object::Destroy(built.root);
            continue;
        }
        BaseWindowPrefabUIBehaviour::InitData data;
        data.windowPanel = self->windowPanel;
        const engine::Ref<AdventureUIDelayedPaymentComplete> owner = self;
        data.HideWindowAction = [owner]() {
            if (AdventureUIDelayedPaymentComplete* window = owner.Get()) {
                window->Close();
            } else {
                DelayedPaymentManager::StartShowNextDataCoroutine();
            }
        };
        body->Initialize(data);
        self->body = body;
    }
    // The island up and this window free.
    while (!AdventureMainManager::isInitialized || self->isActive()) {
        co_await engine::NextFrame();
        if (!self) {
            co_return;
        }
    }
    co_await engine::NextFrame();
    if (!self || record->isShown || record->items.empty()) {
        co_return;
    }
    self->windowData = record;
    self->gameObject().SetActive(true);
    if (DelayedPaymentCompletePrefabUI* shown = self->body.Get()) {
        shown->Set(record);
    }
}

void AdventureUIDelayedPaymentComplete::Close() {
    windowData = nullptr;
    gameObject().SetActive(false);
    DelayedPaymentManager::StartShowNextDataCoroutine();
}

}  // namespace Adventures::UIComponents
