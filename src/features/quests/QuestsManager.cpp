/*
 * Turns quest list answers and progress reports into shared class-level state, and keeps the HUD
 * counters and the quest window in step with it. A list answer enters at LoadQuestsHandler, is
 * parsed by the Info constructor and merged with the quests already held by info(), which recounts
 * and redraws. Progress enters at UpdateTask, which finds the quest concerned and passes it to
 * UpdateTaskStep; a quest finished there triggers a new list request. Collecting a reward takes
 * the quest out of the list and records its id, which in turn lets its child quests show. Parsing
 * is not free of side effects: the Info constructor already rewrites the storybook state.
 */
#include "src/features/quests/QuestsManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Two fixed quests of the list keep this order while both are open.
constexpr int kQuestBefore = 887;
constexpr int kQuestAfter = 40;
constexpr float kDefaultArrowDelay = 0.2f;
constexpr float kBenGreetingDelay = 2.2f;

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void AddUnique(std::vector<int>& list, int id) {
    if (!Contains(list, id)) {
        list.push_back(id);
    }
}

// Removes one occurrence; true when there was one.
bool RemoveOne(std::vector<int>& list, int id) {
    const auto at = std::find(list.begin(), list.end(), id);
    if (at == list.end()) {
        return false;
    }
    list.erase(at);
    return true;
}

// Quests that compare equal keep their present order, so a repeated sort does not shuffle the
// cards.
void SortQuests(std::vector<QuestsManager::QuestPtr>& quests) {
    std::stable_sort(quests.begin(), quests.end(), [](const QuestsManager::QuestPtr& a, const QuestsManager::QuestPtr& b) {
        return QuestEntity::Compare(*a, *b) < 0;
    });
}

void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(name);
    }
}

void PlayClip(engine::Animation* animation) {
    if (animation != nullptr) {
        animation->Play(HudUIBehaviour::COMPLETE_TASK_ANIM);
    }
}

// A counter text and its badge (the text's parent): the count, or "0" with the badge hidden.
void SetCounter(engine::Text* text, int count) {
    if (text == nullptr) {
        return;
    }
    TextUtil::SetText(text, count < 1 ? "0" : std::to_string(count));
    if (engine::GameObject* badge = text->gameObject().parent()) {
        badge->SetActive(count >= 1);
    }
}

// The window's first card is selected (its quest's title shows).
void SelectFirstCard() {
    if (QuestsUIBehaviour* window = QuestsUIBehaviour::Current()) {
        window->m_PrevNumber = 0;
        window->number(0);
    }
}

bool IsLoading() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->isLoading;
}

void ShowArrowOnQuestButton() {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (hud == nullptr) {
        return;
    }
    // Both missing settings and a negative setting give 0.2 seconds; a setting of 0 is kept.
    float delay = MainManager::settings ? MainManager::settings->first_quest_complete_delay : kDefaultArrowDelay;
    if (delay < 0.0f) {
        delay = kDefaultArrowDelay;
    }
    // The delayed call asks the Ref again instead of holding the raw pointer, and gives up when
    // the HUD, its arrow or its button is gone by then.
    const engine::Ref<HudUIBehaviour> self(hud);
    hud->StartRoutine(MainManager::DelayedInvoke(
        [self] {
            HudUIBehaviour* current = self.Get();
            if (current == nullptr || !current->tutorialArrowUI || !current->questsButton) {
                return;
            }
            current->tutorialArrowUI->ShowUI(&current->questsButton->gameObject(),
                                             TutorialArrowUIBehaviour::Side::Top, INT_MAX,
                                             TutorialArrowUIBehaviour::Pointer::Arrow, 0.0f);
        },
        delay));
}

}  // namespace

// Assigns a new State into the existing object, so the header's reference aliases stay bound to
// the same members. The index counter, the rewarded lists and the storybook lists all start over.
void QuestsManager::ResetStaticParams() {
    const bool afterRewarded = state.isAfterQuestRewarded;
    state = State{};
    state.isAfterQuestRewarded = afterRewarded;
}

