/*
 * Offers the player one randomly chosen bank offer or pack at start-up, in a window arranged by a
 * randomly chosen layout from the config. InitConfig stores the layouts and calls CheckShowWindow,
 * which picks both and starts StartShowWindow; that routine waits for a free moment and then hands
 * them to Set on the live window. The static state is shared by these steps: its flags allow one
 * decision a run, and its generation number cuts off routines begun before a reset. The window's
 * own Initialize has to collect the item slots before Set can fill them. After a purchase the same
 * slots are read again for the item flights, and the window closes.
 */
#include "src/bank/OfferRandomUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/bank/StartupPopupGate.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/CountedFlight.h"
#include "src/ui/hud/HudUIBehaviour.h"

// One copy for the whole program, not per window, so a decision outlives the window object.
// ResetStaticParams is what starts it afresh.
OfferRandomUIBehaviour::State OfferRandomUIBehaviour::state;

namespace offer_random {

using Self = OfferRandomUIBehaviour;
using Layout = OfferRandomUIBehaviour::WindowConfig;
using Element = OfferRandomUIBehaviour::UIElementConfig;
using TextElement = OfferRandomUIBehaviour::UITextElementConfig;

// Null in gives null out, so the table below can name parts that a given window does not have.
engine::RectTransform* RectOf(const engine::Component* part) {
    return part != nullptr ? engine::RectTransform::Of(part->gameObject()) : nullptr;
}

engine::Image* GraphicOf(const engine::Button* button) {
    return button != nullptr ? button->gameObject().GetComponent<engine::Image>() : nullptr;
}

// The close button belongs to the frame, not to this class, so it is found only once m_BaseUI is
// set.
engine::Button* CloseButtonOf(Self& window) {
    BaseUIBehaviour* base = window.m_BaseUI.Get();
    return base != nullptr ? base->backButton.Get() : nullptr;
}

// The layout's record of one part, the big offer's own where it has one.
template <auto Normal, auto Big = Normal>
auto Pick(const Layout& layout, bool big) {
    // Big defaults to Normal, so a part without a record for big offers uses the same one in both
    // cases. The result points into the layout and is valid only as long as the layout is; it is
    // null when the layout leaves the part out.
    const auto& record = layout.*(big ? Big : Normal);
    return record ? &*record : nullptr;
}

// One part of the window and the record a layout moves it with: a text (with
// the image that belongs to it) or a rectangle with its image. The parts
// follow each other in the order the layout is applied.
struct PartRow {
    std::string_view part;
    // A row fills either textRecord and text, or record and rect. ApplyLayout tests textRecord
    // alone to tell the two kinds apart, so a row with neither pair would call a null pointer.
    const TextElement* (*textRecord)(const Layout&, bool big) = nullptr;
    engine::Text* (*text)(Self&) = nullptr;
    const Element* (*record)(const Layout&, bool big) = nullptr;
    engine::RectTransform* (*rect)(Self&) = nullptr;
    // Called for both kinds of row, so it must be set in each of them; NoImage serves the parts
    // that have no image.
    engine::Image* (*image)(Self&) = nullptr;
};

engine::Image* NoImage(Self&) { return nullptr; }

// Later rows have the last word on a shared object: titleImage is handed to the title's record
// first and to the title panel's record afterwards.
const PartRow kParts[] = {
    {"title", &Pick<&Layout::titleText>, [](Self& w) { return w.titleText.Get(); }, nullptr, nullptr,
     [](Self& w) { return w.titleImage.Get(); }},
    {"description", &Pick<&Layout::descriptionText>, [](Self& w) { return w.descriptionText.Get(); }, nullptr,
     nullptr, &NoImage},
    {"buy button", nullptr, nullptr, &Pick<&Layout::buyButton>, [](Self& w) { return RectOf(w.button.Get()); },
     [](Self& w) { return GraphicOf(w.button.Get()); }},
    {"close button", nullptr, nullptr, &Pick<&Layout::closeButton>, [](Self& w) { return RectOf(CloseButtonOf(w)); },
     [](Self& w) { return GraphicOf(CloseButtonOf(w)); }},
    {"background", nullptr, nullptr, &Pick<&Layout::backgroundImage, &Layout::backgroundImageForOfferBig>,
     [](Self& w) { return w.windowPanel.Get(); }, [](Self& w) { return w.backgroundImage.Get(); }},
    {"title panel", nullptr, nullptr, &Pick<&Layout::titlePanel>, [](Self& w) { return w.titlePanel.Get(); },
     [](Self& w) { return w.titleImage.Get(); }},
    {"plus", nullptr, nullptr, &Pick<&Layout::plusImageForOfferBig>, [](Self& w) { return RectOf(w.plusImage.Get()); },
     [](Self& w) { return w.plusImage.Get(); }},
    {"discount mask", nullptr, nullptr, &Pick<&Layout::discountMask, &Layout::discountMaskForOfferBig>,
     [](Self& w) { return RectOf(w.discountMaskImage.Get()); }, [](Self& w) { return w.discountMaskImage.Get(); }},
    {"discount panel", nullptr, nullptr, &Pick<&Layout::discountPanel>,
     [](Self& w) { return w.discountContentPanel.Get(); }, &NoImage},
    {"discount text", &Pick<&Layout::discountText>, [](Self& w) { return w.discountText.Get(); }, nullptr, nullptr,
     &NoImage},
    {"discount image", nullptr, nullptr, &Pick<&Layout::discountImage>,
     [](Self& w) { return RectOf(w.discountImage.Get()); }, [](Self& w) { return w.discountImage.Get(); }},
};

// Lower ranks come first in the window: rubies, then coins, then everything else on an equal
// footing.
int Rank(const std::string& nameId) {
    if (nameId == "ruby") {
        return 0;
    }
    return nameId == "coins" ? 1 : 2;
}

std::size_t SiblingIndex(const engine::GameObject& object) {
    const engine::GameObject* parent = object.parent();
    if (parent == nullptr) {
        return 0;
    }
    const std::vector<engine::GameObject*> siblings = parent->children();
    const auto it = std::find(siblings.begin(), siblings.end(), &object);
    return static_cast<std::size_t>(it - siblings.begin());
}

// Puts `upper` right above `lower` when both share a parent and it lies below.
void DrawAbove(engine::Component* upper, engine::Component* lower) {
    if (upper == nullptr || lower == nullptr || upper->gameObject().parent() != lower->gameObject().parent()) {
        return;
    }
    // For example, with upper at 1 and lower at 3, taking upper out moves lower to 2, and putting
    // it back at 3 places it directly after. If upper already comes later, nothing moves, even
    // when other siblings lie between the two.
    const std::size_t up = SiblingIndex(upper->gameObject());
    const std::size_t low = SiblingIndex(lower->gameObject());
    if (up < low) {
        // Taken out before `lower`, it lands just after it.
        upper->gameObject().SetSiblingIndex(low);
    }
}

bool CurrentPackActive() {
    const std::shared_ptr<OfferWithTimerManager::PackData>& pack = OfferWithTimerManager::currentOffer();
    return pack && pack->IsActiveAndEnabled();
}

void Fly(HudUIBehaviour& hud, const ItemCountElementUIBehaviour& slot, const MainManager::Item& item) {
    // The flight starts at the slot's item target if it has one, else at its icon; a slot with
    // neither shows no flight.
    engine::GameObject* from = slot.itemTargetUIBehaviour ? &slot.itemTargetUIBehaviour->gameObject()
                                                          : (slot.itemImage ? &slot.itemImage->gameObject() : nullptr);
    if (from == nullptr) {
        return;
    }
    // Only top panel items carry their amount into the flight; the others fly with a count of 0.
    const int count = MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0;
    // Only a show: the delivery queue credited the items and holds them
    // back, and its window's flight is the one that moves the counters.
    MovingUIBehaviour::Data data = CountedFlight::Of(item.name_id, count);
    data.startRectTransform = engine::RectTransform::Of(*from);
    data.isAbove = true;
    data.hasSpread = false;
    data.withSize = true;
    data.needAddToInventory = false;
    hud.InstateMovingBase(std::move(data), {});
}

}  // namespace offer_random

