/*
 * Runs the full orders window: it picks an order, pages between slots, starts deliveries,
 * purchases and cancels, and plays the card flight that follows a delivery. A choice passes from
 * SetSelectedElement or UpdateSelectedOrder through SetSelectedOrder to ShowOrder, which fills one
 * of two order elements, cross-fades them and ends in OnChangeOrder. The window keeps slot ids and
 * reads the orders afresh from SanctuaryOrdersManager, whose request flags also block its buttons.
 * The flight expects PrepareBonusAnimation first, then steps 1 to 6 in order, then HideBonusPanel,
 * because each step starts from what the one before left on screen.
 */
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryOrderElementLook.h"
#include "src/sanctuary/SanctuaryOrdersElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace {
namespace keeper_orders_window {

using engine::Vector2;
using engine::Vector3;

constexpr const char* kKeeperSanctuaryBundle = "sanctuary_island";
constexpr Vector2 kKeeperPanelSize{1240.0f, 980.0f};
constexpr Vector2 kKeeperButtonSize{340.0f, 110.0f};
// Slots with ids above 4 get no dot, though the arrows still reach them.
constexpr int kKeeperDots = 5;
constexpr engine::Vector2 kKeeperPortraitSize{220.0f, 260.0f};
constexpr engine::Color kKeeperWhite{1, 1, 1, 1};
constexpr engine::Color kKeeperCancelColour{0.80f, 0.36f, 0.24f, 1.0f};
constexpr engine::Color kKeeperDot{0.78f, 0.70f, 0.55f, 1.0f};
constexpr engine::Color kKeeperDotSelected{0.36f, 0.58f, 0.26f, 1.0f};
constexpr engine::Color kKeeperShade{0.05f, 0.08f, 0.12f, 0.75f};
constexpr engine::Color kKeeperGlow{1.0f, 0.90f, 0.50f, 0.28f};

// Read at the moment of use, so a changed duration counts from the next animation on;
// ResetStaticParams puts the defaults back.
SanctuaryOrdersUIBehaviour::Settings g_settings;

SanctuaryOrdersElementUIBehaviour* MakeElement(engine::GameObject& panel, const std::string& name) {
    // Both order elements come from here with the same position, so one can fade into the other
    // without moving. Build returns bare parts, and the component is added afterwards and wired to
    // them by hand: a part added to the look has to be assigned below as well.
    const SanctuaryOrderElementLook::Parts parts = SanctuaryOrderElementLook::Build(
        panel, name, {0.0f, 30.0f}, SanctuaryOrdersElementUIBehaviour::kItemWidgets,
        SanctuaryOrdersElementUIBehaviour::kRewardWidgets);
    auto* element = parts.root->AddComponent<SanctuaryOrdersElementUIBehaviour>();
    element->rubyApproveBehaviour = parts.speedupApprove;
    element->pictureImage = parts.picture;
    element->nameText = parts.nameText;
    element->waitText = parts.waitText;
    element->timeText = parts.timeText;
    element->costText = parts.costText;
    element->rewardPanelText = parts.rewardPanelText;
    element->speedupText = parts.speedupText;
    element->readyView = parts.openPanel;
    element->waitingView = parts.waitingPanel;
    element->rewardPanel = parts.rewardPanel;
    element->detailItemsPanel = parts.detailItemsPanel;
    element->timerSecondLine = parts.timerLine;
    element->rewardItemsPanel = parts.rewardItemsPanel;
    return element;
}

engine::Button* ArrowButton(engine::GameObject& panel, const std::string& name, Vector2 at, const char* arrow) {
    engine::Button* button = BuiltInLook::Button(panel, name, at, {100.0f, 100.0f}, BuiltInLook::kGreen);
    BuiltInLook::AddText(button->gameObject(), "Arrow", {0.0f, 0.0f}, {80.0f, 80.0f}, 60, kKeeperWhite)->SetText(arrow);
    return button;
}

// A quadratic curve: the weights u*u, 2ut and t*t add up to 1, so t = 0 gives a and t = 1 gives b.
// The callers put the control point at the end's x and the start's y, which makes the card leave
// sideways and arrive vertically. From (0, 0) to (100, 100) with control (100, 0), t = 0.5 gives x
// = 50 + 25 = 75 and y = 25. The z is dropped to 0.
Vector3 Bezier(Vector3 a, Vector3 control, Vector3 b, float t) {
    const float u = 1.0f - t;
    return {u * u * a.x + 2 * u * t * control.x + t * t * b.x, u * u * a.y + 2 * u * t * control.y + t * t * b.y, 0.0f};
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image != nullptr) {
        engine::Color colour = image->color();
        // Changes the alpha alone and keeps the tint. The clamp covers curve values outside 0 to
        // 1.
        colour.a = std::clamp(alpha, 0.0f, 1.0f);
        image->SetColor(colour);
    }
}

// Steps a routine's progress over `duration` seconds, frame by frame.
struct Progress {
    double duration;
    double elapsed = 0;
    // Capped at 1, and a zero or negative duration counts as finished at once, which also avoids
    // dividing by zero. With a duration of 0.5 and 0.25 elapsed the value is 0.5.
    float value() const { return duration > 0 ? static_cast<float>(std::min(1.0, elapsed / duration)) : 1.0f; }
    bool done() const { return value() >= 1.0f; }
    // The loops that use this apply value() first, test done() next, and then wait a frame and
    // step. That order draws the starting pose at t = 0 and applies the final pose at t = 1 before
    // leaving, even when one long frame jumps past the end.
    void Step() { elapsed += engine::Time::deltaTime(); }
};

}  // namespace keeper_orders_window
}  // namespace
using namespace keeper_orders_window;

