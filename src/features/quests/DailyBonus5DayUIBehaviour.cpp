/*
 * Reads the bonus configuration and the player's streak, decides whether today's reward is due,
 * and builds, fills and closes the window that hands it out. SetInfo has to store the
 * configuration before OnLoadDailyBonus runs, since CheckShowDailyBonus compares the player's
 * level with it. OnLoadDailyBonus puts the streak into the window and starts that check, which
 * updates the tiles and shows the window at once or when the running tutorials end. The take
 * button and the back button both end in TakeClick, which credits what today's tile holds. The
 * configuration and two flags are shared by the class, while the streak belongs to the window.
 */
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"


#include "engine/core/CivilDate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/features/quests/DailyBonus5DayElementUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Color;
using engine::Vector2;

// Seconds in a day. It turns a day number into a time and measures the streak, so the clock it is
// compared with has to count in seconds too.
constexpr double kDay = 86400.0;
constexpr float kTilePitch = 210.0f;
constexpr Vector2 kTileSize{180.0f, 230.0f};
constexpr Color kOutline{1.0f, 0.78f, 0.22f, 1.0f};
constexpr Color kOverlay{0.20f, 0.14f, 0.08f, 0.45f};


// A day tile: the outline behind the paper, the title, the reward, the
// tick of a day taken and the overlay over it.
DailyBonus5DayElementUIBehaviour& AddTile(engine::GameObject& parent, const std::string& name, Vector2 position,
                                          Vector2 size, float iconSide) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, size);
    auto* tile = object->AddComponent<DailyBonus5DayElementUIBehaviour>();
    // Made before the paper and 16 larger each way, so a rim of 8 shows around it: 196 by 246
    // behind a day tile of 180 by 230.
    engine::Image* outline =
        BuiltInLook::Image(*object, "Outline", {0.0f, 0.0f}, {size.x + 16.0f, size.y + 16.0f}, kOutline);
    tile->outline = &outline->gameObject();
    engine::Image* paper = BuiltInLook::Image(*object, "Paper", {0.0f, 0.0f}, size, BuiltInLook::kPaper);
    // The tile's state graphic: the first under the tile.
    paper->gameObject().AddComponent<TargetUIBehaviour>();
    tile->titleText = BuiltInLook::AddText(*object, "Title", {0.0f, size.y * 0.5f - 26.0f}, {size.x - 10.0f, 40.0f}, 30,
                                           BuiltInLook::kTitleInk);
    engine::GameObject* itemObject = object->CreateChild("Item");
    BuiltInLook::Place(*itemObject, {0.0f, -10.0f}, {iconSide, iconSide + 40.0f});
    auto* item = itemObject->AddComponent<ItemCountElementUIBehaviour>();
    item->itemImage = BuiltInLook::Image(*itemObject, "Icon", {0.0f, 20.0f}, {iconSide, iconSide}, {1, 1, 1, 1});
    item->countText = BuiltInLook::AddText(*itemObject, "Count", {0.0f, -iconSide * 0.5f - 6.0f},
                                           {iconSide + 40.0f, 40.0f}, 32, BuiltInLook::kInk);
    tile->itemUI = item;
    // Comes after the paper, title and item so that it covers them, and before the tick, which
    // stays on top.
    engine::Image* overlay = BuiltInLook::Image(*object, "Overlay", {0.0f, 0.0f}, size, kOverlay);
    tile->overlay = &overlay->gameObject();
    engine::Image* tick =
        BuiltInLook::Image(*object, "Tick", {size.x * 0.5f - 24.0f, -size.y * 0.5f + 24.0f}, {44.0f, 44.0f},
                           BuiltInLook::kGreen);
    BuiltInLook::SetIcon(tick, "tool_apply");
    tile->tick = &tick->gameObject();
    return *tile;
}

}  // namespace