// --- class-level ---------------------------------------------------------------------

void OfferRandomUIBehaviour::InitConfig(const engine::JSONNode& config) {
    // A config without this key keeps the layouts already held, while one that has it replaces the
    // whole list.
    const engine::JSONNode layouts = config["offer_random_ui_config"];
    if (layouts.Exists()) {
        std::vector<WindowConfig> list;
        for (const auto& [unused, layout] : layouts.Children()) {
            list.emplace_back(layout);
        }
        state.windowConfigList = std::move(list);
    }
    const engine::JSONNode startPacks = config["offer_random_start_pack_id_list"];
    // Ids add up over repeated calls instead of being replaced; empty and already known ones are
    // skipped.
    for (const auto& [unused, id] : startPacks.Children()) {
        const std::string text = id.Value();
        if (!text.empty() &&
            std::find(state.startPackIdList.begin(), state.startPackIdList.end(), text) == state.startPackIdList.end()) {
            state.startPackIdList.push_back(text);
        }
    }
    // Comes last because the check needs the layouts stored above. Without any, it closes the
    // decision for the run.
    CheckShowWindow();
}

std::vector<BankManager::Target> OfferRandomUIBehaviour::Candidates(double now) {
    std::vector<BankManager::Target> candidates;
    for (BankManager::Target& offer : BankManager::targetOffersVisible()) {
        // An offer without a discount is left out, while the packs below need none.
        if (!offer.discount.empty()) {
            candidates.push_back(std::move(offer));
        }
    }
    for (BankManager::Target& pack : BankManager::targetPacksVisible()) {
        // A sold-out pack still resting is not on sale.
        if (pack.limited && pack.left < 1 && pack.ts > now) {
            continue;
        }
        candidates.push_back(std::move(pack));
    }
    return candidates;
}

