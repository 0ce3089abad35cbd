/*
 * Runs the island's quest tree. ParseQuests builds the quests, LoadDataQuest lays the saved state
 * over them, and StartQuest hooks the tasks of open quests to the map's events. A matching event
 * raises a task's progress; a finished task has all active quests examined, and a quest with no
 * open task is completed, which walks the tree again for the quests it unlocks or ends the
 * adventure. The active and visible lists are derived from the quests' flags and are right only
 * after UpdateVisibleQuestList. The same tree decides which objects are blocked and what is saved.
 */
#include "src/adventure/story/AdventureQuestManager.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectState.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/story/AdventureProductionRecipe.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/ui/AdventureUIManagerMessageDialog.h"
#include "src/adventure/windows/AdventureUICompleteReward.h"
#include "src/adventure/windows/AdventureUICompleteTimer.h"
#include "src/adventure/windows/AdventureUIQuest.h"
#include "src/adventure/windows/AdventureUIQuestList.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/services/AudioManager.h"
#include "src/settings/GameAnalytics.h"

namespace Adventures {

using QuestInfo = AdventureQuestManager::QuestInfo;
using QuestPtr = AdventureQuestManager::QuestPtr;
using Task = QuestInfo::Task;

namespace {
// Named apart: the folder's sources compile in batches.
namespace quest_tree {

// A quest with this parent hangs on the root of the tree and may start without waiting for another
// quest.
constexpr const char* kRootParent = "0";
// In the quest data this value means the same as having no parent sector at all.
constexpr const char* kNoParentSector = "-";
constexpr const char* kEventDisenchant = "disenchant";
constexpr float kAgainDelay = 0.1f;
// Delays up to this value count as none: the quests are then examined inside the same call.
constexpr float kNoDelay = 0.001f;
constexpr const char* kTaskAnimation = "hud_ui_quests_button_adventure";
constexpr const char* kQuestAnimation = "hud_ui_quests_button_sleep_user_adventure";
constexpr const char* kTaskSound = "task_completed";
constexpr const char* kQuestSound = "quest_completed";

AdventureMapObjectsManager* Registry() {
    return AdventureMapObjectsManager::Singleton();
}

// Without a sector manager the answer is no, and quests that wait for a sector to disappear count
// as open.
bool SectorExists(const std::string& id) {
    const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    return fog != nullptr && fog->IsSectorExists(id);
}

std::string AdventureId() {
    const AdventureMainManager* main = AdventureMainManager::Singleton();
    return main != nullptr ? main->currentAdventureId : std::string();
}

void TrySave() {
    if (AdventureSaveManager* save = AdventureSaveManager::Singleton())
        save->TrySave(false);
}

UIComponents::AdventureHUD* Hud() {
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Singleton())
        audio->Play(name);
}

void SetLastSelected(const std::string& id) {
    if (AdventureUIManager* ui = AdventureUIManager::Singleton())
        ui->QuestListWindow()->lastSelectedQuestId = id;
}

bool OneOf(const std::string& value, std::initializer_list<const char*> values) {
    return std::any_of(values.begin(), values.end(), [&value](const char* v) { return value == v; });
}

// Whether the tree lets a quest that is not completed run now.
bool IsStartable(const QuestInfo& quest) {
    // A parent sector decides alone; a parent quest given beside it is not looked at. The quest
    // opens once the sector no longer exists.
    if (quest.hasParentSectorId)
        return !SectorExists(quest.parentSectorId);
    if (quest.hasParentId) {
        const auto parent = AdventureQuestManager::questsDict.find(quest.parentId);
        if (parent != AdventureQuestManager::questsDict.end())
            return parent->second->isCompleted;
    }
    // Reached when no quest has the parent's id. Just the root value opens the quest then; a quest
    // with neither kind of parent is never startable through the tree.
    return quest.hasParentId && quest.parentId == kRootParent;
}

// The live objects placed from the templates.
std::vector<AdventureObject*> ObjectsOf(const std::vector<std::string>& templateIds) {
    std::vector<AdventureObject*> objects;
    const AdventureMapObjectsManager* registry = Registry();
    if (registry == nullptr)
        return objects;
    for (const std::string& templateId : templateIds) {
        if (const auto* placed = registry->FindObjectsPerTemplate(templateId)) {
            for (const auto& ref : *placed) {
                // The lists may still refer to objects that are gone or being destroyed; neither
                // can deliver anything.
                if (AdventureObject* object = ref.Get(); object != nullptr && !object->IsDestroyed()) {
                    objects.push_back(object);
                }
            }
        }
    }
    return objects;
}

int RewardAmount(const AdventureObjectState& state, const std::string& itemId) {
    int amount = 0;
    // Summed, because the same item may stand in several reward entries.
    for (const AdventureObjectItem& reward : state.GetRewards()) {
        if (reward.sname() == itemId)
            amount += reward.amount();
    }
    return amount;
}

// The items the object's current state still needs: the kinds paid with
// items bring their needs with their state classes; until those come no
// state needs anything.
std::vector<AdventureObjectItem> NeedsOfCurrentState(const AdventureObject& /*object*/) {
    NotInClient::Reached("Adventures::AdventureQuestManager::NeedsOfCurrentState");
    return {};
}

// Whether the backpack, the map's rewards or the productions can still
// supply the needed item.
bool IsNeedCovered(const AdventureObjectItem& need) {
    // An item that comes from the main game passes at once, whatever the amount.
    if (AdventureInventory::IsItemFromMain(need.sname()))
        return true;
    int have = AdventureInventory::GetItemAmount(need.sname());
    if (have >= need.amount())
        return true;
    const AdventureMapObjectsManager* registry = Registry();
    if (registry == nullptr)
        return false;
    for (AdventureObject* object : ObjectsOf(registry->GetTemplatesByParam(need.sname(), false))) {
        // What the objects would give in their present state is added to the backpack's amount: a
        // need of 5 with 3 in the backpack and 2 on the map is covered.
        if (const auto current = object->GetCurrentState())
            have += RewardAmount(*current, need.sname());
    }
    if (have >= need.amount())
        return true;
    for (const AdventureProductionRecipe* recipe :
         AdventureProductionRecipe::GetRecipeListByReward(need.sname())) {
        if (recipe == nullptr)
            continue;
        const int collected = AdventureProductionManager::GetCollectedAmount(recipe->id);
        const bool limited = recipe->maxCount >= 1 && recipe->maxCount > collected;
        for (AdventureObject* object : ObjectsOf(registry->GetTemplatesByParam(recipe->id, false))) {
            using Type = AdventureObject::Type;
            if (object->ObjectType == Type::Production) {
                if (limited)
                    have += recipe->maxCount - collected;
            } else if (object->ObjectType == Type::Autoproduction ||
                       object->ObjectType == Type::Autoproduction2) {
                have += limited ? recipe->maxCount - collected : need.amount();
            }
        }
    }
    return have >= need.amount();
}

bool NeedsCovered(const AdventureObject& object) {
    for (const AdventureObjectItem& need : NeedsOfCurrentState(object)) {
        if (!IsNeedCovered(need))
            return false;
    }
    return true;
}

// The amount of the item the object's current state and the states it
// still leads to give.
int RewardsStillGiven(const AdventureObject& object, const std::string& itemId) {
    int amount = 0;
    std::set<const AdventureObjectState*> walked;
    // Follows nextID from the current state. The set of states already walked ends the loop when a
    // chain leads back to itself, which would otherwise never stop.
    for (auto state = object.GetCurrentState(); state != nullptr && walked.insert(state.get()).second;
         state = object.GetState(state->nextID)) {
        amount += RewardAmount(*state, itemId);
        // The state's own rewards are counted before the walk stops here. States giving 2 and then
        // 3, the second removing the object, add up to 5.
        if (state->nextID.empty() || state->nextStateRemove)
            break;
    }
    return amount;
}

// A recipe with a limit that placed templates produce: its producing objects.
bool LimitedRecipeProducers(const std::string& recipeId, const AdventureProductionRecipe*& recipe,
                            std::vector<AdventureObject*>& producers) {
    // The recipe is handed out even when the result is false; the producers are filled just on
    // success. True with no producers is possible, when templates offer the recipe but no live
    // object of them stands on the map.
    recipe = AdventureProductionRecipe::GetRecipeData(recipeId);
    const AdventureMapObjectsManager* registry = Registry();
    if (recipe == nullptr || recipe->maxCount < 1 || registry == nullptr)
        return false;
    const std::vector<std::string> templates = registry->GetTemplatesByParam(recipeId, false);
    if (templates.empty())
        return false;
    producers = ObjectsOf(templates);
    return true;
}

}  // namespace quest_tree
}  // namespace
using namespace quest_tree;

