/*
 * Builds and runs the farm window in which the player picks an island to sail to. BuildRows turns
 * the adventure lists into plain row records, Refresh lays them into a pool of row widgets, and
 * OnSecond keeps the countdowns moving while the window is open. A tap goes to OnRowTap, which
 * checks the travel, hides the window, and either offers the completion bonus of a played island
 * first or travels at once. The body must be built before rows are added, which Initialize ensures
 * by calling PreInitialize first. The travel functions and load flag live in g_State.
 */
#include "src/adventure/competition/PickAdventureUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/AdventureEventAnnounceUIBehaviour.h"
#include "src/adventure/travel/AdventureCompleteBonus.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventurePickUI.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/WindowPart.h"

namespace {

// Shared by the static methods and independent of any window instance. The initial values double
// as the reset values. Bind keeps both pointers non-null, so they are called without a check.
struct State {
    bool onLoadParamsFired = false;
    bool (*checkTravel)(std::string_view) = &MainManager::CheckTravelAdventure;
    bool (*travel)(std::string_view) = &MainManager::TryTravelAdventure;
};
State g_State;

constexpr engine::Vector2 kPanel{1100.0f, 860.0f};
constexpr engine::Vector2 kRow{960.0f, 118.0f};
// Distance from one row's centre to the next: with rows 118 high, 10 units stay free between them.
// ScrollTo and the content height in Refresh count in the same step.
constexpr float kRowStep = 128.0f;
// Five rows in view; the rest scroll in.
constexpr engine::Vector2 kView{1000.0f, 5.0f * kRowStep};
constexpr float kViewY = -26.0f;

constexpr engine::Color kCampaignFace{0.36f, 0.62f, 0.86f, 1.0f};
constexpr engine::Color kTimedFace{0.62f, 0.40f, 0.86f, 1.0f};
constexpr engine::Color kDoneFace{0.44f, 0.70f, 0.40f, 1.0f};
constexpr engine::Color kGreyFace{0.62f, 0.62f, 0.62f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// An adventure text, else the game's, else the id itself: a row never stays blank.
std::string TextOr(const std::string& id, const std::string& fallback) {
    std::string text = Adventures::AdventureLocalizationManager::GetLocalization(id, true);
    return text.empty() ? fallback : text;
}

// A row's countdown at `now`: the timed island's time left, or how long a
// played island stays open.
std::string CountdownText(const PickAdventureUIBehaviour::RowData& row, std::int64_t now) {
    const double left = static_cast<double>(std::max<std::int64_t>(0, row.countdownEnd - now));
    if (row.isLimited) {
        return MainManager::SecondsAuto2MaxNoLeadingZeroes(left);
    }
    return LocalizationManager::GetText("ADVENTURE_CLOSE_IN") + " " + MainManager::SecondsToTimeLapseHMS(left);
}

}  // namespace

PickAdventureUIBehaviour* PickAdventureUIBehaviour::Current() {
    return WindowPart<PickAdventureUIBehaviour>(&UIManager::pickAdventureUI);
}

bool& PickAdventureUIBehaviour::OnLoadParamsFired() { return g_State.onLoadParamsFired; }

// Each argument is handled on its own: null brings back MainManager's function for that one, so no
// pointer is ever left empty.
void PickAdventureUIBehaviour::Bind(bool (*checkTravel)(std::string_view), bool (*travel)(std::string_view)) {
    g_State.checkTravel = checkTravel != nullptr ? checkTravel : &MainManager::CheckTravelAdventure;
    g_State.travel = travel != nullptr ? travel : &MainManager::TryTravelAdventure;
}

bool PickAdventureUIBehaviour::CheckTravel(std::string_view id) { return g_State.checkTravel(id); }

bool PickAdventureUIBehaviour::Travel(std::string_view id) { return g_State.travel(id); }

bool PickAdventureUIBehaviour::isActive() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->pickAdventureUI.Get() : nullptr;
    return window != nullptr && window->isActive();
}

void PickAdventureUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr || !ui->pickAdventureUI || ui->pickAdventureUI->isActive()) {
        return;
    }
    ui->Show(ui->pickAdventureUI->gameObject().name());
    // The indicator's island has now been seen.
    Adventures::AdventureMainManager::TrySaveLastViewewAdventure();
}

