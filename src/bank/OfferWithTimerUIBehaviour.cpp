/*
 * Picks one timed store offer at start-up, announces it in a window when the moment allows, and
 * keeps its countdown on the window and the HUD button. InitConfig stores the looks, then
 * CheckShowWindow puts a copy of the chosen offer into the class-level state and goes through
 * Attach, Set and StartShowWindow. That one shared offer object carries the start time and the
 * bought flag, so the window, IsButtonShown and the purchase handler agree. After a scene change
 * InitByStaticParams fills the new window from the same state without announcing again. The
 * window's body loads asynchronously, so code that uses it must cope with its absence.
 */
#include "src/bank/OfferWithTimerUIBehaviour.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/OfferPrefabBehaviour.h"
#include "src/bank/StartupPopupGate.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/CountedFlight.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

OfferWithTimerUIBehaviour::State OfferWithTimerUIBehaviour::state;

namespace offer_with_timer_popup {

constexpr std::string_view kOfferBuildingPrefix = "autobuilding";

double Now() { return TimeManager::time(); }

// The countdown ran out: it was started and its time has passed.
bool RunOut(const BankManager::OfferData& offer, double now) {
    // A never-started offer has lastStartTs 0 and does not count as run out; without the first
    // test 0 + ts would lie far in the past and the offer could never be chosen. With a start of
    // 1000 and ts 600 it has run out from just after 1600.
    return offer.lastStartTs > 0 && offer.lastStartTs + offer.ts < now;
}

HudUIBehaviour* Hud() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

BaseEventIconUIBehaviour* HudButton() {
    HudUIBehaviour* hud = Hud();
    return hud != nullptr ? hud->offerWithTimerButton.Get() : nullptr;
}

void UpdateTopPanel() {
    if (HudUIBehaviour* hud = Hud()) {
        hud->UpdateExtraTopPanelVisibility();
    }
}

// A text of the body written only where both the text and its key exist.
void Write(engine::Text* text, const std::string& key, const std::string& value) {
    // An empty key leaves the text that the body already carries.
    if (text != nullptr && !key.empty()) {
        BuiltInLook::SetText(text, value);
    }
}

}  // namespace offer_with_timer_popup

// --- the look -------------------------------------------------------------------

void OfferWithTimerUIBehaviour::WindowConfig::Read(const engine::JSONNode& node, const std::string& name) {
    ReadShared(node, name);
    // Without a valid shared part the offer's own texts are not read; Set tests the same flag
    // before it writes any of them.
    if (!isInited) {
        return;
    }
    const engine::JSONNode locale = node["locale"];
    descText = locale["bonus_desc"].Value();
    productsText = locale["produce_desc"].Value();
    // Cleared first, so a second Read replaces the keys instead of appending to them. The order
    // matters: Set pairs the key at index i with the body's simple text at index i.
    simpleTexts.clear();
    const engine::JSONNode simple = locale["simple_texts"];
    for (std::size_t i = 0; simple.IsArray() && i < simple.Count(); ++i) {
        simpleTexts.push_back(simple[static_cast<int>(i)].Value());
    }
}

// --- class-level ----------------------------------------------------------------

OfferWithTimerUIBehaviour* OfferWithTimerUIBehaviour::Current() {
    // Looked up on every call rather than cached, so after a scene change the answer is the window
    // of the current UIManager. Null when the manager, the window or the component is absent.
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->offerWithTimerUI.Get() : nullptr;
    return window != nullptr ? window->GetComponent<OfferWithTimerUIBehaviour>() : nullptr;
}

void OfferWithTimerUIBehaviour::InitConfig(const engine::JSONNode& config) {
    const engine::JSONNode section = config["offer_prefabs_config"];
    // A config without this section keeps the looks read earlier. If there were none,
    // windowConfigDict stays unset and CheckShowWindow ends the start-up decision at once.
    if (section.IsObject()) {
        std::map<std::string, WindowConfig> looks;
        for (const auto& [name, node] : section["prefabs"].Children()) {
            if (name.empty()) {
                continue;
            }
            WindowConfig look;
            look.Read(node, name);
            looks[name] = std::move(look);
        }
        // Swapped in as a whole after the loop, so looks missing from the new config do not
        // linger.
        state.windowConfigDict = std::move(looks);
    }
    if (OfferWithTimerUIBehaviour* popup = Current()) {
        popup->CheckShowWindow();
    } else {
        // No window to announce in: nothing is to wait for it.
        state.isWindowChecked = true;
    }
}