// --- reading ------------------------------------------------------------------------------------------

QuestInfo::QuestInfo(const engine::JSONNode& node)
    : id(node["id"].Value()),
      hero(node["hero"].Value()),
      name(node["name"].Value()),
      description(node["description"].Value()),
      isCompleted(node["isCompleted"].AsBool()) {
    // A separate flag tells a missing parent apart from an empty one.
    if (node.HasKey("parent_id")) {
        hasParentId = true;
        parentId = node["parent_id"].Value();
    }
    if (node.HasKey("parent_sector") && node["parent_sector"].Value() != kNoParentSector) {
        hasParentSectorId = true;
        parentSectorId = node["parent_sector"].Value();
    }
    if (node["tasks"].IsArray()) {
        for (const auto& [key, element] : node["tasks"].Children()) {
            // The order counts from 1, as the size is read before the task is added. Each task
            // keeps a bare pointer to this quest, so a quest must not be copied or moved once it
            // is built.
            tasks.push_back(std::make_unique<Task>(element, *this, static_cast<int>(tasks.size()) + 1));
        }
    }
    rewards = AdventureObjectItem::ListFrom(node["reward"]);
}

Task::Task(const engine::JSONNode& node, QuestInfo& parent, int order)
    : id(node["id"].Value()),
      description(node["description"].Value()),
      eventID(node["event"].Value()),
      target(node["target"].Value()),
      goal(node["count"].AsInt()),
      taskOrder(order),
      parentQuest(&parent),
      m_IconSpriteName(node["icon"].Value()) {
    // Without an icon of its own the task shows the sprite named like its target.
    if (m_IconSpriteName.empty())
        m_IconSpriteName = target;
}

void AdventureQuestManager::ParseQuests(const engine::JSONNode& node) {
    questsList.clear();
    questsDict.clear();
    // Below zero means that no quest is current yet.
    currentQuestIndex = -1;
    if (!node.IsArray())
        return;
    for (const auto& [key, element] : node.Children()) {
        // Built in place under a shared pointer: the tasks point back to this address, and the
        // checks call shared_from_this.
        auto quest = std::make_shared<QuestInfo>(element);
        questsList.push_back(quest);
        // A quest without an id stays in the list but cannot be found by id, so no other quest can
        // name it as a parent.
        if (!quest->id.empty())
            questsDict[quest->id] = quest;
    }
}

// --- task progress
// ------------------------------------------------------------------------------------------

bool Task::Matches(const AdventureObjectEvent& e) const {
    return e.type == eventID && e.target == target;
}

// Connects the task to the map's events once. The handlers hold a bare this, which works because a
// task is allocated on its own and keeps its address. Without a registry nothing is hooked, and a
// later call may try again.
void Task::Subscribe() {
    AdventureMapObjectsManager* registry = Registry();
    // A second set of hooks would count every event twice.
    if (registry == nullptr || !hooks.empty())
        return;
    hooks.push_back(
        registry->OnObjectFiredEvent.Subscribe([this](const AdventureObjectEvent& e) { TryComplete(e); }));
    // A change of state reaches the task in two parts: this handler adds the progress, and the one
    // below looks whether the goal is reached.
    hooks.push_back(registry->OnObjectChangeStateFiredEvent.Subscribe(
        [this](const AdventureObjectEvent& e) { UpdateProgressFiredEvent(e); }));
    hooks.push_back(registry->OnObjectChangeCompleteFiredEvent.Subscribe(
        [this](const AdventureObjectEvent& e) { CheckAfterUpdateFiredEvent(e); }));
    hooks.push_back(registry->OnObjectProducedRecipe.Subscribe(
        [this](const AdventureProductionRecipe& recipe) { TryProduceRecipe(recipe); }));
    hooks.push_back(registry->OnObjectCollectedRecipe.Subscribe(
        [this](const AdventureProductionRecipe& recipe) { TryCollectRecipe(recipe); }));
}