SanctuaryOrdersUIBehaviour::Settings& SanctuaryOrdersUIBehaviour::settings() { return g_settings; }

void SanctuaryOrdersUIBehaviour::ResetStaticParams() { g_settings = Settings{}; }

// Null when there is no UI manager, no registered window, or no such component on the window's
// object.
SanctuaryOrdersUIBehaviour* SanctuaryOrdersUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->sanctuaryOrdersUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<SanctuaryOrdersUIBehaviour>() : nullptr;
}

void SanctuaryOrdersUIBehaviour::Show() {
    const SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton();
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->sanctuaryOrdersUI.Get() : nullptr;
    // The window stays closed until the island's objects are placed; without an island the call
    // does nothing.
    if (island == nullptr || !island->isMapObjectsPlaced || window == nullptr) {
        return;
    }
    window->CheckIsInitialized();
    // The storages' callback may run later, so it holds a Ref and asks for the registry again. If
    // either is gone, nothing opens.
    const engine::Ref<BaseUIBehaviour> target(window);
    StoragesManager::UpdateData(
        [target] {
            if (UIManager* registry = UIManager::Singleton(); registry != nullptr && target) {
                registry->Show(target->gameObject().name());
            }
        },
        false);
}

void SanctuaryOrdersUIBehaviour::Hide() {
    // The fade is stopped before the figure is cleared and the portrait hidden, or it would go on
    // working on them. This part runs even when baseUI is not set.
    StopRoutine(m_CharacterFade);
    SanctuaryOrderElementLook::ClearKeeperSkeleton(skeletonGraphic.Get());
    BuiltInLook::SetShown(characterImage.Get(), false);
    if (engine::GameObject* character = characterGO.Get()) {
        character->SetActive(false);
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

void SanctuaryOrdersUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The look counts as ready-made only if both of these are assigned. Initialize repeats the
    // test, so the look is built once whichever of the two runs first.
    if (!currentOrderElementUI || !deliverButton) {
        BuildLook(window);
    }
}

// The built-in look: a parchment panel with the keeper, the title, the two
// order elements in one place (they cross-fade), the buttons, the paging
// arrows and dots, and over everything the card flight's shade.
void SanctuaryOrdersUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "SanctuaryOrdersPanel", {0.0f, 0.0f}, kKeeperPanelSize);
    BuiltInLook::CornerClose(window, panel, kKeeperPanelSize, 40.0f);
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, kKeeperPanelSize.y * 0.5f - 70.0f}, {800.0f, 90.0f}, 60,
                                     BuiltInLook::kTitleInk);
    engine::GameObject* character = panel.CreateChild("Character");
    BuiltInLook::Place(*character, {-kKeeperPanelSize.x * 0.5f + 120.0f, kKeeperPanelSize.y * 0.5f - 60.0f}, {220.0f, 260.0f});
    characterGO = character;
    characterImage = BuiltInLook::Image(*character, "Portrait", {0.0f, 0.0f}, kKeeperPortraitSize, kKeeperWhite);
    characterImage->SetPreserveAspect(true);
    skeletonGraphic = SanctuaryOrderElementLook::BuildKeeperSkeleton(*character, kKeeperPortraitSize);

    // OrderA starts as the current element, but ShowOrder swaps the two references at each
    // cross-fade, so the object names do not tell which one is current later.
    animatedOrderElementUI = MakeElement(panel, "OrderB");
    currentOrderElementUI = MakeElement(panel, "OrderA");

    // Measured from the panel's lower edge: -490 + 150 puts the buttons at y -340, and the dots,
    // 100 lower, at -440.
    const float buttonsY = -kKeeperPanelSize.y * 0.5f + 150.0f;
    engine::Ref<engine::Text> caption;
    deliverButton = BuiltInLook::LabelledButton(panel, "DeliverButton", {220.0f, buttonsY}, kKeeperButtonSize,
                                                BuiltInLook::kGreen, &caption, 44);
    // The one caption reference is filled again by the next LabelledButton call, so each text has
    // to be set before the next button is made.
    BuiltInLook::SetText(caption.Get(), LocalizationManager::GetText("SANCTUARY_ORDERS_WINDOW_DELIVER"));
    cancelButton = BuiltInLook::LabelledButton(panel, "CancelButton", {-220.0f, buttonsY}, kKeeperButtonSize, kKeeperCancelColour,
                                               &caption, 44);
    BuiltInLook::SetText(caption.Get(), LocalizationManager::GetText("SANCTUARY_ORDERS_WINDOW_CANCEL"));
    prevOrderButton = ArrowButton(panel, "PrevOrderButton", {-kKeeperPanelSize.x * 0.5f + 40.0f, 30.0f}, "<");
    nextOrderButton = ArrowButton(panel, "NextOrderButton", {kKeeperPanelSize.x * 0.5f - 40.0f, 30.0f}, ">");
    engine::GameObject* dots = panel.CreateChild("Dots");
    BuiltInLook::Place(*dots, {0.0f, buttonsY - 100.0f}, {400.0f, 40.0f});
    dotTargets.clear();
    for (int i = 0; i < kKeeperDots; ++i) {
        // Centres the five dots 56 apart: x runs from -112 for the first through 0 for the third
        // to 112 for the last.
        const float x = (static_cast<float>(i) - (kKeeperDots - 1) * 0.5f) * 56.0f;
        engine::Image* dot = BuiltInLook::Image(*dots, "Dot" + std::to_string(i), {x, 0.0f}, {32.0f, 32.0f}, kKeeperDot);
        dotTargets.emplace_back(BuiltInLook::ColourStates(dot->gameObject(), *dot, kKeeperDot, kKeeperDotSelected));
    }

    // The card flight: a shade over the whole window, the card with its back,
    // its face and its count, and the glow behind it.
    engine::GameObject* bonus = window.gameObject().CreateChild("BonusPanel");
    // Hung on the window's own object instead of on the panel or the body, and made far larger
    // than the panel so that the shade reaches beyond it.
    BuiltInLook::Place(*bonus, {0.0f, 0.0f}, {4000.0f, 4000.0f});
    bonusPanel = bonus;
    bonusPanelBackground = BuiltInLook::Image(*bonus, "Shade", {0.0f, 0.0f}, {4000.0f, 4000.0f}, kKeeperShade, true);
    engine::GameObject* card = bonus->CreateChild("CardBonus");
    cardBonusElement = BuiltInLook::Place(*card, {0.0f, 60.0f}, cardBonusSize);
    cardBonusParticles = BuiltInLook::Image(*card, "Glow", {0.0f, 0.0f}, {2.4f, 2.4f}, kKeeperGlow);
    cardBonusElementCardImage = BuiltInLook::Image(*card, "Card", {0.0f, 0.0f}, cardBonusSize, kKeeperWhite);
    cardBonusElementCardImage->SetPreserveAspect(true);
    cardBonusElementUnknownImage = BuiltInLook::Image(*card, "CardBack", {0.0f, 0.0f}, cardBonusSize, kKeeperWhite);
    cardBonusElementUnknownImage->SetPreserveAspect(true);
    cardBonusCountText = BuiltInLook::AddText(*card, "Count", {0.0f, -cardBonusSize.y * 0.5f - 40.0f},
                                              {200.0f, 70.0f}, 52, kKeeperWhite);
    // Off until PrepareBonusAnimation; left on, the shade would lie over the buttons.
    bonus->SetActive(false);
}

void SanctuaryOrdersUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second pass would subscribe the buttons again, and one press of the deliver button would
    // then act twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (!currentOrderElementUI || !deliverButton) {
        BuildLook(window);
    }
    // These replace whatever curves the fields held. The "Off" curves already fall from 1 to 0, so
    // the steps feed them the same rising t as the "On" curves and need no 1 - t.
    bonusPanelAlphaEasyingOn = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bonusPanelAlphaEasyingOff = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    cardBonusAlphaEasyingOn = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    cardBonusAlphaEasyingOff = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    bonusFlyAnimationEasying = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (const auto& element : {currentOrderElementUI, animatedOrderElementUI}) {
        if (SanctuaryOrdersElementUIBehaviour* e = element.Get()) {
            e->Initialize(*this);
        }
    }
    const engine::Ref<SanctuaryOrdersUIBehaviour> self(this);
    // Binds a button to a member function. `this` is used just to store the subscription while
    // Initialize runs; the click handler itself goes through the Ref, so a click after the
    // window's destruction does nothing. A missing button is skipped.
    const auto on = [this, self](engine::Button* button, void (SanctuaryOrdersUIBehaviour::*action)()) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (SanctuaryOrdersUIBehaviour* orders = self.Get()) {
                    (orders->*action)();
                }
            }));
        }
    };
    on(cancelButton.Get(), &SanctuaryOrdersUIBehaviour::CancelOrder);
    on(deliverButton.Get(), &SanctuaryOrdersUIBehaviour::CompleteOrder);
    on(prevOrderButton.Get(), &SanctuaryOrdersUIBehaviour::PrevOrderButtonClick);
    on(nextOrderButton.Get(), &SanctuaryOrdersUIBehaviour::NextOrderButtonClick);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (SanctuaryOrdersUIBehaviour* orders = self.Get()) {
            orders->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (SanctuaryOrdersUIBehaviour* orders = self.Get()) {
            orders->OnHide();
        }
    }));
    // Hide() hides the portrait but leaves its sprite; the sprite is released here, on
    // HideCallback.
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (SanctuaryOrdersUIBehaviour* orders = self.Get(); orders != nullptr && orders->characterImage) {
            orders->characterImage->SetSprite(nullptr);
        }
    }));
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            // The back button is ignored while a completion or cancel answer is awaited, like
            // paging and the two order buttons.
            if (SanctuaryOrdersUIBehaviour* orders = self.Get(); orders != nullptr && !orders->AnswerAwaited()) {
                orders->Hide();
            }
        }));
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("SANCTUARY_ORDERS_WINDOW_TITLE"));
}

bool SanctuaryOrdersUIBehaviour::AnswerAwaited() const {
    // Find() instead of Singleton(), so that asking does not add a manager component. Without a
    // manager no request can be in flight.
    const SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Find();
    return manager != nullptr && (manager->isWaitCancelOrderResponse || manager->isWaitCompleteOrderResponse);
}

bool SanctuaryOrdersUIBehaviour::isShowing() const {
    const BaseUIBehaviour* window = baseUI.Get();
    return window != nullptr && window->isShowing();
}

// --- opening and closing ----------------------------------------------------------------------------