Adventures::AdventurePickUI* PickAdventureUIBehaviour::adventurePickUI() {
    PickAdventureUIBehaviour* window = Current();
    return window != nullptr ? &window->pickUI : nullptr;
}

// Gives the campaign islands in list order, then at most one timed island. The caller passes the
// time, so each row of one list is judged at the same second. No widget is touched here.
std::vector<PickAdventureUIBehaviour::RowData> PickAdventureUIBehaviour::BuildRows(std::int64_t now) {
    using Adventures::AdventureMainManager;
    std::vector<RowData> rows;
    const int level = ProfileManager::level();
    const std::int64_t closeTime = AdventureMainManager::MAX_TIMESTAMP_DIFF;
    for (const auto& info : AdventureMainManager::adventureInfos) {
        RowData row;
        row.id = info->id;
        row.title = TextOr(info->id, info->id);
        row.subtitle = info->groupName.empty() ? std::string() : TextOr(info->groupName, std::string());
        row.level = info->level;
        row.isUnderConstruction = info->isUnderConstruction;
        // Played to its end, an island stays open for the close time unless
        // the server has closed it already.
        const bool stamped = info->completedTimestamp >= 1;
        // With a close time of 100 and a stamp of 1000, the island is still open at 1100 and
        // counts as completed from 1101, even before the server marks it.
        row.completed = info->completed || (stamped && now - info->completedTimestamp > closeTime);
        if (stamped && !row.completed) {
            row.countdownEnd = static_cast<std::int64_t>(info->completedTimestamp) + closeTime;
        }
        // A played island that is still open stays available, so it can be visited again until its
        // countdown ends.
        row.available = !info->isUnderConstruction && !row.completed && level >= info->level;
        rows.push_back(std::move(row));
    }
    // The timed island the player can sail to: reached by level and not yet
    // over, the lowest level first (the earlier on a tie). One that is over
    // has no row, whatever its backpack still holds: those items go to the
    // farm's completion window.
    AdventureMainManager::AdventureInfoPtr timed;
    for (const auto& info : AdventureMainManager::adventureEventInfos) {
        if (info->level <= level && info->ts_end > now && (!timed || info->level < timed->level)) {
            timed = info;
        }
    }
    if (timed) {
        RowData row;
        row.id = timed->id;
        row.title = TextOr(timed->id, timed->id);
        row.isLimited = true;
        row.level = timed->level;
        row.completed = timed->completed;
        row.countdownEnd = timed->ts_end;
        row.available = !timed->completed;
        rows.push_back(std::move(row));
    }
    for (RowData& row : rows) {
        // Runs after both lists so that a countdown replaces the group name as the subtitle; an
        // end of zero means the row has none.
        if (row.countdownEnd > 0) {
            row.subtitle = CountdownText(row, now);
        }
    }
    return rows;
}

// False means the tap was refused or the travel itself failed. The check comes before the window
// is touched, so a refused row leaves the window open and the earlier pick in place.
bool PickAdventureUIBehaviour::OnRowTap(const RowData& row) {
    if (!row.available || !g_State.checkTravel(row.id)) {
        return false;
    }
    PickAdventureUIBehaviour* window = Current();
    if (window != nullptr) {
        // Kept on the window because the pick has to outlast this call: when a bonus is offered,
        // the travel does not happen here. The next opening clears it.
        window->pickUI.pickedAdventureId = row.id;
        if (BaseUIBehaviour* base = window->baseUI.Get(); base != nullptr && base->isActive()) {
            base->Hide();
        }
    }
    // A played island still open is paid out and closed before the player
    // sails on: the close's answer travels to the pick.
    if (const auto closing = IslandToClose(row.id); closing && window != nullptr) {
        // True means the bonus took over and travel is not called from this method; when nothing
        // was offered, the code falls through and sails at once.
        if (OfferCompleteBonus(closing)) {
            return true;
        }
    }
    return g_State.travel(row.id);
}