void Task::TryComplete(const AdventureObjectEvent& e) {
    TryComplete(e, 0.f);
}

void Task::TryComplete(const AdventureObjectEvent& e, float delayCheckQuest) {
    if (!Matches(e))
        return;
    // A done task looks at the quests again a moment later.
    if (complete && progress >= goal && delayCheckQuest == 0.f)
        delayCheckQuest = kAgainDelay;
    // From here on the event is known to match; the overload below counts it without looking at
    // the type or target.
    TryComplete(e.amount, delayCheckQuest);
}

void Task::TryComplete(int amount, float delayCheckQuest) {
    // An amount below 1 counts as one step. With a goal of 3 and a progress of 1, an amount of 0
    // leads to 2 and a save; the next such event reaches 3 and completes the task.
    progress += std::max(amount, 1);
    if (progress < goal) {
        TrySave();
        return;
    }
    AdventureQuestManager::onTaskEnd.Emit(id);
    // Complete sets the progress to the goal, so an event that overshoots leaves no surplus.
    Complete(false, delayCheckQuest);
}

void Task::UpdateProgressFiredEvent(const AdventureObjectEvent& e) {
    if (Matches(e))
        progress += std::max(e.amount, 1);
}

void Task::CheckAfterUpdateFiredEvent(const AdventureObjectEvent& e) {
    if (!Matches(e))
        return;
    if (progress < goal) {
        TrySave();
        return;
    }
    AdventureQuestManager::onTaskEnd.Emit(id);
    // A task that was done before has the quests examined a moment later instead of inside this
    // event.
    Complete(false, complete ? kAgainDelay : 0.f);
}

void Task::TryProduceRecipe(const AdventureProductionRecipe& recipe) {
    // The amount 0 becomes one step in TryComplete, so each run counts once however many items it
    // yields. The quests are examined after waitProduceTaskComplete.
    TryComplete(AdventureObjectEvent(AdventureObjectEvent::TYPE_PRODUCE, recipe.id, 0),
                AdventureQuestManager::waitProduceTaskComplete);
}

void Task::TryCollectRecipe(const AdventureProductionRecipe& recipe) {
    TryComplete(AdventureObjectEvent(AdventureObjectEvent::TYPE_COLLECT, recipe.id, 0), 0.f);
}

// Marks the task done. With onlyParam nothing else happens, which is how a save is restored
// without sounds, analytics or a look at the quests. Otherwise the first completion is shown and
// reported, and the quests are examined now or after the delay.
void Task::Complete(bool onlyParam, float delayCheckQuest) {
    if (!onlyParam && !complete) {
        // While the island is still being set up, tasks complete without animation, sound or
        // analytics.
        const bool initialized = AdventureMainManager::isInitialized;
        // The last task's completion is the quest's, which has its own show.
        if (initialized && parentQuest->GetIncompletedTaskCount() != 1) {
            if (UIComponents::AdventureHUD* hud = Hud()) {
                hud->StartQuestButtonAnimation(kTaskAnimation);
                hud->QuestProgressAnimationStart();
            }
            PlaySound(kTaskSound);
        }
        if (initialized) {
            GameAnalytics::AdventureCompleteTask(AdventureId(), parentQuest->id, std::to_string(taskOrder));
        }
    }
    // Set after the count above, which must still include this task: with two tasks open the count
    // is 2 and the task gets its show, with one open it is 1 and the show is left to the quest.
    complete = true;
    progress = goal;
    if (onlyParam)
        return;
    if (delayCheckQuest > kNoDelay) {
        // The action captures nothing, so it does not matter whether this task still exists when
        // it runs.
        AdventureQuestManager::RunDelayed(delayCheckQuest,
                                          [] { AdventureQuestManager::CheckQuestAfterCompleteTask(); });
    } else {
        AdventureQuestManager::CheckQuestAfterCompleteTask();
    }
}

void AdventureQuestManager::RunDelayed(float seconds, std::function<void()> action) {
    // Without a manager there is nothing to run the routine, and the action is dropped.
    if (AdventureQuestManager* manager = Singleton()) {
        manager->StartRoutine(MainManager::DelayedInvoke(std::move(action), seconds));
    }
}

// --- one quest
// ----------------------------------------------------------------------------------------------

int QuestInfo::GetIncompletedTaskCount() const {
    return static_cast<int>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& task) { return !task->complete; }));
}

// Starts the quest once and returns true for that one call. Object-found tasks are credited right
// away with the objects that can already be seen, since a quest may start long after its objects
// came into view.
bool QuestInfo::TryStartAction() {
    if (isStartActionTriggered)
        return false;
    // Marked before it is announced: a listener that starts quests finds it started.
    isStartActionTriggered = true;
    AdventureQuestManager::onQuestStart.Emit(id);
    // Crediting a task may complete the quest and start others, so the quest holds itself until
    // the loop ends.
    const auto self = shared_from_this();
    if (const AdventureMapObjectsManager* registry = Registry()) {
        for (const auto& task : tasks) {
            if (task->eventID != AdventureObjectEvent::TYPE_OBJECT_FOUND)
                continue;
            // A copy: a completion may change the map's lists.
            const auto placed = registry->GetObjectsPerTemplate(task->target);
            for (const auto& ref : placed) {
                if (const AdventureObject* object = ref.Get(); object != nullptr && object->IsVisible()) {
                    // One step per visible object: a goal of 3 with two in view starts at 2.
                    task->TryComplete(1, 0.f);
                }
            }
        }
    }
    return true;
}