void OfferRandomUIBehaviour::CheckShowWindow() {
    // Once a run: a decision taken, or a wait under way, stands.
    if (state.isWindowChecked || state.isWaiting) {
        return;
    }
    const auto& settings = MainManager::settings;
    const auto& user = MainManager::myUserInfo;
    const int showLevel = settings ? settings->random_offer_show_level : 0;
    const int interval = settings ? settings->random_offer_show_interval : 0;
    const double now = std::trunc(TimeManager::currentTime());
    const double last = user ? user->random_offer_show_ts : 0.0;
    // A stamp below 1 counts as never shown. Otherwise the interval must have fully passed: with a
    // stamp of 10000 and an interval of 3600, the window is not due at 13600 but is at 13601.
    // Missing settings give level 0 and interval 0, and a missing user counts as never shown.
    const bool due = ProfileManager::level() >= showLevel && (last < 1.0 || last + interval < now);
    MainManager* main = MainManager::Singleton();
    if (due && state.windowConfigList && !state.windowConfigList->empty() && main != nullptr && Current() != nullptr) {
        std::vector<BankManager::Target> candidates = Candidates(now);
        if (!candidates.empty()) {
            // Both picks are used directly as indexes, which relies on Range leaving out its upper
            // bound; the lists were checked to be non-empty.
            const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
            const int layout = engine::Random::Range(0, static_cast<int>(state.windowConfigList->size()));
            // Set before the routine starts, so that a routine ending at once can clear the flag
            // without it being raised again afterwards. The routine gets its own target and
            // layout, as the shared list may be replaced or reset during the wait.
            state.isWaiting = true;
            main->StartRoutine(StartShowWindow(std::move(candidates[static_cast<std::size_t>(pick)]),
                                               (*state.windowConfigList)[static_cast<std::size_t>(layout)]));
            return;
        }
    }
    // Every case that starts no wait ends here, so not being due, or having no layouts, window or
    // candidates, also settles the run.
    state.isWindowChecked = true;
}