// A skipped day leaves no gap in `items`: with the second of five names missing, the third day's
// reward stands at index 1. When "start_from" is not a number, level_start keeps its default of
// 100.
DailyBonus5DayUIBehaviour::Info::Info(const engine::JSONNode& node) {
    for (const auto& [index, day] : node["days"].Children()) {
        const std::string name = day["bonus_sname"].IsString() ? day["bonus_sname"].Value() : std::string();
        if (name.empty()) {
            continue;
        }
        items.emplace_back(name, day["bonus_value"].AsInt());
    }
    if (node["start_from"].IsNumber()) {
        level_start = node["start_from"].AsInt();
    }
}

// Parse gives a day number, so "1970-01-02" is day 1 and becomes 86400. Text that cannot be parsed
// gives no value instead of 0, and the caller decides what that means.
std::optional<double> DailyBonus5DayUIBehaviour::Data::DateTimestamp(const std::string& text) {
    const std::optional<long long> day = engine::CivilDate::Parse(text);
    if (!day) {
        return std::nullopt;
    }
    return static_cast<double>(*day) * kDay;
}

// Without a "bonus_list" taken_number stays -1 and CheckShowDailyBonus offers nothing. The
// calendar is read as well, because a calendar day already taken holds this bonus back.
DailyBonus5DayUIBehaviour::Data::Data(const engine::JSONNode& dailyBonus, const engine::JSONNode& profile) {
    if (dailyBonus.IsObject() && dailyBonus.HasKey("bonus_list")) {
        const int dayCount = dailyBonus["day_count"].AsInt();
        // The count starts at 1, the tiles at 0. Past the fifth day the cycle wraps: a count of 5
        // gives 4, 6 gives 0 and 7 gives 1. A count of 0 gives -1, which the test below leaves
        // alone.
        taken_number = dayCount - 1;
        if (taken_number > kDays - 1) {
            taken_number = (dayCount - 1) % kDays;
        }
    }
    // An unreadable date counts as none: the bonus is due, its streak broken.
    const engine::JSONNode lastDay = profile["last_day"];
    if (lastDay.IsString()) {
        taken_ts = DateTimestamp(lastDay.Value()).value_or(0.0);
    }
    const engine::JSONNode calendar = profile["calendar"];
    if (calendar.IsObject()) {
        calendar_taken_number = calendar["day"].AsInt();
        calendar_taken_ts = calendar["ts"].AsDouble();
        calendar_start_ts = calendar["start_ts"].AsDouble();
        const double now = TimeManager::currentTime();
        // Without settings the delay is 0, so a calendar started at any earlier moment counts as
        // run out.
        const double delay = MainManager::settings ? MainManager::settings->daily_bonus_delay_global : 0;
        // A calendar past day 19, or one started longer ago than the delay, begins again from now.
        // With a start at 5000 and a delay of 1000 it still holds at 6000 and is reset after that.
        // The reset also lifts the block on the five-day window.
        if (calendar_taken_number > 19 || calendar_start_ts + delay < now) {
            calendar_taken_number = 0;
            calendar_taken_ts = 0;
            calendar_start_ts = now;
        }
    }
}

void DailyBonus5DayUIBehaviour::SetInfo(const engine::JSONNode& dailyBonus) { state.info = Info(dailyBonus); }

void DailyBonus5DayUIBehaviour::SetDailyBonusInited(bool inited) { state.isDailyBonusInited = inited; }

DailyBonus5DayUIBehaviour* DailyBonus5DayUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->dailyBonus5DayUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<DailyBonus5DayUIBehaviour>() : nullptr;
}

// The flag is set with or without a window, so a start-up without one still counts as dealt with;
// the streak is then not kept.
void DailyBonus5DayUIBehaviour::OnLoadDailyBonus(const engine::JSONNode& dailyBonus, const engine::JSONNode& profile) {
    DailyBonus5DayUIBehaviour* window = Current();
    if (window != nullptr) {
        window->m_Data.emplace(dailyBonus, profile);
    }
    state.isDailyBonusInited = true;
    if (window != nullptr) {
        window->CheckShowDailyBonus();
    }
}