// Resets only the class-level state; a live window keeps its own offerServerData, look and
// subscriptions.
void OfferWithTimerUIBehaviour::ResetStaticParams() { state = State{}; }

bool OfferWithTimerUIBehaviour::isWindowChecked() { return state.isWindowChecked; }

bool OfferWithTimerUIBehaviour::isWindowWaitToShow() { return state.isWindowWaitToShow; }

bool OfferWithTimerUIBehaviour::isStartUpDone() {
    // isWindowChecked alone is not enough: Set raises it while the announcement may still be
    // waiting for its moment. An offer to be announced counts as done only after StartShowWindow
    // sets isStartUpWaitOver; one that needs no announcement is done as soon as it is checked.
    return state.isWindowChecked && (!state.isWindowWaitToShow || state.isStartUpWaitOver);
}

bool OfferWithTimerUIBehaviour::IsButtonShown() {
    const std::shared_ptr<BankManager::OfferData>& offer = state.offer;
    // Reads the class state, not the window, so it also answers while no window exists. With a
    // start of 1000 and ts 600 it is true at 1599 and false at 1600.
    return offer && !offer->isPurchased && offer->lastStartTs > 0 &&
           offer->lastStartTs + offer->ts - offer_with_timer_popup::Now() > 0;
}

void OfferWithTimerUIBehaviour::InitByStaticParams() {
    // The decision was taken at the cold start; only the announced offer
    // comes back, on the new farm's window and button.
    if (!state.offer) {
        return;
    }
    OfferWithTimerUIBehaviour* popup = Current();
    if (popup == nullptr) {
        return;
    }
    // Only the display is restored: StartShowWindow is not run here, so neither the countdown nor
    // the announcement record is touched.
    popup->Attach(state.offer, state.look);
    engine::Task<bool> set = popup->Set(state.offer, state.look);
    (void)set;
    // Writes the remaining time at once instead of leaving the button's text stale until the next
    // tick.
    popup->PerSecondUpdate();
}

void OfferWithTimerUIBehaviour::Show(bool isFromStart) {
    if (OfferWithTimerUIBehaviour* popup = Current()) {
        popup->ShowWindow(isFromStart);
    }
}

// --- the window part --------------------------------------------------------------

void OfferWithTimerUIBehaviour::Initialize(BaseUIBehaviour& ui) {
    BaseWindowUIBehaviour::Initialize(ui);
    if (BaseEventIconUIBehaviour* button = offer_with_timer_popup::HudButton()) {
        m_HUDIconTimerText = button->timeText;
    }
}

void OfferWithTimerUIBehaviour::CheckShowWindow() {
    namespace P = offer_with_timer_popup;
    if (!state.windowConfigDict) {
        state.isWindowChecked = true;
        return;
    }
    const double now = P::Now();
    std::shared_ptr<BankManager::OfferData> chosen;
    // The bank's order decides: the first offer that has not run out and has a look under its
    // store id wins, and the rest are ignored.
    for (const BankManager::OfferData& offer : BankManager::targetOffersWithTimerVisible()) {
        if (P::RunOut(offer, now)) {
            continue;
        }
        if (!offer.storeId.empty() && state.windowConfigDict->count(offer.storeId) > 0) {
            // A copy, so later writes to lastStartTs and isPurchased go to this object and not to
            // the list element being walked.
            chosen = std::make_shared<BankManager::OfferData>(offer);
            break;
        }
    }
    if (!chosen) {
        state.isWindowChecked = true;
        return;
    }
    // The loop accepted only store ids present in the dictionary, so at() finds its entry.
    const WindowConfig look = state.windowConfigDict->at(chosen->storeId);
    // Kept at class level for InitByStaticParams, which needs both the offer and its look once
    // this window is gone.
    state.offer = chosen;
    state.look = look;
    Attach(chosen, look);
    if (StartupPopupGate::AnnouncedWithinThePause(chosen->offerId, now)) {
        // Announced a moment ago: the button alone reminds of it.
        state.isWindowChecked = true;
    } else {
        // Must be raised before Set: Set turns isWindowChecked on, and with this flag still false
        // isStartUpDone would report the start-up as finished before the announcement.
        state.isWindowWaitToShow = true;
    }
    engine::Task<bool> set = Set(chosen, look);
    (void)set;
    if (MainManager* main = MainManager::Singleton()) {
        // Runs on the MainManager and holds only a Ref to the window, which the routine tests
        // after its wait. It is started for a recently announced offer too, but isWindowWaitToShow
        // is then false and it shows nothing.
        main->StartRoutine(StartShowWindow(engine::Ref<OfferWithTimerUIBehaviour>(this)));
    } else {
        state.isWindowChecked = true;
    }
    PerSecondUpdate();
}