void OfferRandomUIBehaviour::ResetStaticParams() {
    // The number survives the wipe and goes up by one. A routine begun under 4 then finds 5, stops
    // waiting and leaves the new flags alone.
    const int generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

bool OfferRandomUIBehaviour::isWindowChecked() { return state.isWindowChecked; }

// Looks the window up afresh on each call, so callers can use it after a wait to learn whether the
// window still exists.
OfferRandomUIBehaviour* OfferRandomUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->offerRandomUI.Get() : nullptr;
    return window != nullptr ? window->GetComponent<OfferRandomUIBehaviour>() : nullptr;
}

int OfferRandomUIBehaviour::Sort(const MainManager::Item& a, const MainManager::Item& b) {
    // Compares rank first, then name_id in ascending order, then amount in descending order. Coins
    // 200, ruby 10 and coins 500 become ruby 10, coins 500, coins 200.
    const int rankA = offer_random::Rank(a.name_id);
    const int rankB = offer_random::Rank(b.name_id);
    if (rankA != rankB) {
        return rankA < rankB ? -1 : 1;
    }
    if (a.name_id != b.name_id) {
        return a.name_id < b.name_id ? -1 : 1;
    }
    if (a.amount() == b.amount()) {
        return 0;
    }
    return a.amount() > b.amount() ? -1 : 1;
}

void OfferRandomUIBehaviour::SortItems(std::vector<MainManager::Item>& items) {
    // The stable sort keeps items that compare equal, with the same name and amount, in the order
    // they came.
    std::stable_sort(items.begin(), items.end(),
                     [](const MainManager::Item& a, const MainManager::Item& b) { return Sort(a, b) < 0; });
}

float OfferRandomUIBehaviour::WindowScale(bool big, float canvasHeight) {
    // Only big offers are ever rescaled, and a canvas exactly at the limit still gets kBigScale.
    return big && canvasHeight <= kBigScaleMaxCanvasHeight ? kBigScale : 1.0f;
}