void SanctuaryOrdersUIBehaviour::OnShow() {
    // The card back comes from the island's bundle, loaded on the first
    // opening rather than with the farm.
    if (engine::Image* back = cardBonusElementUnknownImage.Get();
        back != nullptr && !MainManagerSprites::IsRealSprite(back->sprite())) {
        (void)MainManagerSprites::LoadSpriteBaseAsync(SanctuaryOrdersManager::NAME_ID_UNKNOWN_ANIMAL_CARD,
                                                      SanctuaryManager::sanctuaryIconSpriteDir,
                                                      engine::Ref<engine::Image>(back), kKeeperSanctuaryBundle, false);
    }
    // Paired with ShowLeoOnMap in OnHide.
    if (SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton()) {
        island->HideLeoOnMap();
    }
    if (SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Singleton()) {
        manager->CheckOrdersToCompleteOn(nullptr);
    }
    // OnHide sets this flag, so the choice is made anew on an opening that follows a close, and
    // not when OnShow runs again in between. A selectedOrderId other than -1 is a slot to return
    // to, as the purchase window's callback leaves it; otherwise UpdateSelectedOrder chooses.
    if (isShowAction) {
        if (selectedOrderId == -1) {
            UpdateSelectedOrder();
        } else {
            SetSelectedElement(selectedOrderId);
        }
        // Both are reset after the choice, not before: SetSelectedOrder hands isShowAction on to
        // ShowOrder, which then shows the order at once instead of cross-fading from what was on
        // screen before the close. Clearing selectedOrderId makes the wish count for one opening.
        selectedOrderId = -1;
        isShowAction = false;
    }
    const SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Find();
    // A bonus panel still on without a running delivery is left over from a flight that did not
    // finish, and its shade would cover the window. During a delivery it belongs to the flight and
    // stays.
    const bool delivering = manager != nullptr && manager->getBonusAnimatedOrderId != SanctuaryOrdersManager::DEFAULT_ORDER_ID;
    if (engine::GameObject* bonus = bonusPanel.Get(); bonus != nullptr && bonus->activeSelf() && !delivering) {
        HideBonusPanel();
    }
    // The keeper, as a portrait and his figure; none while the first lesson speaks for him.
    hasCharacter = SanctuaryOrderElementLook::PrepareKeeperPortrait(
        characterImage.Get(), skeletonGraphic.Get(), characterGO.Get(), g_settings.characterPosition,
        kKeeperPortraitSize, lastSkeletonNameId, hasSkeleton);
    if (hasCharacter || hasSkeleton) {
        // Stopped first, so that two fades never drive the same portrait. The keeper borrows the
        // card's fade-in curve.
        StopRoutine(m_CharacterFade);
        m_CharacterFade = StartRoutine(SanctuaryOrderElementLook::FadeInKeeperPortrait(
            characterImage, skeletonGraphic, hasSkeleton, characterGO, g_settings.characterShowAnimationDuration,
            cardBonusAlphaEasyingOn));
    }
}

void SanctuaryOrdersUIBehaviour::OnHide() {
    // Makes the next OnShow choose an order afresh.
    isShowAction = true;
    if (SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton()) {
        island->ShowLeoOnMap();
    }
    // Both elements are reset, since after a swap either may be the one whose speed-up button was
    // pressed.
    for (const auto& element : {currentOrderElementUI, animatedOrderElementUI}) {
        if (SanctuaryOrdersElementUIBehaviour* e = element.Get(); e != nullptr && e->rubyApproveBehaviour) {
            e->rubyApproveBehaviour->ResetState();
        }
    }
}

// --- choosing and showing an order ------------------------------------------------------------------

void SanctuaryOrdersUIBehaviour::SetSelectedElement(int order_id) {
    currentOrderId = order_id;
    // A slot that is gone, or empty because its order is being delivered, falls back to the
    // automatic choice, which overwrites currentOrderId.
    if (SanctuaryOrdersManager::GetOrder(order_id) != nullptr) {
        SetSelectedOrder(order_id);
    } else {
        UpdateSelectedOrder();
    }
}

// Chooses in three passes, lowest slot id first: an order that can be delivered now, then one that
// is neither waiting nor being delivered, then whatever order exists. With slot 0 waiting, slot 1
// short of goods and slot 2 deliverable the choice is 2; without slot 2 it is 1; if both others
// wait it is 0.
void SanctuaryOrdersUIBehaviour::UpdateSelectedOrder() {
    const SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Find();
    const int delivering = manager != nullptr ? manager->getBonusAnimatedOrderId : SanctuaryOrdersManager::DEFAULT_ORDER_ID;
    // The slot whose delivery sequence runs is left out, even while it still holds its order.
    const auto free = [delivering](int id, const SanctuaryOrdersManager::Order* order) {
        return order != nullptr && id != delivering && !order->hasTimer();
    };
    int chosen = -1;
    for (const auto& [id, order] : SanctuaryOrdersManager::orders) {
        if (free(id, order.get()) && order->canBeCompleted) {
            chosen = id;
            break;
        }
    }
    const int slots = static_cast<int>(SanctuaryOrdersManager::orders.size());
    for (int id = 0; chosen < 0 && id < slots; ++id) {
        if (free(id, SanctuaryOrdersManager::GetOrder(id))) {
            chosen = id;
        }
    }
    if (chosen < 0) {
        for (const auto& [id, order] : SanctuaryOrdersManager::orders) {
            if (order) {
                chosen = id;
                break;
            }
        }
    }
    // With no order at all, chosen is still -1 and becomes slot 0. SetSelectedOrder then finds no
    // order there and shows the empty state.
    SetSelectedOrder(std::max(0, chosen));
}

void SanctuaryOrdersUIBehaviour::SetSelectedOrder(int order_id) {
    // The slot is remembered even when it is empty, so the arrows and dots keep their place;
    // ShowOrder is told -1 in that case and m_SelectedOrder becomes -1 too.
    currentOrderId = order_id;
    ShowOrder(SanctuaryOrdersManager::GetOrder(order_id) != nullptr ? order_id : -1, isShowAction);
}