// --- loading ---------------------------------------------------------------------------

QuestsManager::Info::Info(const engine::JSONNode& jsonNode) {
    info = QuestEntity::Info::ParseArray(jsonNode);
    const engine::JSONNode profile = jsonNode["profile"];
    if (profile.IsObject()) {
        for (const auto& [key, value] : profile["quests_reward"].Children()) {
            // A reward entry of 0 or less means the quest has not been collected.
            if (JSONUtilities::IntReading(value, 0) <= 0) {
                continue;
            }
            int id = 0;
            // The id is the JSON key, and it counts only when the whole key is a number: "12"
            // gives 12, while "12a" stops early and is dropped, as is a key too large for an int.
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
            if (error == std::errc() && end == key.data() + key.size()) {
                rewarded.push_back(id);
            }
        }
        for (const auto& [unused, value] : profile["quests"].Children()) {
            // Unlike above, the id here is the value, not the key.
            completed.push_back(JSONUtilities::IntReading(value, 0));
        }
    }
    // Must follow both loops, since it reads the filled rewarded and completed lists. It writes
    // straight into the class state, before info() has applied the rest of the answer.
    AddStorybookQuests(jsonNode, rewarded, completed);
    SeasonEventQuestManager::AddQuests(jsonNode, rewarded);
}

void QuestsManager::LoadQuests(engine::Subscription& registration, std::function<void()> callback) {
    // The earlier registration goes first, then the callback joins anew.
    registration.Unsubscribe();
    // An empty callback only cancels the earlier one; the request goes out either way.
    if (callback) {
        registration = state.OnQuestListLoad.Subscribe(std::move(callback));
    }
    WWWManager::Singleton().LoadQuests(&LoadQuestsHandler);
}

void QuestsManager::LoadQuests(int /*lvl*/) { WWWManager::Singleton().LoadQuests(&LoadQuestsHandler); }

void QuestsManager::LoadQuestsHandler(const engine::JSONNode& jsonNode) {
    // A null or absent answer leaves quests and profile as they were, but the waiting callbacks
    // below still run.
    if (!jsonNode.IsNull() && jsonNode.Exists()) {
        info(Info(jsonNode));
        ProfileManager::UpdateData(jsonNode);
    }
    // Run once, answer or not: a list held back (the silent first run) still ends its waits.
    // Callbacks registered while these run wait for the next answer.
    engine::Event<> callbacks = std::move(state.OnQuestListLoad);
    // Moving from an object does not promise to leave it empty, hence the explicit new event
    // before Emit.
    state.OnQuestListLoad = engine::Event<>();
    callbacks.Emit();
}

