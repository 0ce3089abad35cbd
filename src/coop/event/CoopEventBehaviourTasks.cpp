// Board tasks and their goals: read from the event's "tasks", kept in step
// with task results, and the take, cancel and remove requests.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

// One state for all tasks, so a change of minWaitTime changes the waiting window of requests
// already out.
CoopEventBehaviour::EventTask::State CoopEventBehaviour::EventTask::state;

namespace {

// A count or a progress from an answer: a negative one counts as none.
int Count(const engine::JSONNode& node, const std::string& key) {
    return std::max(0, JSONUtilities::GetIntFromJson(node, key, 0));
}

// A task's "time" in hours as seconds; a huge or negative value is bounded
// before it is multiplied, so the seconds never overflow.
int HoursToSeconds(int hours) {
    // The limit is 596523 hours: 600000 hours is cut to that and gives 2147482800 seconds, which
    // still fits an int. Zero or less gives 0, which the task reads as no time limit.
    constexpr int kMaxHours = std::numeric_limits<int>::max() / 3600;
    return std::clamp(hours, 0, kMaxHours) * 3600;
}

// substr cuts at the end of a shorter text instead of throwing, so "mine" against "boardorder" is
// compared whole and is simply false.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// How a goal whose name is not itself a sprite or a store item is shown: the picture to draw, and
// the name whose level it needs.
struct Looks {
    std::string_view name;
    std::string_view sprite;
    // Kept apart from the sprite because StoreManager is asked for the animal's plain name,
    // "animal_pig", while the picture is "animal_pig_adult".
    std::string_view level;
};

// Matched by the whole name, unlike the prefixes in RuleTexts. A name not listed here serves as
// its own sprite and level name.
constexpr Looks kLooks[] = {
    {"board_order", "outmap_orders_board", "outmap_orders_board"},
    {"boardorder_complete", "outmap_orders_board", "outmap_orders_board"},
    {"ship_order", "outmap_ship_orders", "outmap_ship_orders"},
    {"shiporder_complete", "outmap_ship_orders", "outmap_ship_orders"},
    {"mine", "outmap_mine", "outmap_mine"},
    {"catch_fish", "group_fish", "group_fish"},
    {"visitor_neighbors", "visitors", "visitors"},
    {"visitor_order", "visitors", "visitors"},
    {"group_animal_pig", "animal_pig_adult", "animal_pig"},
    {"group_animal_chicken", "animal_chicken_adult", "animal_chicken"},
    {"group_animal_cow", "animal_cow_adult", "animal_cow"},
    {"group_animal_goat", "animal_goat_adult", "animal_goat"},
    {"group_animal_sheep", "animal_sheep_adult", "animal_sheep"},
};

// The two text keys of a goal, and the event name that UpdateParams stores as its attachEvent.
struct Texts {
    std::string hint;
    std::string description;
    std::string event;
};

// The keys stand whole, so a reader can find them where the world defines
// them.
constexpr std::string_view kHintCatchFish = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_CATCH_FISH_TEXT";
// Shared by two rules that differ in their event: a fish from the list counts by "addToSklad", a
// "catch_fish" goal by "catch_fish".
constexpr std::string_view kDescriptionCatchFish =
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_CATCH_FISH_TEXT";
constexpr std::string_view kHintCollectProduct =
    "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_COLLECT_PRODUCT_TEXT";

// Ordinary and rare animals keep separate product tables, so a product may be known to just one of
// them.
bool IsAnimalProduct(const std::string& name) {
    return AnimalBehaviour::Info::animalProductsDictionary.count(name) > 0 ||
           RareAnimalBehaviour::Info::animalProductsDictionary.count(name) > 0;
}

// Picks texts by the goal's name. The rules run from top to bottom and the first match wins, so a
// name in fishList takes the fish texts even if a later rule would fit it too. No match gives
// nullopt, and the type may still supply the texts.
std::optional<Texts> RuleTexts(const std::string& name) {
    if (CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList.count(name) > 0) {
        return Texts{std::string(kHintCatchFish), std::string(kDescriptionCatchFish), "addToSklad"};
    }
    if (StartsWith(name, "catch_fish")) {
        return Texts{std::string(kHintCatchFish), std::string(kDescriptionCatchFish), "catch_fish"};
    }
    if (IsAnimalProduct(name) || StartsWith(name, "group_animals")) {
        return Texts{"COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_COLLECT_ANIMAL_PRODUCT_TEXT",
                     "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_COLLECT_ANIMAL_PRODUCT_TEXT",
                     "feed_any"};
    }
    if (StartsWith(name, "boardorder")) {
        return Texts{"COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_COMPLETE_BOARD_ORDERS_TEXT",
                     "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_COMPLETE_BOARD_ORDERS_TEXT",
                     "complete"};
    }
    if (StartsWith(name, "shiporder")) {
        return Texts{"COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_COMPLETE_SHIP_ORDERS_TEXT",
                     "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_COMPLETE_SHIP_ORDERS_TEXT",
                     "complete"};
    }
    if (StartsWith(name, "visitor_neighbors")) {
        return Texts{"COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_COMPLETE_VISITORS_ORDERS_TEXT",
                     "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_COMPLETE_VISITORS_ORDERS_TEXT",
                     "visitor_neighbors"};
    }
    if (name == "mine") {
        return Texts{"COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_MINE_TEXT",
                     "COOP_EVENT_WINDOW_TASK_DESCRIPTION_MINE_TEXT", "complete_mine"};
    }
    return std::nullopt;
}

// Picks texts by the type that MainManager gives for the name. UpdateParams lets this answer
// replace the one from RuleTexts.
std::optional<Texts> TypeTexts(const std::string& type) {
    if (type == "agro") {
        return Texts{"COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_HARVEST_CROPS_TEXT",
                     "COOP_EVENT_WINDOW_TASK_DESCRIPTION_HARVEST_CROPS_TEXT", "addToSklad"};
    }
    if (type == "fruit") {
        return Texts{"COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_HINT_COLLECT_FRUITS_TEXT",
                     "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_COLLECT_FRUITS_TEXT",
                     "collect_fruits"};
    }
    if (type == "recipe") {
        return Texts{std::string(kHintCollectProduct), "COOP_EVENT_WINDOW_TASK_DESCRIPTION_COLLECT_RECIPE_TEXT", "addToSklad"};
    }
    if (type == "material") {
        return Texts{std::string(kHintCollectProduct),
                     "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_DESCRIPTION_COLLECT_PRODUCT_TEXT", "addToSklad"};
    }
    return std::nullopt;
}

}  // namespace