// Takes the first island in list order that was played to its end but is not marked completed. The
// island being sailed to is excepted, so going back to it does not close it.
std::shared_ptr<Adventures::AdventureInfo> PickAdventureUIBehaviour::IslandToClose(std::string_view except) {
    for (const auto& info : Adventures::AdventureMainManager::adventureInfos) {
        if (info->id != except && !info->completed && info->completedTimestamp >= 1) {
            return info;
        }
    }
    return nullptr;
}

bool PickAdventureUIBehaviour::OfferCompleteBonus(const std::shared_ptr<Adventures::AdventureInfo>& island,
                                                  bool timedEnd) {
    using Adventures::UIComponents::AdventureUICompleteBonus;
    PickAdventureUIBehaviour* pick = Current();
    Adventures::AdventureCompleteBonus* bonus = Adventures::AdventureCompleteBonus::Singleton();
    if (pick == nullptr || !island || bonus == nullptr) {
        return false;
    }
    Adventures::AdventurePickUI::CompleteBonusPart& part = pick->pickUI.adventureUICompleteBonus;
    const auto window = [&part]() -> AdventureUICompleteBonus* {
        // Created only when the offer asks for it and then kept in the part, so later offers reuse
        // the same window; null means there is no canvas to put it on.
        if (!part.window) {
            // On the farm's canvas with a layer of its own among the
            // windows; the coins it flies go over it on the HUD's raised layer.
            UIManager* ui = UIManager::Singleton();
            engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
            if (canvas == nullptr) {
                return nullptr;
            }
            part.window = AdventureUICompleteBonus::Create(canvas->gameObject());
            UIManager::AddOwnCanvas(part.window->gameObject(), UIManager::kHudAboveSortingOrder - 1);
        }
        return part.window.Get();
    };
    // A backpack not read yet goes in as null, which keeps unknown apart from known and empty. Any
    // outcome except Nothing counts as offered.
    return Adventures::AdventureCompleteBonus::Offer(island->id,
                                                     island->isInventoryInited ? &island->inventoryItems : nullptr,
                                                     window, timedEnd) != Adventures::AdventureCompleteBonus::Offered::Nothing;
}

// baseUI has to be set before BuildBody, which reads it. scroll is the last field the build fills,
// so it also marks that the body exists, and later calls build nothing.
void PickAdventureUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    pickUI.owner = this;
    if (!scroll) {
        BuildBody();
    }
}

void PickAdventureUIBehaviour::BuildBody() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    engine::GameObject& panel = BuiltInLook::Panel(window->gameObject(), "Panel", {0.0f, 0.0f}, kPanel);
    headerText = BuiltInLook::AddText(panel, "HeaderText", {0.0f, 360.0f}, {900.0f, 90.0f}, 56, BuiltInLook::kTitleInk);
    BuiltInLook::CornerClose(*window, panel, kPanel, 40.0f);
    // The view clips the rows and takes the drags between them; the content
    // hangs from its top and grows down with the rows.
    engine::GameObject* view = panel.CreateChild("Rows");
    BuiltInLook::Place(*view, {0.0f, kViewY}, kView);
    view->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    view->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = view->CreateChild("Content");
    // Anchored and pivoted at the top centre, the content keeps its upper edge in place when
    // Refresh gives it a height; until then it is zero high.
    rowsContent = BuiltInLook::Place(*content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {kView.x, 0.0f});
    engine::ScrollRect* list = view->AddComponent<engine::ScrollRect>();
    list->SetContent(rowsContent.Get());
    list->SetHorizontal(false);
    scroll = list;
    window->UpdateVisuals();
}

