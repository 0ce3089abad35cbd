/*
 * Runs the achievements window from the request to the rows. Show starts a routine that asks the
 * server for fresh totals, and the window opens when the answer comes or, past the wait, with the
 * previous one. Opening selects the first tab, and selectedTab gathers and sorts the ids or the
 * players' standings, which the rows then read by number. m_IsRequestLoading decides what an
 * answer does: while set it opens the window, once cleared it refreshes the list on screen.
 */
#include "src/features/quests/AchievementsUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/features/quests/AchievementTabUIBehaviour.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/quests/AchievementsWindowLook.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {

using Tab = AchievementsUIBehaviour::SelectedTab;
using Look = AchievementsWindowLook;

// Whatever has no tab of its own belongs to the first tab: plants, trees, animal goods and
// recipes, and also a category this code does not know.
bool IsOther(const AchievementEntity& e) {
    const std::string& c = e.info.category;
    return c != AchievementEntity::FISHING_CATEGORY && c != AchievementEntity::ISLAND_CATEGORY &&
           c != AchievementEntity::ACTIVITY_CATEGORY;
}

// Tabs not tied to a single category give an empty view; BuildRows asks only for the three named
// here.
std::string_view CategoryOf(Tab tab) {
    switch (tab) {
        case Tab::Fishing:
            return AchievementEntity::FISHING_CATEGORY;
        case Tab::Activity:
            return AchievementEntity::ACTIVITY_CATEGORY;
        case Tab::Island:
            return AchievementEntity::ISLAND_CATEGORY;
        default:
            return {};
    }
}

}  // namespace

AchievementsUIBehaviour* AchievementsUIBehaviour::Current() {
    const UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->achievementsUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<AchievementsUIBehaviour>() : nullptr;
}

void AchievementsUIBehaviour::Show() {
    AchievementsUIBehaviour* window = Current();
    if (window == nullptr) {
        engine::Log::Warning("AchievementsUIBehaviour: no achievements window to show");
        return;
    }
    window->StartShow();
}

void AchievementsUIBehaviour::StartShow() {
    if (BaseUIBehaviour* frame = baseUI.Get()) {
        frame->CheckIsInitialized();
    }
    // A request under way will open the window by itself, so a second call starts no second
    // routine. A window already on screen is not reloaded either.
    if (m_IsRequestLoading) {
        return;
    }
    const UIManager* ui = UIManager::Singleton();
    const std::optional<std::string> shown = ui != nullptr ? ui->currentShowingBaseUIName() : std::nullopt;
    if (baseUI && shown && *shown == baseUI->gameObject().name()) {
        return;
    }
    MainManager* main = MainManager::Singleton();
    // The routine runs on a manager and not on this component, so it does not depend on the
    // window's own object; the Ref tells it when the window is gone.
    engine::Component* host = main != nullptr ? static_cast<engine::Component*>(main) : static_cast<engine::Component*>(UIManager::Singleton());
    if (host == nullptr) {
        return;
    }
    host->StartRoutine(ReloadRoutine(engine::Ref<AchievementsUIBehaviour>(this)));
}