// --- goals ---

CoopEventBehaviour::EventSubTask::EventSubTask(const engine::JSONNode& jsonNode, int suffixIndex) {
    // With an index outside suffixList the goal stays at its default values, because no key could
    // be built to read it.
    if (suffixIndex < 0 || suffixIndex >= static_cast<int>(suffixList.size())) {
        return;
    }
    UpdateSuffix(suffixIndex);
    UpdateParams(jsonNode, false);
}

// The suffix is what tells one goal's keys from another's in the same task node. An index out of
// range keeps the suffix the goal had.
void CoopEventBehaviour::EventSubTask::UpdateSuffix(int suffixIndex) {
    if (suffixIndex >= 0 && suffixIndex < static_cast<int>(suffixList.size())) {
        paramSuffix = suffixList[static_cast<std::size_t>(suffixIndex)];
    }
}

void CoopEventBehaviour::EventSubTask::UpdateParams(const engine::JSONNode& jsonNode, bool force) {
    // The suffix has to be set before this, since the name, count and progress keys are all built
    // with it.
    const std::string key = "sname" + paramSuffix;
    const std::string name = jsonNode.HasKey(key) ? jsonNode[key].Value() : std::string();
    // Looks, texts and level depend on the name alone, so they are worked out again just when it
    // changes. Count and progress are read on every call.
    if (name != attachedTo) {
        attachedTo = name;
        spriteName = attachedTo;
        // Starts from the plain name and never takes the "_adult" ending added below, so the level
        // lookup is not affected by the choice of picture.
        std::string levelName = attachedTo;
        for (const Looks& looks : kLooks) {
            if (looks.name == attachedTo) {
                spriteName = std::string(looks.sprite);
                levelName = std::string(looks.level);
                break;
            }
        }
        if (!attachedTo.empty()) {
            const std::string type = MainManager::GetNameType(attachedTo);
            // This runs after the table and overrides its sprite. An animal named "animal_cow" is
            // drawn as "animal_cow_adult"; a name that already holds "adult" is left alone.
            if (type == "animal" && attachedTo.find("adult") == std::string::npos) {
                spriteName = attachedTo + "_adult";
            }
            std::optional<Texts> texts = RuleTexts(attachedTo);
            // The type wins over the name: a fish from fishList whose type is "material" ends up
            // with the product texts, not the fishing ones.
            if (std::optional<Texts> byType = TypeTexts(type)) {
                texts = std::move(byType);
            }
            if (texts) {
                hintText = texts->hint;
                descriptionText = texts->description;
                attachEvent = texts->event;
            }
        }
        if (!levelName.empty()) {
            requiredLevel = StoreManager::GetLevel(levelName);
        }
    }
    // The new count must be in place before the progress is read, because progress is cut down to
    // it.
    count = Count(jsonNode, "count" + paramSuffix);
    UpdateProgressParams(jsonNode, force);
}