// Only the shared state goes back to its defaults, with level_start at 100 until SetInfo is called
// again. A window's own streak, tiles and inProgress are members and stay as they are.
void DailyBonus5DayUIBehaviour::ResetStaticParams() { state = State{}; }

// The take button stands for the whole look: a window that already has one is not built again.
// Initialize makes the same test.
void DailyBonus5DayUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!takeButton) {
        BuildLook(window);
    }
}

void DailyBonus5DayUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1180.0f, 820.0f});
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, 350.0f}, {1000.0f, 80.0f}, 58, BuiltInLook::kTitleInk);
    descText = BuiltInLook::AddText(panel, "Description", {0.0f, 280.0f}, {1000.0f, 60.0f}, 34, BuiltInLook::kInk);
    engine::GameObject* days = panel.CreateChild("Days");
    BuiltInLook::Place(*days, {0.0f, 110.0f}, {kTilePitch * kDays, kTileSize.y});
    rewardsDaysPanel = days;
    // Centred on the third tile, with x at -420, -210, 0, 210 and 420. The order of creation
    // matters, as Initialize numbers the tiles in the order it finds them.
    for (int i = 0; i < kDays; ++i) {
        AddTile(*days, "Day" + std::to_string(i), {(static_cast<float>(i) - 2.0f) * kTilePitch, 0.0f}, kTileSize, 100.0f);
    }
    todayRewardText =
        BuiltInLook::AddText(panel, "TodayTitle", {0.0f, -42.0f}, {800.0f, 50.0f}, 36, BuiltInLook::kTitleInk);
    // Placed under the panel and not under Days, so that Initialize does not find it among the day
    // tiles and number it as a sixth.
    todayReward = &AddTile(panel, "Today", {0.0f, -172.0f}, {300.0f, 180.0f}, 100.0f);
    engine::Button* take =
        BuiltInLook::Button(panel, "TakeButton", {0.0f, -340.0f}, {360.0f, 96.0f}, BuiltInLook::kGreen);
    takeButton = take;
    BuiltInLook::AddText(take->gameObject(), "Caption", {0.0f, 0.0f}, {340.0f, 86.0f}, 40, {1, 1, 1, 1})
        ->SetText(LocalizationManager::GetText("DAILY_BONUS_WINDOW_BUTTON_TAKE"));
    window.UpdateVisuals();
}

// The wiring is done once, as a second pass would subscribe the buttons again. baseUI is set
// before that test and so follows each call.
void DailyBonus5DayUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!takeButton) {
        BuildLook(window);
    }
    // The handler looks the component up through the Ref at each click, so a click that comes
    // after it is gone does nothing.
    const engine::Ref<DailyBonus5DayUIBehaviour> self(this);
    const auto take = [self] {
        if (DailyBonus5DayUIBehaviour* w = self.Get()) {
            w->TakeClick();
        }
    };
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe(take));
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("DAILY_BONUS_WINDOW_TITLE"));
    BuiltInLook::SetText(descText.Get(), LocalizationManager::GetText("DAILY_BONUS_WINDOW_DESC_5_DAY"));
    BuiltInLook::SetText(todayRewardText.Get(), LocalizationManager::GetText("DAILY_BONUS_WINDOW_TODAY_REWARD"));
    m_Elements.clear();
    if (engine::GameObject* days = rewardsDaysPanel.Get()) {
        int number = 0;
        for (DailyBonus5DayElementUIBehaviour* tile : days->GetComponentsInChildren<DailyBonus5DayElementUIBehaviour>(true)) {
            tile->window = this;
            tile->Initialize(number++);
            m_Elements.emplace_back(tile);
        }
    }
    // Today's tile gets no day number here; CheckShowDailyBonus gives it one once the streak is
    // known.
    if (DailyBonus5DayElementUIBehaviour* today = todayReward.Get()) {
        today->window = this;
    }
    if (engine::Button* button = takeButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe(take));
    }
}