engine::Routine OfferRandomUIBehaviour::StartShowWindow(BankManager::Target target, WindowConfig layout) {
    // However the wait ends (given up, its window gone, its owner destroyed
    // with the scene) the run's decision is taken, so the start-up pop-ups
    // after this one never wait for ever; a reset since it began says no more.
    struct Decided {
        int generation;
        // Runs on every way out of the routine, including each co_return below and destruction of
        // the suspended routine, so no exit has to set the flags itself.
        ~Decided() {
            if (generation == state.generation) {
                state.isWindowChecked = true;
                state.isWaiting = false;
            }
        }
    };
    const int generation = state.generation;
    const Decided decided{generation};
    // Starts as Gone, so a wait that ends without calling then is treated as a failure. It is
    // shared because the callback is moved away into the gate together with the wait.
    auto verdict = std::make_shared<StartupPopupGate::Verdict>(StartupPopupGate::Verdict::Gone);
    StartupPopupGate::Wait wait;
    wait.alive = [generation] { return generation == state.generation && Current() != nullptr; };
    // The timed bank offer is decided first.
    wait.extraReady = [] { return OfferWithTimerUIBehaviour::isWindowChecked(); };
    // A timed offer that will open, or a timed pack on offer, takes the
    // run's greeting.
    wait.extraGiveUp = [] {
        return OfferWithTimerUIBehaviour::isWindowWaitToShow() || OfferWithTimerManager::isWindowWaitToShow() ||
               offer_random::CurrentPackActive();
    };
    // The flag is used up on reading: the first call after the daily bonus was collected returns
    // kDailyBonusDelay, and later calls return 0 until it is raised again.
    wait.pause = [] {
        if (!DailyBonus5DayUIBehaviour::isDailyBonusCollected()) {
            return 0.0;
        }
        DailyBonus5DayUIBehaviour::SetDailyBonusCollected(false);
        return kDailyBonusDelay;
    };
    wait.then = [verdict](StartupPopupGate::Verdict how) { *verdict = how; };
    engine::Routine waiting = StartupPopupGate::WaitForMoment(std::move(wait));
    co_await std::move(waiting);
    if (*verdict != StartupPopupGate::Verdict::Ready) {
        co_return;
    }
    // Asked again after the wait, and the season tutorial is looked at only here: either one keeps
    // this window closed even when the gate reported Ready.
    if (OfferWithTimerUIBehaviour::isWindowWaitToShow() || SeasonEventManager::isStartTutorial) {
        co_return;
    }
    OfferRandomUIBehaviour* window = Current();
    if (window == nullptr) {
        co_return;
    }
    // Checked before Set, so an unpriced product neither opens the window nor stamps the time of
    // the last show.
    if (BankManager::GetProductPriceString(target.storeId).empty()) {
        // The store does not price it: a window whose button sells nothing
        // is not shown.
        engine::Log::Warning("random offer: the store has no price for \"", target.storeId, "\"; not shown");
        co_return;
    }
    // The frame is the stored one or, before any PreInitialize or Initialize has set it, the one
    // on the same object. Its initialisation check goes ahead of Set, which works on the slots
    // that Initialize collects.
    BaseUIBehaviour* frame = window->m_BaseUI ? window->m_BaseUI.Get() : window->GetComponent<BaseUIBehaviour>();
    if (frame != nullptr) {
        frame->CheckIsInitialized();
    }
    window->Set(target, layout);
}

// --- the window ------------------------------------------------------------------------

void OfferRandomUIBehaviour::PreInitialize(BaseUIBehaviour& window) { m_BaseUI = &window; }

void OfferRandomUIBehaviour::Initialize(BaseUIBehaviour& window) {
    m_BaseUI = &window;
    // The frame is refreshed on each call, but the rest runs once; otherwise each click would be
    // handled several times.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!windowPanel && !titleText) {
        BuildLook(window);
    }
    // The handlers hold a Ref instead of a bare this and do nothing once it yields null, so a
    // click cannot reach a window that is gone.
    const engine::Ref<OfferRandomUIBehaviour> self(this);
    if (engine::Button* close = window.backButton.Get()) {
        m_Subscriptions.push_back(close->onClick().Subscribe([self] {
            OfferRandomUIBehaviour* offer = self.Get();
            BaseUIBehaviour* frame = offer != nullptr ? offer->m_BaseUI.Get() : nullptr;
            // A second click while the frame is already hiding is ignored.
            if (frame != nullptr && !frame->isHiding()) {
                offer->Hide(false);
            }
        }));
    }
    m_Elements.clear();
    if (engine::RectTransform* panel = elementsPanel.Get()) {
        // The order found here ties everything together: slot k gets the k-th sorted item in Set
        // and the k-th place in ApplyLayout. Inactive slots are asked for as well, since a slot
        // may be switched off when the window is wired.
        for (ItemCountElementUIBehaviour* slot :
             panel->gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
            slot->ignoreHintForNameIdList = {"ruby", "coins"};
            m_Elements.emplace_back(slot);
        }
    }
    if (engine::Button* buy = button.Get()) {
        // An assigned price text is kept; otherwise the first text found under the button takes
        // the price.
        if (!m_ButtonText) {
            const std::vector<engine::Text*> texts = buy->gameObject().GetComponentsInChildren<engine::Text>(true);
            if (!texts.empty()) {
                m_ButtonText = texts.front();
            }
        }
        m_Subscriptions.push_back(buy->onClick().Subscribe([self] {
            if (OfferRandomUIBehaviour* offer = self.Get()) {
                BankManager::Purchase(*offer);
            }
        }));
    }
}

