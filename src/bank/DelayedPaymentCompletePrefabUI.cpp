/*
 * Plays the show of a completed purchase: a row of items grows in, rests, then flies to the
 * counters while the background fades. Initialize makes the parts a bare template lacks, and Set
 * hands the record to Animate, a static routine run by the scene switcher rather than by the body.
 * Animate therefore holds a Ref to the body and checks it again after its waits. Whichever way a
 * started show ends, the held counts are released first and the queue of records is moved on
 * afterwards, through the host's close action when there is one.
 */
#include "src/bank/DelayedPaymentCompletePrefabUI.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/OfferPackAnimatedItemUIBehaviour.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/CountedFlight.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace DelayedPaymentCompletePrefabParts {

constexpr engine::Vector2 kPanelSize{980.f, 560.f};
// Smaller than the default startPositionInterval of 200, so neighbouring cells in the row keep a
// gap of 30 between them.
constexpr float kItemSide = 170.f;
// The dimmed layer's strongest alpha in the built look.
constexpr float kBackgroundAlpha = 0.55f;

void Show(engine::Component* component, bool shown) { BuiltInLook::SetShown(component, shown); }

}  // namespace DelayedPaymentCompletePrefabParts

// Subtracting half of n - 1 centres the row on x = 0. With an interval of 200, three items stand
// at -200, 0 and 200, and two items at -100 and 100.
float DelayedPaymentCompletePrefabUI::RowX(int i, int n, float interval) {
    return (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * interval;
}

// Each group of parts is built only when its reference is empty, so a template's own parts are
// kept and a second Initialize does not double them. The title stands for the whole panel with
// header and hint, and animatedBonusPanel for the layer with its background and items.
void DelayedPaymentCompletePrefabUI::BuildParts() {
    namespace P = DelayedPaymentCompletePrefabParts;
    engine::GameObject& root = gameObject();
    if (!selfRect) {
        selfRect = engine::RectTransform::Of(root);
    }
    if (!titleText) {
        engine::GameObject& panel = BuiltInLook::Panel(root, "Panel", {0.f, 0.f}, P::kPanelSize);
        engine::Text* header =
            BuiltInLook::AddText(panel, "Header", {0.f, 215.f}, {880.f, 80.f}, 58, BuiltInLook::kTitleInk);
        BuiltInLook::SetText(header, LocalizationManager::GetText("DELAYED_PAYMENT_COMPLETE_WINDOW_TITLE"));
        titleText = BuiltInLook::AddText(panel, "Title", {0.f, 145.f}, {880.f, 60.f}, 40, BuiltInLook::kInk);
        engine::Text* hint =
            BuiltInLook::AddText(panel, "Hint", {0.f, -200.f}, {880.f, 50.f}, 32, BuiltInLook::kInk);
        BuiltInLook::SetText(hint, LocalizationManager::GetText("DELAYED_PAYMENT_COMPLETE_WINDOW_TEXT"));
    }
    if (!animatedBonusPanel) {
        engine::GameObject* layer = root.CreateChild("AnimatedBonusPanel");
        BuiltInLook::Stretch(*layer);
        animatedBonusPanel = layer;
        animatedBonusPanelBackground =
            BuiltInLook::Image(*layer, "Background", {0.f, -10.f}, {P::kPanelSize.x - 60.f, 260.f},
                               {0.16f, 0.10f, 0.04f, 0.f});
        for (int i = 0; i < kBuiltItems; ++i) {
            engine::GameObject* object = layer->CreateChild("AnimatedItem" + std::to_string(i));
            // Placed at endSize, the size an item has at scale 1; Animate works out its starting
            // scale from the same field.
            engine::RectTransform* rect = BuiltInLook::Place(*object, {0.f, 0.f}, endSize);
            auto* animated = object->AddComponent<OfferPackAnimatedItemUIBehaviour>();
            animated->rewardRectTransform = rect;
            animated->rewardParticles = BuiltInLook::Sparks(*object, {1.f, 0.92f, 0.45f, 1.f});
            animated->rewardElement = BuiltInLook::ItemCountCell(*object, "Item", {0.f, 0.f}, P::kItemSide, 40);
            animatedOfferElements.emplace_back(animated);
            object->SetActive(false);
        }
        layer->SetActive(false);
    }
}

void DelayedPaymentCompletePrefabUI::Initialize(const InitData& data) {
    // Has to come first: on a bare template titleText, emptied below, does not exist until the
    // parts are built.
    BuildParts();
    BaseWindowPrefabUIBehaviour::Initialize(data);
    HideWindowAction = data.HideWindowAction;
    BuiltInLook::SetText(titleText.Get(), "");
}

// The body takes the window panel's size before the show starts, since selfRect is also where an
// item without a row element starts its flight. A null record leaves the title empty, and Animate
// ends at its first check.
void DelayedPaymentCompletePrefabUI::Set(const std::shared_ptr<BankManager::SavedPaymentOrderData>& record) {
    if (engine::RectTransform* own = selfRect.Get(); own != nullptr && windowPanel) {
        own->SetSizeDelta(windowPanel->size());
    }
    windowData = record;
    DelayedPaymentManager::OnShowData(record);
    BuiltInLook::SetText(titleText.Get(), record ? record->title : std::string());
    ExpeditionSceneSwitcher::StartKeptRoutine(Animate(engine::Ref<DelayedPaymentCompletePrefabUI>(this), record));
}

// Both parameters are taken by value, so the routine's frame owns them: the record lives until the
// last step even if the body and the window have dropped it, and self turns empty when the body is
// destroyed.
engine::Routine DelayedPaymentCompletePrefabUI::Animate(engine::Ref<DelayedPaymentCompletePrefabUI> self,
                                                        std::shared_ptr<BankManager::SavedPaymentOrderData> record) {
    namespace P = DelayedPaymentCompletePrefabParts;
    if (!self || !record) {
        co_return;
    }
    // The timings, the easing and the items are copied before the first wait, so the two waits up
    // to the flight read nothing from a body that may be gone by then.
    const float d1 = self->bonusAnimationDurationStep1;
    const float d2 = self->bonusAnimationDurationStep2;
    const float d3 = self->bonusAnimationDurationStep3;
    const Tween::Easing flyEasing = self->bonusFlyAnimationEasying;
    const std::vector<MainManager::Item> items = record->items;
    const int n = static_cast<int>(items.size());

    // 1. The layer from the start, every item hidden, the background clear.
    if (engine::GameObject* layer = self->animatedBonusPanel.Get()) {
        layer->SetActive(false);
        layer->SetActive(true);
    }
    for (const auto& element : self->animatedOfferElements) {
        P::Show(element.Get(), false);
    }
    if (engine::Image* background = self->animatedBonusPanelBackground.Get()) {
        Tween::Alpha(background, 0.f);
    }
    // 2. The row, centred, growing from a point.
    const float startScale = self->endSize.y != 0.f ? self->startSize.y / self->endSize.y : 1.f;
    for (int i = 0; i < n; ++i) {
        // Items beyond the last element are not shown in the row; they still get their flight in
        // step 6.
        if (i >= static_cast<int>(self->animatedOfferElements.size())) {
            break;
        }
        OfferPackAnimatedItemUIBehaviour* element = self->animatedOfferElements[static_cast<std::size_t>(i)].Get();
        if (element == nullptr) {
            continue;
        }
        if (ItemCountElementUIBehaviour* widget = element->rewardElement.Get()) {
            widget->SetItem(items[static_cast<std::size_t>(i)]);
        }
        engine::RectTransform* rect = element->rewardRectTransform.Get();
        // An element without a reward rectangle of its own is moved and scaled by its object's
        // rectangle.
        if (rect == nullptr) {
            rect = engine::RectTransform::Of(element->gameObject());
        }
        rect->SetAnchoredPosition({RowX(i, n, self->startPositionInterval), 0.f});
        rect->SetLocalScale({startScale, startScale, startScale});
        element->gameObject().SetActive(true);
        element->StartRoutine(
            Tween::Scale(d1, engine::Ref<engine::Transform>(rect), engine::Vector3{1.f, 1.f, 1.f}));
        element->baseBonusAnimationParticleScale = self->rewardImageAnimationParticleScale;
        P::Show(element->rewardParticles.Get(), true);
        for (const auto& more : element->rewardParticlesList) {
            P::Show(more.Get(), true);
        }
        // The tween's callback holds a Ref, so a step that comes after the element is destroyed
        // does nothing.
        const engine::Ref<OfferPackAnimatedItemUIBehaviour> grows(element);
        // Puts the particles in their starting state at once instead of leaving them as they were
        // until the tween's first step. The base scale set above has to be in place before this
        // call.
        element->ParticleIteration(0.f);
        element->StartRoutine(Tween::Base(
            d1,
            [grows](float k) {
                if (OfferPackAnimatedItemUIBehaviour* each = grows.Get()) {
                    each->ParticleIteration(k);
                }
            },
            self->bonusAlphaEasyingOn));
    }
    // 3. The background fades in.
    if (engine::Image* background = self->animatedBonusPanelBackground.Get()) {
        // Lasts d1 like the items' growth, so both are done when the wait below ends.
        self->StartRoutine(Tween::Alpha(d1, engine::Ref<engine::Graphic>(background), 0.f, P::kBackgroundAlpha,
                                        self->bonusPanelAlphaEasyingOn));
    }
    co_await engine::WaitForSeconds(d1);
    // 4.
    if (d2 > 0.f) {
        co_await engine::WaitForSeconds(d2);
    }
    // 5. The counters let go of what now flies to them.
    DelayedPaymentManager::ReleaseHold(*record);
    // 6. Each item flies once to its counter; items beyond the row's
    // elements fly from the window's centre.
    UIManager* ui = UIManager::Singleton();
    // The HUD and the adventure UI are looked up after the waits, as a scene change in between may
    // have replaced or removed them.
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    if (!self) {
        // The body went with its scene: the counters show the holdings.
        if (hud != nullptr) {
            hud->UpdateValues(false);
        }
        // No body is left to call the host's close action, so the queue is moved on from here.
        DelayedPaymentManager::StartShowNextDataCoroutine();
        co_return;
    }
    for (int i = 0; i < n; ++i) {
        const MainManager::Item& item = items[static_cast<std::size_t>(i)];
        OfferPackAnimatedItemUIBehaviour* element =
            i < static_cast<int>(self->animatedOfferElements.size())
                ? self->animatedOfferElements[static_cast<std::size_t>(i)].Get()
                : nullptr;
        MovingUIBehaviour::Data data = CountedFlight::Of(item.name_id, item.amount());
        data.withFlyText = true;
        data.startRectTransform = element != nullptr && element->rewardRectTransform
                                      ? element->rewardRectTransform
                                      : self->selfRect;
        data.withSize = true;
        data.isAbove = true;
        data.hasSpread = false;
        data.isSpreadEqual = true;
        // The flight lasts d1 and the fade below d3, and both begin together. By default each is
        // 0.75 seconds, so the host closes at about the time the icons arrive; changing one
        // duration alone shifts that.
        data.flyTime = d1;
        data.spreadEasying = flyEasing;
        if (hud != nullptr) {
            hud->InstateMovingBase(data, {});
        }
        if (island != nullptr) {
            island->InstateMovingBase(data);
        }
        // The row's element disappears as its icon takes off, so the item is not seen twice.
        P::Show(element, false);
    }
    // 7. The background fades out.
    if (engine::Image* background = self->animatedBonusPanelBackground.Get()) {
        self->StartRoutine(Tween::Alpha(d3, engine::Ref<engine::Graphic>(background), P::kBackgroundAlpha, 0.f,
                                        self->bonusPanelAlphaEasyingOff));
    }
    co_await engine::WaitForSeconds(d3);
    // 8. The host closes and the next record follows.
    if (!self) {
        DelayedPaymentManager::StartShowNextDataCoroutine();
        co_return;
    }
    if (engine::GameObject* layer = self->animatedBonusPanel.Get()) {
        layer->SetActive(false);
    }
    // The action is copied to a local first, which keeps the function alive during the call even
    // if closing the host clears or destroys the member. The host's CloseWindow starts the next
    // record itself, so the queue is moved on here only when there is no action.
    if (const std::function<void()> hide = self->HideWindowAction) {
        hide();
    } else {
        DelayedPaymentManager::StartShowNextDataCoroutine();
    }
}