void QuestsManager::info(Info value) {
    // The server's list replaces m_Rewarded whole. m_RewardedHistory is left alone, so a quest
    // collected in this run stays hidden even if the answer still lists it.
    state.m_Rewarded = std::move(value.rewarded);
    state.m_CompletedFromServer = std::move(value.completed);
    std::vector<QuestPtr> quests;
    if (QuestPtr wheel = OutmapFortuneWheelBehaviour::Info::GetQuest()) {
        // The fixed indices -2 and -1 lie below those of the ordinary quests, which count up from
        // 0. The counter is raised here as well, so on a fresh state with both special quests
        // present the first ordinary quest gets 2. It is not reset between answers, so quests
        // first seen later get higher numbers.
        wheel->uiIndex = -2;
        ++state.m_UIIndex;
        quests.push_back(std::move(wheel));
    }
    if (QuestPtr coop = CoopHouseBehaviour::Info::GetQuest()) {
        coop->uiIndex = -1;
        ++state.m_UIIndex;
        quests.push_back(std::move(coop));
    }
    for (QuestEntity::Info& definition : value.info) {
        // The search runs over the old list, which is replaced only after the loop. A quest
        // already held keeps its record, with its local progress, and the newly parsed definition
        // is dropped; the server can mark it completed here but cannot undo a completion.
        if (QuestPtr kept = FindQuestById(definition.id)) {
            if (Contains(state.m_CompletedFromServer, definition.id)) {
                kept->SetCompleted();
            }
            quests.push_back(std::move(kept));
            continue;
        }
        auto quest = std::make_shared<QuestEntity>(std::move(definition));
        quest->uiIndex = state.m_UIIndex++;
        quests.push_back(std::move(quest));
    }
    SortQuests(quests);
    // Quests that are not in the answer leave the list here; a window that still holds one keeps
    // it alive through its shared pointer.
    state.m_Quests = std::move(quests);
    // The badge counts by the quests' own completion, the rule the cards and
    // the quest window show, so the two never disagree.
    state.completedQuestCount = static_cast<int>(std::count_if(
        state.m_Quests.begin(), state.m_Quests.end(), [](const QuestPtr& quest) { return quest->isCompleted; }));
    const auto listedOrCollected = [](int id) {
        return FindQuestIndex(id) >= 0 || Contains(state.m_Rewarded, id) || Contains(state.m_RewardedHistory, id);
    };
    if (MainManager::settings) {
        // Once true, these two flags stay true until the state is reset, even if the quest is in
        // none of the lists later.
        state.canBenGreet = state.canBenGreet || listedOrCollected(MainManager::settings->ben_quest_id);
        state.canVisitVirtualNeighbor =
            state.canVisitVirtualNeighbor || listedOrCollected(MainManager::settings->virtual_neighbor_quest_id);
    }
    UpdateQuestCountText();
    PreloadTaskIcons();
    state.isInited = true;
    // During loading the data above is applied, but the shown list, the greeting and the tutorial
    // are left untouched.
    if (!IsLoading()) {
        UpdateScrollRect(true);
        TryShowBenGreeting(false);
        SeasonEventQuestManager::CheckShowQuestIcon();
        SeasonEventManager::TryStartTutorialQuest();
    }
}

void QuestsManager::SetInfo(const engine::JSONNode& quests) { info(Info(quests)); }

void QuestsManager::Initialize() {
    if (MainManager* main = MainManager::Singleton()) {
        state.levelUpSubscription = main->OnLeveledUp.Subscribe([](int level) { LoadQuests(level); });
    }
    UpdateQuestCountText();
}

// --- the shown list ----------------------------------------------------------------------

void QuestsManager::UpdateScrollRect(bool needCheckQuestCount) {
    // Derives the window's list from m_Quests. A quest qualifies when it has no parent, when its
    // parent is completed, or when the parent's id is in a rewarded list. With quest 12 under
    // parent 11, 12 is hidden while 11 is open, appears when 11 is completed, and stays after 11
    // is collected and has left m_Quests.
    std::vector<QuestPtr> shown;
    for (const QuestPtr& quest : state.m_Quests) {
        const int parent = quest->info().parent_id;
        const QuestPtr parentQuest = parent != 0 ? FindQuestById(parent) : nullptr;
        const bool qualifies = parent == 0 || (parentQuest != nullptr && parentQuest->isCompleted) ||
                               Contains(state.m_Rewarded, parent) || Contains(state.m_RewardedHistory, parent);
        // Only the history hides a quest here; an id found in m_Rewarded alone does not.
        if (qualifies && !Contains(state.m_RewardedHistory, quest->info().id)) {
            shown.push_back(quest);
        }
    }
    const auto at = [&shown](int id) {
        return std::find_if(shown.begin(), shown.end(), [id](const QuestPtr& q) { return q->info().id == id; });
    };
    // With both quests open, [40, 5, 887] becomes [887, 40, 5]. If either is completed or not
    // shown, the sorted order stands.
    if (auto before = at(kQuestBefore), after = at(kQuestAfter);
        before != shown.end() && after != shown.end() && !(*before)->isCompleted && !(*after)->isCompleted &&
        before > after) {
        QuestPtr moved = *before;
        // The pointer was copied out first because erase destroys the element, and quest 40 is
        // looked up again because erase invalidates the iterators.
        shown.erase(before);
        shown.insert(at(kQuestAfter), std::move(moved));
    }
    state.mainScrollRectQuests = std::move(shown);
    if (QuestsUIBehaviour* window = QuestsUIBehaviour::Current()) {
        window->UpdateProcedure(true);
        window->SetElementCount(static_cast<int>(state.mainScrollRectQuests.size()));
        window->m_PrevNumber = 0;
        window->number(0);
        window->UpdateProcedure(false);
    }
    if (needCheckQuestCount) {
        CheckQuestCount();
    }
}