bool OfferRandomUIBehaviour::ApplyLayout(const WindowConfig& layout, bool big, bool isPack, std::size_t count) {
    const auto& table = isPack ? layout.elementsPack : layout.elementsOffer;
    const auto slots = table.find(static_cast<int>(count));
    // Places are listed per number of items, so a pack of 3 needs key 3 in elementsPack. The
    // refusal comes before any part is moved.
    if (slots == table.end()) {
        return false;
    }
    // Stops at the shorter of the two lists; slots beyond the layout's places stay where they are.
    for (std::size_t k = 0; k < slots->second.size() && k < m_Elements.size(); ++k) {
        ItemCountElementUIBehaviour* slot = m_Elements[k].Get();
        if (slot == nullptr) {
            continue;
        }
        engine::Image* background = slot->itemBackground.Get();
        slots->second[k].Apply(engine::RectTransform::Of(slot->gameObject()), background);
        if (layout.elementBackgroundImage) {
            layout.elementBackgroundImage->Apply(offer_random::RectOf(background), background);
        }
        // In a big offer the first item has its own count style, and the others share a second
        // one. The choice is made by position, so the sort order decides which item stands out.
        const std::optional<UITextElementConfig>& countRecord =
            big ? (k == 0 ? layout.elementCountTextForOfferBigFirstElement : layout.elementCountTextForOfferBig)
                : layout.elementCountText;
        if (countRecord) {
            countRecord->Apply(slot->countText.Get(), nullptr);
        }
    }
    if (engine::Image* plus = plusImage.Get()) {
        plus->gameObject().SetActive(big);
    }
    // A part for which the layout has no record is skipped and keeps the place it had.
    for (const offer_random::PartRow& row : offer_random::kParts) {
        if (row.textRecord != nullptr) {
            if (const UITextElementConfig* record = row.textRecord(layout, big)) {
                record->Apply(row.text(*this), row.image(*this));
            }
        } else if (const UIElementConfig* record = row.record(layout, big)) {
            record->Apply(row.rect(*this), row.image(*this));
        }
    }
    if (layout.isBackgroundOverTitle) {
        offer_random::DrawAbove(backgroundImage.Get(), titlePanel.Get());
    } else {
        offer_random::DrawAbove(titlePanel.Get(), backgroundImage.Get());
    }
    // Read after the loop because the discount image's row has passed that image to its record by
    // then. Picture and plain background are alternatives, so exactly one of the two is asked to
    // show.
    const bool pictured = discountImage && discountImage->sprite() != nullptr;
    BuiltInLook::SetShown(discountBackground.Get(), !pictured);
    BuiltInLook::SetShown(discountImage.Get(), pictured);
    return true;
}