void QuestInfo::TryEndAction() {
    if (isEndActionTriggered)
        return;
    if (AdventureMainManager::isInitialized)
        GameAnalytics::AdventureCompleteQuest(AdventureId(), id);
    // A scenario bound to this quest takes over the ending, and the coroutine below is not
    // started. Otherwise the coroutine sets isEndActionTriggered itself.
    if (AdventureScenarioManager::TryTriggerByQuestComplete(id)) {
        // The scenario presents the end.
        isEndActionTriggered = true;
        return;
    }
    if (AdventureQuestManager* manager = AdventureQuestManager::Singleton()) {
        // The coroutine gets a shared pointer because it runs past this call and must keep the
        // quest alive.
        manager->StartRoutine(QuestEndCoroutine(shared_from_this()));
    }
}

engine::Routine QuestInfo::QuestEndCoroutine(QuestPtr quest) {
    // The order matters to the listeners: the completion is shown first, then the end is
    // announced, then the sector may clear, then a dialogue may start. The flag is set after the
    // listeners of the end have run.
    AdventureQuestManager::TryShowCompleteAnim(quest);
    AdventureQuestManager::onQuestEnd.Emit(quest->id);
    quest->isEndActionTriggered = true;
    quest->TrySectorClear();
    quest->TryShowDialogAfterQuestEnd();
    co_await engine::NextFrame();
    // No dialogue is recorded: no listener of onQuestEndDialogStart opens
    // one, and the end does not listen to the dialogues' start, so the
    // reward window follows a frame after the end.
    quest->isWaitDialogueHide = false;
    quest->TryShowQuestRewardAfterCompleteCoroutine();
}

void QuestInfo::TrySectorClear() {
    AdventureQuestManager::onQuestEndSectorClear.Emit(id);
}

void QuestInfo::TryShowDialogAfterQuestEnd() {
    // Nothing listens to this hook on the island, and the end does not
    // wait for a dialogue (see QuestEndCoroutine).
    AdventureQuestManager::onQuestEndDialogStart.Emit(id);
}

void QuestInfo::TryShowQuestRewardAfterCompleteCoroutine() {
    if (isShowQuestRewardWindow)
        return;
    isShowQuestRewardWindow = true;
    NotInClient::Reached(
        "Adventures::AdventureQuestManager::QuestInfo::TryShowQuestRewardAfterCompleteCoroutine");
}

// Tells whether the given events would finish the quest, without changing any progress. Every open
// task needs an event for its target, and each event for that target must reach the goal by
// itself: at 3 of 4 an amount of 0 counts as 1 and is enough.
bool QuestInfo::CheckTriggerComplete(const std::vector<AdventureObjectEvent>& eList) const {
    for (const auto& task : tasks) {
        if (task->complete)
            continue;
        bool any = false;
        for (const AdventureObjectEvent& e : eList) {
            if (e.target != task->target)
                continue;
            any = true;
            if (task->progress + std::max(e.amount, 1) < task->goal)
                return false;
        }
        if (!any)
            return false;
    }
    return true;
}

// Compares each open task with what the map can still deliver and lowers the demand where it falls
// short, so a quest cannot wait for objects that are gone. When no task is left open, the quest is
// completed and the tree is walked again.
void QuestInfo::CheckQuestState() {
    // Completing a task examines all active quests, this one included; the checking flag turns
    // that nested call away.
    if (isCompleted || checking)
        return;
    // Kept alive and marked while its tasks complete and the quests are
    // examined again inside this check.
    const auto self = shared_from_this();
    checking = true;
    // Clears the flag on every way out. It is declared after self and so destroyed before it,
    // while the quest behind the reference is sure to exist.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checking};

    const AdventureMapObjectsManager* registry = Registry();
    for (const auto& taskPtr : tasks) {
        Task& task = *taskPtr;
        if (task.complete) {
            // Events may have added to a finished task since; its progress goes back to the goal.
            task.progress = task.goal;
            continue;
        }
        // A target may name a single object by its id or a set of templates, so both are looked
        // up.
        const AdventureObject* item = registry != nullptr ? registry->GetObjectByID(task.target) : nullptr;
        const std::vector<std::string> group = registry != nullptr
                                                   ? registry->GetTemplatesByParam(task.target, true)
                                                   : std::vector<std::string>{};
        const std::vector<AdventureObject*> objects = ObjectsOf(group);
        // The target is one object that still has states ahead, so the branches that test this
        // leave the task as it is.
        const bool itemWaits = item != nullptr && !item->IsLastState();
        const auto finish = [&task] {
            task.progress = task.goal;
            task.Complete(false, 0.f);
        };
        // The map can still deliver `capacity`: the rest counts as done.
        const auto adjust = [&task](int capacity) {
            // With a goal of 5 and a progress of 1, four steps are missing. A capacity of 3 raises
            // the progress to 2, a capacity of 0 raises it to 5 and completes the task, and a
            // capacity of 4 or more changes nothing.
            if (capacity < task.goal - task.progress) {
                task.progress = task.goal - capacity;
                if (task.progress >= task.goal)
                    task.Complete(false, 0.f);
            }
        };
        const std::string& kind = task.eventID;
        if (kind == AdventureObjectEvent::TYPE_OBJECT_FOUND) {
            // No template belongs to the target, so nothing can ever be found for it and the task
            // is done.
            if (group.empty()) {
                finish();
                continue;
            }
            // Objects out of sight are what is left to find. With a goal of 5, a progress of 2 and
            // two hidden, the progress becomes 3, so that finding both completes the task.
            const int hidden = static_cast<int>(std::count_if(
                objects.begin(), objects.end(), [](const AdventureObject* o) { return !o->IsVisible(); }));
            if (task.progress + hidden < task.goal || task.progress >= task.goal) {
                task.progress = task.goal - hidden;
                if (task.progress >= task.goal)
                    task.Complete(false, 0.f);
            }
        } else if (OneOf(
                       kind,
                       {AdventureObjectEvent::TYPE_OBJECT_TREAT, AdventureObjectEvent::TYPE_OBJECT_REPAIR,
                        AdventureObjectEvent::TYPE_OBJECT_OPEN, AdventureObjectEvent::TYPE_OBJECT_REMOVE})) {
            if (itemWaits)
                continue;
            if (group.empty()) {
                finish();
                continue;
            }
            adjust(
                static_cast<int>(std::count_if(objects.begin(), objects.end(), [](const AdventureObject* o) {
                    // An object in its last state has nothing more to offer, so it adds no
                    // capacity.
                    return !o->IsLastState() && NeedsCovered(*o);
                })));
        } else if (OneOf(kind, {AdventureObjectEvent::TYPE_OBJECT_REPAIR_1,
                                AdventureObjectEvent::TYPE_OBJECT_REPAIR_2,
                                AdventureObjectEvent::TYPE_OBJECT_REPAIR_3, kEventDisenchant})) {
            if (group.empty()) {
                finish();
                continue;
            }
            adjust(static_cast<int>(
                std::count_if(objects.begin(), objects.end(), [&task](const AdventureObject* o) {
                    // These events belong to single steps of an object, so being short of the last
                    // state is not enough: the object is asked whether this event can still come.
                    return o->CanFireEventAfterChangeState(task.eventID, task.target);
                })));
        } else if (kind == AdventureObjectEvent::TYPE_COLLECT) {
            if (itemWaits)
                continue;
            int capacity = 0;
            for (const AdventureObject* object : objects)
                capacity += RewardsStillGiven(*object, task.target);
            const AdventureProductionRecipe* recipe = nullptr;
            std::vector<AdventureObject*> producers;
            const bool produced = LimitedRecipeProducers(task.target, recipe, producers);
            if (produced) {
                const int collected = AdventureProductionManager::GetCollectedAmount(recipe->id);
                capacity += static_cast<int>(producers.size()) * (recipe->maxCount - collected);
            }
            // A recipe collected more often than its limit makes its part negative: one producer,
            // a limit of 3 and 4 collected gives -1, which is raised to 0 here when nothing else
            // adds to it.
            capacity = std::max(capacity, 0);
            if (group.empty() && !produced) {
                finish();
                continue;
            }
            adjust(capacity);
        } else if (kind == AdventureObjectEvent::TYPE_PRODUCE) {
            const AdventureProductionRecipe* recipe = nullptr;
            std::vector<AdventureObject*> producers;
            // A recipe without a limit leaves the task untouched, to be finished by events. With a
            // limit, starts are compared here, where the collecting branch compares collected
            // runs.
            if (LimitedRecipeProducers(task.target, recipe, producers)) {
                const int produced = AdventureProductionManager::GetProducedAmount(recipe->id);
                adjust(static_cast<int>(producers.size()) * (recipe->maxCount - produced));
            }
        }
    }
    // A quest without tasks passes here at its first check.
    if (GetIncompletedTaskCount() > 0)
        return;
    // Set before the walk below, which reads this flag to find the quests that had this one as
    // their parent.
    isCompleted = true;
    TryEndAction();
    AdventureQuestManager::StartQuest(-1, false, false);
}