// Binds the offer to this scene's window, button and clock. It can be repeated: each subscription
// is assigned to the same token, which replaces the earlier one.
void OfferWithTimerUIBehaviour::Attach(const std::shared_ptr<BankManager::OfferData>& offer, const WindowConfig& look) {
    offerServerData = offer;
    windowConfig = look;
    if (BaseEventIconUIBehaviour* button = offer_with_timer_popup::HudButton()) {
        button->Set(look.iconName);
        // Covers the case where Initialize found no HUD button to take the timer text from.
        if (!m_HUDIconTimerText) {
            m_HUDIconTimerText = button->timeText;
        }
    }
    SubscribeTick();
    // baseUI may still be unset, so the window is looked up on the same object and remembered;
    // Set, PerSecondUpdate and Hide work through it.
    if (BaseUIBehaviour* window = baseUI ? baseUI.Get() : GetComponent<BaseUIBehaviour>()) {
        baseUI = window;
        window->CheckIsInitialized();
    }
    const engine::Ref<OfferWithTimerUIBehaviour> self(this);
    // The catalogue may arrive after the body. UpdatePrice does nothing until the bank is
    // initialized, and this event gives it another chance.
    m_CatalogueIn = BankManager::OnPurchaseControllerInited.Subscribe([self] {
        if (OfferWithTimerUIBehaviour* popup = self.Get()) {
            popup->UpdatePrice();
        }
    });
    offer_with_timer_popup::UpdateTopPanel();
}

void OfferWithTimerUIBehaviour::SubscribeTick() {
    TimeManager* clock = TimeManager::Singleton();
    if (clock == nullptr) {
        return;
    }
    const engine::Ref<OfferWithTimerUIBehaviour> self(this);
    // A new token drops the one before: one tick however often it is set up.
    m_Tick = clock->UpdatePerSecondAction.Subscribe([self] {
        if (OfferWithTimerUIBehaviour* popup = self.Get()) {
            popup->PerSecondUpdate();
        }
    });
}