// Sends the request, then checks the flag once a frame. It ends when the answer has cleared the
// flag, when the window is gone, when the wait is over, or when the level-up window is up; in that
// last case the flag stays set for the answer to clear. The Ref is taken by value because the
// routine outlives the call that started it.
engine::Routine AchievementsUIBehaviour::ReloadRoutine(engine::Ref<AchievementsUIBehaviour> self) {
    double timer = 0.0;
    if (AchievementsUIBehaviour* w = self.Get()) {
        // Set before the request goes out, so that even an answer delivered at once finds it and
        // opens the window; the loop below then ends at its first check.
        w->m_IsRequestLoading = true;
        WWWManager::Singleton().LoadAchievements([self](const engine::JSONNode& answer) {
            if (AchievementsUIBehaviour* window = self.Get()) {
                window->ShowHandler(answer);
            }
        });
    }
    while (true) {
        AchievementsUIBehaviour* w = self.Get();
        if (w == nullptr || !w->m_IsRequestLoading) {
            co_return;
        }
        if (timer >= kReloadWait) {
            // Past the wait the window opens with the answer it had; the new
            // one refreshes it where it stands.
            w->ShowHandler(w->previousData);
            co_return;
        }
        timer += engine::Time::deltaTime();
        if (UIManager::IsCurrentWindowLevelUp()) {
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}

void AchievementsUIBehaviour::ShowHandler(const engine::JSONNode& answer) {
    previousData = answer;
    // A missing or null answer leaves the registry as it is, and the window still opens with what
    // is held there.
    if (answer.Exists() && !answer.IsNull()) {
        AchievementsManager::data(
            AchievementEntity::Data::ParseArray(answer["list"], answer["profile"]["MasteryComplete"]));
    }
    if (m_IsRequestLoading) {
        // Cleared before the level-up check, so that a window kept closed by it can be asked for
        // again later.
        m_IsRequestLoading = false;
        if (UIManager::IsCurrentWindowLevelUp()) {
            return;
        }
        if (UIManager* ui = UIManager::Singleton(); ui != nullptr && baseUI) {
            // The ShowAction handler wired in Initialize fills the badges and rows, which is why
            // this path returns without refreshing them.
            ui->Show(baseUI->gameObject().name());
        }
        return;
    }
    if (ScrollRectUIBehaviour* list = m_SelectedScrollRectUI.Get();
        list != nullptr && m_SelectedTab != SelectedTab::None) {
        // The rows show the new totals without the list moving.
        const bool keep = list->dontScrollToStartOnReset;
        // The ids stay as the tab gathered them, so rows keep their order and number while their
        // contents change. The list's own setting is put back afterwards, since it is only
        // borrowed for this refresh.
        list->dontScrollToStartOnReset = true;
        list->RefreshAll();
        list->dontScrollToStartOnReset = keep;
    }
    CheckAchievementsIndicators();
}

void AchievementsUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A set title marks the look as built. PreInitialize and Initialize both test it, so whichever
    // runs first builds and the other leaves the widgets alone.
    if (!title) {
        BuildLook(window);
    }
}

void AchievementsUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    // Without a body child the panel goes straight onto the window's own object.
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    const engine::Vector2 size = Look::kPanelSize;
    engine::GameObject& panel = Look::Panel(parent, "Panel", {0.0f, 0.0f}, size);
    title = Look::AddText(panel, "Title", {0.0f, size.y * 0.5f - 60.0f}, {900.0f, 80.0f}, 56, Look::kTitleInk);
    // Tabs and names are paired by position, so a new tab needs an entry at the same place in both
    // arrays and a higher loop bound.
    engine::Ref<AchievementTabUIBehaviour>* tabs[] = {&achievementButton, &fishingButton, &activityButton,
                                                      &islandButton,      &rankButton,    &trophiesButton};
    const char* names[] = {"AchievementTab", "FishingTab", "ActivityTab", "IslandTab", "RankTab", "TrophiesTab"};
    // The tabs stand 240 apart, centred on the panel: the first at x -600, the third at -120, the
    // sixth at 600.
    for (int i = 0; i < 6; ++i) {
        *tabs[i] = &Look::Tab(panel, names[i], {-600.0f + 240.0f * static_cast<float>(i), size.y * 0.5f - 170.0f});
    }
    achievementsScrollRect = &Look::List(panel, "Achievements", Look::Rows::Achievements);
    rankScrollRect = &Look::List(panel, "Rank", Look::Rows::Rank);
    trophiesScrollRect = &Look::List(panel, "Trophies", Look::Rows::Trophies);
    // The lists start hidden; selectedTab shows the one that belongs to the chosen tab.
    for (ScrollRectUIBehaviour* list : {achievementsScrollRect.Get(), rankScrollRect.Get(), trophiesScrollRect.Get()}) {
        list->gameObject().SetActive(false);
    }
    window.UpdateVisuals();
}

void AchievementsUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The wiring below is done once, as a second pass would subscribe the taps and the show and
    // hide handlers again. The frame above is taken on each call.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!title) {
        BuildLook(window);
    }
    // The handlers capture this Ref in place of the bare pointer and do nothing once the window is
    // gone.
    const engine::Ref<AchievementsUIBehaviour> self(this);
    const std::pair<AchievementTabUIBehaviour*, std::pair<const char*, SelectedTab>> wiring[] = {
        {achievementButton.Get(), {"ACHIEVEMENTS_WINDOW_TAB_ACHIEVEMENT", SelectedTab::Achievement}},
        {fishingButton.Get(), {"ACHIEVEMENTS_WINDOW_TAB_FISHING", SelectedTab::Fishing}},
        {activityButton.Get(), {"ACHIEVEMENTS_WINDOW_TAB_ACTIVITY", SelectedTab::Activity}},
        {islandButton.Get(), {"ACHIEVEMENTS_WINDOW_TAB_ISLAND", SelectedTab::Island}},
        {rankButton.Get(), {"ACHIEVEMENTS_WINDOW_TAB_RANK", SelectedTab::Rank}},
        {trophiesButton.Get(), {"ACHIEVEMENTS_WINDOW_TAB_TROPHIES", SelectedTab::Trophies}}};
    for (const auto& [tab, entry] : wiring) {
        if (tab == nullptr) {
            continue;
        }
        // Copied out of the local array, because the tap handler lives on after this method
        // returns.
        const SelectedTab selects = entry.second;
        tab->Set(LocalizationManager::GetText(entry.first), [self, selects] {
            if (AchievementsUIBehaviour* w = self.Get()) {
                w->selectedTab(selects);
            }
        });
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (AchievementsUIBehaviour* w = self.Get()) {
            w->CheckAchievementsIndicators();
            w->selectedTab(SelectedTab::Achievement);
        }
    }));
    // Going back to None makes the next opening a real change of tab. Were the first tab still
    // selected, selectedTab would return early and the rows would not be gathered again from the
    // current registry.
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (AchievementsUIBehaviour* w = self.Get()) {
            w->selectedTab(SelectedTab::None);
        }
    }));
    for (ScrollRectUIBehaviour* list : {achievementsScrollRect.Get(), rankScrollRect.Get(), trophiesScrollRect.Get()}) {
        if (list != nullptr && !list->isInited()) {
            list->Initialize();
        }
    }
    // Gives the pointer a list before any tab is chosen; ShowHandler also tests the tab, so it
    // refreshes nothing until then.
    m_SelectedScrollRectUI = achievementsScrollRect;
    Look::SetText(title.Get(), LocalizationManager::GetText("ACHIEVEMENTS_WINDOW_TITLE"));
}

AchievementTabUIBehaviour* AchievementsUIBehaviour::TabButton(SelectedTab tab) const {
    switch (tab) {
        case SelectedTab::Achievement:
            return achievementButton.Get();
        case SelectedTab::Fishing:
            return fishingButton.Get();
        case SelectedTab::Activity:
            return activityButton.Get();
        case SelectedTab::Island:
            return islandButton.Get();
        case SelectedTab::Rank:
            return rankButton.Get();
        case SelectedTab::Trophies:
            return trophiesButton.Get();
        case SelectedTab::None:
            break;
    }
    return nullptr;
}

bool AchievementsUIBehaviour::IsListed(const std::string& name_id) {
    const AchievementEntity* e = AchievementsManager::Find(name_id);
    return e != nullptr && IsListed(*e);
}

// A recipe achievement is listed only when its icon names a known product, and one without an icon
// is not. Other categories pass. The rows of the first tab and its badge use the same test, so the
// badge does not count a recipe the tab leaves out.
bool AchievementsUIBehaviour::IsListed(const AchievementEntity& e) {
    if (e.info.category != AchievementEntity::RECIPES_CATEGORY) {
        return true;
    }
    return e.info.icon && MainManager::products_info.count(*e.info.icon) > 0;
}