bool OfferRandomUIBehaviour::Set(const BankManager::Target& target, const WindowConfig& layout) {
    // Set even if the layout is refused further down, so a failed attempt also uses up the run's
    // decision.
    state.isWindowChecked = true;
    offerData = target;
    if (engine::Text* discount = discountText.Get()) {
        // The whole holder of the discount text is switched off, since packs can arrive here
        // without a discount.
        if (engine::GameObject* holder = discount->gameObject().parent()) {
            holder->SetActive(!target.discount.empty());
        }
    }
    // Sorts a copy, so offerData and the caller's target keep their own order.
    std::vector<MainManager::Item> items = target.items;
    SortItems(items);
    if (!m_Elements.empty() && m_Elements.front()) {
        // Has to precede SetItem below. Rubies sort first, so the front slot is the one that holds
        // them when an offer contains any.
        m_Elements.front()->extendedRubiesIcons = !target.isPack;
    }
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        ItemCountElementUIBehaviour* slot = m_Elements[i].Get();
        if (slot == nullptr) {
            continue;
        }
        if (i < items.size()) {
            slot->gameObject().SetActive(true);
            slot->SetItem(items[i]);
        } else {
            // Clearing matters beyond looks: OnPurchaseSuccess skips slots without an item, so
            // nothing from an earlier target is counted.
            slot->SetItem(std::nullopt);
        }
    }
    // An offer with 2 items is big if the layout has the big records; a single item or any pack is
    // not.
    m_IsBig = !target.isPack && items.size() >= 2 && layout.isOfferBigConfigInited;
    // A layout that was not inited is not applied at all, and the window opens with its parts
    // where they are.
    if (layout.isInited && !ApplyLayout(layout, m_IsBig, target.isPack, items.size())) {
        engine::Log::Warning("random offer: the layout has no places for ", items.size(), " items of \"",
                             target.storeId, "\"; not shown");
        return false;
    }
    UIManager* ui = UIManager::Singleton();
    engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    // Stays 0 when no canvas is found, and WindowScale then compares that 0 with its limit.
    const float canvasHeight = canvas != nullptr ? canvas->rect().height : 0.0f;
    if (engine::RectTransform* panel = windowPanel.Get()) {
        const float scale = WindowScale(m_IsBig, canvasHeight);
        panel->SetLocalScale({scale, scale, scale});
    }
    TextUtil::SetText(titleText.Get(), target.title, true);
    // Start packs differ from other targets only in the description text used here.
    const bool startPack = std::find(state.startPackIdList.begin(), state.startPackIdList.end(), target.storeId) !=
                           state.startPackIdList.end();
    TextUtil::SetText(descriptionText.Get(),
                      LocalizationManager::GetText(startPack ? "OFFER_RANDOM_WINDOW_DESCRIPTION_START_PACK"
                                                             : "OFFER_RANDOM_WINDOW_DESCRIPTION"),
                      true);
    TextUtil::SetText(discountText.Get(), LocalizationManager::GetText("BANK_WINDOW_TARGET_DISCOUT_TEXT", target.discount),
                      true);
    TextUtil::SetText(m_ButtonText.Get(), BankManager::GetProductPriceString(target.storeId), true);
    if (ui != nullptr && m_BaseUI) {
        ui->Show(m_BaseUI->gameObject().name());
    }
    if (const auto& user = MainManager::myUserInfo) {
        // CheckShowWindow measures the interval from this stamp in whole seconds. A refused layout
        // returned earlier and so does not start the interval.
        user->random_offer_show_ts = std::trunc(TimeManager::currentTime());
        WWWManager::Singleton().SendUser();
    }
    return true;
}

void OfferRandomUIBehaviour::OnPurchaseSuccess() {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    for (const engine::Ref<ItemCountElementUIBehaviour>& ref : m_Elements) {
        const ItemCountElementUIBehaviour* slot = ref.Get();
        // Only slots that hold an item and are really on screen count, which is why they are read
        // before Hide closes the window.
        if (slot == nullptr || !slot->item() || !slot->gameObject().activeInHierarchy()) {
            continue;
        }
        if (hud != nullptr) {
            offer_random::Fly(*hud, *slot, *slot->item());
        }
        // Done even without a HUD, when the flight is left out: a slot of 500 coins passes -500.
        Adventures::AdventureUIManager::ChangeBlockedItem(slot->item()->name_id, -slot->item()->amount());
    }
    Hide(true);
}

// The argument is ignored, so the close button's Hide(false) and the purchase's Hide(true) do the
// same.
void OfferRandomUIBehaviour::Hide(bool /*delayed*/) {
    if (BaseUIBehaviour* window = m_BaseUI.Get()) {
        window->Hide();
    }
}

// Takes the parents into account too: the window counts as hidden when any object above it is
// inactive.
bool OfferRandomUIBehaviour::IsVisible() { return gameObject().activeInHierarchy(); }