void QuestsManager::CheckQuestCount() {
    // Counts the whole list, including children still hidden behind an open parent, and does so
    // before the HUD button is refreshed.
    state.activeAndWithBonusAndQueueQuestCount = static_cast<int>(state.m_Quests.size());
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateQuestButton();
    }
}

int QuestsManager::FindQuestIndex(int id) {
    for (std::size_t i = 0; i < state.m_Quests.size(); ++i) {
        if (state.m_Quests[i]->info().id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QuestsManager::QuestPtr QuestsManager::FindQuestById(int id) {
    const int index = FindQuestIndex(id);
    return index >= 0 ? state.m_Quests[static_cast<std::size_t>(index)] : nullptr;
}

// --- progress -------------------------------------------------------------------------------

void QuestsManager::UpdateTask(const engine::JSONNode& jsonNode) {
    // The main list is asked first, then the current storybook quest, then the season quest; the
    // first match takes the report. A report for a storybook quest that is not the current one
    // matches nothing and is dropped.
    const int id = JSONUtilities::GetIntFromJson(jsonNode, "quest_id", 0);
    if (const QuestPtr quest = FindQuestById(id)) {
        UpdateTaskStep(*quest, jsonNode, QuestType::Default);
    } else if (const QuestPtr story = GetCurrentStorybookQuest(); story != nullptr && story->info().id == id) {
        UpdateTaskStep(*story, jsonNode, QuestType::StoryBook);
    } else if (const auto season = SeasonEventQuestManager::GetCurrentQuest();
               season != nullptr && season->info().id == id) {
        UpdateTaskStep(*season, jsonNode, QuestType::SeasonEvent);
    }
}

void QuestsManager::UpdateTaskStep(QuestEntity& quest, const engine::JSONNode& jsonNode, QuestType questType) {
    // An unknown task id ends the report without any change.
    const int index = quest.FindTaskIndex(jsonNode["task_id"].Value());
    if (index < 0) {
        return;
    }
    TaskEntity& task = quest.tasks[static_cast<std::size_t>(index)];
    const int progress = JSONUtilities::GetIntFromJson(jsonNode, "current_progress", 0);
    // The handled flag makes the completion effects run once per completion. With a target of 5, a
    // report of 5 triggers them and a second 5 does nothing; a report of 3 clears the flag, so the
    // next 5 counts as a new completion.
    if (progress < task.info().int_value) {
        task.isCompletionHandled = false;
    }
    // Progress is stored before the checks that follow, so it is kept even when they end the
    // method early.
    task.info().progress = progress;
    const MainManager* main = MainManager::Singleton();
    if (main == nullptr) {
        return;
    }
    const std::string kind = task.info().type.value_or(std::string());
    if (main->visitingSomebody() &&
        (kind == TaskEntity::TYPE_EXIST || kind == TaskEntity::TYPE_CONTAINS || kind == TaskEntity::TYPE_HAVE_CHARGE) &&
        task.info().progress < task.info().int_value) {
        return;
    }
    if (!task.isCompleted() || task.isCompletionHandled) {
        return;
    }
    task.isCompletionHandled = true;
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (hud != nullptr) {
        switch (questType) {
            case QuestType::SeasonEvent: PlayClip(hud->completeSeasonEventTaskAnimation.Get()); break;
            case QuestType::StoryBook: PlayClip(hud->completeStorybookTaskAnimation.Get()); break;
            case QuestType::Default: hud->StartQuestButtonAnimation(HudUIBehaviour::COMPLETE_TASK_ANIM); break;
        }
    }
    // Looks at the quest as a whole after this task's change: if the quest is still open, the task
    // sound is all that follows, with no counter change and no new list request.
    quest.UpdateCompletion();
    if (!quest.isCompleted) {
        PlaySound("task_completed");
        return;
    }
    PlaySound("quest_completed");
    switch (questType) {
        case QuestType::SeasonEvent: ++SeasonEventQuestManager::completedQuestCount; break;
        case QuestType::StoryBook:
            if (hud != nullptr && hud->completeStorybookQuestAnimation) {
                hud->completeStorybookQuestAnimation->Play();
            }
            ++state.completedStorybookQuestCount;
            if (const auto story = OutmapStorybookBehaviour::StoryData::currentStory()) {
                story->CheckShowBonusForLastQuestInStory();
            }
            break;
        case QuestType::Default: {
            if (hud != nullptr) {
                hud->QuestCompleteAnimationStart();
            }
            // Only the shown list is sorted again; m_Quests keeps its order until the next answer
            // is applied.
            SortQuests(state.mainScrollRectQuests);
            SelectFirstCard();
            ++state.completedQuestCount;
            // Because one branch is a temporary, the conditional gives a temporary vector in both
            // cases, and the const reference keeps it alive to the end of this block. Without
            // settings, only quest 33 brings up the arrow.
            const auto& arrows = MainManager::settings ? MainManager::settings->arrow_quest_ids : std::vector<int>{33};
            if (Contains(arrows, quest.info().id)) {
                ShowArrowOnQuestButton();
            }
            break;
        }
    }
    UpdateQuestCountText();
    // Set before the request, because the quest load sends this id and clears it.
    state.lastQuestCompleted = quest.info().id;
    LoadQuests(0);
}

bool QuestsManager::BreakPlanting(const std::string& selected_name_id) {
    // Works on a copy, so the two extra quests do not end up in the window's list. The pointers
    // are shared, so the progress added below reaches the real quests.
    std::vector<QuestPtr> quests = state.mainScrollRectQuests;
    quests.push_back(GetCurrentStorybookQuest());
    quests.push_back(SeasonEventQuestManager::GetCurrentQuest());
    for (const QuestPtr& quest : quests) {
        if (quest == nullptr) {
            continue;
        }
        for (TaskEntity& task : quest->tasks) {
            if (task.isCompleted() || task.info().type != TaskEntity::TYPE_PLANT ||
                task.info().string_value != selected_name_id) {
                continue;
            }
            // Every matching open task gains one until one of them completes. With tasks at 4 of 5
            // and 1 of 3, the first reaches 5 and the method returns, leaving the second at 1. The
            // handled flag is not touched, so UpdateTaskStep still gives the sounds and counts
            // when the report arrives.
            ++task.info().progress;
            if (task.isCompleted()) {
                return true;
            }
        }
    }
    return false;
}

// --- rewards -----------------------------------------------------------------------------------

void QuestsManager::OnGetQuestBonus(int questId) {
    // The id goes in before UpdateScrollRect so that the quest's children qualify at once. It is
    // not added to the history, so this record lasts only until the next answer replaces
    // m_Rewarded.
    AddUnique(state.m_Rewarded, questId);
    const int index = FindQuestIndex(questId);
    if (index >= 0) {
        state.m_Quests.erase(state.m_Quests.begin() + index);
    }
    UpdateScrollRect(false);
    // Lowered only if the quest was in the list, so a second call for the same id does not count
    // down again.
    if (index >= 0) {
        --state.completedQuestCount;
    }
    UpdateQuestCountText();
    // Refreshes bonusCollectedQuestCount, which the condition below compares.
    GetQuestsRewardTakenInCurrentList();
    // Asks for a new list once at most one quest is shown and every listed quest is already in the
    // history. An empty list meets this with 0 == 0. The last count is the one from before this
    // removal, since UpdateScrollRect(false) skipped the recount; it rules out a request when
    // there were no quests to begin with.
    if (state.mainScrollRectQuests.size() <= 1 &&
        state.bonusCollectedQuestCount == static_cast<int>(state.m_Quests.size()) &&
        state.activeAndWithBonusAndQueueQuestCount > 0) {
        LoadQuests(0);
    }
    state.isAfterQuestRewarded = true;
}

void QuestsManager::QuestRewarded(const QuestPtr& q) {
    if (q == nullptr) {
        return;
    }
    const int id = q->info().id;
    AddUnique(state.m_Rewarded, id);
    AddUnique(state.m_RewardedHistory, id);
    // Matches by pointer, not by id: a different record with the same id is neither erased nor
    // counted down, though its id is still recorded above.
    const auto at = std::find(state.m_Quests.begin(), state.m_Quests.end(), q);
    const bool listed = at != state.m_Quests.end();
    if (listed) {
        state.m_Quests.erase(at);
    }
    UpdateScrollRect(false);
    if (listed) {
        --state.completedQuestCount;
    }
    UpdateQuestCountText();
}

void QuestsManager::QuestRemove(const QuestPtr& q) {
    // The id is not recorded as rewarded, so removing a quest this way does not unlock its
    // children. The recount that follows lets the quest button react to the shorter list.
    const auto at = std::find(state.m_Quests.begin(), state.m_Quests.end(), q);
    if (at != state.m_Quests.end()) {
        state.m_Quests.erase(at);
    }
    UpdateScrollRect(true);
}

void QuestsManager::AddQuestIdToRewardedList(int id) {
    AddUnique(state.m_Rewarded, id);
    AddUnique(state.m_RewardedHistory, id);
}

void QuestsManager::RemoveQuestIdFromRewardedList(int id) {
    // Removes every occurrence, which matters because CompleteStorybookQuest appends without
    // checking for duplicates.
    std::erase(state.m_Rewarded, id);
    std::erase(state.m_RewardedHistory, id);
}

bool QuestsManager::IsQuestRewarded(int questId) {
    return Contains(state.m_Rewarded, questId) || Contains(state.m_RewardedHistory, questId);
}

int QuestsManager::GetQuestsRewardTakenInCurrentList() {
    state.bonusCollectedQuestCount = static_cast<int>(std::count_if(
        state.m_Quests.begin(), state.m_Quests.end(),
        [](const QuestPtr& q) { return Contains(state.m_RewardedHistory, q->info().id); }));
    return state.bonusCollectedQuestCount;
}

// --- counters and greeting -------------------------------------------------------------------

void QuestsManager::UpdateQuestCountText() {
    if (UIManager::Singleton() == nullptr) {
        return;
    }
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        SetCounter(hud->questsIndicatorText.Get(), state.completedQuestCount);
    }
    UpdateStorybookQuestCountText();
    SeasonEventQuestManager::UpdateQuestCountText();
}

void QuestsManager::UpdateStorybookQuestCountText() {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (hud == nullptr) {
        return;
    }
    // The badge shows 0 while no story quest is active, but the stored count is kept for when one
    // is.
    const bool active = state.completedStorybookQuestCount > 0 && OutmapStorybookBehaviour::StoryData::IsQuestActive();
    SetCounter(hud->storybookQuestsIndicatorText.Get(), active ? state.completedStorybookQuestCount : 0);
}

void QuestsManager::PreloadTaskIcons() {
    for (const QuestPtr& quest : state.m_Quests) {
        for (TaskEntity& task : quest->tasks) {
            task.info().LoadIcon();
        }
    }
}

void QuestsManager::TryShowBenGreeting(bool fromStart) {
    const auto& user = MainManager::myUserInfo;
    // With no user info loaded, Ben counts as not having greeted yet.
    if (!state.canBenGreet || (user && user->ben_greet) || state.m_isBenGreeting) {
        return;
    }
    // Set before the delay starts, so further calls during the wait do not queue a second
    // greeting. In this class only ResetStaticParams clears it.
    state.m_isBenGreeting = true;
    const float delay = fromStart ? TutorialManager::GetTutorialDelay() : kBenGreetingDelay;
    const auto start = [] { TutorialManager::StartTutorial(TutorialManager::BenGreetingsTutorial(),
                                                           TutorialManager::TutorialType::BenGreetingsTutorial); };
    if (MainManager* main = MainManager::Singleton()) {
        main->StartRoutine(MainManager::DelayedInvoke(start, delay));
    } else {
        start();
    }
}

// --- storybook quests ----------------------------------------------------------------------------

void QuestsManager::AddStorybookQuests(const engine::JSONNode& jsonNode, const std::vector<int>& rewardedQuestList,
                                       const std::vector<int>& completedQuestList) {
    std::vector<QuestEntity::Info> definitions = QuestEntity::Info::ParseStorybookArray(jsonNode);
    state.completedStorybookQuestCount = 0;
    std::vector<int> order;
    std::set<int> counted;
    const bool waiting = OutmapStorybookBehaviour::StoryData::needWaitQuestList();
    // The tail begins where the first id appears again, or at the end if it never does. Entries
    // before it, except the first, go to the front of the order; the first and the tail are
    // appended. With nothing rewarded, [10, 11, 12] gives [12, 11, 10], and [10, 11, 12, 10, 13]
    // gives [12, 11, 10, 10, 13].
    std::size_t tail = definitions.size();
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        if (definitions[i].id == definitions.front().id) {
            tail = i;
            break;
        }
    }
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        // Read before the next line moves the definition away.
        const int id = definitions[i].id;
        QuestPtr& quest = QuestEntity::Keep(state.m_StorybookQuestsDict, std::move(definitions[i]));
        if (!Contains(rewardedQuestList, id)) {
            if (i == 0 || i >= tail) {
                order.push_back(id);
            } else {
                order.insert(order.begin(), id);
            }
            // Takes the id out of the previous list, so that after the loop that list holds the
            // ids this answer did not offer as open.
            RemoveOne(state.m_StorybookQuestsList, id);
            if (Contains(completedQuestList, id) && !waiting) {
                quest->SetCompleted();
            }
        }
        // An id listed twice is counted once. The insert stands last in the condition, so only
        // quests that pass the other checks are remembered as counted.
        if (quest->isCompleted && !Contains(state.m_StorybookQuestCompletedList, id) && counted.insert(id).second) {
            ++state.completedStorybookQuestCount;
        }
    }
    // Deals with what is left of the previous list. If 7 and 8 remain and only 8 is rewarded, 7
    // goes to the front of the new order and 8 joins the collected ones. While the story waits for
    // its quest list, the leftovers are simply dropped by the assignment below.
    if (!waiting) {
        for (const int id : state.m_StorybookQuestsList) {
            if (id < 1) {
                continue;
            }
            if (!Contains(rewardedQuestList, id)) {
                order.insert(order.begin(), id);
            } else {
                state.m_StorybookQuestCompletedList.push_back(id);
            }
        }
    }
    state.m_StorybookQuestsList = std::move(order);
}