// Merges the reported progress with the local one. Without force the higher of the two stays, so
// progress made here is not undone by an older answer: local 7 against a reported 5 stays 7. With
// force the reported 5 is taken.
void CoopEventBehaviour::EventSubTask::UpdateProgressParams(const engine::JSONNode& jsonNode, bool force) {
    const int reported = Count(jsonNode, "progress" + paramSuffix);
    // Keeps the number as reported, before the cut: a reported 12 of 10 is stored here as 12 while
    // progress becomes 10.
    progressFromRemote = reported;
    if (reported > progress || force) {
        progress = reported;
    }
    // Applies to the kept local value as well, so a count lowered from 10 to 4 pulls a progress of
    // 7 down to 4.
    progress = std::min(progress, count);
    if (force) {
        // After a forced update the local count starts again from the value just taken, so both
        // agree.
        progressFromLocal = progress;
    }
}

// Reads a task's goals in either of two forms: one goal under plain keys, or three under numbered
// keys. Goals already in the list are updated in place and keep their local progress. A node with
// neither form leaves the list untouched.
void CoopEventBehaviour::EventSubTask::ParserArray(const engine::JSONNode& jsonNode,
                                                    std::vector<EventSubTask>& listItems, bool force) {
    if (jsonNode.HasKey("sname")) {
        if (listItems.empty()) {
            listItems.emplace_back(jsonNode, 0);
            return;
        }
        // A task that had three goals and now has one drops the others. The first may have been
        // read with a numbered suffix, so it goes back to index 0.
        listItems.resize(1);
        listItems.front().UpdateSuffix(0);
        listItems.front().UpdateParams(jsonNode, force);
        return;
    }
    if (jsonNode.HasKey("sname_1")) {
        // Three goals are made once "sname_1" is there. One whose own keys are missing has an
        // empty name and a count of 0, so it counts as done and does not hold up the task.
        for (int p = 0; p < 3; ++p) {
            if (static_cast<std::size_t>(p) < listItems.size()) {
                listItems[static_cast<std::size_t>(p)].UpdateSuffix(p + 1);
                listItems[static_cast<std::size_t>(p)].UpdateParams(jsonNode, force);
            } else {
                listItems.emplace_back(jsonNode, p + 1);
            }
        }
    }
}

// --- tasks ---

double CoopEventBehaviour::EventTask::minWaitTime() { return state.minWaitTime; }

void CoopEventBehaviour::EventTask::minWaitTime(double seconds) { state.minWaitTime = seconds; }

// UpdateParams runs here before a shared_ptr owns the task, so nothing on its path may call
// shared_from_this, which would throw at this point.
CoopEventBehaviour::EventTask::EventTask(const engine::JSONNode& jsonNode, std::string taskId, bool force)
    : id(std::move(taskId)) {
    UpdateParams(jsonNode, force);
}