// Gathers the ids a tab shows, in display order. It reads the registry as it stands now, so a
// later change of level or total does not move or remove a row until the tab is filled again. Rank
// and None match nothing and give an empty result.
std::vector<std::string> AchievementsUIBehaviour::BuildRows(SelectedTab tab) const {
    // Sorted by the records themselves: the ids are looked up once each.
    std::vector<std::pair<const std::string*, const AchievementEntity*>> rows;
    for (const auto& [name_id, e] : AchievementsManager::achievements()) {
        bool take = false;
        switch (tab) {
            case SelectedTab::Achievement:
                // An achievement with all tiers collected leaves its category tab and is found
                // only under Trophies. One at level 1 of 3 stands in both places.
                take = !e.IsMaxLevel() && IsOther(e) && IsListed(e);
                break;
            case SelectedTab::Fishing:
            case SelectedTab::Activity:
            case SelectedTab::Island:
                take = !e.IsMaxLevel() && e.info.category == CategoryOf(tab);
                break;
            case SelectedTab::Trophies:
                take = e.lvl != 0;
                break;
            default:
                break;
        }
        if (take) {
            // These pointers reach into the registry and serve only until the ids are copied out
            // below; nothing changes the map in between.
            rows.emplace_back(&name_id, &e);
        }
    }
    if (tab == SelectedTab::Trophies) {
        // The map is walked in name id order and the sort is stable, so trophies of equal level
        // stay ordered by name id, the same on each opening.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return TrophiesCompare(*a.second, *b.second); });
    } else {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return CompareAchievements(*a.second, *b.second); });
    }
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const auto& row : rows) {
        ids.push_back(*row.first);
    }
    return ids;
}

// Switches the window to a tab, or to None when it hides. The order matters: the old highlight is
// put out while its pointer is still held, the data is gathered, and the list gets its count last.
void AchievementsUIBehaviour::selectedTab(SelectedTab value) {
    if (value == m_SelectedTab) {
        return;
    }
    if (TargetUIBehaviour* highlight = m_SelectedTabTargetUI.Get(); highlight != nullptr && m_SelectedTab != SelectedTab::None) {
        highlight->SetState(TargetUIBehaviour::State::Normal);
    }
    const int v = static_cast<int>(value);
    // Goes by the numbers behind SelectedTab: the tabs valued 1 to 4 share the achievements list.
    // A value added or moved in the enum can change which list is shown.
    const bool achievementsShown = v >= 1 && v <= 4;
    if (ScrollRectUIBehaviour* list = achievementsScrollRect.Get()) {
        list->gameObject().SetActive(achievementsShown);
    }
    if (ScrollRectUIBehaviour* list = rankScrollRect.Get()) {
        list->gameObject().SetActive(value == SelectedTab::Rank);
    }
    if (ScrollRectUIBehaviour* list = trophiesScrollRect.Get()) {
        list->gameObject().SetActive(value == SelectedTab::Trophies);
    }
    // Emptied for None as well, so a hidden window keeps no rows' data from its last tab.
    mainScrollRectNameIds.clear();
    mainScrollRectPlayersStat.clear();
    if (value == SelectedTab::Rank) {
        for (const auto& neighbour : SocialUIBehaviour::m_NeighboursUserDatas()) {
            if (neighbour && neighbour->uid() != VIRTUAL_NEIGHBOUR) {
                mainScrollRectPlayersStat.emplace_back(neighbour->uid(), neighbour->rankPoints());
            }
        }
        // The player is added by hand after the neighbours. With a stable sort, a neighbour whose
        // standing compares equal therefore stays ahead of the player.
        mainScrollRectPlayersStat.emplace_back(WWWRequestManager::myUID, ProfileManager::trophies);
        std::stable_sort(mainScrollRectPlayersStat.begin(), mainScrollRectPlayersStat.end(),
                         PlayerStatElementUIBehaviour::Data::Compare);
        PlayerStatElementUIBehaviour::Data::Place(mainScrollRectPlayersStat);
        m_SelectedScrollRectUI = rankScrollRect;
    } else if (value != SelectedTab::None) {
        mainScrollRectNameIds = BuildRows(value);
        m_SelectedScrollRectUI = value == SelectedTab::Trophies ? trophiesScrollRect : achievementsScrollRect;
    }
    AchievementTabUIBehaviour* button = TabButton(value);
    // None has no button, so the pointer becomes empty and the next change of tab has no highlight
    // to put out.
    m_SelectedTabTargetUI = button != nullptr ? button->buttonTarget : engine::Ref<TargetUIBehaviour>();
    m_SelectedTab = value;
    if (value == SelectedTab::None) {
        return;
    }
    if (TargetUIBehaviour* highlight = m_SelectedTabTargetUI.Get()) {
        highlight->SetState(TargetUIBehaviour::State::Selected);
    }
    if (ScrollRectUIBehaviour* list = m_SelectedScrollRectUI.Get()) {
        if (!list->isInited()) {
            list->Initialize();
        }
        // Set after the data is in place, because a row given a number looks itself up in these
        // lists and keeps its old contents if the number is out of range. Rank counts players, the
        // other tabs count ids.
        list->realElementsCount(static_cast<int>(value == SelectedTab::Rank ? mainScrollRectPlayersStat.size()
                                                                             : mainScrollRectNameIds.size()));
    }
}