PickAdventureUIBehaviour::Row& PickAdventureUIBehaviour::AddRow() {
    const std::size_t i = rows.size();
    auto row = std::make_unique<Row>();
    engine::GameObject& content = rowsContent->gameObject();
    const BuiltInLook::StateButton made =
        BuiltInLook::TintedButton(content, "Row_" + std::to_string(i), {0.0f, 0.0f}, kRow, kCampaignFace);
    // Rows hang by their centres from the content's top: row 0 sits at -64, row 1 at -192, row 2
    // at -320.
    BuiltInLook::Place(made.button->gameObject(), {0.5f, 1.0f}, {0.5f, 0.5f},
                       {0.0f, -kRowStep * (static_cast<float>(i) + 0.5f)}, kRow);
    row->root = &made.button->gameObject();
    row->button = made.button;
    row->background = made.face;
    engine::GameObject& face = made.face != nullptr ? made.face->gameObject() : made.button->gameObject();
    row->titleText = BuiltInLook::AddText(face, "Title", {-150.0f, 18.0f}, {620.0f, 60.0f}, 44, kWhite);
    row->subtitleText = BuiltInLook::AddText(face, "Subtitle", {-150.0f, -32.0f}, {620.0f, 40.0f}, 28, kWhite);
    row->stateText = BuiltInLook::AddText(face, "State", {320.0f, 0.0f}, {280.0f, 70.0f}, 34, kWhite);
    // The row is owned through a unique_ptr, so this address stays the same when the rows vector
    // grows; the handler still looks it up among the owned rows before using it.
    Row* raw = row.get();
    const engine::Ref<PickAdventureUIBehaviour> self(this);
    m_Subscriptions.push_back(made.button->onClick().Subscribe([self, raw] {
        if (PickAdventureUIBehaviour* pick = self.Get()) {
            // The row's record is read at the tap: the list may have changed since it was laid out.
            for (const auto& owned : pick->rows) {
                if (owned.get() == raw) {
                    OnRowTap(raw->data);
                }
            }
        }
    }));
    row->root->SetActive(false);
    rows.push_back(std::move(row));
    return *rows.back();
}

// PreInitialize runs at each call, but m_Wired lets the subscriptions be made once: a second set
// would run the handlers twice for each event.
void PickAdventureUIBehaviour::Initialize(BaseUIBehaviour& window) {
    PreInitialize(window);
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<PickAdventureUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (PickAdventureUIBehaviour* pick = self.Get()) {
                if (BaseUIBehaviour* base = pick->baseUI.Get(); base != nullptr && base->isActive()) {
                    base->Hide();
                }
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (PickAdventureUIBehaviour* pick = self.Get()) {
            // Each opening picks anew.
            pick->pickUI.pickedAdventureId.clear();
            pick->Refresh();
            pick->WatchTheClock();
            // Each opening starts at the top of the list.
            if (engine::RectTransform* content = pick->rowsContent.Get()) {
                content->SetAnchoredPosition({0.0f, 0.0f});
            }
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (PickAdventureUIBehaviour* pick = self.Get()) {
            pick->m_PerSecond.Unsubscribe();
        }
    }));
}

// Dropping the old subscription first keeps a single tick handler however often the window opens.
// Without a clock the countdowns stay at the values Refresh wrote.
void PickAdventureUIBehaviour::WatchTheClock() {
    m_PerSecond.Unsubscribe();
    TimeManager* clock = TimeManager::Singleton();
    if (clock == nullptr) {
        return;
    }
    const engine::Ref<PickAdventureUIBehaviour> self(this);
    m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self] {
        if (PickAdventureUIBehaviour* pick = self.Get()) {
            pick->OnSecond();
        }
    });
}

void PickAdventureUIBehaviour::OnSecond() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr || !window->isActive()) {
        m_PerSecond.Unsubscribe();
        return;
    }
    const std::int64_t now = Adventures::AdventureMainManager::Now();
    // Rows past shownRows are pooled ones that may still hold the data of an earlier list, so
    // their countdowns must not be read.
    for (std::size_t i = 0; i < shownRows && i < rows.size(); ++i) {
        Row& row = *rows[i];
        if (row.data.countdownEnd <= 0) {
            continue;
        }
        // A row ending at 1000 reads zero at 1000 and is treated as over from 1001.
        if (row.data.countdownEnd >= now) {
            row.data.subtitle = CountdownText(row.data, now);
            BuiltInLook::SetText(row.subtitleText.Get(), row.data.subtitle);
            continue;
        }
        // Its time ran out while the window was open.
        if (row.data.isLimited) {
            const auto timed = Adventures::AdventureMainManager::FindInfo(row.data.id);
            // A timed island that is completed or has nothing left skips this and goes to Refresh,
            // which drops its row and may bring in another timed island.
            if (timed && !timed->completed && timed->HasItemsLeft()) {
                // The items left in its backpack are handed over by the farm's
                // completion window, which opens in place of this one.
                window->Hide();
                AdventureEventCompleteUIBehaviour::Set(timed, true);
                return;
            }
        }
        // Refresh judges the whole list again, so other rows that ran out in the same second are
        // covered too; the loop ends because the rows under it have changed.
        Refresh();
        return;
    }
}