QuestsManager::QuestPtr QuestsManager::GetCurrentStorybookQuest() {
    if (state.m_StorybookQuestsList.empty()) {
        return nullptr;
    }
    // Before the estimated time no story check is made; from then on a story must be active or
    // completed without its bonus.
    if (TimeManager::currentTime() >= OutmapStorybookBehaviour::StoryData::estTime()) {
        const auto story = OutmapStorybookBehaviour::StoryData::currentStory();
        if (story == nullptr || !(story->isActive || story->isCompletedWithoutBonus)) {
            return nullptr;
        }
    }
    // The first uncollected quest whose parent is done wins. Take the order [12, 11, 10], where 12
    // needs 11 and 11 needs 10: 12 and 11 are passed over and 10 is returned. Once 10 is
    // collected, 11 is returned.
    for (const int id : state.m_StorybookQuestsList) {
        const auto found = state.m_StorybookQuestsDict.find(id);
        if (found == state.m_StorybookQuestsDict.end() || Contains(state.m_StorybookQuestCompletedList, id)) {
            continue;
        }
        const int parent = found->second->info().parent_id;
        if (parent == 0 || Contains(state.m_StorybookQuestCompletedList, parent) ||
            Contains(state.m_CompletedFromServer, parent)) {
            return found->second;
        }
    }
    return nullptr;
}