// Offer and look are taken by value because the coroutine suspends during the load, and a caller's
// references could be gone when it resumes. The result is false when the window has gone, the load
// failed, the body is of another type or there is no offer.
engine::Task<bool> OfferWithTimerUIBehaviour::Set(std::shared_ptr<BankManager::OfferData> offer, WindowConfig look) {
    namespace P = offer_with_timer_popup;
    // The choice is made: the pop-ups after this one may look at
    // isWindowWaitToShow from now on.
    state.isWindowChecked = true;
    offerServerData = offer;
    windowConfig = look;
    prefabName = look.prefabName;
    const engine::Ref<OfferWithTimerUIBehaviour> self(this);
    engine::Task<bool> load = InitPrefabsAsync();
    const bool loaded = co_await std::move(load);
    // The window may have been destroyed during the load, so no member may be touched before this
    // test.
    if (!self) {
        co_return false;
    }
    OfferPrefabBehaviour* body = offerPrefab();
    if (!loaded || body == nullptr || !offer) {
        co_return false;
    }
    WireBody();
    if (look.isInited) {
        // UpdatePrice returns early once a price was written, so the flag is cleared for the new
        // offer or body.
        isPriceInited = false;
        UpdatePrice();
        for (std::size_t i = 0; i < body->simpleTextList.size(); ++i) {
            // Texts and keys are paired by index. With three texts and two keys the third text
            // stays as the body has it; surplus keys are ignored.
            const std::string key = i < look.simpleTexts.size() ? look.simpleTexts[i] : std::string();
            if (!key.empty()) {
                P::Write(body->simpleTextList[i].Get(), key, LocalizationManager::GetText(key, true, true));
            }
        }
        const AutoBuildingBehaviour::Info* building = nullptr;
        // rfind with position 0 is a starts-with test. Only the first item decides whether the
        // offer is described as a building; an id the store does not know falls back to the plain
        // texts.
        if (!offer->items.empty() && offer->items.front().name_id.rfind(P::kOfferBuildingPrefix, 0) == 0) {
            const auto found = StoreManager::autoBuildings_info.find(offer->items.front().name_id);
            if (found != StoreManager::autoBuildings_info.end()) {
                building = &found->second;
            }
        }
        P::Write(body->titleText.Get(), look.titleText, LocalizationManager::GetTextByNameId(look.titleText));
        if (building != nullptr) {
            // Dividing by a floating-point number keeps part days: a lifeTime of 129600 seconds
            // gives 1.5.
            const double days = building->lifeTime / 86400.0;
            P::Write(body->descText.Get(), look.descText, LocalizationManager::GetText(look.descText, days));
            // Whole hours only: a productionTime of 5400 seconds gives 1.
            const int hours = building->productionTime / 3600;
            const std::string firstCount = building->productItems.empty()
                                               ? std::string()
                                               : std::to_string(building->productItems.front().amount());
            P::Write(body->productDescText.Get(), look.productsText,
                     LocalizationManager::GetText(look.productsText, hours, firstCount));
            for (std::size_t i = 0; i < body->productElements.size(); ++i) {
                if (ItemCountElementUIBehaviour* widget = body->productElements[i].Get()) {
                    // Widgets beyond the building's products are passed no item, so nothing from
                    // an earlier fill is carried over by omission.
                    widget->SetItem(i < building->productItems.size()
                                        ? std::optional<MainManager::Item>(building->productItems[i])
                                        : std::nullopt);
                }
            }
        } else {
            P::Write(body->descText.Get(), look.descText, LocalizationManager::GetText(look.descText));
            P::Write(body->productDescText.Get(), look.productsText, LocalizationManager::GetText(look.productsText));
            for (const engine::Ref<ItemCountElementUIBehaviour>& widget : body->productElements) {
                if (ItemCountElementUIBehaviour* each = widget.Get()) {
                    each->SetItem(std::nullopt);
                }
            }
        }
        if (engine::RectTransform* panel = mainWindowPanelContainer.Get()) {
            // The same factor goes to width and height, which keeps the panel's proportions at any
            // canvas height.
            const float scale = look.ScaleFor(BuiltInLook::CanvasHeight());
            panel->SetLocalScale({scale, scale, 1.f});
        }
    }
    // Outside the isInited block, so the bonus items are filled in even when the look could not be
    // read.
    for (std::size_t i = 0; i < body->bonusElements.size(); ++i) {
        if (ItemCountElementUIBehaviour* widget = body->bonusElements[i].Get()) {
            widget->SetItem(i < offer->items.size() ? std::optional<MainManager::Item>(offer->items[i])
                                                    : std::nullopt);
        }
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->UpdateVisuals();
    }
    // The body exists only now, so its timer text gets its first value here rather than on the
    // next tick.
    PerSecondUpdate();
    co_return true;
}

void OfferWithTimerUIBehaviour::WireBody() {
    // The body's close is its own (it hides this window, as Hide does); its
    // buy button hands this part to the bank.
    OfferPrefabBehaviour* body = offerPrefab();
    if (body == nullptr) {
        return;
    }
    const engine::Ref<OfferWithTimerUIBehaviour> self(this);
    if (engine::Button* buy = body->buyButton.Get()) {
        // Assigned to one token, so wiring the body again does not make a single click buy twice.
        m_BuyClick = buy->onClick().Subscribe([self] {
            if (OfferWithTimerUIBehaviour* popup = self.Get()) {
                BankManager::Purchase(*popup);
            }
        });
    }
}