void CoopEventBehaviour::EventTask::UpdateParams(const engine::JSONNode& jsonNode, bool force) {
    availableToTakeTime = JSONUtilities::GetIntFromJson(jsonNode, "ts", 0);
    EventSubTask::ParserArray(jsonNode, subtaskList, force);
    // A missing key clears the mark, so a task once canceled becomes normal again when the answer
    // no longer says so.
    isCanceled = jsonNode.HasKey("canceled") && JSONUtilities::GetBoolFromJson(jsonNode, "canceled", false);
    const int hours = JSONUtilities::GetIntFromJson(jsonNode, "time", 0);
    timeToComplete = HoursToSeconds(hours);
    // A bad negative time is no time limit, not a task already run out.
    isUnlimitedTime = timeToComplete == 0;
    rewardPoints = Count(jsonNode, "points");
    captainPoints = Count(jsonNode, "wheels");
    // A missing "remove_ts" reads as 0 and clears the mark that ParserArray set when the task was
    // absent from an earlier answer. A negative value leaves the old one.
    if (const int removed = JSONUtilities::GetIntFromJson(jsonNode, "remove_ts", 0); removed >= 0) {
        removedTime = removed;
    }
    // A "uid" that is absent or not a string means nobody holds the task, so the holder and both
    // times are cleared together.
    if (jsonNode["uid"].IsString()) {
        user = CoopHouseBehaviour::User::GetUser(jsonNode["uid"].Value());
        endTime = JSONUtilities::GetIntFromJson(jsonNode, "expire_ts", 0);
        // The start is not sent but counted back from the end, so timeToComplete must be set
        // first: an end of 10000 with 2 hours gives 10000 - 7200 = 2800.
        startTime = endTime - timeToComplete;
    } else {
        user = nullptr;
        startTime = 0;
        endTime = 0;
    }
    if (IsMyTask()) {
        // A task with no goals has nothing left undone: its completion stands.
        if (force && completedTime > 0 && !subtaskList.empty() && !IsAllSubtasksCompleted()) {
            isAnimatedAddPoints = false;
            completedTime = 0;
        }
        // Comes after goals, user and the reset above, since it judges the task by all of them.
        CheckComplete();
    }
}