QuestsManager::QuestPtr QuestsManager::GetStorybookQuestData(int questId) {
    const auto found = state.m_StorybookQuestsDict.find(questId);
    return found != state.m_StorybookQuestsDict.end() ? found->second : nullptr;
}

bool QuestsManager::IsStorybookQuestCompleted(int questId) {
    // The list holds collected quests, so a quest that is finished but not yet collected gives
    // false.
    return Contains(state.m_StorybookQuestCompletedList, questId);
}

bool QuestsManager::HasUnrewardedStorybookQuest(int storyId) {
    for (const int id : state.m_StorybookQuestsList) {
        const QuestPtr quest = GetStorybookQuestData(id);
        if (quest == nullptr || quest->info().storybookIndex != storyId || !quest->isCompleted ||
            Contains(state.m_StorybookQuestCompletedList, id)) {
            continue;
        }
        // Only this first completed, uncollected quest of the story counts.
        return std::any_of(state.m_StorybookQuestsList.begin(), state.m_StorybookQuestsList.end(), [&](int other) {
            const QuestPtr child = GetStorybookQuestData(other);
            return child != nullptr && child->info().storybookIndex != storyId && child->info().parent_id == id;
        });
    }
    return false;
}

void QuestsManager::RefreshCompletedStorybookQuest(const std::optional<std::vector<int>>& questList) {
    // An empty list forgets nothing, whereas no list at all forgets every collected storybook
    // quest.
    if (questList) {
        for (const int id : *questList) {
            RemoveOne(state.m_Rewarded, id);
            RemoveOne(state.m_RewardedHistory, id);
            RemoveOne(state.m_StorybookQuestCompletedList, id);
        }
        return;
    }
    // The ids are needed to clean the two rewarded lists, so the collected list is cleared last.
    for (const int id : state.m_StorybookQuestCompletedList) {
        RemoveOne(state.m_Rewarded, id);
        RemoveOne(state.m_RewardedHistory, id);
    }
    state.m_StorybookQuestCompletedList.clear();
}