// --- the tree ---------------------------------------------------------------------------------------------

void AdventureQuestManager::StartQuest(const std::string& id) {
    for (std::size_t i = 0; i < questsList.size(); ++i) {
        if (questsList[i]->id == id) {
            // Starting by id does not ask whether the tree allows the quest; it is passed over if
            // it is completed or already started.
            StartQuest(static_cast<int>(i), false, false);
            return;
        }
    }
    engine::Log::Error("NO QUEST WITH ID ", id);
}

// A negative index walks the whole tree and collects every open quest it allows; otherwise just
// the quest at that index is taken. When the walk finds nothing and no quest is active, the
// adventure ends, except right after loading, where LoadDataQuest deals with a finished island.
void AdventureQuestManager::StartQuest(int index, bool showTimerArg, bool afterLoad) {
    std::vector<QuestPtr> collected;
    if (index < 0) {
        // A copy: starting a quest may complete quests and start others.
        const std::vector<QuestPtr> quests = questsList;
        for (std::size_t i = 0; i < quests.size(); ++i) {
            const QuestPtr& quest = quests[i];
            if (quest->isCompleted)
                continue;
            if (quest->hasParentSectorId) {
                if (!SectorExists(quest->parentSectorId)) {
                    collected.push_back(quest);
                    // The index ends at the last quest collected, and that one becomes the current
                    // quest below.
                    index = static_cast<int>(i);
                }
                // As in IsStartable, a parent sector settles the matter without a look at the
                // parent quest.
                continue;
            }
            if (!quest->hasParentId)
                continue;
            if (quest->parentId == kRootParent) {
                collected.push_back(quest);
                index = static_cast<int>(i);
            }
            const auto parent = questsDict.find(quest->parentId);
            if (parent != questsDict.end() && parent->second->isCompleted) {
                collected.push_back(quest);
                index = static_cast<int>(i);
            }
        }
    } else if (QuestPtr quest = GetQuest(index)) {
        collected.push_back(std::move(quest));
    }

    if (collected.empty()) {
        // Rebuilt before the test: the active list may still hold the quest whose completion led
        // here, and the end would be missed.
        UpdateVisibleQuestList();
        if (!activeQuestList.empty() || afterLoad)
            return;
        EndAdventure(index, showTimerArg);
        return;
    }

    bool started = false;
    bool selected = false;
    for (const QuestPtr& quest : collected) {
        // The walk collects running quests again each time, and their presence keeps the adventure
        // from ending; they must not be started twice.
        if (quest->isCompleted || quest->isStartActionTriggered)
            continue;
        for (const auto& task : quest->tasks)
            task->Subscribe();
        // The call stands on the left on purpose: after the first success a test of started in
        // front of it would skip the remaining quests.
        started = quest->TryStartAction() || started;
        if (!selected) {
            selected = true;
            SetLastSelected(quest->id);
        }
    }
    showTimer = false;
    currentQuestIndex = index;
    UpdateVisibleQuestList();
    if (started) {
        if (UIComponents::AdventureHUD* hud = Hud())
            hud->QuestNewAnimationStart();
        // Replaces the first started quest, selected in the loop, with the last one collected.
        SetLastSelected(collected.back()->id);
    }
}

