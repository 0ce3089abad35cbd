/*
 * Hosts a timed offer inside the island's windows, behind a dimming curtain. Build creates the
 * hidden object once with its inner offer component; after that Set and Close only switch it on
 * and off. Between Set and the window's turn, m_Queued marks the request as alive, and the
 * callback checks it before opening.
 */
#include "src/adventure/windows/AdventureUIOfferWithTimer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

AdventureUIOfferWithTimer* AdventureUIOfferWithTimer::Build(engine::GameObject& windowsRoot) {
    engine::GameObject* object = windowsRoot.CreateChild(kObjectName);
    BuiltInLook::Stretch(*object);
    // The curtain takes the taps meant for the island; a tap on it closes
    // the window, as a tap beside a farm window does.
    engine::Image* curtain =
        BuiltInLook::Image(*object, "Curtain", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.55f}, true);
    BuiltInLook::Stretch(curtain->gameObject());
    auto* curtainButton = curtain->gameObject().AddComponent<engine::Button>();
    engine::GameObject* panel = object->CreateChild("WindowPanel");
    auto* host = object->AddComponent<AdventureUIOfferWithTimer>();
    host->windowPanel = BuiltInLook::Stretch(*panel);
    host->innerWindow = object->AddComponent<OfferPackWithTimerUIBehaviour>();
    // The handler holds a Ref and not the bare pointer, so a tap after the host is gone finds
    // null.
    const engine::Ref<AdventureUIOfferWithTimer> self(host);
    host->m_CurtainClick = curtainButton->onClick().Subscribe([self] {
        AdventureUIOfferWithTimer* shown = self.Get();
        if (shown == nullptr) {
            return;
        }
        // The body's close where it has one: the back the island presses.
        if (engine::Button* back = shown->backButton.Get()) {
            back->Press();
        } else {
            shown->Close();
        }
    });
    object->SetActive(false);
    host->Initialize();
    return host;
}

void AdventureUIOfferWithTimer::Initialize() {
    if (m_Initialized) {
        return;
    }
    // Set before the inner window gets the host, so a call back into Initialize from there returns
    // at once. innerWindow must already be assigned, since later calls do nothing.
    m_Initialized = true;
    if (OfferPackWithTimerUIBehaviour* inner = innerWindow.Get()) {
        inner->InitializeFromAdventure(*this);
    }
}

bool AdventureUIOfferWithTimer::isActive() const { return gameObject().activeSelf(); }

void AdventureUIOfferWithTimer::Set() {
    Initialize();
    if (m_Queued || isActive()) {
        return;
    }
    const engine::Ref<AdventureUIOfferWithTimer> self(this);
    const auto open = [self]() {
        AdventureUIOfferWithTimer* host = self.Get();
        // Closed or opened meanwhile: nothing to show any more.
        if (host == nullptr || !host->m_Queued || host->isActive()) {
            return false;
        }
        host->m_Queued = false;
        host->gameObject().SetActive(true);
        // Listeners run once the object is active, so isActive() is already true for them.
        host->ShowAction.Emit();
        return true;
    };
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr) {
        open();
        return;
    }
    // Raised before the hand-over, because the callback refuses to open without it.
    m_Queued = true;
    ui->ShowWindow(open);
}

void AdventureUIOfferWithTimer::Close() {
    // Clearing the flag also cancels a request still waiting for its turn; the object itself is
    // kept for the next Set.
    m_Queued = false;
    gameObject().SetActive(false);
}

}  // namespace Adventures::UIComponents