void SanctuaryOrdersUIBehaviour::ShowOrder(int order_id, bool fromShowAction) {
    SanctuaryOrdersManager::Order* order = SanctuaryOrdersManager::GetOrder(order_id);
    if (order != nullptr && TutorialManager::IsRunning(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial) && !isAddItemsByTutorial) {
        // The first lesson's order is given its goods once, and pays the giraffe's card.
        ProfileManager::AddItems(order->items);
        isAddItemsByTutorial = true;
        // The old name is kept before it is overwritten, because knownBonuses still lists the card
        // under it. The first entry with that name is renamed so that what is credited agrees with
        // cardSname; visibleBonuses is left alone.
        const std::string card = order->cardSname;
        order->cardSname = "giraffe";
        if (!card.empty()) {
            for (MainManager::Item& bonus : order->knownBonuses) {
                if (bonus.name_id == card) {
                    bonus.name_id = "giraffe";
                    break;
                }
            }
        }
    }
    const float duration = static_cast<float>(g_settings.orderChangeAnimationDuration);
    bool newElement = false;
    // There is no cross-fade for an empty slot, for the slot already shown, or on opening. The
    // current element is put at full alpha at once and the other one is switched off.
    if (order == nullptr || order_id == m_SelectedOrder || fromShowAction) {
        if (SanctuaryOrdersElementUIBehaviour* animated = animatedOrderElementUI.Get()) {
            animated->SetAlpha(0.0f);
            animated->gameObject().SetActive(false);
        }
        if (SanctuaryOrdersElementUIBehaviour* current = currentOrderElementUI.Get()) {
            current->SetAlpha(1.0f);
            current->gameObject().SetActive(true);
        }
    } else {
        // The elements trade roles: the one on screen becomes the animated one and fades out, the
        // other becomes current and fades in. Code after this point must use currentOrderElementUI
        // again and not a pointer taken earlier.
        std::swap(currentOrderElementUI, animatedOrderElementUI);
        newElement = true;
        if (SanctuaryOrdersElementUIBehaviour* old = animatedOrderElementUI.Get()) {
            old->AnimateHide(cardBonusAlphaEasyingOff, duration);
        }
        if (SanctuaryOrdersElementUIBehaviour* current = currentOrderElementUI.Get()) {
            // Made transparent before its fade starts, so that it does not flash up with the order
            // it showed last.
            current->SetAlpha(0.0f);
            current->AnimateShow(cardBonusAlphaEasyingOn, duration);
        }
    }
    SanctuaryOrdersElementUIBehaviour* current = currentOrderElementUI.Get();
    const bool ready = order != nullptr && !order->hasTimer();
    if (order != nullptr) {
        // A swapped-in element may still hold an older order and is filled in any case. An element
        // that stays is filled only when it shows a different order. at() finds the slot, since
        // GetOrder has just returned an order for it.
        if (current != nullptr && (newElement || !current->Shows(order))) {
            current->SetOrder(SanctuaryOrdersManager::orders.at(order_id));
        }
        // Three states: with a ready order both buttons are visible and active, with a waiting one
        // both are hidden, and with no order (the branch below) both are visible but disabled.
        for (engine::Button* button : {deliverButton.Get(), cancelButton.Get()}) {
            if (button != nullptr) {
                button->SetInteractable(ready);
                button->gameObject().SetActive(ready);
            }
        }
    } else {
        if (current != nullptr) {
            current->SetOrder({});
        }
        for (engine::Button* button : {deliverButton.Get(), cancelButton.Get()}) {
            if (button != nullptr) {
                button->gameObject().SetActive(true);
                button->SetInteractable(false);
            }
        }
    }
    // Stored only now, because the test for a cross-fade above compares with the previous slot.
    // UpdateDeliverButton below reads the new value, so it has to come after.
    m_SelectedOrder = order != nullptr ? order_id : -1;
    if (deliverButton && deliverButton->interactable()) {
        UpdateDeliverButton();
    }
    OnChangeOrder(false);
}

void SanctuaryOrdersUIBehaviour::OnChangeOrder(bool checkOrderInProgress) {
    const auto& orders = SanctuaryOrdersManager::orders;
    if (engine::Button* prev = prevOrderButton.Get()) {
        // The neighbours are tested by slot, not by order: a slot emptied by a delivery still
        // counts and can be paged to. Ids next to the current one that are not in the map hide
        // their arrow.
        prev->gameObject().SetActive(orders.contains(currentOrderId - 1));
    }
    if (engine::Button* next = nextOrderButton.Get()) {
        next->gameObject().SetActive(orders.contains(currentOrderId + 1));
    }
    if (SanctuaryOrdersElementUIBehaviour* current = currentOrderElementUI.Get()) {
        current->UpdateValues(checkOrderInProgress);
    }
    for (std::size_t i = 0; i < dotTargets.size(); ++i) {
        if (TargetUIBehaviour* dot = dotTargets[i].Get()) {
            // One dot per slot, so three slots show dots 0 to 2, and the current slot's dot stays
            // visible even beyond that count.
            dot->gameObject().SetActive(static_cast<int>(i) < static_cast<int>(orders.size()) ||
                                        static_cast<int>(i) == currentOrderId);
            dot->SetState(static_cast<int>(i) == currentOrderId ? TargetUIBehaviour::State::Selected
                                                                : TargetUIBehaviour::State::Normal);
        }
    }
}

void SanctuaryOrdersUIBehaviour::OnRemoveOrderTimer(int order_id) {
    if (baseUI && baseUI->isActive() && order_id == currentOrderId) {
        // Passing the slot already on show makes ShowOrder refresh it in place, without a
        // cross-fade, and set the buttons for an order that no longer waits. Other slots need
        // nothing, as they are read when paged to.
        SetSelectedOrder(order_id);
    }
}