void AdventureQuestManager::EndAdventure(int index, bool showTimerArg) {
    engine::Log::Error(kNoQuestLeftLog);
    // After a walk that found nothing the index is negative, so no quest is current and
    // IsBlockByQuest blocks nothing.
    currentQuestIndex = index;
    AdventureMainManager* main = AdventureMainManager::Singleton();
    const AdventureMainManager::AdventureInfoPtr info =
        main != nullptr ? main->currentAdventureInfo : nullptr;
    AdventureSaveManager* save = AdventureSaveManager::Singleton();
    // Stamped and announced once: every later start that finds nothing finds
    // the stamp (or the island marked completed) and leaves both as they are.
    if ((info == nullptr || !info->completed) && save != nullptr && save->completeTimestamp == 0) {
        const std::int32_t now = AdventureSaveManager::GetCurrentTimestamp();
        // Written before the end is announced, so a listener that starts quests again finds the
        // stamp and does not announce a second end.
        save->completeTimestamp = now;
        if (info != nullptr)
            info->completedTimestamp = now;
        save->onAdventureEnd.Emit("end");
        if (AdventureMainManager::isInitialized)
            GameAnalytics::AdventureClose(AdventureId());
    }
    // Asked for after the stamp is set, so that the save can carry it.
    TrySave();
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (info != nullptr && info->NeedShowReward() && ui != nullptr)
        ui->CompleteReward()->Set(info);
    // An active scenario holds the timer window back unless the caller asked for it.
    showTimer = showTimerArg || !AdventureScenarioManager::isScenarioActive();
    CheckTimer();
    UpdateVisibleQuestList();
}

QuestPtr AdventureQuestManager::GetQuest(const std::string& id) {
    const auto found = questsDict.find(id);
    return found != questsDict.end() ? found->second : nullptr;
}

// An index of zero or more picks from the list, with null past its end. A negative one looks for
// the quest to go on with: the first open root quest if none is current, else the first open quest
// whose parent is completed, else the current quest itself.
QuestPtr AdventureQuestManager::GetQuest(int index) {
    if (index >= 0)
        return static_cast<std::size_t>(index) < questsList.size() ? questsList[index] : nullptr;
    if (currentQuestIndex < 0) {
        for (const QuestPtr& quest : questsList) {
            if (!quest->isCompleted && quest->hasParentId && quest->parentId == kRootParent)
                return quest;
        }
        return nullptr;
    }
    // The index is known to be zero or more here, so this call takes the direct way and does not
    // recurse again.
    QuestPtr current = GetQuest(currentQuestIndex);
    if (current != nullptr && current->hasParentId) {
        for (const QuestPtr& quest : questsList) {
            if (quest->isCompleted || !quest->hasParentId)
                continue;
            const auto parent = questsDict.find(quest->parentId);
            if (parent != questsDict.end() && parent->second->isCompleted)
                return quest;
        }
    }
    return current;
}

// Reads the list as last rebuilt; a change of the quests' flags shows here after
// UpdateVisibleQuestList.
bool AdventureQuestManager::IsQuestActive(const std::string& questId) {
    return std::any_of(activeQuestList.begin(), activeQuestList.end(),
                       [&questId](const QuestPtr& quest) { return quest->id == questId; });
}

bool AdventureQuestManager::IsQuestCompleted(const std::string& questId) {
    for (const QuestPtr& quest : questsList) {
        if (quest->id == questId)
            return quest->isCompleted;
    }
    return false;
}

// Rebuilds both lists from the quests' flags, in tree data order. Open quests that the tree allows
// are active and visible; a quest started by id against the tree is in neither. The quest window
// list and the quest button follow.
void AdventureQuestManager::UpdateVisibleQuestList() {
    activeQuestList.clear();
    visibleQuestsList.clear();
    for (const QuestPtr& quest : questsList) {
        if (!quest->isCompleted) {
            if (!IsStartable(*quest))
                continue;
            visibleQuestsList.push_back(quest);
            activeQuestList.push_back(quest);
        } else if (!quest->isRewarded) {
            // A completed quest stays visible, though not active, until its reward is taken.
            visibleQuestsList.push_back(quest);
        }
    }
    if (AdventureUIManager* ui = AdventureUIManager::Singleton())
        ui->QuestListWindow()->UpdateQuestList();
    if (AdventureQuestManager* manager = Singleton()) {
        engine::GameObject* button = manager->questButton.Get();
        const bool shown = !visibleQuestsList.empty();
        if (button != nullptr && button->activeSelf() != shown)
            button->SetActive(shown);
    }
}

void AdventureQuestManager::CheckQuestsState() {
    // A snapshot: quests complete and the list is rebuilt during the walk.
    const std::vector<QuestPtr> active = activeQuestList;
    for (const QuestPtr& quest : active)
        quest->CheckQuestState();
    UpdateVisibleQuestList();
}

void AdventureQuestManager::CheckQuestAfterCompleteTask() {
    // The quests are settled first, so that the window below and the save see the outcome and not
    // the state in between.
    CheckQuestsState();
    if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
        UIComponents::AdventureUIQuest* window = ui->QuestWindow();
        if (window->isActive())
            window->UpdateUI();
    }
    TrySave();
}

// --- the quest block
// ---------------------------------------------------------------------------------------------