// Goes through the reasons not to offer the bonus and touches the tiles only when none applies.
// With day 10 as the last one taken (864000), the next reward is due from 950400, continues the
// streak up to 1036800 and starts it over after that.
void DailyBonus5DayUIBehaviour::CheckShowDailyBonus() {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    // The tiles updated below are collected in Initialize, so the window has to be initialised
    // first.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    if (!m_Data || m_Data->calendar_taken_number >= 1) {
        return;
    }
    // While an update reward is due its window goes first and asks again once taken.
    const bool tutorialDone = MainManager::myUserInfo && MainManager::myUserInfo->main_tutorial;
    const MainManager::Settings* settings = MainManager::settings.get();
    if (tutorialDone && settings != nullptr && settings->release_version == MainManager::VERSION_CODE &&
        settings->release_update_reward) {
        return;
    }
    // Has to come before the streak is reset to 0: a taken_number of -1 means there is no bonus
    // and must not turn into a first day.
    if (ProfileManager::level() < state.info.level_start || m_Data->taken_number < 0) {
        return;
    }
    const double now = TimeManager::currentTime();
    if (m_Data->taken_ts + kDay > now) {
        return;
    }
    if (m_Data->taken_ts + 2 * kDay < now) {
        // The day after the last one taken has passed too: the streak is broken.
        m_Data->taken_number = 0;
    }
    // Done once taken_number has its final value, because today's tile gets its day from it. The
    // day tiles are refreshed too, as a reset may change what they show.
    if (DailyBonus5DayElementUIBehaviour* today = todayReward.Get()) {
        today->Initialize(m_Data->taken_number);
        today->UpdateValues();
    }
    for (const auto& tile : m_Elements) {
        if (DailyBonus5DayElementUIBehaviour* t = tile.Get()) {
            t->UpdateValues();
        }
    }
    if (!TutorialManager::m_IsTutorial()) {
        ShowUI();
        return;
    }
    const engine::Ref<DailyBonus5DayUIBehaviour> self(this);
    // The handler drops its subscription before showing the window, so a later end of tutorials
    // does not show it again.
    m_ShowAfterTutorials = TutorialManager::OnEndTutorials.Subscribe([self] {
        if (DailyBonus5DayUIBehaviour* w = self.Get()) {
            w->m_ShowAfterTutorials.Unsubscribe();
            w->ShowUI();
        }
    });
}

void DailyBonus5DayUIBehaviour::ShowUI() {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && baseUI) {
        ui->Show(baseUI->gameObject().name());
    }
}

// The server is told without a callback, and the reward is credited without waiting for an answer.
// The item comes from today's tile, so CheckShowDailyBonus must have filled it; an empty tile
// credits nothing, but the window still closes.
void DailyBonus5DayUIBehaviour::TakeClick() {
    // The flag stays set after the take, so a click while the window is hiding cannot credit the
    // reward twice.
    if (inProgress) {
        return;
    }
    inProgress = true;
    WWWManager::Singleton().Collect_DailyBonus5Day(nullptr);
    state.isDailyBonusCollected = true;
    ItemCountElementUIBehaviour* widget = todayReward ? todayReward->itemUI.Get() : nullptr;
    if (widget != nullptr && widget->item()) {
        const MainManager::Item item = *widget->item();
        ProfileManager::AddItem(item);
        UIManager* ui = UIManager::Singleton();
        HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
        // The icon flies only from a widget that is active in the hierarchy, so this runs before
        // the window is hidden.
        if (const std::optional<HudUIBehaviour::Icon> icon = widget->icon();
            hud != nullptr && icon && widget->gameObject().activeInHierarchy()) {
            hud->InstateMovingWithSize(*icon, item.amount(), true, false, false, 100.f, false, {});
        }
    }
    MainManager::block_curtain_hide = !OfferRandomUIBehaviour::isWindowChecked();
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}