// Brings the list in step with an answer that maps task ids to nodes. Known tasks are updated in
// place, so pointers held elsewhere stay valid, and new ones are appended. Tasks the answer leaves
// out are marked, not erased.
void CoopEventBehaviour::EventTask::ParserArray(const engine::JSONNode& jsonNode,
                                                 std::vector<std::shared_ptr<EventTask>>& listItems, bool force) {
    // Anything but an object changes nothing. An empty object is a real answer and marks every
    // task that was held as missing.
    if (!jsonNode.IsObject()) {
        return;
    }
    // Sized before the loop, so it covers just the tasks held earlier. Those appended below lie
    // past its end and cannot be taken for missing.
    std::vector<bool> seen(listItems.size(), false);
    for (const auto& [key, value] : jsonNode.Children()) {
        if (key.empty() || !value.IsObject()) {
            continue;
        }
        // The lambda below captures this reference because a structured binding cannot be captured
        // before C++20.
        const std::string& id = key;
        const auto known = std::find_if(listItems.begin(), listItems.end(),
                                        [&id](const std::shared_ptr<EventTask>& task) { return task && task->id == id; });
        if (known != listItems.end()) {
            (*known)->UpdateParams(value, force);
            const auto position = static_cast<std::size_t>(known - listItems.begin());
            // A match may be a task appended during this very loop, which has no place in seen.
            if (position < seen.size()) {
                seen[position] = true;
            }
        } else {
            listItems.push_back(std::make_shared<EventTask>(value, key, force));
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const std::shared_ptr<EventTask>& task = listItems[i];
        if (seen[i] || !task || task->IsRemoved()) {
            continue;
        }
        // A task with this completion mark that is gone from the answer is taken as accepted: the
        // co-op is told and completedServer is set. It gets no removal mark.
        if (task->completedTime >= 2) {
            task->CheckCompleteTaskMessage();
            task->completedServer = true;
        } else {
            // Set just once, as a task for which IsRemoved holds is skipped above.
            task->removedTime = force ? 5 : 10;
        }
    }
}

bool CoopEventBehaviour::EventTask::IsMyTask() const {
    // Before the player's own id is known it is empty, and then no task counts as theirs, not even
    // one whose user has an empty id.
    return user && !WWWRequestManager::myUID.empty() && user->uid == WWWRequestManager::myUID;
}

bool CoopEventBehaviour::EventTask::HasUser() const { return user && !user->uid.empty(); }

bool CoopEventBehaviour::EventTask::IsAllSubtasksCompleted() const {
    // all_of is true for an empty list, so the first test is needed to keep a task without goals
    // from counting as complete.
    return !subtaskList.empty() && std::all_of(subtaskList.begin(), subtaskList.end(), [](const EventSubTask& goal) {
        return goal.progress >= goal.count;
    });
}

// Asks the server to check the player's task when its goals become complete. completedServer works
// as a latch: repeated calls send one request, and a goal falling below its count opens it again
// for the next completion.
void CoopEventBehaviour::EventTask::CheckComplete() {
    if (!IsMyTask()) {
        return;
    }
    if (IsAllSubtasksCompleted()) {
        if (!completedServer) {
            WWWManager::Singleton().CoopEvent_CheckTask();
        }
        completedServer = true;
        return;
    }
    completedServer = false;
    // Without goals nothing shows that the completion was undone, so the points animation mark is
    // kept.
    if (!subtaskList.empty()) {
        isAnimatedAddPoints = false;
    }
}

void CoopEventBehaviour::EventTask::CheckCompleteTaskMessage() {
    const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info;
    // Without a config the message is sent; a loaded config can turn it off. completeMessageSent
    // keeps repeated answers from posting the line twice.
    if (completeMessageSent || !IsMyTask() || (config && !config->sendMessageCompleteTask)) {
        return;
    }
    const std::string line = CoopHouseBehaviour::CommandLine(
        "task_complete",
        {WWWRequestManager::myUID, id, std::to_string(completedTime), std::to_string(rewardPoints)});
    WWWManager::Singleton().SendChatMessages(line, false);
    completeMessageSent = true;
}

void CoopEventBehaviour::EventTask::SpeedupTime() {
    // Moves the time forward to now at most. A task that is already available keeps its earlier
    // time.
    const int now = static_cast<int>(TimeManager::currentTime());
    if (now < availableToTakeTime) {
        availableToTakeTime = now;
    }
}

namespace {

// An unanswered request blocks for minWaitTime seconds, not forever. Sent at 100 with a window of
// 30, it blocks at 129 and no longer at 130, even though its waiting flag is still set.
bool Blocks(bool waiting, double since) {
    return waiting && since + CoopEventBehaviour::EventTask::minWaitTime() > TimeManager::currentTime();
}

// A reply that rebuilt the event record while the request was out left its
// task behind: the answer goes to the task of the same id on the record now
// held, and without one to the failure handler, so the caller always hears.
void AnswerRebuilt(const std::string& taskId, const std::string& eid,
                   const CoopEventBehaviour::EventTask::Handler& handler,
                   const CoopEventBehaviour::EventTask::Handler& failure, const engine::JSONNode& answer) {
    const CoopEventBehaviour::DataPtr record = CoopEventBehaviour::RecordFor(eid);
    const std::shared_ptr<CoopEventBehaviour::EventTask> task = record ? record->GetTaskById(taskId) : nullptr;
    // The failure handler may be run with a null task here, so handlers must check the task before
    // using it.
    const CoopEventBehaviour::EventTask::Handler& run = task ? handler : failure;
    if (run) {
        run(answer, task);
    }
}

}  // namespace

// Sends the request to take this task and keeps the handlers for its answer. While an earlier one
// still blocks, the call returns at once: nothing is sent, and neither handler is stored or run.
void CoopEventBehaviour::EventTask::TakeTask(Handler action, const std::string& eid, Handler callbackFailure) {
    if (Blocks(isWaitTakeTaskResponse, waitTakeTaskResponseStartTime)) {
        return;
    }
    // Flag and time are set before sending, so that an answer arriving at once finds them and can
    // clear the flag.
    isWaitTakeTaskResponse = true;
    waitTakeTaskResponseStartTime = TimeManager::currentTime();
    OnTakeAction = std::move(action);
    OnTakeFailureAction = std::move(callbackFailure);
    // A weak pointer, so a request that is out does not keep alive a task its record has dropped.
    const std::weak_ptr<EventTask> self = weak_from_this();
    WWWManager::Singleton().CoopEvent_TakeTask(
        eid, *this,
        [self, taskId = id, eid, action = OnTakeAction, failure = OnTakeFailureAction](const engine::JSONNode& answer) {
            if (const auto task = self.lock()) {
                task->OnTakeTask(answer);
            } else {
                AnswerRebuilt(taskId, eid, action, failure, answer);
            }
        },
        [self, taskId = id, eid, failure = OnTakeFailureAction](const engine::JSONNode& answer) {
            if (const auto task = self.lock()) {
                task->OnTakeTaskError(answer);
            } else {
                // The failure handler is passed twice, so a failed request is never reported as a
                // success when the task is found again.
                AnswerRebuilt(taskId, eid, failure, failure, answer);
            }
        });
}

// Works as TakeTask does, with its own flag, time and handlers, so a take still waiting does not
// hold back a cancel.
void CoopEventBehaviour::EventTask::CancelTask(Handler action, const std::string& eid, Handler callbackFailure) {
    if (Blocks(isWaitCancelTaskResponse, waitCancelTaskResponseStartTime)) {
        return;
    }
    isWaitCancelTaskResponse = true;
    waitCancelTaskResponseStartTime = TimeManager::currentTime();
    OnCancelAction = std::move(action);
    OnCancelFailureAction = std::move(callbackFailure);
    const std::weak_ptr<EventTask> self = weak_from_this();
    WWWManager::Singleton().CoopEvent_CancelTask(
        eid, *this,
        [self, taskId = id, eid, action = OnCancelAction, failure = OnCancelFailureAction](const engine::JSONNode& answer) {
            if (const auto task = self.lock()) {
                task->OnCancelTask(answer);
            } else {
                AnswerRebuilt(taskId, eid, action, failure, answer);
            }
        },
        [self, taskId = id, eid, failure = OnCancelFailureAction](const engine::JSONNode& answer) {
            if (const auto task = self.lock()) {
                task->OnCancelTaskError(answer);
            } else {
                AnswerRebuilt(taskId, eid, failure, failure, answer);
            }
        });
}

// The same pattern once more for removal. Its flag and time are also what IsWaitRemoveResponse
// reads.
void CoopEventBehaviour::EventTask::RemoveTask(Handler action, const std::string& eid, Handler callbackFailure) {
    if (Blocks(isWaitRemoveTaskResponse, waitRemoveTaskResponseStartTime)) {
        return;
    }
    isWaitRemoveTaskResponse = true;
    waitRemoveTaskResponseStartTime = TimeManager::currentTime();
    OnRemoveAction = std::move(action);
    OnRemoveFailureAction = std::move(callbackFailure);
    const std::weak_ptr<EventTask> self = weak_from_this();
    WWWManager::Singleton().CoopEvent_RemoveTask(
        eid, *this,
        [self, taskId = id, eid, action = OnRemoveAction, failure = OnRemoveFailureAction](const engine::JSONNode& answer) {
            if (const auto task = self.lock()) {
                task->OnRemoveTask(answer);
            } else {
                AnswerRebuilt(taskId, eid, action, failure, answer);
            }
        },
        [self, taskId = id, eid, failure = OnRemoveFailureAction](const engine::JSONNode& answer) {
            if (const auto task = self.lock()) {
                task->OnRemoveTaskError(answer);
            } else {
                AnswerRebuilt(taskId, eid, failure, failure, answer);
            }
        });
}

namespace {

// The common end of all six answers: clears the waiting flag and runs the stored handler, if there
// is one.
void Finish(bool& waiting, const CoopEventBehaviour::EventTask::Handler& handler, const engine::JSONNode& answer,
            const std::shared_ptr<CoopEventBehaviour::EventTask>& task) {
    // Cleared before the handler runs, so the handler can send the same request again without
    // being blocked by the one just answered.
    waiting = false;
    if (handler) {
        // The handler may store a new one; run a copy.
        const CoopEventBehaviour::EventTask::Handler run = handler;
        run(answer, task);
    }
}

}  // namespace

// shared_from_this needs a task owned by a shared_ptr. The pointer it gives also keeps the task
// alive while the handler runs, even if the handler drops the record.
void CoopEventBehaviour::EventTask::OnTakeTask(const engine::JSONNode& jsonNode) {
    Finish(isWaitTakeTaskResponse, OnTakeAction, jsonNode, shared_from_this());
}

void CoopEventBehaviour::EventTask::OnCancelTask(const engine::JSONNode& jsonNode) {
    Finish(isWaitCancelTaskResponse, OnCancelAction, jsonNode, shared_from_this());
}

void CoopEventBehaviour::EventTask::OnRemoveTask(const engine::JSONNode& jsonNode) {
    Finish(isWaitRemoveTaskResponse, OnRemoveAction, jsonNode, shared_from_this());
}

// A failure clears the same flag as a success, so the player can try again without waiting out the
// window.
void CoopEventBehaviour::EventTask::OnTakeTaskError(const engine::JSONNode& jsonNode) {
    Finish(isWaitTakeTaskResponse, OnTakeFailureAction, jsonNode, shared_from_this());
}

void CoopEventBehaviour::EventTask::OnCancelTaskError(const engine::JSONNode& jsonNode) {
    Finish(isWaitCancelTaskResponse, OnCancelFailureAction, jsonNode, shared_from_this());
}

void CoopEventBehaviour::EventTask::OnRemoveTaskError(const engine::JSONNode& jsonNode) {
    Finish(isWaitRemoveTaskResponse, OnRemoveFailureAction, jsonNode, shared_from_this());
}

// True while any of the three requests blocks. It uses the same window as the requests, so it
// turns false after minWaitTime even if no answer came.
bool CoopEventBehaviour::EventTask::IsWaitResponse() const {
    return Blocks(isWaitTakeTaskResponse, waitTakeTaskResponseStartTime) ||
           Blocks(isWaitRemoveTaskResponse, waitRemoveTaskResponseStartTime) ||
           Blocks(isWaitCancelTaskResponse, waitCancelTaskResponseStartTime);
}

bool CoopEventBehaviour::EventTask::IsWaitRemoveResponse() const {
    return Blocks(isWaitRemoveTaskResponse, waitRemoveTaskResponseStartTime);
}

// Leaves out the take request, which IsWaitResponse does include.
bool CoopEventBehaviour::EventTask::IsWaitRemoveOrCancelResponse() const {
    return IsWaitRemoveResponse() || Blocks(isWaitCancelTaskResponse, waitCancelTaskResponseStartTime);
}

// A task nobody holds gives an empty string.
std::string CoopEventBehaviour::EventTask::GetRequestParamsOwner() const { return user ? user->uid : std::string(); }

// Joins the goal names with commas in list order, such as "wheat,corn". A goal without a name
// still takes its place, so positions match subtaskList.
std::string CoopEventBehaviour::EventTask::GetRequestParamsSubtasks() const {
    std::string joined;
    for (std::size_t i = 0; i < subtaskList.size(); ++i) {
        if (i > 0) {
            joined += ',';
        }
        joined += subtaskList[i].attachedTo;
    }
    return joined;
}

// A null dict and a missing key both give nullopt, while a key stored with an empty value gives an
// empty string, so callers can tell the two apart.
std::optional<std::string> CoopEventBehaviour::EventTask::GetValueFromRequestParams(
    const std::string& paramName, const std::map<std::string, std::string>* dict) {
    if (dict == nullptr) {
        return std::nullopt;
    }
    const auto found = dict->find(paramName);
    return found != dict->end() ? std::optional<std::string>(found->second) : std::nullopt;
}