bool AdventureQuestManager::IsBlockByQuest(const AdventureObject& mapObject, bool showUI) {
    if (questsList.empty() || currentQuestIndex < 0)
        return false;
    const auto current = mapObject.GetCurrentState();
    if (current == nullptr || current->ignoreBlockByQuest)
        return false;
    const auto concerns = [&mapObject, &current](const Task& task) {
        // A task concerns the object if it aims at the object, its template or its template's
        // group, and the current state fires an event of the task's type. Aiming at it is not
        // enough: a repair task does not hold back a state that fires no repair.
        const bool aimed = task.target == mapObject.Id || task.target == mapObject.TemplateId ||
                           AdventureObjectTemplate::IsTemplateFromGroup(mapObject.TemplateId, task.target);
        return aimed &&
               std::any_of(current->fireEvents.begin(), current->fireEvents.end(),
                           [&task](const AdventureObjectEvent& e) { return e.type == task.eventID; });
    };
    const auto anyTaskConcerns = [&concerns](const QuestInfo& quest) {
        return std::any_of(quest.tasks.begin(), quest.tasks.end(),
                           [&concerns](const auto& task) { return concerns(*task); });
    };
    for (const QuestPtr& quest : activeQuestList) {
        // Tested before any blocker, so an active quest that needs the action wins even over the
        // blocker named by the state.
        if (anyTaskConcerns(*quest))
            return false;
    }
    std::vector<QuestPtr> blocking;
    for (const QuestPtr& quest : questsList) {
        if (quest->isCompleted)
            continue;
        // The named blocker holds until it is completed, also while it is active; other quests
        // block just as long as they are not active.
        if (!current->blockerQuest.empty() && quest->id == current->blockerQuest) {
            blocking.push_back(quest);
        } else if (!IsQuestActive(quest->id) && anyTaskConcerns(*quest)) {
            blocking.push_back(quest);
        }
    }
    if (blocking.empty())
        return false;
    if (!showUI)
        return true;
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    UIComponents::AdventureUIMessageDialog* notice = ui != nullptr ? ui->BlockByQuestWindow() : nullptr;
    if (notice == nullptr)
        return true;
    UIComponents::AdventureUIMessageDialog::WindowParams params;
    params.header = AdventureLocalizationManager::GetLocalization(kBlockTitleKey);
    params.description = AdventureLocalizationManager::GetLocalization(kBlockDescriptionKey);
    params.okText = AdventureLocalizationManager::GetLocalization(kBlockButtonKey);
    params.backButton2 = true;
    // Held weakly, as the notice may stay open while the quests are read anew. If the quest is
    // gone by then, the button simply closes the notice.
    const std::weak_ptr<QuestInfo> lead = GetActiveParent(blocking);
    params.OnOk = [lead] { ClickShowInBlockByQuestWindow(lead.lock()); };
    notice->SetData(std::move(params));
    return true;
}

// Climbs from each blocking quest through its parents to the nearest active one: if a grandchild
// blocks and its grandparent is active, the grandparent is returned. If no climb succeeds, the
// current quest is the answer.
QuestPtr AdventureQuestManager::GetActiveParent(const std::vector<QuestPtr>& quests) {
    for (const QuestPtr& quest : quests) {
        std::set<const QuestInfo*> climbed;
        // The set of quests climbed ends a chain of parents that leads in a circle. A parent that
        // is no quest, such as the root, gives null and ends it too.
        for (QuestPtr at = quest; at != nullptr && climbed.insert(at.get()).second;) {
            if (IsQuestActive(at->id))
                return at;
            if (!at->hasParentId)
                break;
            at = GetQuest(at->parentId);
        }
    }
    return GetQuest(currentQuestIndex);
}

void AdventureQuestManager::ClickShowInBlockByQuestWindow(const QuestPtr& quest) {
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr)
        return;
    // Set before the notice closes, since the quest window opened in its place still needs the
    // curtain.
    ui->dontHideBlockerCurtain = true;
    if (quest != nullptr)
        ui->QuestWindow()->Set(quest, false);
    if (UIComponents::AdventureUIMessageDialog* notice = ui->blockByQuestWindow.Get())
        notice->Close();
}

void AdventureQuestManager::OnTakeReward(const QuestPtr& quest) {
    if (quest != nullptr)
        quest->TakeReward();
    // Follows TakeReward, so the list is rebuilt from the flags as they stand after it.
    UpdateVisibleQuestList();
    if (AdventureQuestManager* manager = Singleton(); manager != nullptr && manager->objCompleteIndicator) {
        manager->objCompleteIndicator->SetActive(false);
    }
    TrySave();
}

void AdventureQuestManager::CompleteQuest(const QuestPtr& /*quest*/) {
    UpdateVisibleQuestList();
    if (AdventureQuestManager* manager = Singleton(); manager != nullptr && manager->objCompleteIndicator) {
        manager->objCompleteIndicator->SetActive(false);
    }
}

// Sums what the other open quests ask of the same event and target. Full goals are added, whatever
// the progress: goals of 3 and 2 give 5 even if one step is done.
int AdventureQuestManager::GetIncompleteTaskEventCount(const QuestPtr& currentQuest,
                                                       const std::string& currentTaskEvent,
                                                       const std::string& currentTaskTarget) {
    int sum = 0;
    for (const QuestPtr& quest : questsList) {
        if (quest->isCompleted || quest == currentQuest)
            continue;
        for (const auto& task : quest->tasks) {
            if (task->eventID == currentTaskEvent && task->target == currentTaskTarget)
                sum += task->goal;
        }
    }
    return sum;
}

// --- the save
// ------------------------------------------------------------------------------------------------

engine::JSONNode AdventureQuestManager::ToJSON() {
    engine::JSONNode out = engine::JSONNode::Object();
    engine::JSONNode list = engine::JSONNode::Array();
    for (const QuestPtr& quest : activeQuestList) {
        engine::JSONNode entry = engine::JSONNode::Object();
        entry.Add("quest_id", engine::JSONNode(quest->id));
        if (!quest->tasks.empty()) {
            engine::JSONNode progress = engine::JSONNode::Array();
            // Progress is stored by position, without task ids, so changing the order of a quest's
            // tasks would give old saves the wrong values.
            for (const auto& task : quest->tasks)
                progress.Add(engine::JSONNode(task->progress));
            entry.Add("progress", progress);
        }
        list.Add(entry);
    }
    out.Add("quest_list", list);
    engine::JSONNode rewarded = engine::JSONNode::Array();
    engine::JSONNode completed = engine::JSONNode::Array();
    for (const QuestPtr& quest : questsList) {
        if (quest->isRewarded)
            rewarded.Add(engine::JSONNode(quest->id));
        if (quest->isCompleted)
            completed.Add(engine::JSONNode(quest->id));
    }
    out.Add("rewarded", rewarded);
    out.Add("completed", completed);
    return out;
}