// Counts achievements, not tiers: one whose total already meets two further tiers adds 1. Each
// lands under one tab at most, by category, and the Rank and Trophies tabs get no count.
void AchievementsUIBehaviour::CheckAchievementsIndicators() {
    int others = 0;
    int fishing = 0;
    int activity = 0;
    int island = 0;
    for (const auto& [unused, e] : AchievementsManager::achievements()) {
        if (!e.IsCollectable()) {
            continue;
        }
        if (e.info.category == AchievementEntity::FISHING_CATEGORY) {
            ++fishing;
        } else if (e.info.category == AchievementEntity::ACTIVITY_CATEGORY) {
            ++activity;
        } else if (e.info.category == AchievementEntity::ISLAND_CATEGORY) {
            // What is left belongs to the first tab, where a recipe without a known product has no
            // row and so must not be counted.
            ++island;
        } else if (IsListed(e)) {
            ++others;
        }
    }
    const std::pair<AchievementTabUIBehaviour*, int> counts[] = {{achievementButton.Get(), others},
                                                                 {fishingButton.Get(), fishing},
                                                                 {activityButton.Get(), activity},
                                                                 {islandButton.Get(), island}};
    for (const auto& [tab, count] : counts) {
        if (tab != nullptr) {
            tab->SetIndicatorText(count);
        }
    }
}

bool AchievementsUIBehaviour::AchievementsCompare(const std::string& a, const std::string& b) {
    const AchievementEntity* ea = AchievementsManager::Find(a);
    const AchievementEntity* eb = AchievementsManager::Find(b);
    // A known id goes ahead of an unknown one, and two unknown ids count as equal, so the order
    // stays consistent for a sort.
    if (ea == nullptr || eb == nullptr) {
        return ea != nullptr && eb == nullptr;
    }
    return CompareAchievements(*ea, *eb);
}

// Puts ready achievements first, then those under way with the least left, then the untouched ones
// by their sort value. With A at 100 of 100, B at 30 of 100, C at 45 of 50 and D at 0, the order
// is A, C, B, D, as C has 5 left and B 70.
bool AchievementsUIBehaviour::CompareAchievements(const AchievementEntity& ea, const AchievementEntity& eb) {
    const bool readyA = ea.left() < 1;
    const bool readyB = eb.left() < 1;
    if (readyA || readyB) {
        // Two ready ones count as equal however far each is past its requirement, so the stable
        // sort leaves them in name id order.
        return readyA && !readyB;
    }
    const bool untouchedA = ea.progress == 0;
    const bool untouchedB = eb.progress == 0;
    if (untouchedA && untouchedB) {
        return ea.info.sort < eb.info.sort;
    }
    if (untouchedA || untouchedB) {
        // Exactly one of the two is untouched here, and the one with progress goes ahead.
        return untouchedB;
    }
    return ea.left() < eb.left();
}

bool AchievementsUIBehaviour::TrophiesCompare(const std::string& a, const std::string& b) {
    // An id the registry lacks has no trophy: it stands as a record at level 0.
    static const AchievementEntity none;
    const AchievementEntity* ea = AchievementsManager::Find(a);
    const AchievementEntity* eb = AchievementsManager::Find(b);
    return TrophiesCompare(ea != nullptr ? *ea : none, eb != nullptr ? *eb : none);
}

// Highest level first. The comparison is strict, as a sort needs: equal levels put neither one
// ahead.
bool AchievementsUIBehaviour::TrophiesCompare(const AchievementEntity& a, const AchievementEntity& b) {
    return a.lvl > b.lvl;
}