void QuestsManager::CompleteStorybookQuest(const QuestPtr& q) {
    if (q == nullptr) {
        return;
    }
    const auto story = OutmapStorybookBehaviour::StoryData::currentStory();
    const int id = q->info().id;
    state.m_StorybookQuestCompletedList.push_back(id);
    state.m_Rewarded.push_back(id);
    state.m_RewardedHistory.push_back(id);
    // The count drops only if the quest was still listed, so a repeated call does not lower it
    // twice.
    if (RemoveOne(state.m_StorybookQuestsList, id)) {
        --state.completedStorybookQuestCount;
    }
    // An answer that repeats its first quest puts that id in the order twice, so the second copy
    // goes too. The count is not lowered again, because AddStorybookQuests counted the id once.
    RemoveOne(state.m_StorybookQuestsList, id);
    UpdateQuestCountText();
    if (story != nullptr) {
        story->CheckCompleteStory(id);
        if (story->isCompleted) {
            TutorialManager::isStorybookCompleteInQueue = true;
            TutorialManager::StartTutorial(TutorialManager::CompleteStorybookStory(*story),
                                           TutorialManager::TutorialType::NoType);
        }
    }
}

void QuestsManager::OnGetStorybookQuestBonus(int questId) {
    // Unlike CompleteStorybookQuest, this adds the id without duplicates and does not check
    // whether the story is complete.
    AddUnique(state.m_StorybookQuestCompletedList, questId);
    AddQuestIdToRewardedList(questId);
    if (RemoveOne(state.m_StorybookQuestsList, questId)) {
        --state.completedStorybookQuestCount;
    }
    RemoveOne(state.m_StorybookQuestsList, questId);
    UpdateQuestCountText();
}