// Lays a save over quests that ParseQuests has already built; ids that are not among them are
// skipped. Rewarded and completed flags come first, because they decide what the tree allows, then
// the running quests, and last the quests opened beyond the saved ones.
void AdventureQuestManager::LoadDataQuest(const engine::JSONNode& json) {
    for (const auto& [key, id] : json["rewarded"].Children()) {
        if (const QuestPtr quest = GetQuest(id.Value()))
            quest->isRewarded = true;
    }
    for (const auto& [key, id] : json["completed"].Children()) {
        if (const QuestPtr quest = GetQuest(id.Value())) {
            quest->isCompleted = true;
            // Silent completion: the quest ended in an earlier session and must not be shown or
            // reported again.
            for (const auto& task : quest->tasks)
                task->Complete(true, 0.f);
        }
    }
    bool hasProgress = false;
    for (const auto& [key, element] : json["quest_list"].Children()) {
        const std::string id = element["quest_id"].Value();
        const QuestPtr quest = GetQuest(id);
        if (quest == nullptr)
            continue;
        // Starting comes before the progress is restored, because it hooks the tasks and credits
        // objects already in view.
        StartQuest(id);
        const engine::JSONNode progress = element["progress"];
        for (std::size_t i = 0; i < quest->tasks.size(); ++i) {
            Task& task = *quest->tasks[i];
            // Assigned, not added: the saved number replaces the credit given by the start, which
            // would otherwise be counted twice. Tasks beyond the saved list begin at 0.
            task.progress = i < progress.Count() ? progress[i].AsInt() : 0;
            if (task.progress >= task.goal)
                task.Complete(true, 0.f);
        }
        hasProgress = true;
    }
    // Starts whatever else the tree allows. The last argument keeps an empty walk from ending the
    // adventure here.
    StartQuest(-1, false, true);
    // The map may have changed while the quests were not watching, so the restored progress is
    // measured against it.
    CheckQuestsState();
    AdventureScenarioManager::SetActiveAfterLoad(hasProgress);

    AdventureSaveManager* save = AdventureSaveManager::Singleton();
    AdventureMainManager* main = AdventureMainManager::Singleton();
    if (save != nullptr && save->completeTimestamp != 0) {
        // Finished before: the windows of a finished island, never a second end.
        const AdventureMainManager::AdventureInfoPtr info =
            main != nullptr ? main->currentAdventureInfo : nullptr;
        AdventureUIManager* ui = AdventureUIManager::Singleton();
        if (info != nullptr && info->NeedShowReward() && ui != nullptr)
            ui->CompleteReward()->Set(info);
        showTimer = true;
        CheckTimer();
    } else if (!hasProgress) {
        if (questsList.empty()) {
            UpdateVisibleQuestList();
        } else {
            // The first visit: no saved quest was found. The start is announced just when no
            // scenario takes over the opening.
            if (!AdventureScenarioManager::TryTriggerByAdventureStart() && save != nullptr) {
                save->onAdventureStart.Emit("start");
            }
            if (main != nullptr)
                main->CheckStartTutorialRemoveTree();
        }
    } else if (currentQuestIndex == 0 && main != nullptr) {
        main->CheckStartTutorialRemoveTree();
    }
    UpdateVisibleQuestList();
}

// --- the presentation's part here
// -----------------------------------------------------------------------------

void AdventureQuestManager::TryShowCompleteAnim(const QuestPtr& quest) {
    // The flag lets the completion be shown once per quest, whichever way leads here.
    if (quest == nullptr || !quest->isCompleted || quest->isShowQuestCompleteNotification)
        return;
    if (UIComponents::AdventureHUD* hud = Hud()) {
        hud->StartQuestButtonAnimation(kQuestAnimation);
        hud->QuestCompleteAnimationStart();
    }
    PlaySound(kQuestSound);
    quest->isShowQuestCompleteNotification = true;
    if (AdventureQuestManager* manager = Singleton(); manager != nullptr && manager->objCompleteIndicator) {
        // Stays on until OnTakeReward or CompleteQuest switches it off.
        manager->objCompleteIndicator->SetActive(true);
    }
}

void AdventureQuestManager::QuestButtonClick() {
    if (AdventureScenarioManager::isScenarioActive())
        return;
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr)
        return;
    const QuestPtr current = GetQuest(currentQuestIndex);
    // If the current quest is the single visible one, a list would offer no choice, so its window
    // opens directly.
    if (current != nullptr && visibleQuestsList.size() == 1 && visibleQuestsList.front() == current) {
        ui->QuestWindow()->Set(current, false);
    } else {
        ui->QuestListWindow()->Set();
    }
}

void AdventureQuestManager::CheckTimer() {
    if (!showTimer)
        return;
    if (AdventureUIManager* ui = AdventureUIManager::Singleton())
        ui->CompleteTimer()->Set();
}

engine::Routine AdventureQuestManager::ShowQuestRewardCoroutine(std::string /*id*/, bool /*isWindowNext*/,
                                                                bool /*isFirst*/) {
    NotInClient::Reached("Adventures::AdventureQuestManager::ShowQuestRewardCoroutine");
    co_return;
}

// The id is taken by value because the coroutine may resume after the caller's string is gone.
engine::Routine AdventureQuestManager::ShowNewQuestCoroutine(std::string id, bool /*isLastStep*/) {
    if (GetQuest(id) == nullptr)
        co_return;
    // The step starts what the tree allows now: a quest of a sector the
    // scenario has just cleared among them.
    StartQuest(-1, true, false);
    // The walk may have left the quest closed, if its parent is still open; then it is neither
    // animated nor selected.
    if (std::any_of(visibleQuestsList.begin(), visibleQuestsList.end(),
                    [&id](const QuestPtr& quest) { return quest->id == id; })) {
        if (UIComponents::AdventureHUD* hud = Hud())
            hud->QuestNewAnimationStart();
        SetLastSelected(id);
    }
    co_await engine::NextFrame();
    // The wait for the HUD's new-quest animation comes with that animation.
}

}  // namespace Adventures