// Returns the shown row of the island, or null when it has none. A missing content or list skips
// only the scrolling; the row is still returned.
PickAdventureUIBehaviour::Row* PickAdventureUIBehaviour::ScrollTo(std::string_view id) {
    for (std::size_t i = 0; i < shownRows && i < rows.size(); ++i) {
        if (rows[i]->data.id != id || !rows[i]->root) {
            continue;
        }
        engine::RectTransform* content = rowsContent.Get();
        engine::ScrollRect* list = scroll.Get();
        if (content != nullptr && list != nullptr) {
            // The row at the view's top, or the list's end at its bottom when
            // the row is among the last ones.
            const float viewHeight = list->viewport().rect().height;
            // With 8 rows the content is 1024 high; in a view of 640 it can move by 384, so row 2
            // goes to 256 while row 6, at 768, is held at 384.
            const float reach = std::max(0.0f, content->sizeDelta().y - viewHeight);
            const float y = std::clamp(kRowStep * static_cast<float>(i), 0.0f, reach);
            // Ends any glide still under way, which would otherwise carry the list off the new
            // position.
            list->StopMovement();
            content->SetAnchoredPosition({content->anchoredPosition().x, y});
        }
        return rows[i].get();
    }
    return nullptr;
}

// Row widgets are not destroyed here: missing ones are added and surplus ones hidden. Going from 7
// rows to 4 hides three and sets the content height to 512.
void PickAdventureUIBehaviour::Refresh() {
    BuiltInLook::SetText(headerText.Get(), LocalizationManager::GetText("ADVENTURE_PICK_TITLE"));
    const std::vector<RowData> data = BuildRows(Adventures::AdventureMainManager::Now());
    const bool added = rows.size() < data.size();
    while (rows.size() < data.size()) {
        AddRow();
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = *rows[i];
        const bool shown = i < data.size();
        if (engine::GameObject* root = row.root.Get()) {
            root->SetActive(shown);
        }
        if (shown) {
            row.data = data[i];
            FillRow(row);
        }
    }
    shownRows = data.size();
    if (engine::RectTransform* content = rowsContent.Get()) {
        content->SetSizeDelta({content->sizeDelta().x, kRowStep * static_cast<float>(shownRows)});
    }
    if (added) {
        // The window's fades and state graphics take the new rows in.
        if (BaseUIBehaviour* window = baseUI.Get()) {
            window->UpdateVisuals();
        }
    }
}

// The order of the cases matters, since the first three all come with available false: a completed
// island above the player's level reads as completed, not as locked by level.
void PickAdventureUIBehaviour::FillRow(Row& row) {
    const RowData& data = row.data;
    BuiltInLook::SetText(row.titleText.Get(), data.title);
    BuiltInLook::SetText(row.subtitleText.Get(), data.subtitle);
    std::string state;
    engine::Color face = data.isLimited ? kTimedFace : kCampaignFace;
    if (data.isUnderConstruction) {
        state = LocalizationManager::GetText("ADVENTURE_NOT_READY");
        face = kGreyFace;
    } else if (data.completed) {
        state = LocalizationManager::GetText("ADVENTURE_COMPLETED");
        face = kDoneFace;
    } else if (!data.available) {
        state = LocalizationManager::GetText("ADVENTURE_FROM_LEVEL", data.level);
        face = kGreyFace;
    } else {
        state = LocalizationManager::GetText("ADVENTURE_SAIL");
    }
    BuiltInLook::SetText(row.stateText.Get(), state);
    if (engine::Image* background = row.background.Get()) {
        background->SetColor(face);
    }
    if (engine::Button* button = row.button.Get()) {
        button->SetInteractable(data.available);
    }
}

// Brings back MainManager's travel functions and clears the load flag, which undoes Bind; window
// instances and their rows are left as they are.
void PickAdventureUIBehaviour::ResetStaticParams() {
    g_State = State{};
}