void OfferWithTimerUIBehaviour::UpdatePrice() {
    OfferPrefabBehaviour* body = offerPrefab();
    // Called from Set and from the catalogue event, in either order; the first call that finds the
    // bank, the body and the offer all present writes the price, and later ones return here.
    if (!BankManager::IsInitialized() || isPriceInited || body == nullptr || !body->priceText || !offerServerData) {
        return;
    }
    const std::string price = BankManager::GetProductPriceString(offerServerData->storeId);
    // Without a price key the store's price string is shown bare; otherwise it is inserted into
    // the localized text.
    const std::string shown =
        windowConfig.priceText.empty() ? price : LocalizationManager::GetText(windowConfig.priceText, price);
    BuiltInLook::SetText(body->priceText.Get(), shown);
    isPriceInited = true;
}

void OfferWithTimerUIBehaviour::ShowWindow(bool isFromStart) {
    if (!offerServerData) {
        return;
    }
    if (offerPrefab() == nullptr) {
        // Its body has not come (yet): asked for again, nothing empty shows.
        if (!isPrefabInitInProgress) {
            // This only requests the body. The current call ends without opening the window, so it
            // takes a later call to show it.
            engine::Task<bool> set = Set(offerServerData, windowConfig);
            (void)set;
        }
        return;
    }
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
    // Only an announcement may start the countdown and be recorded in the user's data; opening the
    // window with false changes neither.
    if (isFromStart) {
        BankManager::OfferData& offer = *offerServerData;
        const double now = offer_with_timer_popup::Now();
        // A running countdown is left alone. With a start of 1000 and ts 600, an announcement at
        // 1500 keeps the start, while one at 1700 restarts it at 1700 and tells the server.
        if (offer.lastStartTs < 1 || offer.lastStartTs + offer.ts < now) {
            offer.lastStartTs = std::trunc(now);
            WWWManager::Singleton().StartOfferTimer(offer.offerId);
        }
        // The tick let go while the countdown was not running; it counts again.
        SubscribeTick();
        if (MainManager::UserInfo* user = MainManager::myUserInfo.get()) {
            user->offer_with_timer_show_id = offer.offerId;
            user->offer_with_timer_show_ts = std::trunc(now);
            WWWManager::Singleton().SendUser();
        }
        offer_with_timer_popup::UpdateTopPanel();
    }
    PerSecondUpdate();
}

void OfferWithTimerUIBehaviour::PerSecondUpdate() {
    if (!offerServerData || (offerServerData->lastStartTs < 1 && !offerServerData->isPurchased)) {
        // Not started yet: its first announcement starts it.
        return;
    }
    // With a start of 1000, ts 600 and a clock of 1540, 60 seconds are left. Zero or less, or a
    // bought offer, takes the closing path below.
    const double left = offerServerData->lastStartTs + offerServerData->ts - offer_with_timer_popup::Now();
    if (left > 0 && !offerServerData->isPurchased) {
        const std::string time = MainManager::SecondsAuto2MaxNoLeadingZeroes(left);
        // The body may still be loading; the HUD button's time is written regardless.
        if (OfferPrefabBehaviour* body = offerPrefab()) {
            BuiltInLook::SetText(body->timerText.Get(), LocalizationManager::GetText("DAILY_BONUS_WINDOW_TIMER", time));
        }
        BuiltInLook::SetText(m_HUDIconTimerText.Get(), time);
        return;
    }
    offer_with_timer_popup::UpdateTopPanel();
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive()) {
        // Returns before the tick is dropped, so the next second tries again to close the window
        // once its transition is over.
        if (window->isInTransition()) {
            return;
        }
        Hide(false);
    }
    // Reached only when the offer has ended and the window is closed or told to close. Attach and
    // an announcement in ShowWindow subscribe again.
    m_Tick.Unsubscribe();
}

void OfferWithTimerUIBehaviour::Hide(bool /*isDelay*/) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

// The bank knows this element by its store id; the offer's own offerId is used for the server's
// timer and the user's record. Empty without an offer.
std::string OfferWithTimerUIBehaviour::GetOfferId() { return offerServerData ? offerServerData->storeId : std::string(); }