void SanctuaryOrdersUIBehaviour::UpdateDeliverButton() {
    const SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Find();
    const SanctuaryOrdersManager::Order* order = SanctuaryOrdersManager::GetOrder(m_SelectedOrder);
    // The pulse invites a press, so it also stays off while this very slot is being delivered.
    m_DeliverAttention = order != nullptr && order->canBeCompleted && !order->hasTimer() &&
                         (manager == nullptr || manager->getBonusAnimatedOrderId != m_SelectedOrder);
    if (!m_DeliverAttention && deliverButton) {
        // Update stops touching the scale once attention is off, so without this the button would
        // stay at the size of its last pulse.
        engine::RectTransform::Of(deliverButton->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void SanctuaryOrdersUIBehaviour::Update() {
    engine::Button* deliver = deliverButton.Get();
    if (!m_DeliverAttention || deliver == nullptr) {
        return;
    }
    // Swings between 0.95 and 1.05; at 6 radians a second one full pulse takes about 1.05 seconds.
    const float pulse = 1.0f + 0.05f * static_cast<float>(std::sin(engine::Time::time() * 6.0));
    engine::RectTransform::Of(deliver->gameObject())->SetLocalScale({pulse, pulse, 1.0f});
}

void SanctuaryOrdersUIBehaviour::PrevOrderButtonClick() {
    // Paging waits while an answer is awaited: OnCancelOrder redraws currentOrderId, which paging
    // would have moved away from the cancelled slot.
    if (!AnswerAwaited() && SanctuaryOrdersManager::orders.contains(currentOrderId - 1)) {
        SetSelectedOrder(currentOrderId - 1);
    }
}

void SanctuaryOrdersUIBehaviour::NextOrderButtonClick() {
    // The same guard as for the previous slot.
    if (!AnswerAwaited() && SanctuaryOrdersManager::orders.contains(currentOrderId + 1)) {
        SetSelectedOrder(currentOrderId + 1);
    }
}

// --- delivering and cancelling ----------------------------------------------------------------------

void SanctuaryOrdersUIBehaviour::CompleteOrder() {
    // Two paths lead to a delivery. With the goods at hand the manager is asked at once; otherwise
    // the missing goods are offered for purchase, and the delivery starts from that window's
    // callback.
    SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Singleton();
    const SanctuaryOrdersManager::Order* order = SanctuaryOrdersManager::GetOrder(m_SelectedOrder);
    if (manager == nullptr || order == nullptr || AnswerAwaited()) {
        return;
    }
    // Copied because the callbacks below run later, when another slot may be selected.
    const int slot = m_SelectedOrder;
    if (order->canBeCompleted) {
        // The result can be ignored here: nothing was bought, so a refusal leaves nothing to give
        // back.
        manager->CompleteOrder(slot, false);
        return;
    }
    if (!manager->CanStartDelivery(slot)) {
        // The purchase would be paid for a delivery that cannot start.
        return;
    }
    // What is short as the holdings stand now: one entry per asked item,
    // empty where nothing is missing.
    std::vector<MainManager::Item> missing;
    for (const MainManager::Item& item : order->items) {
        // Five asked and three held gives 2 to buy; five asked and seven held gives -2, and the
        // entry stays empty.
        const int short_ = item.amount() - ProfileManager::ItemCount(item);
        if (short_ >= 1) {
            missing.emplace_back(item.name_id, short_);
        } else {
            missing.emplace_back();
        }
    }
    UIManager* ui = UIManager::Singleton();
    BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
    if (buy == nullptr) {
        return;
    }
    buy->Set(
        LocalizationManager::GetText("SANCTUARY_ORDERS_BUY_AND_COMPLETE_WINDOW_TITLE"),
        LocalizationManager::GetText("BUY_AND_COMPLETE_WINDOW_DESC"), missing,
        [slot, missing] {
            // The callback works on the list captured when the window was opened, so it pays for
            // what the player was shown. The manager is looked up again, as it may have changed
            // since.
            const BuyResourcesUIBehaviour::MergedPurchase purchase = BuyResourcesUIBehaviour::Paid(missing);
            SanctuaryOrdersManager* current = SanctuaryOrdersManager::Singleton();
            if (current == nullptr || !current->CompleteOrder(slot, true, purchase)) {
                // Refused (a delivery began meanwhile, or the slot changed): the
                // purchase went to no request, so its rubies and goods go back.
                purchase.Undo();
            }
        },
        [slot] {
            UIManager* registry = UIManager::Singleton();
            SanctuaryOrdersUIBehaviour* window = Current();
            if (registry == nullptr || window == nullptr || !window->baseUI) {
                return;
            }
            // Tells OnShow to come back to this slot instead of choosing one. It has to be set
            // before Show, since OnShow uses it and then clears it.
            window->selectedOrderId = slot;
            MainManager::block_curtain_hide = true;
            registry->Show(window->baseUI->gameObject().name());
        },
        true, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", false);
    buy->Open();
    MainManager::block_curtain_hide = true;
    // Closed only after the purchase window is open. The early returns above leave this window as
    // it was.
    Hide();
    if (SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton()) {
        // Closing this window runs OnHide, which brings him back on the map; he is hidden again
        // while the purchase window is up, so this has to follow Hide().
        island->HideLeoOnMap();
    }
}

void SanctuaryOrdersUIBehaviour::CancelOrder() {
    SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Singleton();
    // m_SelectedOrder is below 0 when the slot on show is empty, so there is nothing to cancel.
    if (manager == nullptr || m_SelectedOrder < 0 || AnswerAwaited()) {
        return;
    }
    const engine::Ref<SanctuaryOrdersUIBehaviour> self(this);
    manager->CancelOrder(m_SelectedOrder, [self] {
        // The answer may arrive after the window is gone; the Ref then yields null and nothing is
        // redrawn.
        if (SanctuaryOrdersUIBehaviour* window = self.Get()) {
            window->OnCancelOrder();
        }
    });
}

// The slot is the one already on show, so ShowOrder refreshes it in place with whatever the cancel
// has put there.
void SanctuaryOrdersUIBehaviour::OnCancelOrder() { SetSelectedOrder(currentOrderId); }

// --- the card flight --------------------------------------------------------------------------------

void SanctuaryOrdersUIBehaviour::PrepareBonusAnimation(int order_id) {
    // Reads the card count from the slot, so it has to run while the slot still holds its order.
    // With none there the card back stays hidden and the count reads "x0".
    const SanctuaryOrdersManager::Order* order = SanctuaryOrdersManager::GetOrder(order_id);
    if (engine::GameObject* bonus = bonusPanel.Get()) {
        bonus->SetActive(true);
    }
    // The card as a whole is hidden while its back is made ready; AnimateStep2 switches it on at
    // the place where the flight begins.
    BuiltInLook::SetShown(cardBonusElement.Get(), false);
    BuiltInLook::SetShown(cardBonusElementCardImage.Get(), false);
    BuiltInLook::SetShown(cardBonusParticles.Get(), false);
    BuiltInLook::SetShown(cardBonusElementUnknownImage.Get(), order != nullptr && order->cards > 0);
    BuiltInLook::SetText(cardBonusCountText.Get(), "x" + std::to_string(order != nullptr ? order->cards : 0));
    SetAlpha(bonusPanelBackground.Get(), 0.0f);
    for (engine::Image* image : {cardBonusElementCardImage.Get(), cardBonusElementUnknownImage.Get()}) {
        if (image != nullptr) {
            // Step 3 of an earlier flight leaves the back at alpha 0, so both sides get their full
            // colour again.
            image->SetColor(kKeeperWhite);
        }
    }
    if (engine::Image* card = cardBonusElementCardImage.Get()) {
        // Drops the face of the previous flight, so SetCardSprite has to be called after this
        // method, not before it.
        card->SetSprite(nullptr);
    }
    cardStep = 0;
}

void SanctuaryOrdersUIBehaviour::SetCardSprite(const std::string& cardIconName) {
    if (engine::Image* card = cardBonusElementCardImage.Get()) {
        (void)MainManagerSprites::LoadSpriteBaseAsync(cardIconName, SanctuaryManager::sanctuaryIconSpriteDir,
                                                      engine::Ref<engine::Image>(card), kKeeperSanctuaryBundle, true);
    }
}

void SanctuaryOrdersUIBehaviour::HideBonusPanel() {
    // 0 means that no flight runs. Switching the panel off also removes the shade, which step 6
    // leaves transparent but still on.
    cardStep = 0;
    if (engine::GameObject* bonus = bonusPanel.Get()) {
        bonus->SetActive(false);
    }
}

void SanctuaryOrdersUIBehaviour::SetParticleScale(float scale) {
    particleScale = scale;
    if (engine::Image* glow = cardBonusParticles.Get()) {
        // The glow is built only 2.4 units across, so its visible size comes from this scale: 100
        // makes it 240 units wide, measured within the card.
        engine::RectTransform::Of(glow->gameObject())->SetLocalScale({scale, scale, 1.0f});
    }
}

// Coins and experience fly to the HUD; an order without one of them flies
// only what it shows. The delivery has emptied the slot by now (or the
// answer has filled it with the next order): the rewards are the taken order's.
engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep1(SanctuaryOrdersManager::OrderPtr order) {
    // The order is held by value, which keeps it alive through the routine after its slot has been
    // emptied.
    cardStep = 1;
    const double duration = g_settings.bonusAnimationDurationStep1;
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    SanctuaryOrdersElementUIBehaviour* element = currentOrderElementUI.Get();
    if (order && hud != nullptr) {
        for (std::size_t index = 0; index < order->visibleBonuses.size(); ++index) {
            const MainManager::Item& reward = order->visibleBonuses[index];
            // Cards are not handled here; they have their own flight in steps 2 to 5.
            if (reward.name_id != "coins" && reward.name_id != "xp") {
                continue;
            }
            if (index >= 2) {
                // Past the two flown places: the counter takes it without a flight.
                hud->OnValuesChangedFromFlyingIcons(reward.name_id, true, reward.amount(), 0);
                continue;
            }
            MovingUIBehaviour::Data data;
            data.name_id = reward.name_id;
            data.withCountText = reward.amount() > 0;
            data.resourceCount = reward.amount();
            data.createAtLevel = ProfileManager::levelShow();
            data.withFlyText = true;
            data.flyText = "+" + std::to_string(reward.amount());
            // The reward's index is also the index of its widget, so the icon leaves from where
            // the reward is shown. Without a widget the start is left unset.
            if (ItemCountElementUIBehaviour* widget = element != nullptr ? element->GetElement(static_cast<int>(index)) : nullptr;
                widget != nullptr && widget->itemImage) {
                data.startRectTransform = &widget->itemImage->rectTransform();
            }
            data.withSize = true;
            data.isAbove = true;
            data.hasSpread = false;
            data.flyTime = static_cast<float>(duration);
            data.isSpreadEqual = true;
            data.spreadEasying = bonusFlyAnimationEasying;
            hud->InstateMovingBase(std::move(data), {});
        }
    }
    // Waits the full time even when nothing flew, so the following steps keep their pace.
    co_await engine::WaitForSeconds(duration);
}

engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep2() {
    cardStep = 2;
    engine::RectTransform* card = cardBonusElement.Get();
    SanctuaryOrdersElementUIBehaviour* element = currentOrderElementUI.Get();
    // Index 2 is the place of the card when coins and experience take the first two.
    ItemCountElementUIBehaviour* third = element != nullptr ? element->GetElement(2) : nullptr;
    if (card == nullptr || bonusPanelBackground == nullptr) {
        // With nothing to move, the step still takes its time.
        co_await engine::WaitForSeconds(g_settings.bonusAnimationDurationStep2);
        co_return;
    }
    const engine::RectTransform* from = third != nullptr && third->itemImage ? &third->itemImage->rectTransform()
                                                                             : nullptr;
    // Without the reward widget the card starts from where it already is and at full size.
    const Vector3 start = from != nullptr ? from->position() : card->position();
    const Vector3 end = bonusPanelBackground->rectTransform().position();
    // Makes the card start as tall as the reward icon it grows out of: an icon 120 high and a card
    // 300 high give 0.4. The scale then rises evenly to 1, passing 0.7 halfway.
    const float startScale = from != nullptr && cardBonusSize.y > 0 ? from->rect().height / cardBonusSize.y : 1.0f;
    card->gameObject().SetActive(true);
    BuiltInLook::SetShown(cardBonusParticles.Get(), true);
    const Vector3 control{end.x, start.y, 0.0f};
    Progress step{g_settings.bonusAnimationDurationStep2};
    for (;;) {
        const float t = step.value();
        const float scale = startScale + (1.0f - startScale) * t;
        card->SetLocalScale({scale, scale, 1.0f});
        card->SetPosition(Bezier(start, control, end, t));
        // The curve is scaled by the shade's own alpha, so it ends at 0.75 and not at full black;
        // halfway it is 0.375.
        SetAlpha(bonusPanelBackground.Get(), bonusPanelAlphaEasyingOn.Evaluate(t) * kKeeperShade.a);
        // The glow's progress is passed to the manager, which is looked up on each frame; if there
        // is none, the card flies on without it.
        if (SanctuaryOrdersManager* manager = SanctuaryOrdersManager::Find()) {
            manager->ParticleIteration(cardBonusAlphaEasyingOn.Evaluate(t));
        }
        if (step.done()) {
            break;
        }
        co_await engine::NextFrame();
        step.Step();
    }
}

engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep3() {
    cardStep = 3;
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("unlock_outmap");
    }
    // The face is switched on before its alpha is lowered, but the loop's first pass sets it to 0
    // before the routine first waits, so it does not flash.
    BuiltInLook::SetShown(cardBonusElementCardImage.Get(), true);
    Progress step{g_settings.bonusAnimationDurationStep3};
    for (;;) {
        const float t = step.value();
        // Back and face use mirrored curves over the same t: one goes from 1 to 0 while the other
        // goes from 0 to 1.
        SetAlpha(cardBonusElementUnknownImage.Get(), cardBonusAlphaEasyingOff.Evaluate(t));
        SetAlpha(cardBonusElementCardImage.Get(), cardBonusAlphaEasyingOn.Evaluate(t));
        if (step.done()) {
            break;
        }
        co_await engine::NextFrame();
        step.Step();
    }
}

engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep4() {
    cardStep = 4;
    // The back has faded to 0 by now and is switched off, and the open card stands still for a
    // while. A duration of 0 skips the wait, so the next step can follow in the same frame.
    BuiltInLook::SetShown(cardBonusElementUnknownImage.Get(), false);
    if (g_settings.bonusAnimationDurationStep4 > 0) {
        co_await engine::WaitForSeconds(g_settings.bonusAnimationDurationStep4);
    }
}

engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep5() {
    cardStep = 5;
    engine::RectTransform* card = cardBonusElement.Get();
    const HudUIBehaviour* hud = HudUIBehaviour::Current();
    // The card flies to the HUD's collections button. Without a HUD or a button the end is the
    // start, and the card shrinks where it stands.
    const engine::RectTransform* book =
        hud != nullptr && hud->sanctuaryCollectionsButton ? hud->sanctuaryCollectionsButton->rectTransform.Get() : nullptr;
    if (card == nullptr) {
        co_await engine::WaitForSeconds(g_settings.bonusAnimationDurationStep5);
        co_return;
    }
    const Vector3 start = card->position();
    const Vector3 end = book != nullptr ? book->position() : start;
    const Vector3 control{end.x, start.y, 0.0f};
    // Off before the card starts to shrink, since the glow is its child and would travel with it.
    BuiltInLook::SetShown(cardBonusParticles.Get(), false);
    Progress step{g_settings.bonusAnimationDurationStep5};
    for (;;) {
        const float t = step.value();
        // Starts at 1, the scale step 2 ended with, and falls to 0.2; halfway it is 0.6.
        const float scale = 1.0f + (0.2f - 1.0f) * t;
        card->SetLocalScale({scale, scale, 1.0f});
        card->SetPosition(Bezier(start, control, end, t));
        if (step.done()) {
            break;
        }
        co_await engine::NextFrame();
        step.Step();
    }
}

engine::Routine SanctuaryOrdersUIBehaviour::AnimateStep6() {
    cardStep = 6;
    // The card has arrived and goes first, so the fade below concerns the shade alone.
    BuiltInLook::SetShown(cardBonusElement.Get(), false);
    Progress step{g_settings.bonusAnimationDurationStep6};
    for (;;) {
        // Runs back from the 0.75 that step 2 reached down to 0. The panel object stays on after
        // the loop, and HideBonusPanel is what switches it off.
        SetAlpha(bonusPanelBackground.Get(), bonusPanelAlphaEasyingOff.Evaluate(step.value()) * kKeeperShade.a);
        if (step.done()) {
            break;
        }
        co_await engine::NextFrame();
        step.Step();
    }
}