bool OfferWithTimerUIBehaviour::IsVisible() { return gameObject().activeInHierarchy(); }

void OfferWithTimerUIBehaviour::OnPurchaseSuccess() {
    OfferPrefabBehaviour* body = offerPrefab();
    HudUIBehaviour* hud = offer_with_timer_popup::Hud();
    // Bought while the pop-up was closed (from another of its elements'
    // purchases asked again): nothing flies from a hidden window.
    if (body != nullptr && IsVisible()) {
        for (const engine::Ref<ItemCountElementUIBehaviour>& widget : body->bonusElements) {
            ItemCountElementUIBehaviour* element = widget.Get();
            // A widget without an icon or an item has nothing to fly from and is skipped.
            const std::optional<HudUIBehaviour::Icon> icon = element != nullptr ? element->icon() : std::nullopt;
            if (!icon || !element->item()) {
                continue;
            }
            const MainManager::Item& item = *element->item();
            // Only items with a counter in the top panel pass their amount to the flight; for
            // others the count is 0.
            const int count = MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0;
            if (hud != nullptr) {
                // A show of the bonus leaving: the delivery queue credited it,
                // holds it back and its window's flight moves the counters.
                MovingUIBehaviour::Data data = CountedFlight::Of(item.name_id, count);
                data.startRectTransform = icon->rectTransform;
                data.isAbove = true;
                data.hasSpread = false;
                data.withSize = true;
                data.needAddToInventory = false;
                hud->InstateMovingBase(std::move(data), {});
            }
            // The amount is negated to lower the blocked count: a bonus of 5 passes -5. This does
            // not depend on the HUD being there.
            Adventures::AdventureUIManager::ChangeBlockedItem(item.name_id, -item.amount());
        }
    }
    if (offerServerData) {
        // Set before the top panel is refreshed below. The class state shares this object, so
        // IsButtonShown turns false at the same moment.
        offerServerData->isPurchased = true;
    }
    m_Tick.Unsubscribe();
    Hide(true);
    offer_with_timer_popup::UpdateTopPanel();
}

OfferPrefabBehaviour* OfferWithTimerUIBehaviour::offerPrefab() const {
    // Null both when no body is loaded and when the loaded one is of another type, so callers test
    // the result before using it.
    return dynamic_cast<OfferPrefabBehaviour*>(basePrefabWindow.Get());
}

// Static with a Ref parameter, because the routine lives on the MainManager and can outlast the
// window it is to show.
engine::Routine OfferWithTimerUIBehaviour::StartShowWindow(engine::Ref<OfferWithTimerUIBehaviour> self) {
    StartupPopupGate::Wait wait;
    // Starts as Gone, so a wait that ends without reporting a verdict shows nothing.
    StartupPopupGate::Verdict verdict = StartupPopupGate::Verdict::Gone;
    wait.alive = [self] { return static_cast<bool>(self); };
    // The body's load has ended, one way or the other.
    wait.extraReady = [self] { return self && !self->isPrefabInitInProgress; };
    // Captures a local by reference; that local stays in this routine's frame while the wait below
    // is awaited.
    wait.then = [&verdict](StartupPopupGate::Verdict how) { verdict = how; };
    engine::Routine waiting = StartupPopupGate::WaitForMoment(std::move(wait));
    co_await std::move(waiting);
    // A body that never came shows no empty window.
    if (verdict == StartupPopupGate::Verdict::Ready && !SeasonEventManager::isStartTutorial && self &&
        state.isWindowWaitToShow && self->offerPrefab() != nullptr) {
        state.isWindowChecked = true;
        self->ShowWindow(true);
        // Raised after ShowWindow, so pop-ups that wait for isStartUpDone do not go ahead before
        // this window has been asked to open.
        state.isStartUpWaitOver = true;
        co_return;
    }
    // Given up, gone or nothing to show: the later pop-ups go ahead.
    state.isWindowChecked = true;
    // Needed on this path too: with isWindowWaitToShow still true, isStartUpDone would otherwise
    // stay false and hold back whatever waits for it.
    state.isStartUpWaitOver = true;
}
